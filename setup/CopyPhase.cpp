/*
 * Carries out the copy list row by row, moving old versions of files into a backup folder before
 * new ones take their place. CopyRows drives the loop and the overall gauge, and CopyRow makes the
 * folder, checks the source, deals with an existing target and then copies a file or a tree. A
 * setup error is logged and counted for its row, and the next row still runs. Files left as they
 * were are gathered in c.kept, and copied targets in mtUninstall, from which the uninstall list is
 * written.
 */
#include "setup/CopyPhase.h"

#include "lib/VMess.h"
#include "setup/CopyList.h"
#include "setup/SetupError.h"
#include "setup/SetupFiles.h"

#include <QDir>

namespace {

const QString kOutsideFolder = QStringLiteral("outside");

// Creates a folder the copy needs; a failure is logged and counted and the copy goes on.
bool ForceFolder(TSetupLog& log, const QString& folder) {
    const QString entry = QStringLiteral("Каталог ") + folder + QStringLiteral(" не создан");
    try {
        // A false result and a TSetupError are both logged as failures with the same entry, and
        // the caller sees false for either.
        if (ForceDirectories(folder)) return true;
        log.Failure(entry);
    } catch (const TSetupError& e) {
        log.Failure(e, entry);
    }
    return false;
}

// Moves an old version of the target into the backup folder, keeping its place below the
// installation folder.
void MoveOldVersion(TInstallContext& c, const QString& target) {
    const QString installDir = c.Target(QStringLiteral("{INSTALLDIR}"));
    const QString backup = QDir::cleanPath(c.backupDir + u'/' + BackupSubFolder(FolderPart(target), installDir));
    // The result is not looked at: the move is tried in any case and logs its own failure.
    ForceFolder(c.log, backup);
    const QString entry = QStringLiteral("Старую версию файла ") + target + QStringLiteral(" не могу перенести");
    try {
        if (MoveFile(target, WithSlash(backup) + FileNamePart(target)))
            c.log.AddLine(QStringLiteral("Старая версия файла ") + target + QStringLiteral(" перенесена в ") + backup);
        else
            c.log.Failure(entry);
    } catch (const TSetupError& e) {
        c.log.Failure(e, entry);
    }
}

}  // namespace

// The result tells the caller whether to write the target. It is true even when moving the old
// version failed, which by then has been logged.
bool ReplaceExisting(TInstallContext& c, const QString& target, bool keepExisting) {
    if (keepExisting) {
        c.log.AddLine(QStringLiteral("Файл ") + target + QStringLiteral(" уже есть и оставлен как был"));
        c.kept << target;
        return false;
    }
    MoveOldVersion(c, target);
    return true;
}

namespace {

TCopyProgress FileGauge(TSetupLogView* view) {
    // Without a view the copy gets an empty TCopyProgress. Otherwise the function holds the bare
    // pointer, so the view must outlive the copy.
    if (!view) return {};
    return [view](qint64 done, qint64 total) { view->SetFileGauge(done, total); };
}

void CopyRow(TInstallContext& c, const TCopyRow& row) {
    const bool isFolder = row.IsFile.trimmed() == QStringLiteral("N");
    const QString from = row.FileFrom;
    const QString target = CopyTarget(row, c.programFolder);
    TSetupLogView* view = c.log.View();
    try {
        const QString folder = FolderPart(target);
        if (!DirExists(folder)) {
            c.log.AddLine(QString());
            if (ForceFolder(c.log, folder)) c.log.AddLine(QStringLiteral("Создан каталог ") + folder);
        }
        c.log.AddLine(QString());
        // This comes before ReplaceExisting, so a missing source does not send the installed
        // version to the backup folder. Folder rows are not checked here.
        if (!isFolder && !FileExists(from)) {
            ShowError(QStringLiteral("Файла в инсталляции не найдено: ") + from);
            c.log.Failure(QStringLiteral("Файл ") + from + QStringLiteral(" не скопирован"));
            return;
        }
        // A kept file leaves the row here, so it never enters mtUninstall. For a tree, the last
        // callback below makes the same decision file by file.
        if (FileExists(target) && !ReplaceExisting(c, target, row.KeepExisting)) return;
        if (isFolder) {
            TTreeCopy tree{[&c](const QString& line) { c.log.AddLine(line); }, FileGauge(view),
                           [view] { if (view) view->ServiceMessages(); },
                           [&c, &row](const QString& file) { return ReplaceExisting(c, file, row.KeepExisting); }};
            try {
                tree.Copy(from, target);
            } catch (...) {
                // The failures met before the exception are counted here, as the normal count
                // after the copy is skipped. The outer handler then logs the exception itself if
                // it is a TSetupError.
                c.log.Count(tree.failures);
                throw;
            }
            c.log.Count(tree.failures);
        } else {
            CopyFileWithGauge(from, target, FileGauge(view));
        }
        // A tree adds one entry, its root folder, even when some of its files failed.
        c.dm.mtUninstall << target;
        c.log.AddLine(QStringLiteral("Файл ") + from + QStringLiteral(" скопирован"));
    } catch (const TSetupError& e) {
        c.log.Failure(e, QStringLiteral("Файл ") + from + QStringLiteral(" не скопирован"));
    }
}

}  // namespace

QString ChooseBackupDir(const TdmSetupClient& dm, const QString& programFolder) {
    const QString install = WithSlash(AbsoluteIn(programFolder, Resolved(dm, QStringLiteral("{INSTALLDIR}"))));
    QString candidate = install + QStringLiteral("Bak/");
    // The names tried are Bak, Bak0, Bak1 and so on: with Bak and Bak0 present the result is Bak1.
    // Nothing is created here; the folder appears when the first old version is moved.
    for (int n = 0; DirExists(candidate); ++n) candidate = install + QStringLiteral("Bak%1/").arg(n);
    return candidate;
}

QString BackupSubFolder(const QString& folder, const QString& installDir) {
    const QString install = QDir::cleanPath(installDir);
    const QString cleaned = QDir::cleanPath(folder);
    if (cleaned == install) return QString();
    // The slash in the test keeps a sibling such as "/opt/app2" from passing as part of
    // "/opt/app". With that installation folder "/opt/app/lib" gives "lib", and "/etc/demo" gives
    // "outside/etc/demo".
    if (cleaned.startsWith(install + u'/')) return cleaned.mid(install.size() + 1);
    return kOutsideFolder + (cleaned.startsWith(u'/') ? cleaned : u'/' + cleaned);
}

void CopyRows(TInstallContext& c) {
    TSetupLogView* view = c.log.View();
    const int total = int(c.dm.mtSetupInfo.size());
    int done = 0;
    for (const TCopyRow& row : c.dm.mtSetupInfo) {
        CopyRow(c, row);
        if (view) {
            // Every finished row moves the gauge, whether it was copied, kept or failed, so it
            // reaches the total with the last one.
            view->SetFullGauge(++done, total);
            view->ServiceMessages();
        }
    }
}
