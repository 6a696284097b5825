// The consumption lists of a sketch: row by row and summed, for the sketch the editor shows.
#include "app/RashDedar.h"
#include "editor/DrawDedar.h"
#include "tests/app_orders/OrdersFixture.h"

namespace {

// Consumption rows are stored for a sketch, through the editor's dataset or by SQL, and read back
// in two windows: one lists each row, the other adds up equal materials. Create returns the window
// that is already open, which is how the tests reach the one a command has shown.
class SketchConsumptionTest : public OrdersTest {
protected:
    // An empty dataset gives 0, and the cursor is left at the end.
    static double Sum(DataSet& rows, const char* field) {
        double sum = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) sum += rows.FieldByName(QLatin1String(field)).AsFloat();
        return sum;
    }
};

// Rows written through the editor's own consumption dataset, then its two "Расход" commands.
TEST_F(SketchConsumptionTest, TheEditorsCommandsListItsSketchsRowsAndTheirSumsByMaterial) {
    TfmDrawDedar* editor = OpenSmall();
    TDrawDedarRow& row = editor->Row();
    // The detail datasets are opened before rows are appended to itRash.
    row.OpenDetails();
    struct Rash {
        int type;
        const char* colour;
        double kol, cena;
    };
    // The two W980 rows share type and colour and merge: 1.25 + 0.75 = 2 for KOL and 10 + 5 = 15
    // for CENA. The other two stay separate, so four rows become three.
    for (const Rash& r : {Rash{2, "W980", 1.25, 10}, Rash{2, "W980", 0.75, 5}, Rash{2, "D381", 2, 30}, Rash{15, "НЕТ", 4, 40}}) {
        row.itRash.Append();
        row.itRash.FieldByName("SYSTID").SetValue(1);
        row.itRash.FieldByName("TYPEELEMID").SetValue(r.type);
        row.itRash.FieldByName("COLORNAME").SetValue(QString::fromUtf8(r.colour));
        row.itRash.FieldByName("KOL").SetAsFloat(r.kol);
        row.itRash.FieldByName("CENA").SetAsFloat(r.cena);
        row.itRash.Post();
    }
    RunRashDedar(*editor);
    auto* list = TMDIChildBase::Create<TfmRashDedar>(&host->window);  // the window the command opened
    EXPECT_EQ(list->iqRash.RecordCount(), 4);
    RunRashDedarSum(*editor);
    auto* sum = TMDIChildBase::Create<TfmRashDedarSum>(&host->window);
    QStringList summed;
    for (sum->iqRash.First(); !sum->iqRash.Eof(); sum->iqRash.Next())
        summed << sum->iqRash.FieldByName("COLORNAME").AsString() + u'=' + QString::number(sum->iqRash.FieldByName("KOL").AsFloat()) +
                      u'/' + QString::number(sum->iqRash.FieldByName("CENA").AsFloat());
    // Sorting makes the comparison independent of the window's row order; Latin names come before
    // the Cyrillic one.
    summed.sort();
    EXPECT_EQ(summed.join(u' '), QString::fromUtf8("D381=2/30 W980=2/15 НЕТ=4/40"));
    // Summing must lose no quantity: both windows total 8.
    EXPECT_DOUBLE_EQ(Sum(sum->iqRash, "KOL"), Sum(list->iqRash, "KOL"));
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('|').toStdString();
}

TEST_F(SketchConsumptionTest, EqualMaterialsAddUpUnknownTypesAreLeftOutAndTheWindowFollowsTheLastSketch) {
    // Size, unit and colour are fixed in the statement, so rows of one sketch can differ only in
    // RASHID, element type, quantity and price.
    const char* insert =
        "INSERT INTO RASHOD (DOCDATE, DOCN, RASHID, SYSTID, TYPEELEMID, RAZMER, EDIZM, COLORNAME, KOL, CENA) "
        "VALUES (?, ?, ?, 1, ?, '100x200', 'шт', 'W980', ?, ?)";
    Exec(insert, {kSmallDate, kSmallDocN, 101, 2, 1.5, 10});
    Exec(insert, {kSmallDate, kSmallDocN, 102, 2, 2.5, 20});
    Exec(insert, {kSmallDate, kSmallDocN, 103, 9999, 7, 70});  // no such element type
    Exec(insert, {kLargeDate, kLargeDocN, 104, 2, 4, 40});
    auto* sum = TMDIChildBase::Create<TfmRashDedarSum>(&host->window);
    sum->ShowSketch(kSmallDocN, kSmallDate);
    // Rows 101 and 102 merge into KOL 1.5 + 2.5 = 4 and CENA 10 + 20 = 30. Row 103 would add a
    // second line if its unknown type were not left out.
    ASSERT_EQ(sum->iqRash.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(sum->iqRash.FieldByName("KOL").AsFloat(), 4.0);
    EXPECT_DOUBLE_EQ(sum->iqRash.FieldByName("CENA").AsFloat(), 30.0);

    // The editor's command on another sketch: the same window, the other sketch's rows.
    EXPECT_EQ(TMDIChildBase::Create<TfmRashDedarSum>(&host->window), sum);
    // ShowSketch replaces the window's rows, so nothing of the small sketch is added to the total.
    sum->ShowSketch(kLargeDocN, kLargeDate);
    EXPECT_DOUBLE_EQ(Sum(sum->iqRash, "KOL"), 4.0);
    sum->ShowSketch(777, kLargeDate);  // no consumption: an empty list
    EXPECT_EQ(sum->iqRash.RecordCount(), 0);
}

}  // namespace
