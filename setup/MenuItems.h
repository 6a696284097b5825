#pragma once
// The menu folders of [FoldersMenu] below the user's program menu and the shortcuts of
// [ShutCutsMenu], in those folders or in the autostart, desktop or start-menu folder. Every
// row is made whatever the setup type; failures are logged and counted.
#include "setup/InstallContext.h"

// The text with every "{Program menu}" replaced by the program menu folder.
QString ResolveProgramMenu(const QString& text, const TSetupFolders& folders);
// A shortcut's link path: the menu folder tags, then "{SturtUp}", "{Desktop}" and
// "{Start Menu}" replaced.
QString ResolveShortcutPath(const TdmSetupClient& dm, const TSetupFolders& folders, const QString& text);

// Menu folders first, then the shortcuts.
void CreateMenuItems(TInstallContext& c);
