// "Комплектация": the rows and totals of a model's document lines, the window F9 opens on
// each editor's own model, the cost columns of users above level 30, and the rows without a
// size record.
#include "EditorFixture.h"
#include "tests/fixtures/Screenshots.h"

#include "editor/SpisComplekt.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/ComplectDedar.h"
#include "model/RefData.h"
#include "platform/data/Field.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridTypes.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

// The helpers find a parts-list window by its type and its grid columns by field name, so a test
// depends on neither window order nor column order.
class SpisComplekt : public EditorTest {
protected:
    // Prices from this set's catalogue, whatever an earlier suite installed.
    SpisComplekt() { InstallRefData(&dmDedar()); }

    // The parts-list windows open in the MDI area.
    QList<TfmSpisComplekt*> Windows() const {
        // The MDI area holds the editors too; qobject_cast gives null for them, so they drop out
        // of the list.
        QList<TfmSpisComplekt*> windows;
        for (QMdiSubWindow* sub : host->area->subWindowList())
            if (auto* w = qobject_cast<TfmSpisComplekt*>(sub->widget())) windows << w;
        return windows;
    }
    // F9 on the editor, and the window it opened.
    TfmSpisComplekt* Recalc(TfmDrawDedar* editor) {
        // The windows are listed before the action runs because the new one is known only as the
        // one absent from this list. If F9 opens nothing new, the result is null and the caller's
        // ASSERT stops the test.
        const auto before = Windows();
        editor->Action(QStringLiteral("aCalc"))->trigger();
        MdiHost::FlushDeletes();
        for (TfmSpisComplekt* w : Windows())
            if (!before.contains(w)) return w;
        return nullptr;
    }
    static bool ColumnShown(TfmSpisComplekt* w, const char* field) {
        // A negative index means the grid has no such column, and that counts as not shown. A
        // false answer therefore does not tell a hidden column from an absent one.
        const int column = FindColumnIndexByFieldName(QString::fromLatin1(field), *w->deBrows);
        return column >= 0 && w->deBrows->Column(column).Visible();
    }
    static double Sum(const DataSet& rows, const char* field) {
        double sum = 0;
        // Values are read by row number, so the current record is not needed. A null value
        // converts to 0 and adds nothing to the sum.
        const int index = rows.FieldByName(QString::fromLatin1(field)).Index();
        for (int r = 0; r < rows.RecordCount(); ++r) sum += rows.rowValue(r, index).toDouble();
        return sum;
    }
};

TEST_F(SpisComplekt, EmptyOrGoneModelGivesNoRowsAndZeroSums) {
    // Held by a unique_ptr so that the model can be destroyed below while the data object that was
    // given its address lives on.
    auto model = std::make_unique<TModelDedar_ListCollection>();
    TSpisComplektData data(model.get(), 0);
    // True means the model could be read, not that it has lines: an empty model refreshes
    // successfully to zero rows.
    EXPECT_TRUE(data.Refresh());
    EXPECT_EQ(data.rmdDedar.RecordCount(), 0);
    EXPECT_EQ(data.Vsego, QStringLiteral("Всего: 0,00"));
    EXPECT_EQ(data.Skidka, QStringLiteral("Скидка: 0,00"));
    EXPECT_EQ(data.SumMontag, QStringLiteral("Сумма монтажа: 0,00"));
    // Only the label is compared, since the time itself differs from run to run.
    EXPECT_TRUE(data.TimeCalc.startsWith(QStringLiteral("Время расчёта: ")));
    model.reset();
    EXPECT_FALSE(data.Refresh());  // the model is gone: nothing is read of it
    EXPECT_EQ(data.rmdDedar.RecordCount(), 0);
}

TEST_F(SpisComplekt, F9OpensTheLinesOfTheModelWithTheirSums) {
    User_Sets().security.accessLevel = 10;
    TfmDrawDedar* editor = OpenLarge();
    ASSERT_TRUE(editor);
    TfmSpisComplekt* w = Recalc(editor);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Комплектация"));
    // Addresses are compared: the window must work on the editor's own model, not on a copy, or
    // the refresh further down would miss the change made through the editor.
    EXPECT_EQ(w->Data().Model(), &editor->Model());
    TArrComplDoc_ListCollection* lines = editor->Model().ItemDedar()->ComplDoc();
    const DataSet& rows = w->Data().rmdDedar;
    ASSERT_GT(lines->Count(), 10);
    ASSERT_EQ(rows.RecordCount(), lines->Count());
    // RecNo() counts from 0, so after the fill the current row is the first one.
    EXPECT_EQ(rows.RecNo(), 0);
    double vsego = 0;
    for (int i = 0; i < lines->Count(); ++i) vsego += lines->GetItem(i)->Vsego();
    // The rows hold doubles, so the sums are compared to within half a cent rather than exactly.
    EXPECT_NEAR(Sum(rows, "Vsego"), vsego, 0.005);
    EXPECT_GT(vsego, 0);
    const int vsegoColumn = FindColumnIndexByFieldName(QStringLiteral("Vsego"), *w->deBrows);
    EXPECT_NEAR(w->deBrows->FooterValue(vsegoColumn).toDouble(), vsego, 0.005);
    // The field RecNo, unlike the method RecNo(), counts from 1: with 12 lines, row 11 holds 12.
    EXPECT_EQ(rows.rowValue(lines->Count() - 1, rows.FieldByName(QStringLiteral("RecNo")).Index()).toInt(), lines->Count());
    EXPECT_TRUE(ColumnShown(w, "CenaReal"));
    EXPECT_TRUE(ColumnShown(w, "SummaReal"));
    EXPECT_TRUE(w->lbVsego->text().startsWith(QStringLiteral("Всего: ")));
    EXPECT_EQ(w->stCurrency->text(), editor->Model().Vals()->NameCurrVal());
    EXPECT_FALSE(w->stCurrency->text().isEmpty());
    SaveScreenshot(*w, QStringLiteral("parts-list"));

    // "Обновить" reads the model as it is now; Esc in the grid closes the window.
    editor->Model().ItemDedar()->Compl()->ClearAll();
    w->sbRefresh->click();
    // rows is a reference to the window's own data set, so it shows the refilled state without
    // being fetched again.
    EXPECT_EQ(rows.RecordCount(), 0);
    EXPECT_EQ(w->lbSkidka->text(), QStringLiteral("Скидка: 0,00"));
    // The offsets skip the labels: "Всего: " has 7 characters and "Сумма монтажа: " has 15, which
    // leaves the two amounts as text.
    EXPECT_EQ(w->lbVsego->text().mid(7), w->lbSumMontag->text().mid(15));  // the assembly alone
    // Taken before the key press because a QPointer turns null when its object is deleted; the
    // plain pointer w could not show that.
    QPointer<TfmSpisComplekt> alive(w);
    QTest::keyClick(w->deBrows, Qt::Key_Escape);
    MdiHost::FlushDeletes();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

TEST_F(SpisComplekt, AmountsAreToTheCentAsPrintedAndTheFootersAreTheTotals) {
    User_Sets().security.accessLevel = 10;
    TfmDrawDedar* editor = OpenLarge();
    ASSERT_TRUE(editor);
    TfmSpisComplekt* w = Recalc(editor);
    ASSERT_TRUE(w);
    const DataSet& rows = w->Data().rmdDedar;
    ASSERT_GT(rows.RecordCount(), 10);
    for (const char* field : {"CenaFull", "SummaReal", "SummaSkidka", "Vsego"}) {
        const int index = rows.FieldByName(QString::fromLatin1(field)).Index();
        Fixed sum;
        for (int r = 0; r < rows.RecordCount(); ++r) {
            const double amount = rows.rowValue(r, index).toDouble();
            // Each row must already equal its own rounding. Unrounded rows of 1.004 and 1.004
            // would each print as 1.00, while their sum of 2.008 would print as 2.01.
            EXPECT_EQ(Fixed::fromDouble(amount), RoundMoney(amount)) << field << " row " << r;
            sum += RoundMoney(amount);
        }
        const int column = FindColumnIndexByFieldName(QString::fromLatin1(field), *w->deBrows);
        EXPECT_EQ(RoundMoney(w->deBrows->FooterValue(column).toDouble()), sum) << field;
    }
    // The footers are the totals beside them: the sum before discount and the product less assembly.
    const TArrComplect_ListCollection* parts = editor->Model().ItemDedar()->Compl();
    // Rounding the footer's double to money lets it be compared exactly with the model's totals
    // below.
    const auto footer = [&](const char* field) {
        return RoundMoney(w->deBrows->FooterValue(FindColumnIndexByFieldName(QString::fromLatin1(field), *w->deBrows)).toDouble());
    };
    EXPECT_EQ(footer("CenaFull"), parts->GetSumBezSkidki());
    // The lines leave out the assembly, so it is added back: lines of 900.00 and an assembly of
    // 100.00 must match a product cost of 1000.00.
    EXPECT_EQ(footer("Vsego") + RoundMoney(parts->SummaMontag()), parts->GetStoimIzdel());
}

TEST_F(SpisComplekt, Level40NeverSeesTheCostColumnsEvenWithAStoredLayoutShowingThem) {
    // Level 30 still sees the cost columns, which makes it the user who can store a layout showing
    // them.
    User_Sets().security.accessLevel = 30;
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    TfmSpisComplekt* w = Recalc(editor);
    ASSERT_TRUE(w);
    // Without this the saved layout might not contain the columns as shown, and the checks at
    // level 40 would prove nothing.
    ASSERT_TRUE(ColumnShown(w, "CenaReal"));
    w->svCalc->SaveGrid();  // the layout of level 30, the cost columns shown
    w->SubWindow()->close();
    MdiHost::FlushDeletes();

    User_Sets().security.accessLevel = 40;
    w = Recalc(editor);
    ASSERT_TRUE(w);
    // Confirms that a stored layout was really applied to this window, so the hidden columns below
    // are hidden in spite of it.
    EXPECT_TRUE(w->svCalc->Loaded());
    for (const char* field : {"CenaReal", "SummaReal"}) {
        EXPECT_FALSE(ColumnShown(w, field)) << field;
        // The column, the field and the values are checked separately, because hiding the grid
        // column alone would leave the costs in the data set.
        const Field& f = w->Data().rmdDedar.FieldByName(QString::fromLatin1(field));
        EXPECT_FALSE(f.Visible()) << field;  // nor in an export of the rows
        for (int r = 0; r < w->Data().rmdDedar.RecordCount(); ++r)
            ASSERT_TRUE(w->Data().rmdDedar.rowValue(r, f.Index()).isNull()) << field;
    }
    w->svCalc->LoadGrid();  // a layout applied again
    EXPECT_FALSE(ColumnShown(w, "CenaReal"));
    // An ordinary column stays visible, so the reload has not simply hidden everything.
    EXPECT_TRUE(ColumnShown(w, "Vsego"));
}

TEST_F(SpisComplekt, TwoEditorsShowTheirOwnLinesAndCloseTheirOwnWindows) {
    TfmDrawDedar* small = OpenSmall();
    TfmDrawDedar* large = OpenLarge();
    ASSERT_TRUE(small && large);
    TfmSpisComplekt* smallList = Recalc(small);
    TfmSpisComplekt* largeList = Recalc(large);
    ASSERT_TRUE(smallList && largeList);
    EXPECT_EQ(smallList->Data().rmdDedar.RecordCount(), small->Model().ItemDedar()->ComplDoc()->Count());
    EXPECT_EQ(largeList->Data().rmdDedar.RecordCount(), large->Model().ItemDedar()->ComplDoc()->Count());
    // The two sketches must differ in line count; otherwise a list filled from the wrong model
    // could still pass the two comparisons above.
    EXPECT_NE(smallList->Data().rmdDedar.RecordCount(), largeList->Data().rmdDedar.RecordCount());
    smallList->sbRefresh->click();  // still its own model after the other's recalculation
    EXPECT_EQ(smallList->Data().Model(), &small->Model());

    QPointer<TfmSpisComplekt> smallAlive(smallList), largeAlive(largeList);
    // Closing an editor must take its own list along and leave the other editor's list open.
    ASSERT_TRUE(Close(small));
    EXPECT_TRUE(smallAlive.isNull());
    EXPECT_FALSE(largeAlive.isNull());
    EXPECT_EQ(Windows().size(), 1);
}

TEST_F(SpisComplekt, LineWithoutASizeRecordIsLightRed) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    TfmSpisComplekt* w = Recalc(editor);
    ASSERT_TRUE(w);
    TArrComplect_ListCollection* parts = editor->Model().ItemDedar()->Compl();
    ASSERT_GT(parts->Count(), 1);
    // Every part gets an id, not just the first, so the expected count does not depend on what the
    // demo sketch holds: -1 stands for no size record, 1 for a present one.
    for (int i = 0; i < parts->Count(); ++i) parts->GetItem(i)->IDRazm()->SetID(i == 0 ? -1 : 1);
    w->sbRefresh->click();
    const DataSet& rows = w->Data().rmdDedar;
    int red = 0;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        // The grid's colour handler is called directly, without painting. A fresh cell for each
        // row keeps one row's colour from carrying over to the next.
        GridCellDraw cell;
        cell.dataRow = r;
        w->deBrows->OnGetCellParams(*w->deBrows, cell);
        const bool isRed = cell.background == TfmSpisComplekt::kNoSizeColor;
        EXPECT_EQ(isRed, w->Data().NoSize(r));
        red += isRed;
    }
    // The comparison in the loop would also pass if no row were red and NoSize were false
    // throughout; the count rules that out.
    EXPECT_EQ(red, 1);
}

}  // namespace
