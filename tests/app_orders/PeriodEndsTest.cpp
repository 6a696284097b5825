// The last day of a period counts whole everywhere: an order paid, and mounted, on the last
// day of March at a time of day shows in the orders journal, the made-cabinets list and its
// archive, the consumption of the period, the sales per shop and the montage statistics.
#include "app/GZakDedar.h"
#include "app/MontagStatistika.h"
#include "app/RashPer.h"
#include "app/RealizTochk.h"
#include "app/ZakazIzg.h"
#include "tests/app_orders/PeriodFixture.h"

#include <QDateEdit>
#include <QLineEdit>

namespace {

const QDate kFirst(2024, 3, 1), kLast(2024, 3, 31);

TEST_F(PeriodTest, AnOrderOfTheLastDaysAfternoonCountsInEveryPeriodList) {
    // Demo order 2 (shop 2, sketch 2) paid and mounted on 31.03.2024 at half past three.
    const QDateTime afternoon(kLast, QTime(15, 30));
    Exec("UPDATE GROUPZAKAZ SET DATAOPLAT = ?, DATEMONTAG = ?, MONTAGKACHESTV = 'Y' WHERE GROUPZAKID = 2",
         {afternoon, afternoon});
    Exec("INSERT INTO RASHOD (DOCDATE, DOCN, RASHID, TYPEELEMID, EDIZM, KOL, CENA) VALUES (?, ?, 10, 2, 'кв.м', 1, 10)",
         {kLargeDate, kLargeDocN});

    auto* orders = TMDIChildBase::Create<TfmGZakDedar>(&host->window);
    orders->deOt->setDate(kFirst);
    orders->deDo->setDate(kLast);
    orders->RefreshZak();
    EXPECT_TRUE(orders->itGZak.Locate("GROUPZAKID", 2)) << "orders journal";

    auto* made = TMDIChildBase::Create<TfmZakazIzg>(&host->window);
    made->SetPeriod(kFirst, kLast);
    EXPECT_TRUE(made->iqIzgDedar.Locate("GROUPZAKID", 2)) << "made cabinets";
    ASSERT_TRUE(made->SpeedButton1Click());
    EXPECT_EQ(Column("SELECT NZAKAZ FROM ARHZAK WHERE DATEZAKDO = ?", {QDateTime(kLast, QTime())}), "2")
        << "the order archive";

    auto* consumption = TMDIChildBase::Create<TfmRashPer>(&host->window);
    consumption->SetPeriod(kFirst, kLast);
    EXPECT_FALSE(consumption->Shown().IsEmpty()) << "consumption of the period";

    auto* sales = TMDIChildBase::Create<TfmRealizTochk>(&host->window);
    sales->SetPeriod(kFirst, kLast);
    EXPECT_TRUE(sales->rqTochk.Locate("TOCHKID", 2)) << "sales per shop";

    auto* statistics = TMDIChildBase::Create<TfmMontagStatistika>(&host->window);
    statistics->SetPeriod(kFirst, kLast);
    EXPECT_EQ(statistics->counts.at(QStringLiteral("MONTAG_KACH_Y"))->text(), "1") << "montage statistics";
}

}  // namespace
