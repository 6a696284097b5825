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

// A file is about to be written over one that is there: with `keepExisting` the old one stays
// and is listed in c.kept (false: write nothing), else it moves into the backup folder (true).
// Both are logged.
bool ReplaceExisting(TInstallContext& c, const QString& target, bool keepExisting);

// Copies every row of mtSetupInfo in order: a file, or a folder tree for IsFile "N". An
// existing file at a target, in a tree too, is first moved into the backup folder, or kept
// for a row marked KeepExisting. Failures are logged and counted and the copy goes on; a
// source file missing from the package is also shown in a box. Every item copied is added to
// mtUninstall.
void CopyRows(TInstallContext& c);
