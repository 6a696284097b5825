#include "setup/MenuItems.h"

#include "lib/Xbase.h"
#include "setup/DesktopEntries.h"
#include "setup/SetupError.h"
#include "setup/SetupFiles.h"

#include <QDir>

namespace {

// Shortcut files here carry the desktop's extension in place of the shell link's.
const QString kLinkExtension = QStringLiteral(".desktop");

void CreateMenuFolder(TInstallContext& c, TFolderMenuRow& row) {
    row.RealFolderName = ResolveProgramMenu(row.FolderName, c.folders);
    const QString folder = c.Absolute(row.RealFolderName);
    const QString entry = QStringLiteral("Не могу создать группу меню: ") + row.FolderName;
    try {
        if (!ForceDirectories(folder)) {
            c.log.AddLine(QString());
            c.log.Failure(entry);
            return;
        }
        RegisterMenuFolder(folder, c.folders.ProgramsDir);
        c.log.AddLine(QStringLiteral("Создана группа меню: ") + row.FolderName);
    } catch (const TSetupError& e) {
        c.log.AddLine(QString());
        c.log.Failure(e, entry);
    }
}

// The shell folders exist on every account of the original system; here a fresh account may
// lack its autostart or applications folder, which is then made.
void ForceShellFolder(const TSetupFolders& f, const QString& folder) {
    for (const QString& shell : {f.ProgramsDir, f.StartupDir, f.DesktopDir, f.StartMenuDir})
        if (!shell.isEmpty() && QDir::cleanPath(shell) == folder) {
            ForceDirectories(folder);
            return;
        }
}

void CreateShortcut(TInstallContext& c, const TShortcutRow& row) {
    const QString target = c.Target(row.ShutCutRunFile);
    const QString link = c.Absolute(ResolveShortcutPath(c.dm, c.folders, row.ShutCutName + kLinkExtension));
    try {
        const QString linkFolder = FolderPart(link);
        ForceShellFolder(c.folders, linkFolder);
        const QString id = MenuId(linkFolder, c.folders.ProgramsDir);
        CreateShellLink(target, link, QString(), FolderPart(target), QString(),
                        id.isEmpty() ? QString() : QStringLiteral("X-") + id);
        c.log.AddLine(QStringLiteral("Создан пункт меню: ") + row.ShutCutRunFile);
    } catch (const TSetupError& e) {
        c.log.AddLine(QString());
        c.log.Failure(e, QStringLiteral("Не могу создать пункт меню: ") + row.ShutCutRunFile);
    }
}

}  // namespace

QString ResolveProgramMenu(const QString& text, const TSetupFolders& folders) {
    return ReplaceSubStr(text, QStringLiteral("{Program menu}"), folders.ProgramsDir);
}

QString ResolveShortcutPath(const TdmSetupClient& dm, const TSetupFolders& folders, const QString& text) {
    QString path = text;
    for (const TFolderMenuRow& menu : dm.mtFoldersMenu) path = ReplaceSubStr(path, menu.ValueName, menu.RealFolderName);
    path = ReplaceSubStr(path, QStringLiteral("{SturtUp}"), folders.StartupDir);
    path = ReplaceSubStr(path, QStringLiteral("{Desktop}"), folders.DesktopDir);
    return ReplaceSubStr(path, QStringLiteral("{Start Menu}"), folders.StartMenuDir);
}

void CreateMenuItems(TInstallContext& c) {
    for (TFolderMenuRow& row : c.dm.mtFoldersMenu) CreateMenuFolder(c, row);
    for (const TShortcutRow& row : c.dm.mtShutCut) CreateShortcut(c, row);
}
