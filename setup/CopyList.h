#pragma once
// The copy list: what the installation copies, from the modules and the [Files] entries that
// the setup type selects; the copy-list page's text; the uninstall list written afterwards.
#include "setup/SetupTables.h"

#include <QString>

// The package folder: <setup program's folder>/Install/<DefaultCatalogName>/.
QString PackageFolder(const QString& programFolder, const QString& catalogName);

// Whether a [Files] entry of that group is installed with that setup type. A type other than
// 1 to 4 selects nothing.
bool SelectedBySetupType(const TGroupRow& group, int typeSetup);

// Fills mtSetupInfo: every module to the system folder, then the selected [Files] entries to
// their resolved targets. An entry whose group [Groups] does not define is reported and left out.
void BuildCopyList(TdmSetupClient& dm, const QString& packageFolder, const QString& systemDir, int typeSetup);

// Where a copy row puts its file or tree: its target made absolute (relative paths are taken
// in the setup program's folder), with the source's name added for a module.
QString CopyTarget(const TCopyRow& row, const QString& programFolder);

// The text of the copy-list page, with every target where it lands (SetupPaths.h, ShownPath).
QString CopyListText(const TdmSetupClient& dm, const QString& programFolder);

// Files already at the targets of the copy list (the files of a folder tree one by one) and
// of the ini files: those the installation replaces, their old versions moved into the backup
// folder, and those it keeps (KeepExisting). Paths as shown to the user.
struct TExistingFiles {
    QStringList replaced, kept;
};
TExistingFiles FindExistingFiles(const TdmSetupClient& dm, const QString& programFolder);
// The lines that name them, to follow the copy-list page's text; empty when there are none.
QString ExistingFilesText(const TExistingFiles& files, const QString& backupDir);

// The uninstall list's path: {INSTALLDIR}/<script name without extension>.iu, resolved.
QString UninstallListPath(const TdmSetupClient& dm, const QString& scriptFile);
// Its text: "[Files]" and one "FilesName=" line per item copied, CR LF line ends.
QString UninstallListText(const TdmSetupClient& dm);
