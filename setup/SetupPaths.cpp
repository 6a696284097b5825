#include "setup/SetupPaths.h"

#include "lib/Xbase.h"
#include "setup/SetupError.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Location(QStandardPaths::StandardLocation where) {
    const QString folder = QStandardPaths::writableLocation(where);
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

// The user's own library folder (the file-system hierarchy's ~/.local/lib).
QString UserLibraryFolder() {
    const QString home = QDir::homePath();
    return home.isEmpty() ? QString() : QDir::cleanPath(home + QStringLiteral("/.local/lib"));
}

}  // namespace

TShellFolders ReadShellFolders() {
    TShellFolders f;
    f.Programs = Location(QStandardPaths::ApplicationsLocation);
    f.StartMenu = f.Programs;
    const QString config = Location(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty()) f.Startup = config + QStringLiteral("/autostart");
    f.Desktop = Location(QStandardPaths::DesktopLocation);
    f.Windows = config;
    f.System = UserLibraryFolder();
    return f;
}

QString DefaultInstallFolder(const QString& catalogName) {
    return QDir::cleanPath(Location(QStandardPaths::GenericDataLocation) + u'/' + catalogName);
}

QStringList UserWriteRoots() {
    QStringList roots;
    for (const QString& folder : {QDir::homePath(), Location(QStandardPaths::GenericDataLocation),
                                  Location(QStandardPaths::GenericConfigLocation),
                                  Location(QStandardPaths::DesktopLocation)}) {
        const QString root = QDir::cleanPath(folder);
        // A home of "/" would make the whole system the user's.
        if (!folder.isEmpty() && QDir::isAbsolutePath(root) && root != QStringLiteral("/") && !roots.contains(root))
            roots << root;
    }
    return roots;
}

bool IsUserPath(const QString& absolutePath) {
    if (!QDir::isAbsolutePath(absolutePath)) return false;
    const QString path = QDir::cleanPath(absolutePath);
    for (const QString& root : UserWriteRoots())
        if (path == root || path.startsWith(root + u'/')) return true;
    return false;
}

void CheckUserPath(const QString& absolutePath) {
    if (!IsUserPath(absolutePath))
        throw TSetupError(QStringLiteral("EUserFolderError"),
                          QStringLiteral("Программа установки пишет только в папки пользователя, а «%1» лежит вне их")
                              .arg(absolutePath));
}

QString FileNameWithoutExt(const QString& path) {
    const QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return name;
    return ReplaceSubStr(name, name.mid(dot), QString());
}

QString FileNamePart(const QString& path) {
    const qsizetype at = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u':'));
    return path.mid(at + 1);
}

QString FolderPart(const QString& path) {
    QString folder = path.left(std::max<qsizetype>(path.lastIndexOf(u'/'), 0));
    if (folder.isEmpty() && path.startsWith(u'/')) return QStringLiteral("/");
    return folder;
}

QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

QString AbsoluteIn(const QString& base, const QString& path) {
    if (path.isEmpty()) return QDir::cleanPath(base);
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : base + u'/' + path);
}
