#pragma once
// The ini files of [IniFiles], made from templates in the package: the template's folder
// tags are replaced by the values shown on the folders page, and the file is written where its
// resolved name says, in Windows-1251 with CR LF line ends (as the program reads its ini files).
// An existing file moves into the backup folder first, as a copied file's old version does; a
// row marked KeepExisting leaves it as it is and writes nothing.
#include "setup/InstallContext.h"

void GenerateIniFiles(TInstallContext& c);
