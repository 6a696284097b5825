// The money and staff books: units, currency names, rates with their copy to today, the staff
// by department, shops and order types.
#include "app/KursValDedar.h"
#include "app/MenegerDedar.h"
#include "app/MoneyBooks.h"
#include "app/StaffBooks.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_catalog/CatalogueFixture.h"
#include "tests/fixtures/GridTexts.h"

#include <QScrollBar>

namespace {

class MoneyStaffBooksTest : public CatalogueTest {};

TEST_F(MoneyStaffBooksTest, ANewRowWithoutItsNameIsDroppedAtCloseANamedOneStored) {
    struct Case {
        const char* table;
        const char* name;
        std::function<void(std::function<void(TfmCatalogueList&)>)> addAndClose;
        const char* value;
    };
    const Case cases[] = {
        {"EDIZM", "EDIZM", [this](auto f) { AddAndClose<TfmEdIzm>(f); }, "уп"},
        {"NAMEVAL", "SOKRVAL", [this](auto f) { AddAndClose<TfmNameValDedar>(f); }, "USD"},
        {"TOCHK", "TOCHKNAME", [this](auto f) { AddAndClose<TfmTochk>(f); }, "Салон в Днепре"},
        {"TYPEZAK", "TYPEZAKNAME", [this](auto f) { AddAndClose<TfmTypeZakDedar>(f); }, "Стеллаж"},
    };
    for (const Case& c : cases) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table);
        const int before = Column(count).toInt();
        c.addAndClose([](TfmCatalogueList&) {});
        EXPECT_EQ(Column(count).toInt(), before) << c.table;
        c.addAndClose([&](TfmCatalogueList& book) { book.itList.FieldByName(c.name).SetAsString(c.value); });
        EXPECT_EQ(Column(count).toInt(), before + 1) << c.table;
    }
    EXPECT_EQ(Column("SELECT TOCHKID FROM TOCHK WHERE TOCHKNAME = 'Салон в Днепре'"), "3");
}

// A shop marked "Стар" stays in the list; the order types opened from the menu show no chooser
// panel, opened as a chooser they do.
TEST_F(MoneyStaffBooksTest, OldShopsStayAndTheChooserPanelOnlyForAChooser) {
    auto* shops = Open<TfmTochk>();
    ASSERT_TRUE(shops->itTochk.Locate("TOCHKID", 2));
    shops->itTochk.Edit();
    shops->itTochk.FieldByName("OLDTOCHK").SetAsString("Y");
    shops->itTochk.Post();
    shops->close();
    QApplication::processEvents();
    EXPECT_EQ(Column("SELECT OLDTOCHK FROM TOCHK WHERE TOCHKID = 2"), "Y");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM TOCHK"), "2");

    auto* types = Open<TfmTypeZakDedar>();
    EXPECT_TRUE(types->paTool->isHidden());
    types->close();
    QApplication::processEvents();
    auto* chooser = TMDIChildBase::CreateManiWin<TfmTypeZakDedar>(&host->window, true);
    WhenModal<TfmTypeZakDedar>([](TfmTypeZakDedar& w) {
        EXPECT_FALSE(w.paTool->isHidden());
        w.itTypeZak.Locate("TYPEZAKID", 2);
        w.acOk->trigger();
    });
    int chosen = 0;
    EXPECT_TRUE(chooser->RunChooser([&] { chosen = chooser->itTypeZak.FieldByName("TYPEZAKID").AsInteger(); }));
    EXPECT_EQ(chosen, 2);
}

// At its designed size the shops' book shows the demo shops' names, addresses and e-mail
// addresses whole, without scrolling sideways: the check box column takes little of the width.
TEST_F(MoneyStaffBooksTest, TheShopsBookShowsItsLongTextsWhole) {
    DBGridEh& grid = *Open<TfmTochk>()->deBrows;
    ASSERT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(CutTexts(grid, {"TOCHKNAME", "ADRESS", "E_MAIL"}), QStringList{});
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
}

// A new member of staff in department 3 is numbered over all departments.
TEST_F(MoneyStaffBooksTest, StaffAreNumberedOverAllDepartments) {
    auto* staff = Open<TfmMenegerDedar>();
    ASSERT_TRUE(staff->itTypeOtdel.Locate("TYPEOTDELID", 3));
    EXPECT_EQ(Shown(staff->itMeneger, "MENEGERNAME"), "Кравченко Павел");
    staff->itMeneger.Append();
    staff->itMeneger.FieldByName("MENEGERNAME").SetAsString("Новый замерщик");
    staff->itMeneger.Post();
    EXPECT_EQ(Column("SELECT MENEGERID || ':' || TYPEOTDELID FROM MENEGER WHERE MENEGERNAME = 'Новый замерщик'"), "8:3");
    staff->itMeneger.Append();  // a nameless one goes at close
    staff->close();
    QApplication::processEvents();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM MENEGER"), "8");
}

// Copying an older date's rates makes today's row with the same currencies and rates and
// selects it; a new rate is numbered over the table; copying onto a date that has rates keeps
// them, and a date copied onto itself is unchanged.
TEST_F(MoneyStaffBooksTest, RatesCopiedToToday) {
    const QDate today(2026, 12, 17);
    auto* rates = Open<TfmKursValDedar>();
    rates->Today = [today] { return today; };
    ASSERT_TRUE(rates->itKursGr.Locate("DATEKURSGR", QDateTime(QDate(2024, 1, 1), QTime(0, 0))));
    rates->SpeedButton1Click();
    EXPECT_EQ(rates->itKursGr.FieldByName("DATEKURSGR").AsDateTime().date(), today);
    EXPECT_EQ(Shown(rates->itKurs, "SOKRVAL"), "грн евро");
    EXPECT_EQ(Column("SELECT CAST(KURSVAL * 100 AS INTEGER) FROM VALUTA WHERE DATEKURSGR = '2026-12-17' ORDER BY SOKRVAL"), "100 4125");

    rates->itKurs.Locate("SOKRVAL", "евро");
    rates->itKurs.Edit();
    rates->itKurs.FieldByName("KURSVAL").SetAsFloat(42);
    rates->itKurs.Post();
    rates->itKursGr.Locate("DATEKURSGR", QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    rates->SpeedButton1Click();  // today has rates: they stay
    EXPECT_EQ(Column("SELECT CAST(KURSVAL * 100 AS INTEGER) FROM VALUTA WHERE DATEKURSGR = '2026-12-17' ORDER BY SOKRVAL"), "100 4200");
    rates->SpeedButton1Click();  // today onto itself
    EXPECT_EQ(Column("SELECT COUNT(*) FROM VALUTA WHERE DATEKURSGR = '2026-12-17'"), "2");

    rates->itKurs.Append();
    rates->itKurs.FieldByName("SOKRVAL").SetAsString("грн");
    rates->itKurs.FieldByName("KURSVAL").SetAsFloat(1);
    const QString next = QString::number(Column("SELECT MAX(VALUTAID) FROM VALUTA").toInt() + 1);
    rates->itKurs.Post();
    EXPECT_EQ(Column("SELECT MAX(VALUTAID) FROM VALUTA"), next);
}

}  // namespace
