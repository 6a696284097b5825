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

// The text of the copy-list page.
QString CopyListText(const TdmSetupClient& dm);

// The uninstall list's path: {INSTALLDIR}/<script name without extension>.iu, resolved.
QString UninstallListPath(const TdmSetupClient& dm, const QString& scriptFile);
// Its text: "[Files]" and one "FilesName=" line per item copied, CR LF line ends.
QString UninstallListText(const TdmSetupClient& dm);
