// The copy list: which [Files] entries each setup type takes, modules, targets, the copy-list
// page's text and the uninstall list's name and text.
#include "setup/CopyList.h"
#include "setup/FolderTags.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Four groups: typical only, minimal only, both, neither; one file in each.
TdmSetupClient FourGroups() {
    TdmSetupClient dm;
    // The flags after the number are typical, minimal and checked, in that order. They differ from
    // group to group so that each setup type can be told apart by its files.
    dm.mtGroups = {{"typical", 1, true, false, true}, {"minimal", 2, false, true, false},
                   {"both", 3, true, true, true}, {"neither", 4, false, false, false}};
    // File n belongs to group n, so the file names in a result tell which groups were taken.
    for (int g = 1; g <= 4; ++g) dm.mtFiles.push_back({QStringLiteral("f%1").arg(g), QStringLiteral("/t/"), g, "Y"});
    return dm;
}

// Gives the last path part of every source in row order, joined by blanks; an empty list gives an
// empty text.
QString Sources(const TdmSetupClient& dm) {
    QStringList names;
    for (const auto& row : dm.mtSetupInfo) names << row.FileFrom.section(u'/', -1);
    return names.join(u' ');
}

TEST(CopyList, SetupTypesSelectByTheirGroups) {
    // A typical setup also takes the groups marked minimal, hence f2 in its row. An unknown type
    // such as 7 selects nothing, like kSetupNone.
    const std::pair<int, const char*> cases[] = {
        {kSetupMaximal, "f1 f2 f3 f4"}, {kSetupTypical, "f1 f2 f3"}, {kSetupMinimal, "f2 f3"},
        {kSetupUser, "f1 f3"},  // the Checked flags
        {kSetupNone, ""},       {7, ""},
    };
    for (const auto& [type, expected] : cases) {
        // Built anew for each type, so no rows from the type before can affect the result.
        TdmSetupClient dm = FourGroups();
        BuildCopyList(dm, QStringLiteral("/p/"), QStringLiteral("/s"), type);
        EXPECT_EQ(Sources(dm), QLatin1String(expected)) << "type " << type;
    }
}

TEST(CopyList, ModulesGoToTheSystemFolderAndTargetsTakeTheSourceName) {
    TdmSetupClient dm;
    dm.mtModuls = {QStringLiteral("lib/a.so")};
    dm.mtGroups = {{"g", 1, false, false, true}};
    dm.mtFiles = {{QStringLiteral("bin/dedar"), QStringLiteral("{INSTALLDIR}/bin/"), 1, "Y"},
                  {QStringLiteral("docs"), QStringLiteral("{INSTALLDIR}/"), 1, "N"}};
    BuildCopyList(dm, QStringLiteral("/pkg/Install/Dedar/"), QStringLiteral("/h/.local/lib"), kSetupNone);
    // Both files belong to a group but are skipped under kSetupNone, which leaves the module's
    // row.
    ASSERT_EQ(dm.mtSetupInfo.size(), 1u);  // a module whatever the type
    EXPECT_EQ(dm.mtSetupInfo[0].FileFrom, QStringLiteral("/pkg/Install/Dedar/lib/a.so"));
    // A module's target is the folder itself, with a slash added, and not a full file name.
    EXPECT_EQ(dm.mtSetupInfo[0].FileTo, QStringLiteral("/h/.local/lib/"));

    // Without the folders page the tags stay as written.
    BuildCopyList(dm, QStringLiteral("/pkg/"), QStringLiteral("/s"), kSetupUser);
    // The list is rebuilt, not extended: one module and two files make 3 rows, where appending to
    // the earlier row would give 4. The module's row stays first.
    ASSERT_EQ(dm.mtSetupInfo.size(), 3u);
    // Of the source bin/dedar just the last part is added to the target folder, so bin does not
    // appear twice.
    EXPECT_EQ(dm.mtSetupInfo[1].FileTo, QStringLiteral("{INSTALLDIR}/bin/dedar"));
    dm.mtDirInst = {{QStringLiteral("{INSTALLDIR}"), {}, QStringLiteral("{INSTALLDIR}"), {}, {}, {}}};
    // Gives the tag its folder. Rows built earlier keep the tag as text, so the list has to be
    // built again afterwards.
    FillDefaultFolders(dm, QStringLiteral("/h/Dedar"), {});
    BuildCopyList(dm, QStringLiteral("/pkg/"), QStringLiteral("/s"), kSetupUser);
    EXPECT_EQ(dm.mtSetupInfo[1].FileTo, QStringLiteral("/h/Dedar/bin/dedar"));
    EXPECT_EQ(dm.mtSetupInfo[2].FileTo, QStringLiteral("/h/Dedar/docs"));
    // The mark from the entry reaches the row unchanged; N stands on the docs folder here.
    EXPECT_EQ(dm.mtSetupInfo[2].IsFile, QStringLiteral("N"));
}

TEST(CopyList, AnEntryOfAnUndefinedGroupIsReportedEachTimeAndLeftOut) {
    ScopedRecordingDialogs dialogs;
    TdmSetupClient dm = FourGroups();
    // Group 9 does not exist among the groups 1 to 4.
    dm.mtFiles.push_back({QStringLiteral("lost"), QStringLiteral("/t/"), 9, "Y"});
    // Two rounds show that the message comes once per build and that the four good rows do not
    // double.
    for (int round = 0; round < 2; ++round) BuildCopyList(dm, QStringLiteral("/p/"), QString(), kSetupMaximal);
    EXPECT_EQ(Sources(dm), QStringLiteral("f1 f2 f3 f4"));
    EXPECT_EQ(dialogs->errors, QStringList(2, QStringLiteral("Не найдена группа! (В ссылках из файлов)")));
}

TEST(CopyList, PageTextListsModulesAsFoldersAndCountsRows) {
    TdmSetupClient dm;
    // An empty third field, as in a module's row, gives the folder wording, and Y gives the file
    // wording. The total counts both rows.
    dm.mtSetupInfo = {{"/p/a.so", "/s/", ""}, {"/p/f", "/t/f", "Y"}};
    EXPECT_EQ(CopyListText(dm, QStringLiteral("/")), QStringLiteral("Копируемая информация:\n"
                                                                   "  Копируем каталог из /p/a.so\n"
                                                                   "           в /s/\n"
                                                                   "  Копируем из /p/f\n"
                                                                   "           в /t/f\n"
                                                                   "\n"
                                                                   "Всего 2 файлов."));
}

TEST(CopyList, PageTextShowsWhereTargetsLand) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("real")));
    // The rest of the test depends on this link, so it stops if the link cannot be made.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("link"))));
    TdmSetupClient dm;
    // Relative targets are taken from the folder passed to CopyListText. link/f lands in real/f
    // although f does not exist, and in x/../../g the first step back cancels x while the second
    // leaves the folder.
    dm.mtSetupInfo = {{"/p/a/../f", "link/f", "Y"}, {"/p/g", "x/../../g", "Y"}};
    // The temporary folder may itself lie behind a link, so the expected paths start from its
    // resolved form.
    const QString real = QFileInfo(dir.path()).canonicalFilePath();
    const QStringList lines = CopyListText(dm, dir.path()).split(u'\n');
    EXPECT_EQ(lines[1], QStringLiteral("  Копируем из /p/f"));
    EXPECT_EQ(lines[2], QStringLiteral("           в ") + real + QStringLiteral("/real/f"));
    EXPECT_EQ(lines[4], QStringLiteral("           в ") + QFileInfo(real).path() + QStringLiteral("/g"));
}

TEST(CopyList, UninstallListNameAndText) {
    TdmSetupClient dm;
    dm.mtDirInst = {{QStringLiteral("{INSTALLDIR}"), {}, QStringLiteral("{INSTALLDIR}"), {}, {}, {}}};
    // Has to come before UninstallListPath, which takes its folder from the value of {INSTALLDIR}.
    FillDefaultFolders(dm, QStringLiteral("/h/D"), {});
    EXPECT_EQ(UninstallListPath(dm, QStringLiteral("/pkg/setup.isv")), QStringLiteral("/h/D/setup.iu"));
    // Other dots in the name stay, so a.b.isv becomes a.b.iu, while a doubled .isv goes
    // completely.
    EXPECT_EQ(UninstallListPath(dm, QStringLiteral("/pkg/a.b.isv")), QStringLiteral("/h/D/a.b.iu"));
    EXPECT_EQ(UninstallListPath(dm, QStringLiteral("/pkg/x.isv.isv")), QStringLiteral("/h/D/x.iu"));
    dm.mtUninstall = {QStringLiteral("/h/D/dedar"), QStringLiteral("/h/D/Doc")};
    // The key FilesName repeats for every entry, files and folders alike, and lines end in CR LF.
    EXPECT_EQ(UninstallListText(dm), QStringLiteral("[Files]\r\nFilesName=/h/D/dedar\r\nFilesName=/h/D/Doc\r\n"));
}

}  // namespace
