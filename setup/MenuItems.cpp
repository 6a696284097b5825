#include "setup/MenuItems.h"

#include "lib/Xbase.h"
#include "setup/DesktopEntries.h"
#include "setup/SetupError.h"
#include "setup/SetupFiles.h"

#include <QDir>

namespace {

// Shortcut files here carry the desktop's extension in place of the shell link's.
const QString kLinkExtension = QStringLiteral(".desktop");

// One shortcut with its paths resolved and whether this run installed what it starts.
struct TShortcut {
    QString target, link;
    bool installed;
};

bool Below(const QString& path, const QString& folder) { return path == folder || path.startsWith(folder + u'/'); }

// Copied in this run (a file, or a file of a copied tree) or kept as it was.
bool WasInstalled(const TInstallContext& c, const QString& target) {
    if (c.kept.contains(target)) return true;
    for (const QString& item : c.dm.mtUninstall)
        if (item == target || (Below(target, item) && FileExists(target))) return true;
    return false;
}

std::vector<TShortcut> PlanShortcuts(const TInstallContext& c) {
    std::vector<TShortcut> shortcuts;
    for (const TShortcutRow& row : c.dm.mtShutCut) {
        const QString target = c.Target(row.ShutCutRunFile);
        shortcuts.push_back({target, c.Absolute(ResolveShortcutPath(c.dm, c.folders, row.ShutCutName + kLinkExtension)),
                             WasInstalled(c, target)});
    }
    return shortcuts;
}

// A menu folder is made when a shortcut that is made goes into it, or when no shortcut does.
bool FolderWanted(const QString& folder, const std::vector<TShortcut>& shortcuts) {
    bool any = false;
    for (const TShortcut& s : shortcuts) {
        if (!Below(FolderPart(s.link), folder)) continue;
        if (s.installed) return true;
        any = true;
    }
    return !any;
}

void CreateMenuFolder(TInstallContext& c, const QString& folder) {
    const QString entry = QStringLiteral("Не могу создать группу меню: ") + folder;
    try {
        if (!ForceDirectories(folder)) {
            c.log.AddLine(QString());
            c.log.Failure(entry);
            return;
        }
        RegisterMenuFolder(folder, c.folders.ProgramsDir);
        c.log.AddLine(QStringLiteral("Создана группа меню: ") + folder);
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

void CreateShortcut(TInstallContext& c, const TShortcut& s) {
    const QString what = s.link + QStringLiteral(" → ") + s.target;
    try {
        const QString linkFolder = FolderPart(s.link);
        ForceShellFolder(c.folders, linkFolder);
        const QString id = MenuId(linkFolder, c.folders.ProgramsDir);
        CreateShellLink(s.target, s.link, QString(), FolderPart(s.target), QString(),
                        id.isEmpty() ? QString() : QStringLiteral("X-") + id);
        c.log.AddLine(QStringLiteral("Создан пункт меню: ") + what);
    } catch (const TSetupError& e) {
        c.log.AddLine(QString());
        c.log.Failure(e, QStringLiteral("Не могу создать пункт меню: ") + what);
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
    for (TFolderMenuRow& row : c.dm.mtFoldersMenu) row.RealFolderName = ResolveProgramMenu(row.FolderName, c.folders);
    const std::vector<TShortcut> shortcuts = PlanShortcuts(c);
    for (const TFolderMenuRow& row : c.dm.mtFoldersMenu) {
        const QString folder = c.Absolute(row.RealFolderName);
        if (FolderWanted(folder, shortcuts))
            CreateMenuFolder(c, folder);
        else
            c.log.AddLine(QStringLiteral("Группа меню ") + folder + QStringLiteral(" не создана: в ней нет установленных файлов"));
    }
    for (const TShortcut& s : shortcuts) {
        if (s.installed)
            CreateShortcut(c, s);
        else
            c.log.AddLine(QStringLiteral("Пункт меню ") + s.link + QStringLiteral(" не создан: ") + s.target
                          + QStringLiteral(" не установлен"));
    }
}
