// Folder tags: how texts are resolved before and after the folders page was prepared, and how
// a change on the page reaches the other rows and the tag values.
#include "setup/FolderTags.h"

#include <gtest/gtest.h>

namespace {

TdmSetupClient Folders(std::initializer_list<std::pair<const char*, const char*>> rows) {
    TdmSetupClient dm;
    for (const auto& [tag, defaultValue] : rows) {
        TDirInstRow row;
        row.ValueName = QString::fromUtf8(tag);
        row.DirectoryName = QString::fromUtf8(defaultValue);
        dm.mtDirInst.push_back(row);
    }
    return dm;
}

// The folders page as the engine prepares it.
void Prepare(TdmSetupClient& dm, const QString& install, const QString& server = QStringLiteral("/srv/fb")) {
    ResolveDirectoryPaths(dm);
    FillDefaultFolders(dm, install, server);
    CopyDefaultFolders(dm);
}

QStringList Shown(const TdmSetupClient& dm) {
    QStringList values;
    for (const auto& row : dm.mtDirInst) values << row.RealPath;
    return values;
}

TEST(FolderTags, TextsStayAsWrittenUntilTheFoldersPageIsPrepared) {
    TdmSetupClient dm = Folders({{"{INSTALLDIR}", "{INSTALLDIR}"}});
    EXPECT_EQ(Resolved(dm, QStringLiteral("{INSTALLDIR}/bin/")), QStringLiteral("{INSTALLDIR}/bin/"));
    Prepare(dm, QStringLiteral("/h/Dedar"));
    EXPECT_EQ(Resolved(dm, QStringLiteral("{INSTALLDIR}/bin/")), QStringLiteral("/h/Dedar/bin/"));
}

TEST(FolderTags, ExcludedTagEmptyResultAndTableOrder) {
    TdmSetupClient dm = Folders({{"{A}", "{INSTALLDIR}/a"}, {"{B}", "{A}/b"}, {"{E}", ""}});
    Prepare(dm, QStringLiteral("/i"));
    // The page shows only the built-in words replaced; tags are replaced in table order.
    EXPECT_EQ(Shown(dm), (QStringList{"/i/a", "{A}/b", ""}));
    EXPECT_EQ(Resolved(dm, QStringLiteral("{B}/x")), QStringLiteral("{A}/b/x"));
    EXPECT_EQ(ResolveDefaultDirTags(dm, kNoTagExcluded, QStringLiteral("{A}{A}"), QStringLiteral("f")), QStringLiteral("/i/a/i/a"));
    EXPECT_EQ(ResolveDefaultDirTags(dm, QStringLiteral("{A}"), QStringLiteral("{A}"), QStringLiteral("f")), QStringLiteral("f"));
    EXPECT_EQ(ResolveDefaultDirTags(dm, QStringLiteral("{A}"), QStringLiteral("{E}"), QStringLiteral("f")), QStringLiteral("f"));
    EXPECT_EQ(ResolveInstallTags(QStringLiteral("{INTERBASEDIR}/{INSTALLDIR}/{A}"), QStringLiteral("/i"), QStringLiteral("/fb")),
              QStringLiteral("/fb//i/{A}"));
}

TEST(FolderTags, ChangingTheInstallationFolderMovesEveryRowBuiltOnIt) {
    TdmSetupClient dm = Folders({{"{INSTALLDIR}", "{INSTALLDIR}"}, {"{DB}", "{INSTALLDIR}/db"}, {"{OWN}", "{OWN}"}});
    Prepare(dm, QStringLiteral("/h/Dedar"));
    dm.mtDirInst[2].RealPath = QStringLiteral("/h/mine");
    ApplyFolderChange(dm, 2);
    dm.mtDirInst[0].RealPath = QStringLiteral("/h/other");
    ApplyFolderChange(dm, 0);
    // The row built on {INSTALLDIR} follows; the row whose default is its own tag keeps its value.
    EXPECT_EQ(Shown(dm), (QStringList{"/h/other", "/h/other/db", "/h/mine"}));
    // File targets go where the page shows.
    EXPECT_EQ(Resolved(dm, QStringLiteral("{DB}/a.fdb")), QStringLiteral("/h/other/db/a.fdb"));
    EXPECT_EQ(Resolved(dm, QStringLiteral("{OWN}")), QStringLiteral("/h/mine"));
}

TEST(FolderTags, AChangedRowKeepsWhatTheUserEntered) {
    TdmSetupClient dm = Folders({{"{INSTALLDIR}", "{INSTALLDIR}"}, {"{DB}", "{INSTALLDIR}/db"}});
    Prepare(dm, QStringLiteral("/h/Dedar"));
    dm.mtDirInst[1].RealPath = QStringLiteral("/h/data");
    ApplyFolderChange(dm, 1);
    EXPECT_EQ(Shown(dm), (QStringList{"/h/Dedar", "/h/data"}));
    EXPECT_EQ(Resolved(dm, QStringLiteral("{DB}")), QStringLiteral("/h/data"));
    // Preparing the page again starts from the defaults.
    Prepare(dm, QStringLiteral("/h/Dedar"));
    EXPECT_EQ(Shown(dm), (QStringList{"/h/Dedar", "/h/Dedar/db"}));
}

}  // namespace
