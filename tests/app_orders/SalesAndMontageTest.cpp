// "Реализация по точкам", "Монтажные письма" and "Статистика" on the demo orders: order 1 of
// the shop on Kreshchatyk (paid 05.02.2024), order 2 of the shop on Obolon (12.03.2024), order 3
// of the first shop again (02.04.2024); with an order of no shop, one of a shop without a name
// and one of a shop whose order has no amounts, all paid in March 2024.
#include "app/GZakDedar.h"
#include "app/MontagPismo.h"
#include "app/MontagStatistika.h"
#include "app/RealizTochk.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_orders/PeriodFixture.h"
#include "tests/fixtures/Screenshots.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QLineEdit>

namespace {

// Checks the sales per shop, the montage letter and the montage statistics against the demo orders
// and three seeded ones. The sales and statistics windows take a period through SetPeriod; the
// letter takes its order from the journal given to SetMainOrdersJournal, so that call and
// SelectZak come before the letter is created. Answers changed in a letter reach GROUPZAKAZ when
// its window closes, and the tests run FlushDeletes before they read them back or check that a
// window is gone.
class SalesAndMontageTest : public PeriodTest {
protected:
    SalesAndMontageTest() {
        Exec("INSERT INTO TOCHK (TOCHKID, TOCHKNAME) VALUES (3, '')");
        Exec("INSERT INTO TOCHK (TOCHKID, TOCHKNAME) VALUES (4, 'Склад')");
        const char* order = "INSERT INTO GROUPZAKAZ (GROUPZAKID, NZAKAZ, TOCHKID, SUMMAZAKAZ, DATAOPLAT) VALUES (?, ?, ?, ?, ?)";
        const QDateTime march(QDate(2024, 3, 20), QTime());
        // Orders 20 and 21 have amounts but no shop name to stand under, so they must stay out of
        // the shop list. Order 22 has a named shop and no amount, which must show as empty sums,
        // not zeros.
        Exec(order, {20, 20, QVariant(), 500.0, march});
        Exec(order, {21, 21, 3, 600.0, march});
        Exec(order, {22, 22, 4, QVariant(), march});
    }

    // The three months take in the demo orders, paid from February to April, as well as the seeded
    // March ones.
    TfmRealizTochk* OpenSales() {
        auto* w = TMDIChildBase::Create<TfmRealizTochk>(&host->window);
        w->SetPeriod(QDate(2024, 2, 1), QDate(2024, 4, 30));
        return w;
    }
    static QString Sums(TfmRealizTochk* w) {
        QStringList out;
        // A null sum reads as empty text, so a shop without amounts gives four slashes with
        // nothing between them.
        for (const char* f : {"SUMMAZAKAZ", "OPLATAGRN", "OPLATADOLL", "OSTATOKGRN", "OSTATOKDOLL"})
            out << w->iqGZakSum.FieldByName(QLatin1String(f)).AsString();
        return out.join('/');
    }
};

TEST_F(SalesAndMontageTest, ShopsWithOrdersOfThePeriodAndTheirSums) {
    TfmRealizTochk* w = OpenSales();
    EXPECT_EQ(Values(w->rqTochk, "TOCHKNAME"), "Салон на Крещатике Салон на Оболони Склад");
    ASSERT_TRUE(w->rqTochk.Locate("TOCHKID", 1));
    // Orders 1 and 3 together: 18500 + 12400 = 30900, less 15000 paid leaves 15900.
    EXPECT_EQ(Sums(w), "30900/15000/0/15900/0");
    EXPECT_FALSE(w->iqDetileZak.Active());  // the orders only while shown
    w->cbDetile->setChecked(true);
    EXPECT_FALSE(w->geDetile->isHidden());
    EXPECT_EQ(Values(w->iqDetileZak, "NZAKAZ"), "1 3");
    SaveScreenshot(*w->Frame(), QStringLiteral("realiz-tochk"));
    ASSERT_TRUE(w->rqTochk.Locate("TOCHKID", 4));
    EXPECT_EQ(Sums(w), "////");  // no amounts: empty sums
    EXPECT_EQ(Values(w->iqDetileZak, "NZAKAZ"), "22");

    // "Обновить" reads the shops again (one of them has got an order of the period since).
    Exec("UPDATE GROUPZAKAZ SET TOCHKID = 2 WHERE GROUPZAKID = 22");
    w->sbRefresh->click();
    // Order 22 was the one order of shop 4, so that shop drops out; the order now counts for shop
    // 2, which was listed already.
    EXPECT_EQ(Values(w->rqTochk, "TOCHKNAME"), "Салон на Крещатике Салон на Оболони");
}

TEST_F(SalesAndMontageTest, ReportsPrintEachShopWithItsSumsAndOrders) {
    TfmRealizTochk* w = OpenSales();
    auto print = w->BuildReport();
    ASSERT_TRUE(print);
    QString text = PdfText(*print);
    for (const char* s : {"с 01.02.2024 по 30.04.2024", "Салон на Крещатике 30 900,00 15 000,00", "Салон на Оболони 32 000,00",
                          "Склад"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " in " << text.toStdString();
    w->cbDetile->setChecked(true);
    // The report is built anew because the check box decides whether the orders are printed under
    // their shops.
    print = w->BuildReport();
    ASSERT_TRUE(print);
    text = PdfText(*print);
    for (const char* s : {"Заказ № 1 (101) 18 500,00", "Заказ № 3 (103) 12 400,00", "Заказ № 2 (102) 32 000,00", "Заказ № 22"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " in " << text.toStdString();
}

TEST_F(SalesAndMontageTest, TheLetterWritesTheCurrentOrdersAnswersAsStored) {
    auto* journal = TMDIChildBase::Create<TfmGZakDedar>(&host->window);
    SetMainOrdersJournal(journal);
    journal->SelectZak(2, false);
    // Stops here if the journal stands elsewhere, as the letter below shows the journal's current
    // order.
    ASSERT_EQ(journal->itGZak.FieldByName("GROUPZAKID").AsInteger(), 2);
    auto* letter = TMDIChildBase::Create<TfmMontagPismo>(&host->window);
    EXPECT_EQ(letter->edNZakaz->text(), "2");
    EXPECT_TRUE(letter->cbKachestvo->isChecked());
    EXPECT_FALSE(letter->cbVSrok->isChecked());
    EXPECT_EQ(letter->rgMeneger->checkedId(), 0);  // "Х": "Плохо"
    // The stored digit is one more than the button's id: "2" checks button 1, and button 4 clicked
    // below is stored as "5".
    EXPECT_EQ(letter->rgIstInf->checkedId(), 1);   // "2": "Газета"
    SaveScreenshot(*letter->Frame(), QStringLiteral("montag-pismo"));

    letter->rgMeneger->button(1)->click();  // "Хорошо"
    letter->rgIstInf->button(4)->click();   // "Другое"
    letter->cbVSrok->click();
    QPointer<TfmMontagPismo> alive(letter);
    letter->SubWindow()->close();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(Column("SELECT WORKMENEGER || ISTINF || MONTAGVSROK FROM GROUPZAKAZ WHERE GROUPZAKID = 2"), "П5Y");

    // "Плохо" is stored as "Х".
    letter = TMDIChildBase::Create<TfmMontagPismo>(&host->window);
    // The first letter left "П" in the row, so the "Х" read back below has to come from this
    // click.
    letter->rgMeneger->button(0)->click();
    letter->SubWindow()->close();
    MdiHost::FlushDeletes();
    EXPECT_EQ(Column("SELECT WORKMENEGER FROM GROUPZAKAZ WHERE GROUPZAKID = 2"), "Х");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('|').toStdString();
}

TEST_F(SalesAndMontageTest, ALetterWithoutAJournalIsEmptyAndClosesQuietly) {
    SetMainOrdersJournal(nullptr);
    QPointer<TfmMontagPismo> letter = TMDIChildBase::Create<TfmMontagPismo>(&host->window);
    EXPECT_EQ(letter->Journal(), nullptr);
    EXPECT_TRUE(letter->edNZakaz->text().isEmpty());
    EXPECT_EQ(letter->rgMeneger->checkedId(), -1);
    EXPECT_FALSE(letter->cbKachestvo->isEnabled());
    letter->SubWindow()->close();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(letter.isNull());

    // A journal that closes under an open letter leaves it empty.
    auto* journal = TMDIChildBase::Create<TfmGZakDedar>(&host->window);
    SetMainOrdersJournal(journal);
    journal->SelectZak(1, false);
    letter = TMDIChildBase::Create<TfmMontagPismo>(&host->window);
    EXPECT_EQ(letter->edNZakaz->text(), "1");
    journal->SubWindow()->close();
    MdiHost::FlushDeletes();
    // The letter has to outlive its journal. Asserted because the next checks go through the
    // pointer; closing the letter afterwards must raise no error though there is no order to write
    // to.
    ASSERT_FALSE(letter.isNull());
    EXPECT_FALSE(letter->cbKachestvo->isEnabled());
    letter->SubWindow()->close();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('|').toStdString();
}

// Montage dates: order 1 on 21.02.2024 (Y Y Y П 1), order 2 on 28.03.2024 (Y N Y Х 2), and
// three more seeded in March.
TEST_F(SalesAndMontageTest, StatisticsShowTheProceduresCounts) {
    const char* letter =
        "UPDATE GROUPZAKAZ SET DATEMONTAG = ?, MONTAGKACHESTV = ?, MONTAGVSROK = ?, PORADOKPOSLEMONTAG = ?, "
        "WORKMENEGER = ?, ISTINF = ? WHERE GROUPZAKID = ?";
    const QDateTime march(QDate(2024, 3, 10), QTime());
    Exec(letter, {march, "N", "Y", "N", QString::fromUtf8("Х"), "5", 20});
    Exec(letter, {march, "Y", "Y", QVariant(), QString::fromUtf8("П"), "5", 21});
    // Order 22 leaves four answers null, and a null counts neither as yes nor as no; its source
    // "4" is still counted.
    Exec(letter, {march, QVariant(), QVariant(), QVariant(), QVariant(), "4", 22});
    auto* w = TMDIChildBase::Create<TfmMontagStatistika>(&host->window);
    w->SetPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
    QStringList shown;
    for (const char* c : {"MONTAG_KACH_Y", "MONTAG_KACH_N", "MONTAG_SROK_Y", "MONTAG_SROK_N", "PORADOK_Y", "PORADOK_N",
                          "MENEGER_GOOD", "MENEGER_BED", "INF_TV", "INF_GAZETA", "INF_RADIO", "INF_POST", "INF_ANOTHER"})
        shown << w->counts.at(QLatin1String(c))->text();
    // Orders 2, 20, 21 and 22, in the sequence of the names above. Quality is Y, N, Y and null,
    // giving 2 and 1; the manager is Х, Х, П and null, giving 1 good and 2 bad; the sources 2, 5,
    // 5 and 4 give 0 1 0 1 2.
    EXPECT_EQ(shown.join(QLatin1Char(32)), "2 1 2 1 1 1 1 2 0 1 0 1 2");
    SaveScreenshot(*w->Frame(), QStringLiteral("montag-statistika"));
    // "Обновить" after the period changed: February holds order 1 alone.
    w->deOt->setDate(QDate(2024, 2, 1));
    w->deDo->setDate(QDate(2024, 2, 29));
    // Order 1 answers Y Y Y П 1, which leaves one good manager and one TV, and the two bad
    // managers of March must fall back to 0.
    w->sbRefresh->click();
    EXPECT_EQ(w->counts.at("MENEGER_GOOD")->text(), "1");
    EXPECT_EQ(w->counts.at("INF_TV")->text(), "1");
    EXPECT_EQ(w->counts.at("MENEGER_BED")->text(), "0");
}

}  // namespace
