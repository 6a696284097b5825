#pragma once
// Folder tags: a [DirectoryInst] row's ValueName ("{INSTALLDIR}") stands for a folder in every
// path of the script. A tag has two values: the one shown and edited on the folders page
// (mtDirInst.RealPath), which ini templates take, and the tag value (mtDefDirInst), which
// file targets, shortcuts and ini file names take. Both stay the same after every change the
// user makes, so that what the page shows is where the files go.
#include "setup/SetupTables.h"

#include <QString>

// The excluded name with which the engine resolves a text with every tag.
inline const QString kNoTagExcluded = QStringLiteral(" ");

// The text with every tag but `excluded` replaced by its tag value, in table order; the
// fallback when that leaves nothing, when `excluded` equals the text, or while the tag
// values are not open yet. Tags that would grow the text by more than 64K characters (values
// built on values, over and over) stay as written.
QString ResolveDefaultDirTags(const TdmSetupClient& dm, const QString& excluded, const QString& text,
                              const QString& fallback);
// The same over the values shown on the folders page.
QString ResolveDirTags(const TdmSetupClient& dm, const QString& excluded, const QString& text,
                       const QString& fallback);
// A text resolved with every tag; as written before the folders page was prepared.
QString Resolved(const TdmSetupClient& dm, const QString& text);
// Only "{INSTALLDIR}" and "{INTERBASEDIR}" replaced.
QString ResolveInstallTags(const QString& text, const QString& installDir, const QString& interBaseDir);

// Preparing the folders page: every shown value from its default (ResolveDirectoryPaths), the
// tag values from the defaults with the built-in words replaced (FillDefaultFolders), and the
// shown values set to them (CopyDefaultFolders).
void ResolveDirectoryPaths(TdmSetupClient& dm);
void FillDefaultFolders(TdmSetupClient& dm, const QString& installDir, const QString& interBaseDir);
void CopyDefaultFolders(TdmSetupClient& dm);

// The user changed the shown value of a row: it becomes its tag's value, every other row is
// rebuilt from its default in table order (a row whose default is its own tag or empty keeps
// its value), and each row's tag takes its new shown value.
void ApplyFolderChange(TdmSetupClient& dm, int row);
