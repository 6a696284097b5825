// "Расход за период" and its archive on the demo orders (sketch 1 of order 1 paid 05.02.2024,
// sketch 2 of order 2 paid 12.03.2024, sketch 3 of order 3 paid 02.04.2024) with consumption
// rows written for their sketches, and a sketch that belongs to no order.
#include "app/ArhRash.h"
#include "app/RashPer.h"
#include "lib/window/ErrorFormDB.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_orders/PeriodFixture.h"
#include "tests/fixtures/Screenshots.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

// Seeds consumption rows for the demo sketches and drives the consumption window and its archive,
// checking datasets, tables and printed text. The constructor writes the rows before a window
// exists; OpenFebruary then opens one on February 2024, Switch changes between the lists with and
// without the door system, and Listed turns a list into comparable text. Archiving needs the list
// without the system on display; the tests press SpeedButton1Click and then read GROUPARH and
// ARHRASH. The lone date falls inside February, so its sketch would enter the list if sketches
// were picked by their own date.
const QDateTime kLoneDate(QDate(2024, 2, 7), QTime(9, 0));
constexpr int kLoneDocN = 9;

class PeriodConsumptionTest : public PeriodTest {
protected:
    PeriodConsumptionTest() {
        // With 50% waste an odd number of pieces ends in a half: 3 gives 4.5 and 5 gives 7.5. The
        // expected 4 and 8 tell rounding to even from rounding up, which would give 5 and 8.
        Exec("UPDATE TYPEELEM SET KOEFOTHOD = 50 WHERE TYPEELEMID = 3");
        // The sketch goes into ZAKAZ with no order made for it, so there is no payment date to
        // find for its consumption.
        Exec("INSERT INTO ZAKAZ (DOCDATE, DOCN, ESKIZN) VALUES (?, ?, 1)", {kLoneDate, kLoneDocN});
        const char* insert =
            "INSERT INTO RASHOD (DOCDATE, DOCN, RASHID, SYSTID, TYPEELEMID, RAZMER, EDIZM, TOLST, POWER, COLORNAME, KOL, CENA) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        struct Row {
            QDateTime date;
            int docN, id, syst, type;
            const char *razmer, *edizm;
            double tolst, power;
            const char* colour;
            double kol, cena;
        };
        // Consumption attaches to its sketch by date and number, so the time of day matters too.
        // The sketch is dated March and its order is paid in April, which keeps it out of February
        // either way.
        const QDateTime third(QDate(2024, 3, 29), QTime(15, 0));
        // The first two rows differ just in id, quantity and cost, so they must merge into one
        // line of 10; the next two also differ in colour and must stay apart. The lone sketch
        // repeats the same board with 100, large enough to stand out in a sum it slips into.
        for (const Row& r : {Row{kSmallDate, kSmallDocN, 1, 1, 2, "600x400", "м.п", 16, 0, "W980", 6, 60},
                             Row{kSmallDate, kSmallDocN, 2, 1, 2, "600x400", "м.п", 16, 0, "W980", 4, 40},
                             Row{kSmallDate, kSmallDocN, 3, 1, 3, "", "шт", 0, 0, "W980", 3, 30},
                             Row{kSmallDate, kSmallDocN, 4, 1, 3, "", "шт", 0, 0, "D381", 5, 50},
                             Row{kSmallDate, kSmallDocN, 5, 1, 14, "", "шт", 0, 40, "НЕТ", 2, 20},
                             Row{kLargeDate, kLargeDocN, 1, 1, 2, "600x400", "м.п", 16, 0, "W980", 10, 100},
                             Row{third, 3, 1, 3, 2, "600x400", "м.п", 16, 0, "W980", 1, 10},
                             Row{kLoneDate, kLoneDocN, 1, 1, 2, "600x400", "м.п", 16, 0, "W980", 100, 1000}}) {
            Exec(insert, {r.date, r.docN, r.id, r.syst, r.type, QString::fromUtf8(r.razmer), QString::fromUtf8(r.edizm),
                          r.tolst, r.power, QString::fromUtf8(r.colour), r.kol, r.cena});
        }
    }

    // Covers the whole month, the 29th included as 2024 is a leap year. The rows are fetched to
    // the end before the return, since Listed and Values walk them by RecordCount.
    TfmRashPer* OpenFebruary() {
        auto* w = TMDIChildBase::Create<TfmRashPer>(&host->window);
        w->SetPeriod(QDate(2024, 2, 1), QDate(2024, 2, 29));
        w->Shown().FetchAll();
        return w;
    }
    // The rows as "name/colour/parameters=quantity with waste", sorted.
    static QString Listed(DataSet& rows) {
        QStringList out;
        for (int i = 0; i < rows.RecordCount(); ++i) {
            auto v = [&](const char* f) { return rows.rowValue(i, rows.FieldByName(QLatin1String(f)).Index()); };
            out << v("NAMETYPEELEM").toString() + u'/' + v("COLORNAME").toString() + u'/' + v("ParamCalc").toString() +
                       u'=' + v("KolFull").value<Fixed>().toString(u'.');
        }
        out.sort();
        return out.join(u' ');
    }
    // The click changes which dataset is on display, so the fetch has to come after it to reach
    // the new one.
    static void Switch(TfmRashPer* w, int item) {
        w->rgSystem->button(item)->click();
        w->Shown().FetchAll();
    }
};

// The list of the period without the system: each material once, its waste added.
TEST_F(PeriodConsumptionTest, ThePeriodsMaterialsWithTheirWasteWithoutTheSystemFirst) {
    TfmRashPer* w = OpenFebruary();
    EXPECT_EQ(w->rgSystem->button(TfmRashPer::kWithoutSystem)->text(), "&Без системы");
    ASSERT_TRUE(w->ShowsWithoutSystem());
    EXPECT_EQ(w->deBrows->GetDataSet(), &w->rqNonSystRash);
    EXPECT_FALSE(w->deBrows->Column(3).Visible());  // "Система"
    // 10 "м.п" with 15% gives 11.5; 3 pieces with 50% 4.5, shown as 4; 5 pieces 7.5, shown as 8.
    EXPECT_EQ(Listed(w->rqNonSystRash), "ДСП/W980/600x400; 16=11.5 Светильник/НЕТ/40=2 "
                                        "Ящик без ручки/D381/=8 Ящик без ручки/W980/=4");
    EXPECT_EQ(Values(w->rqNonSystRash, "RowNCalc"), "1 2 3 4");
    SaveScreenshot(*w->Frame(), QStringLiteral("rash-per"));
    // Listed sorts its text, so the order of the dataset itself is checked here; 14 characters
    // cover the first two names.
    EXPECT_EQ(Values(w->rqNonSystRash, "NAMETYPEELEM").left(14), "ДСП Светильник");  // by name

    // "С системой" lists them per door system.
    Switch(w, TfmRashPer::kWithSystem);
    EXPECT_EQ(w->deBrows->GetDataSet(), &w->iqRashPer);
    EXPECT_TRUE(w->deBrows->Column(3).Visible());
    EXPECT_EQ(Values(w->iqRashPer, "SYSTNAME"), "Стандарт Стандарт Стандарт Стандарт");
    // "Все столбцы" shows the size, thickness, power and the quantity without waste.
    w->cbAllColumn->setChecked(true);
    for (int c : {4, 5, 6, 9}) EXPECT_TRUE(w->deBrows->Column(c).Visible()) << c;
}

TEST_F(PeriodConsumptionTest, AllOrdersWhateverTheirDateButNeverASketchWithoutAnOrder) {
    TfmRashPer* w = OpenFebruary();
    w->cbAllRec->setChecked(true);
    w->Shown().FetchAll();
    // ДСП 600x400 W980 of the three ordered sketches: 6 + 4 + 10 + 1, not the lone sketch's 100.
    ASSERT_TRUE(w->rqNonSystRash.Locate(QStringLiteral("NAMETYPEELEM"), QStringLiteral("ДСП")));
    EXPECT_EQ(w->rqNonSystRash.FieldByName("KOL").AsFixed(), Fixed(21));
    Switch(w, TfmRashPer::kWithSystem);
    // Values gives one joined text, so this counts how often the name occurs in it: one row, one
    // occurrence.
    EXPECT_EQ(Values(w->iqRashPer, "SYSTNAME").count(QStringLiteral("Люкс")), 1);  // sketch 3 on its own
}

TEST_F(PeriodConsumptionTest, ThePeriodIsArchivedOnceWholeAndNumbered) {
    TfmRashPer* w = OpenFebruary();
    Switch(w, TfmRashPer::kWithSystem);
    EXPECT_FALSE(w->SpeedButton1Click());  // the list per system is not archived
    EXPECT_EQ(Column("SELECT COUNT(*) FROM GROUPARH"), "0");

    Switch(w, TfmRashPer::kWithoutSystem);
    ASSERT_TRUE(w->SpeedButton1Click());
    EXPECT_EQ(Column("SELECT DATEARHOT FROM GROUPARH"), "01.02.2024");
    EXPECT_EQ(Column("SELECT ARHRASHID FROM ARHRASH ORDER BY ARHRASHID"), "1 2 3 4");
    // In the list's order, with the name, the parameters and whole thickness and power.
    QStringList expected;
    // The expected text is built from the window's rows by position, so the comparison fails if
    // the archive numbers them in another order than the list shows.
    for (int i = 0; i < 4; ++i) {
        auto v = [&](const char* f) { return w->rqNonSystRash.rowValue(i, w->rqNonSystRash.FieldByName(f).Index()).toString(); };
        expected << QString::number(i + 1) + ':' + v("NAMETYPEELEM") + '/' + v("COLORNAME") + '/' + v("ParamCalc");
    }
    // The drawers have no parameters; without COALESCE a null PARAMCALC would make the whole
    // concatenated text null.
    EXPECT_EQ(Column("SELECT ARHRASHID || ':' || NAMETYPEELEM || '/' || COLORNAME || '/' || COALESCE(PARAMCALC, '') "
                     "FROM ARHRASH ORDER BY ARHRASHID"),
              expected.join(' '));
    EXPECT_EQ(Column("SELECT TOLST || '/' || POWER FROM ARHRASH WHERE NAMETYPEELEM <> 'Ящик без ручки' ORDER BY 1"),
              "0/40 16/0");
    // 11.5 + 2 + 8 + 4, the quantities with waste; without it the sum would be 20.
    EXPECT_EQ(Column("SELECT SUM(KOLFULL) FROM ARHRASH"), "25,5");

    // The same period again: the database refuses it, the refusal is shown, nothing is added.
    Exec("INSERT INTO RASHOD (DOCDATE, DOCN, RASHID, TYPEELEMID, EDIZM, KOL) VALUES (?, ?, 9, 4, 'шт', 1)",
         {kSmallDate, kSmallDocN});
    w->RefreshRash();
    EXPECT_FALSE(w->SpeedButton1Click());
    ASSERT_NE(w->ErrorDB->ErrorForm(), nullptr);
    EXPECT_TRUE(w->ErrorDB->ErrorForm()->isVisible());
    EXPECT_TRUE(w->ErrorDB->ErrorForm()->meStrErr->toPlainText().contains("PK_GROUPARH"));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM ARHRASH"), "4");
}

TEST_F(PeriodConsumptionTest, TheArchiveWindowShowsThePeriodNumberedAndAddsAfterItsLastRow) {
    // The window starts on the list without the system, so no Switch is needed. The assertion on
    // itGroupArh below catches a failed archiving.
    OpenFebruary()->SpeedButton1Click();
    auto* a = TMDIChildBase::Create<TfmArhRash>(&host->window);
    a->OpenArchive();
    ASSERT_EQ(a->itGroupArh.RecordCount(), 1);
    EXPECT_EQ(Values(a->rqNonSystRash, "RowNCalc"), "1 2 3 4");
    EXPECT_EQ(Values(a->rqNonSystRash, "NameElemLook"), "ДСП Светильник Ящик без ручки Ящик без ручки");
    EXPECT_EQ(Values(a->rqNonSystRash, "EdIzmLook"), "м.п шт шт шт");

    a->rqNonSystRash.Append();
    EXPECT_EQ(a->rqNonSystRash.FieldByName("ARHRASHID").AsInteger(), 5);
    a->rqNonSystRash.FieldByName("TYPEELEMID").SetValue(5);
    a->rqNonSystRash.FieldByName("KOLFULL").SetValue(3);
    a->rqNonSystRash.Post();
    // Read back from the table, not the dataset: the test sets just the material's id and the
    // quantity, so the name and the period's end must have been filled in for it.
    EXPECT_EQ(Column("SELECT NAMETYPEELEM FROM ARHRASH WHERE ARHRASHID = 5 AND DATEARHDO = '2024-02-29'"), "Труба");
    EXPECT_EQ(a->rqNonSystRash.FieldByName("RowNCalc").AsInteger(), 5);
    SaveScreenshot(*a->Frame(), QStringLiteral("arh-rash"));

    // A new row without its material is dropped as the window closes; the window closes.
    a->rqNonSystRash.Append();
    // Turns null once the window is destroyed. That may wait among the pending deletes, so
    // FlushDeletes runs before the check.
    QPointer<TfmArhRash> alive(a);
    a->SubWindow()->close();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(Column("SELECT COUNT(*) FROM ARHRASH"), "5");
}

// Each template prints the rows of the window's list and its period.
TEST_F(PeriodConsumptionTest, EachReportPrintsTheRowsOfItsList) {
    TfmRashPer* w = OpenFebruary();
    for (int item : {TfmRashPer::kWithoutSystem, TfmRashPer::kWithSystem}) {
        Switch(w, item);
        for (int form : {1, 2}) {
            SCOPED_TRACE(item * 10 + form);
            auto print = w->BuildReport(form);
            ASSERT_TRUE(print);
            const QString text = PdfText(*print);
            EXPECT_TRUE(text.contains("с 01.02.2024 по 29.02.2024")) << text.toStdString();
            for (const char* s : {"Светильник", "Ящик без ручки", "600x400; 16", "11,5", "W980"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " in " << text.toStdString();
            EXPECT_EQ(text.contains("Стандарт"), item == TfmRashPer::kWithSystem) << text.toStdString();
        }
    }
    // The loop ends on the list with the system, which cannot be archived, so the window has to go
    // back first.
    Switch(w, TfmRashPer::kWithoutSystem);
    ASSERT_TRUE(w->SpeedButton1Click());
    auto* a = TMDIChildBase::Create<TfmArhRash>(&host->window);
    a->OpenArchive();
    for (int form : {1, 2}) {
        auto print = a->BuildReport(form);
        ASSERT_TRUE(print);
        const QString text = PdfText(*print);
        for (const char* s : {"с 01.02.2024 по 29.02.2024", "Светильник", "600x400; 16", "11,5"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " in " << text.toStdString();
    }
    // A template that is not there: the report engine's message, no report.
    QFile::remove(PeriodTemplatePath(QStringLiteral("RashPerDedarNonSys2.frf")));
    // The removed file is this test's own copy, put there by the PeriodTest constructor, so other
    // tests still find their templates.
    EXPECT_FALSE(a->BuildReport(2));
    EXPECT_EQ(dialogs->errors.size(), 1);
}

}  // namespace
