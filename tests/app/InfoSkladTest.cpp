// The session information window: the tax with two decimals and the decimal comma, hidden
// values, the build's features, the prefixes, and a second opening that keeps the old values.
#include "app/InfoSklad.h"
#include "lib/AppConsts.h"
#include "platform/grid/DBGridEh.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/lib/window/WindowTestDatabase.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

namespace {

class InfoSkladTest : public WindowDatabaseTest {
protected:
    ~InfoSkladTest() override {
        User_Sets() = TUser_Sets();
        Sklad_Sets() = TSklad_Sets();
    }
    MdiHost host;
};

TEST_F(InfoSkladTest, ShowsTheSessionOnEightPages) {
    auto& item = Sklad_Sets().prefixes.AddNewItem();
    item.IDPrefix = 7;
    item.Prefix = "СК";
    User_Sets().security.accessLevel = 35;
    auto* w = TMDIChildBase::Create<TfmInfoSklad>(&host.window);
    EXPECT_EQ(w->pcInf->count(), 8);
    EXPECT_EQ(w->Value("Плательщик НДС:")->text(), "20,00");
    EXPECT_EQ(w->Value("Сбор:")->text(), "15,00");
    EXPECT_EQ(w->Value("Права пользователя:")->text(), "35");
    EXPECT_EQ(w->Value("Режим приложения:")->text(), "Полный режим");
    EXPECT_TRUE(w->Value("Видит неофициальное:")->isHidden());
    EXPECT_EQ(w->meDirectives->toPlainText(), "TABLEIMPORT_EXPORT+ADMIN+SKINS+MULTIMEDIA");
    ASSERT_EQ(w->mdPrefs.RecordCount(), 1);
    EXPECT_EQ(w->mdPrefs.rowValue(0, 1), QVariant("СК"));

    QApplication::processEvents();  // every tab shown whole, none behind scroll arrows
    const QTabBar* tabs = w->pcInf->tabBar();
    EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width());

    User_Sets().security.accessLevel = 10;
    EXPECT_EQ(TMDIChildBase::Create<TfmInfoSklad>(&host.window), w);  // brought to the front
    EXPECT_EQ(w->Value("Права пользователя:")->text(), "35");
}

}  // namespace
