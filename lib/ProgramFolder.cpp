/*
 * Picks the program's folder on first use and keeps it, so later changes to the environment or
 * folder rights go unnoticed until ResetProgramFolder empties the cache.
 */
#include "lib/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

namespace {

const char* const kHomeVariable = "DEDAR_HOME";
const char* const kAppFolderName = "dedar";

std::optional<QString>& Cached() {
    static std::optional<QString> folder;
    return folder;
}

QString ConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
           + QLatin1String(kAppFolderName);
}

QString Resolve() {
    // An empty variable counts as unset. A relative path is fixed against the current directory of
    // this moment.
    QString home = qEnvironmentVariable(kHomeVariable);
    if (!home.isEmpty()) return QDir(home).absolutePath();
    // The executable's folder is known only once the application object exists; a first call
    // before that caches the configuration folder instead.
    if (QCoreApplication::instance()) {
        QString exeDir = QCoreApplication::applicationDirPath();
        if (QFileInfo(exeDir).isWritable()) return exeDir;
    }
    QString config = ConfigFolder();
    QDir().mkpath(config);
    return config;
}

}  // namespace

QString ProgramFolder() {
    auto& cached = Cached();
    if (!cached) cached = Resolve();
    return *cached;
}

QString ProgramFile(const QString& name) { return ProgramFolder() + QLatin1Char('/') + name; }

QString ProgramBaseName() {
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QLatin1String(kAppFolderName);
}

// Worked out afresh on each call, whatever DEDAR_HOME says.
QString SystemIniFolder() {
    QString config = ConfigFolder();
    QDir().mkpath(config);
    return config;
}

void ResetProgramFolder() { Cached().reset(); }
