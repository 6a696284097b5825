#pragma once
// The check of the folders page when it is left with Next: every folder that the installation
// writes into must land in the user's folders (SetupPaths.h), links resolved, so that no copy
// is even tried elsewhere.
#include "setup/SetupTables.h"

#include <QString>

// The message naming each folder row that the installation writes below ("{INSTALLDIR}": the
// log, the uninstall list, the backups; and every tag that a [Files] target or an [IniFiles]
// file name holds) whose value lies outside the user's folders or is empty (relative values
// are taken in the setup program's folder); empty when all are good.
QString FoldersOutsideUser(const TdmSetupClient& dm, const QString& programFolder);
