/*
 * Keeps the model of a sketch that could not be saved as an XML file and remembers the path in an
 * ini list until the user has been told. KeepRecoveryFile writes the file first and lists it
 * second, so the list names only files that were written. TakeUntoldRecoveryFiles reads and
 * empties that list, and RecoveryNotice turns its result into the message.
 */
#include "editor/SketchRecovery.h"

#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"
#include "lib/WholeFile.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "model/ModelDedar.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const char* const kFolder = "Recovery";
// The files not yet told, in the program's default ini file (one list per workstation user).
const QString kUntoldKey = QStringLiteral("Recovery/Untold");

// The configured folder is used only when it is an existing, writable directory; a blank, missing
// or read-only one falls back to the program's folder.
QString RecoveryFolder() {
    const QString set = DBInfo.ProgDir.trimmed();
    const QString base = !set.isEmpty() && QFileInfo(set).isDir() && QFileInfo(set).isWritable() ? set : ProgramFolder();
    return QDir(base).filePath(QLatin1String(kFolder));
}

}  // namespace

QString KeepRecoveryFile(const TModelDedar_ListCollection& model, int docN, const QDateTime& docDate) {
    const QString folder = RecoveryFolder();
    QDir().mkpath(folder);
    // Never over an earlier one: the moment of the end is in the name.
    const QString path = QDir(folder).filePath(QStringLiteral("sketch-%1-%2-%3.xml")
                                                   .arg(docN)
                                                   .arg(docDate.toString(QStringLiteral("yyyy-MM-dd")),
                                                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
    QString why;
    // The result of mkpath is not looked at: a folder that could not be made shows up here as a
    // failed write, with its reason in `why`.
    if (!WriteWholeFile(path, model.GetXMLText(), &why)) {
        qWarning("the model of sketch %d was not saved, and its recovery file %s was not written: %s", docN,
                 qUtf8Printable(path), qUtf8Printable(why));
        return {};
    }
    qWarning("the model of sketch %d was not saved to the database; it is kept in %s", docN, qUtf8Printable(path));
    // The path is appended to the stored list, so several sketches kept at one exit are all told.
    // A failure here is only logged: the file exists, and its path is still returned.
    if (!ChangeIniFile(TIni_SaveLoad_DB::DefaultIniFile(), [&](QSettings& ini) {
            ini.setValue(kUntoldKey, ini.value(kUntoldKey).toStringList() << path);
        }, &why))
        qWarning("the user will not be told of %s at the next login: %s", qUtf8Printable(path), qUtf8Printable(why));
    return path;
}

QStringList TakeUntoldRecoveryFiles() {
    QStringList files;
    QString why;
    // Reading and removing happen in one change of the ini file, so a path is not dropped without
    // having been read.
    if (!ChangeIniFile(TIni_SaveLoad_DB::DefaultIniFile(), [&](QSettings& ini) {
            files = ini.value(kUntoldKey).toStringList();
            ini.remove(kUntoldKey);
        }, &why))
        qWarning("the list of recovery files told was not emptied: %s", qUtf8Printable(why));
    return files;
}

QString RecoveryNotice(const QStringList& files) {
    return QStringLiteral("Когда программа в прошлый раз завершалась без Вас (например, при выходе из сеанса), "
                          "эскизы не были записаны в базу данных: их модели сохранены в файлы\n%1\n\n"
                          "Откройте эскиз и загрузите модель из файла (Файл, «Загрузить из файла»), затем "
                          "сохраните его.")
        .arg(files.join(u'\n'));
}
