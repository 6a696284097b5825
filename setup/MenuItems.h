#pragma once
// The menu folders of [FoldersMenu] below the user's program menu and the shortcuts of
// [ShutCutsMenu], in those folders or in the autostart, desktop or start-menu folder. A
// shortcut is made only for a file this run installed (copied, or kept as it was), so none
// starts a file that is not there; a menu folder only when such a shortcut goes into it or
// none goes there at all. Failures are logged and counted; the log names the folders and
// files with their tags resolved.
#include "setup/InstallContext.h"

// The text with every "{Program menu}" replaced by the program menu folder.
QString ResolveProgramMenu(const QString& text, const TSetupFolders& folders);
// A shortcut's link path: the menu folder tags, then "{SturtUp}", "{Desktop}" and
// "{Start Menu}" replaced.
QString ResolveShortcutPath(const TdmSetupClient& dm, const TSetupFolders& folders, const QString& text);

// Menu folders first, then the shortcuts.
void CreateMenuItems(TInstallContext& c);
