// The desktop's entries of the main menu: the tip of the day, the news, its editor and the data
// update list are enabled for an administrator and open their windows.
#include "app/TipDay.h"
#include "app/fmUpdateDatas.h"
#include "app/fmVDirect.h"
#include "tests/app/MainWindowFixture.h"

namespace {
class DesktopEntries : public MainWindowFixture {};
}  // namespace

TEST_F(DesktopEntries, TheMenuOpensTheDesktopWindows) {
    User_Sets().security.accessLevel = 0;
    User_Sets().security.adminAllModules = true;
    User_Sets().security.canEditNews = true;
    main->ApplyUserRights();
    for (const char* entry : {"aTipTop", "acNews", "acNews_Edit", "aUpdateDatas", "aSetsDesktop"})
        EXPECT_TRUE(main->amSklad->Find(entry)->isEnabled()) << entry;

    main->amSklad->Find("aUpdateDatas")->trigger();
    EXPECT_NE(TMDIChildBase::FindOpenWindow("TfmUpdate_Data"), nullptr);
    main->amSklad->Find("acNews_Edit")->trigger();
    auto* news = qobject_cast<TfmVDirects*>(TMDIChildBase::FindOpenWindow("TfmVDirects"));
    ASSERT_NE(news, nullptr);
    EXPECT_FALSE(news->pnBottom->isHidden());
    main->amSklad->Find("aTipTop")->trigger();
    EXPECT_NE(TMDIChildBase::FindOpenWindow("TfmTip_Windows"), nullptr);
}
