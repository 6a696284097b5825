/*
 * Checks how a help context number becomes a page, which folder the page is taken from and which
 * program is asked to open it, and then how the work period's two dates are set. The fixture roots
 * the program in a temporary folder and swaps the launcher for one that records each program and
 * page. The help tests change the global DBInfo or the widgets' contexts and compare the computed
 * folder or the recorded pairs. In a pair the program is empty unless the companion browser was
 * found in the program's folder.
 */
#include "lib/tools/ContextHelp.h"

#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"
#include "lib/WorkPeriod.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ContextHelp, PagesByContext) {
    const std::pair<int, const char*> cases[] = {
        {1, "sprav_firm.htm"}, {2, "sprav_tov.htm"},   {9, "sprav_sotr.htm"}, {50, "history.htm"},
        {51, "calc.htm"},      {52, "calendar.htm"},   {53, "bufer.htm"},     {0, ""},
        {10, ""},              {54, ""},               {-1, ""},              {1000, ""},
    };
    for (const auto& [context, page] : cases) EXPECT_EQ(HelpPageOf(context), page) << context;
}

// A program folder of its own, a database set rooted in it, and every opened page recorded.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("DEDAR_HOME", home.path().toUtf8());
        ResetProgramFolder();
        DBInfo.ProgDir = home.filePath("set");
        // The launcher holds this fixture's address, so TearDown must replace it before the
        // fixture is destroyed.
        SetHelpLauncher([this](const QString& program, const QString& page) { opened.push_back({program, page}); });
    }
    void TearDown() override {
        SetHelpLauncher({});
        DBInfo = {};
        // The variable goes first and the reset second, so the folder is not worked out again from
        // a directory that is about to be removed.
        qunsetenv("DEDAR_HOME");
        ResetProgramFolder();
    }
    static void makeProgram(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    QTemporaryDir home;
    std::vector<std::pair<QString, QString>> opened;  // program, page
};

TEST_F(HelpTest, TheHelpFolderLiesInTheDatabaseSetsRoot) {
    EXPECT_EQ(HelpFolder(), home.filePath("set/Help/HTML/"));
    DBInfo.ProgDir = home.filePath("set") + "/";
    EXPECT_EQ(HelpFolder(), home.filePath("set/Help/HTML/"));
    DBInfo.ProgDir = "sets/one";  // relative: in the program's folder, not the current one
    EXPECT_EQ(HelpFolder(), home.filePath("sets/one/Help/HTML/"));
    DBInfo.ProgDir.clear();
    EXPECT_EQ(HelpFolder(), home.path() + "/Help/HTML/");
}

TEST_F(HelpTest, TheFocusedControlsContextOrItsWindowsOpensItsPage) {
    QWidget window;
    SetHelpContext(window, 52);
    auto* edit = new QWidget(&window);
    auto* own = new QWidget(&window);
    SetHelpContext(*own, 1);
    ShowContextHelpFor(edit);
    ShowContextHelpFor(own);
    const std::vector<std::pair<QString, QString>> expected{
        {"", home.filePath("set/Help/HTML/calendar.htm")}, {"", home.filePath("set/Help/HTML/sprav_firm.htm")}};
    EXPECT_EQ(opened, expected);

    opened.clear();
    // None of these contexts has a page, and the window's own 52 is not used in their place: a
    // control with a context of its own stops the search even when that context leads nowhere.
    for (int context : {10, 54, 99}) {
        SetHelpContext(*own, context);
        ShowContextHelpFor(own);
    }
    ShowContextHelpFor(nullptr);
    QWidget none;
    ShowContextHelpFor(&none);
    EXPECT_TRUE(opened.empty());
}

TEST_F(HelpTest, TheCompanionBrowserIsUsedOnlyFromTheProgramsFolder) {
    QTemporaryDir current;
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back at the end, before the
    // temporary one is deleted.
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    makeProgram(current.filePath("tal_webbrows.exe"));
    ShowHelpIndex();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "");  // the one in the current folder is ignored
    EXPECT_EQ(opened[0].second, home.filePath("set/Help/HTML/index_sklad.htm"));

    makeProgram(home.filePath("tal_webbrows.exe"));
    ShowHelpIndex();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].first, home.filePath("tal_webbrows.exe"));
    QDir::setCurrent(before);
}

TEST(WorkPeriod, FromTheFirstOfTheMonthToToday) {
    const std::pair<QDate, QDate> cases[] = {
        {QDate(2024, 3, 1), QDate(2024, 3, 1)},     // the first day: the same date twice
        {QDate(2024, 3, 17), QDate(2024, 3, 1)},
        {QDate(2024, 2, 29), QDate(2024, 2, 1)},
        {QDate(2023, 12, 31), QDate(2023, 12, 1)},
    };
    for (const auto& [today, from] : cases) {
        InitPeriodDates(today);
        EXPECT_EQ(PeriodDateFrom, from) << today.toString().toStdString();
        EXPECT_EQ(PeriodDateTo, today);
    }
}

}  // namespace
