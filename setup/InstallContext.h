#pragma once
// What the installation phase works with: the tables, the folders, where relative paths are
// taken, the package, this run's backup folder and the log.
#include "setup/FolderTags.h"
#include "setup/SetupLog.h"
#include "setup/SetupPaths.h"
#include "setup/SetupTables.h"

struct TInstallContext {
    TdmSetupClient& dm;
    const TSetupFolders& folders;
    QString programFolder;  // relative paths are taken here, as in the setup program's folder
    QString packageFolder;  // with a trailing "/"
    QString backupDir;
    TSetupLog& log;
    QStringList kept;  // targets that were there already and stay as they were (KeepExisting)

    QString Absolute(const QString& path) const { return AbsoluteIn(programFolder, path); }
    // A script text with every tag resolved, as an absolute path.
    QString Target(const QString& text) const { return Absolute(Resolved(dm, text)); }
};
