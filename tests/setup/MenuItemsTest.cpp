// Shortcuts and menu folders as desktop entries: the quoting of the program to start, where a
// shortcut's name puts it, and the files that make a folder a submenu of the desktop's menu.
#include "setup/DesktopEntries.h"
#include "setup/MenuItems.h"
#include "tests/setup/SetupFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A path without special characters passes unchanged and a percent sign is doubled without quotes.
// An empty argument must still give a pair of quotes, or it would vanish from the command line.
TEST(DesktopEntries, ExecArgumentsAreQuotedWhereTheyMustBe) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/Dedar/dedar", "/home/u/Dedar/dedar"},
        {"/home/u/Моя мебель/dedar", "\"/home/u/Моя мебель/dedar\""},
        {"/home/u/a\"b$c`d\\e", "\"/home/u/a\\\"b\\$c\\`d\\\\e\""},
        {"/home/u/100%/dedar", "/home/u/100%%/dedar"},
        {"", "\"\""},
    };
    for (const auto& [argument, expected] : cases)
        EXPECT_EQ(ExecArgument(QString::fromUtf8(argument)), QString::fromUtf8(expected)) << argument;
    // The value's own escapes come on top: a backslash inside quotes is written four times.
    EXPECT_EQ(EscapeValue(ExecArgument(QStringLiteral("/a b\\c"))), QStringLiteral("\"/a b\\\\\\\\c\""));
    // A line break or tab becomes a two-character escape, which keeps the value on its single line
    // of the entry.
    EXPECT_EQ(EscapeValue(QStringLiteral("a\nb\tc")), QStringLiteral("a\\nb\\tc"));
}

TEST(DesktopEntries, AProgramStartsItselfAndADocumentOpensWithTheDesktopsProgram) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("dedar")), document = dir.filePath(QStringLiteral("readme.txt"));
    WriteAll(program, "#!/bin/sh\n");
    // WriteAll creates a plain file, so the execute bit is added afterwards. The document gets no
    // such bit and is expected to open through xdg-open.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    WriteAll(document, "text");
    // The whole text is compared, so the order of the keys counts too. The empty third and fifth
    // arguments must leave no line behind, and the single category gets its closing semicolon. The
    // expected Exec line assumes a temporary path that needs no quoting.
    EXPECT_EQ(ShellLinkText(program, QStringLiteral("Дедар"), {}, dir.path(), {}, QStringLiteral("X-Dedar")),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=Дедар\nExec=%1\nPath=%2\nCategories=X-Dedar;\n")
                  .arg(program, dir.path()));
    // The line breaks on both sides make this match a complete Exec line, not the beginning of a
    // longer one.
    EXPECT_TRUE(ShellLinkText(document, QStringLiteral("Описание"), {}, {}, {}, {})
                    .contains(QStringLiteral("\nExec=xdg-open ") + document + u'\n'));
}

TEST(MenuItems, ShortcutNamesTakeMenuFolderAndShellFolderTags) {
    TdmSetupClient dm;
    // The row ties the tag "{M}" to a menu folder, given both as the script writes it and as the
    // resolved path. Shortcut names are expanded with the resolved path, so "{M}/Дедар.desktop"
    // becomes "/h/apps/Дедар/Дедар.desktop".
    dm.mtFoldersMenu = {{1, QStringLiteral("{M}"), QStringLiteral("{Program menu}/Дедар"), QStringLiteral("/h/apps/Дедар")}};
    TSetupFolders folders{.ProgramsDir = QStringLiteral("/h/apps"), .StartupDir = QStringLiteral("/h/autostart"),
                          .DesktopDir = QStringLiteral("/h/Desktop"), .StartMenuDir = QStringLiteral("/h/apps")};
    EXPECT_EQ(ResolveProgramMenu(QStringLiteral("{Program menu}/Дедар"), folders), QStringLiteral("/h/apps/Дедар"));
    EXPECT_EQ(ResolveShortcutPath(dm, folders, QStringLiteral("{M}/Дедар.desktop")), QStringLiteral("/h/apps/Дедар/Дедар.desktop"));
    // The bars only separate three names in one string, which shows that tags are replaced
    // anywhere in the text and not just at its start. "{SturtUp}" is matched in exactly this
    // spelling.
    EXPECT_EQ(ResolveShortcutPath(dm, folders, QStringLiteral("{SturtUp}/a|{Desktop}/b|{Start Menu}/c")),
              QStringLiteral("/h/autostart/a|/h/Desktop/b|/h/apps/c"));
    // Written directly in a shortcut's name, "{Program menu}" stays.
    EXPECT_EQ(ResolveShortcutPath(dm, folders, QStringLiteral("{Program menu}/x")), QStringLiteral("{Program menu}/x"));
    // Without shell folders a menu folder would land at the root, where nothing is written.
    EXPECT_EQ(ResolveProgramMenu(QStringLiteral("{Program menu}/Дедар"), TSetupFolders{}), QStringLiteral("/Дедар"));
}

TEST(MenuItems, ANestedMenuFolderGetsADirectoryFilePerLevelAndAMergeFile) {
    // The temporary home must exist before anything is registered, because the files checked below
    // are expected under its XDG folders.
    TempHome home;
    const QString programs = home.path(QStringLiteral(".local/share/applications"));
    // The id is the path below the programs folder with its levels joined by hyphens. The programs
    // folder itself and a folder outside it have no such path and give an empty id.
    EXPECT_EQ(MenuId(programs + QStringLiteral("/Dedar/Tools"), programs), QStringLiteral("Dedar-Tools"));
    EXPECT_EQ(MenuId(programs, programs), QString());
    EXPECT_EQ(MenuId(home.path(QStringLiteral("elsewhere")), programs), QString());
    // One call for the inner folder must describe its parent as well, since the merge file refers
    // to a directory file for both levels.
    RegisterMenuFolder(programs + QStringLiteral("/Dedar/Tools"), programs);
    EXPECT_EQ(ReadAll(home.path(QStringLiteral(".local/share/desktop-directories/Dedar.directory"))),
              QByteArray("[Desktop Entry]\nType=Directory\nName=Dedar\n"));
    // The file name carries the whole id, which keeps equally named folders under different
    // parents apart, while the shown name is the last level alone.
    EXPECT_EQ(ReadAll(home.path(QStringLiteral(".local/share/desktop-directories/Dedar-Tools.directory"))),
              QByteArray("[Desktop Entry]\nType=Directory\nName=Tools\n"));
    const QString merge = QString::fromUtf8(ReadAll(home.path(QStringLiteral(".config/menus/applications-merged/Dedar-Tools.menu"))));
    // The menus nest from Applications inwards, and the Include stands in the innermost one. Its
    // category is "X-" followed by the menu id, so entries carrying X-Dedar-Tools are shown there
    // and not in Dedar.
    EXPECT_TRUE(merge.contains(QStringLiteral("<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>Dedar</Name>\n"
                                              "    <Directory>Dedar.directory</Directory>\n    <Menu>\n      <Name>Tools</Name>\n"
                                              "      <Directory>Dedar-Tools.directory</Directory>\n      <Include>\n"
                                              "        <Category>X-Dedar-Tools</Category>\n")))
        << merge.toStdString();
}

}  // namespace
