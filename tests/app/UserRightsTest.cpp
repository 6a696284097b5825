// The rights table of the main window, the windows checked against the rights where they
// open, and the administration entry points' two kinds of refusal.
#include "app/UserRights.h"
#include "lib/AppConsts.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <gtest/gtest.h>

namespace {

TSecurity rights(int level, bool adminSklad = false, bool adminAll = false, bool news = false) {
    TSecurity s;
    s.accessLevel = level;
    s.adminSklad = adminSklad;
    s.adminAllModules = adminAll;
    s.canEditNews = news;
    return s;
}

TEST(UserRights, TableOfLevelsAndFlags) {
    struct Case {
        TSecurity rights;
        bool admin, firm, books, news;
    };
    const Case cases[] = {
        {rights(100000), false, false, false, false},       // before any login
        {rights(20), false, true, true, false},             // level 20 without an administrator flag
        {rights(20, true), true, true, true, false},        // with the warehouse flag
        {rights(20, false, true), true, true, true, false}, // with the all-modules flag
        {rights(21, true, true), false, true, true, false}, // an administrator above 20
        {rights(30), false, true, true, false},
        {rights(35), false, false, true, false},            // the books, not the firm
        {rights(40), false, false, true, false},
        {rights(41), false, false, false, false},
        {rights(100000, false, false, true), false, false, false, true},
    };
    for (const Case& c : cases) {
        auto t = UserRightsTable(c.rights);
        const std::string what = "level " + std::to_string(c.rights.accessLevel);
        for (const char* n : {"acEnterPassword", "aRoles", "aEditReports", "aViewFields", "aModules", "aSProjects"})
            EXPECT_EQ(t.at(n), c.admin) << what << " " << n;
        EXPECT_EQ(t.at("aOurFirm"), c.firm) << what;
        for (const char* n : {"aSystems", "aEdIzm", "aSetsElem", "aProgScript", "aSpravEventDedar", "aColors", "aActElem",
                              "aTypeMat", "aTypeDoor", "aTypeZak", "aNameVal", "aPriseList", "aUpdateDatas"})
            EXPECT_EQ(t.at(n), c.books) << what << " " << n;
        EXPECT_EQ(t.at("acNews_Edit"), c.news) << what;
    }
}

class RegistryTest : public ::testing::Test {
protected:
    ~RegistryTest() override { User_Sets().security = TSecurity(); }
    ScopedRecordingDialogs rec;
};

TEST_F(RegistryTest, AGovernedWindowIsRefusedWhereItOpens) {
    TWindowRegistry windows;
    int opened = 0;
    windows.Register("acSetsSFirma", [&] { ++opened; }, "aOurFirm");
    windows.Register("acGZak", [&] { ++opened; });
    User_Sets().security = rights(35);  // a later re-login with a lower right
    EXPECT_FALSE(windows.Open("acSetsSFirma"));
    EXPECT_EQ(rec->errors, QStringList({"У Вас не хватает прав!"}));
    EXPECT_FALSE(TWindowRegistry::MayEdit("aOurFirm"));  // reached from elsewhere: read-only
    EXPECT_TRUE(windows.Open("acGZak"));
    User_Sets().security = rights(30);
    EXPECT_TRUE(windows.Open("acSetsSFirma"));
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(windows.Open("acNotThere"));
}

TEST_F(RegistryTest, AdministrationEntriesRefuseInTwoWays) {
    int opened = 0;
    User_Sets().security = rights(10);
    EXPECT_FALSE(RunAdminEntry(AdminEntry::SetPassword, [&] { ++opened; }));
    EXPECT_TRUE(rec->errors.isEmpty());  // the server's accounts: nothing at all
    EXPECT_FALSE(RunAdminEntry(AdminEntry::SProjects, [&] { ++opened; }));
    EXPECT_EQ(rec->errors, QStringList({"У Вас не хватает прав!"}));
    User_Sets().security = rights(100000, false, true);  // the entries check the flags only
    EXPECT_TRUE(RunAdminEntry(AdminEntry::SetPassword, [&] { ++opened; }));
    EXPECT_TRUE(RunAdminEntry(AdminEntry::SProjects, [&] { ++opened; }));
    EXPECT_EQ(opened, 2);
}

}  // namespace
