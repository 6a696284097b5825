#pragma once
// Copying the copy list with backups of old versions and a log line for every step.
#include "setup/InstallContext.h"

// The backup folder of this run: the first of {INSTALLDIR}/Bak/, Bak0/, Bak1/, ... that does
// not exist yet. Nothing is created here.
QString ChooseBackupDir(const TdmSetupClient& dm, const QString& programFolder);

// The folder below the backup folder where an old version from `folder` goes: its place
// relative to the installation folder, or, for a folder outside it, "outside" followed by its
// absolute path.
QString BackupSubFolder(const QString& folder, const QString& installDir);

// Copies every row of mtSetupInfo in order: a file, or a folder tree for IsFile "N". An
// existing file at a target is first moved into the backup folder. Failures are logged and
// counted and the copy goes on; a source file missing from the package is also shown in a box.
// Every item copied is added to mtUninstall.
void CopyRows(TInstallContext& c);
