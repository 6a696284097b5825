// "Изготовленные шкафы" and "Архив заказов" on the demo orders (1, 2 and 3 with a sketch each,
// paid 05.02, 12.03 and 02.04.2024), with order 15 of three sketches and order 16 without one
// paid in March 2024, and order 17 paid in 2023.
#include "app/ArhDedar.h"
#include "app/PeriodRows.h"
#include "app/ZakazIzg.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_orders/PeriodFixture.h"
#include "tests/fixtures/Screenshots.h"

#include <QCheckBox>
#include <QDateEdit>

namespace {

// Checks which lines the list of made cabinets shows for a period, how its report numbers them,
// and how the list is stored in and edited through the archive. The constructor adds orders on
// both sides of the period's and the year's limits before a window opens, so each test starts from
// the same rows. The tests then open the list on March 2024 and compare its lines as compact
// "order.sketch" text. Results of archiving are read back by a separate query, and the archive
// window is opened only after the list has been archived.
class MadeCabinetsTest : public PeriodTest {
protected:
    MadeCabinetsTest() {
        const char* order = "INSERT INTO GROUPZAKAZ (GROUPZAKID, NZAKAZ, DATAOPLAT) VALUES (?, ?, ?)";
        Exec(order, {15, 15, QDateTime(QDate(2024, 3, 15), QTime())});
        Exec(order, {16, 16, QDateTime(QDate(2024, 3, 20), QTime())});
        Exec(order, {17, 17, QDateTime(QDate(2023, 12, 30), QTime())});
        // Three sketches of order 15, numbered 101 to 103 and dated a minute apart from 10:01.
        // Order 16 gets none, which gives the case of a line without a sketch number.
        for (int n = 1; n <= 3; ++n)
            Exec("INSERT INTO ZAKAZ (DOCDATE, DOCN, GROUPZAKID, ESKIZN) VALUES (?, ?, 15, ?)",
                 {QDateTime(QDate(2024, 3, 14), QTime(10, n)), 100 + n, n});
    }

    TfmZakazIzg* OpenMarch() {
        auto* w = TMDIChildBase::Create<TfmZakazIzg>(&host->window);
        w->SetPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
        // Numbers loops up to RecordCount, so every row is fetched before the window is handed
        // out.
        w->iqIzgDedar.FetchAll();
        return w;
    }
    // Reads the values by row index and does not move the current record. A row without a sketch
    // gives the order number alone, "16" and not "16.".
    static QString Numbers(DataSet& lines) {
        QStringList out;
        for (int i = 0; i < lines.RecordCount(); ++i)
            out << ZakazNumberText(lines.rowValue(i, lines.FieldByName("NZAKAZ").Index()),
                                   lines.rowValue(i, lines.FieldByName("ESKIZN").Index()));
        return out.join(' ');
    }
};

TEST_F(MadeCabinetsTest, OneLinePerSketchOfEachOrderPaidInThePeriod) {
    TfmZakazIzg* w = OpenMarch();
    // Order 1 was paid in February and order 3 in April, so both are out; order 15 gives three
    // lines, order 16 one.
    EXPECT_EQ(Numbers(w->iqIzgDedar), "2.1 15.1 15.2 15.3 16");
    EXPECT_EQ(Values(w->iqIzgDedar, "RecNoCalc"), "1 2 3 4 5");

    // "Год" takes the whole year of "От"; "Всё" every order.
    w->cbYearZak->setChecked(true);
    w->iqIzgDedar.FetchAll();
    EXPECT_EQ(Numbers(w->iqIzgDedar), "1.1 2.1 3.1 15.1 15.2 15.3 16");
    w->cbAllRec->setChecked(true);
    w->iqIzgDedar.FetchAll();
    EXPECT_EQ(Numbers(w->iqIzgDedar), "1.1 2.1 3.1 15.1 15.2 15.3 16 17");

    // "Подробнее": the sketches of the current order.
    w->cbPodron->setChecked(true);
    // The sketch rows follow the current order, so it is chosen before they are read.
    ASSERT_TRUE(w->iqIzgDedar.Locate("NZAKAZ", 15));
    EXPECT_FALSE(w->deEskiz->isHidden());
    EXPECT_EQ(Values(w->itZak, "DOCN"), "101 102 103");
    SaveScreenshot(*w->Frame(), QStringLiteral("zakaz-izg"));

    // From the menu again with another period: the same window, the new period.
    EXPECT_EQ(TMDIChildBase::Create<TfmZakazIzg>(&host->window), w);
    // Either switch would widen the list beyond the dates, so both go off first. February then
    // holds only order 1, paid on the 5th.
    w->cbYearZak->setChecked(false);
    w->cbAllRec->setChecked(false);
    w->SetPeriod(QDate(2024, 2, 1), QDate(2024, 2, 29));
    EXPECT_EQ(Numbers(w->iqIzgDedar), "1.1");
}

TEST_F(MadeCabinetsTest, TheReportNumbersEachLineByOrderAndSketch) {
    auto print = OpenMarch()->BuildReport();
    ASSERT_TRUE(print);
    const QString text = PdfText(*print);
    EXPECT_TRUE(text.contains("с 01.03.2024 по 31.03.2024")) << text.toStdString();
    for (const char* line : {"1 2.1 12.03.2024", "2 15.1 15.03.2024", "4 15.3 15.03.2024", "5 16 20.03.2024"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << " in " << text.toStdString();
}

TEST_F(MadeCabinetsTest, TheListIsArchivedThroughTheDatabaseAndEditedInTheArchive) {
    TfmZakazIzg* w = OpenMarch();
    w->cbYearZak->setChecked(true);  // not considered: the archive is of "От" to "До"
    ASSERT_TRUE(w->SpeedButton1Click());
    // Column joins all rows with blanks, so a single date also proves that one period was stored.
    EXPECT_EQ(Column("SELECT DATEZAKDO FROM GROUPZAK"), "31.03.2024");
    // COALESCE is needed because joining text with NULL gives NULL: order 16 has no sketch and
    // would lose its whole text instead of reading "5:16.".
    EXPECT_EQ(Column("SELECT ARHZAKID || ':' || NZAKAZ || '.' || COALESCE(ESKIZN, '') FROM ARHZAK ORDER BY ARHZAKID"),
              "1:2.1 2:15.1 3:15.2 4:15.3 5:16.");
    ASSERT_TRUE(w->SpeedButton1Click());  // again: the period's archive is made anew
    EXPECT_EQ(Column("SELECT COUNT(*) FROM ARHZAK"), "5");

    auto* a = TMDIChildBase::Create<TfmArhZakaz>(&host->window);
    ASSERT_EQ(a->itGroupZak.RecordCount(), 1);
    a->iqIzgDedar.FetchAll();
    EXPECT_EQ(Numbers(a->iqIzgDedar), "2.1 15.1 15.2 15.3 16");
    a->iqIzgDedar.Append();
    // The next key after the five archived lines, set already at Append.
    EXPECT_EQ(a->iqIzgDedar.FieldByName("ARHZAKID").AsInteger(), 6);
    a->iqIzgDedar.FieldByName("NZAKAZ").SetValue(18);
    a->iqIzgDedar.Post();
    // The query also asks for the period's first day, so it finds the row only if the new line was
    // tied to the archive shown.
    EXPECT_EQ(Column("SELECT NZAKAZ FROM ARHZAK WHERE ARHZAKID = 6 AND DATEZAKOT = '2024-03-01'"), "18");
    SaveScreenshot(*a->Frame(), QStringLiteral("arh-zakaz"));

    auto print = a->BuildReport();
    ASSERT_TRUE(print);
    const QString text = PdfText(*print);
    for (const char* s : {"с 01.03.2024 по 31.03.2024", "15.2", "16", "18"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " in " << text.toStdString();
}

}  // namespace
