/*
 * Checks the grid helpers on real DBGridEh widgets fed from a small in-memory dataset. The paint
 * test hooks the drawing helper into the grid and compares pixels grabbed from its viewport, so it
 * needs an active window and processed events. The lookup test reads the recorded error dialogs as
 * well as the returned index.
 */
#include "lib/grid/GridHelpers.h"

#include "platform/data/DataSet.h"
#include "platform/grid/GridModel.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/lib/grid/QtPrinters.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct Memory {
    DataSet ds{"mem"};
    Memory() {
        ds.AddField("NAME", FieldType::String, 10);
        ds.AddField("D", FieldType::Date);
        ds.Open();
        for (int i = 0; i < 3; ++i) {
            ds.Append();
            ds.FieldByName("NAME").SetAsString(QString("n%1").arg(i));
            ds.Post();
        }
        // Records count from zero: this is the middle row, "n1".
        ds.SetRecNo(1);
    }
};

TEST(GridHelpers, CurrentRowIsAquaExceptTheFocusedCellOfAFocusedGrid) {
    EXPECT_EQ(CurrentRowColor(), QColor(0, 255, 255));
    Memory m;
    DBGridEh grid;
    grid.resize(300, 150);
    grid.SetDataSet(&m.ds);
    grid.OnDrawColumnCell = DrawGridCurrentRow;
    grid.show();
    grid.activateWindow();
    grid.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(grid.HasFocusInside());
    // Samples the background near the right edge at mid height, away from short text drawn from
    // the left.
    auto colourAt = [&](int row, int column) {
        const QRect cell = grid.visualRect(grid.Model()->index(row, column));
        return grid.viewport()->grab().toImage().pixelColor(cell.right() - 2, cell.center().y());
    };
    // Cell (1, 0) takes the focus and keeps the palette highlight, while (1, 1) in the same row
    // turns aqua.
    grid.setCurrentIndex(grid.Model()->index(1, 0));
    EXPECT_EQ(colourAt(1, 1), CurrentRowColor());
    EXPECT_EQ(colourAt(1, 0), grid.palette().color(QPalette::Highlight));
    EXPECT_EQ(colourAt(0, 1), grid.palette().color(QPalette::Base));
    grid.clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(colourAt(1, 0), CurrentRowColor());  // without the focus the whole row
}

TEST(GridHelpers, ColumnLookupsTakeTheLastMatchAndSayWhenThereIsNone) {
    ScopedRecordingDialogs dialogs;
    Memory m;
    DBGridEh grid;
    grid.SetDataSet(&m.ds);
    grid.AddColumn("NAME");
    grid.AddColumn("D");
    // Matches NAME despite its case and spaces, so columns 0 and 2 both fit and the lookups give
    // 2.
    grid.AddColumn(" name ");
    EXPECT_EQ(GetColumnIndexByField(m.ds.FieldByName("NAME"), grid), 2);
    EXPECT_EQ(GetColumnIndexByFieldName("Name", grid), 2);
    EXPECT_TRUE(dialogs->errors.isEmpty());
    Field other(m.ds, "X", FieldType::String, 1, FieldKind::Data);  // a field no column shows
    EXPECT_EQ(GetColumnIndexByField(other, grid), -1);
    EXPECT_EQ(GetColumnIndexByFieldName("NONE", grid), -1);
    EXPECT_EQ(dialogs->errors, QStringList({"Поле в таблице не найдено!", "Поле в таблице не найдено!"}));
}

TEST(GridHelpers, TheEmptyDateMaskClearsTheField) {
    Memory m;
    m.ds.Edit();
    Field& d = m.ds.FieldByName("D");
    SetDateFieldText(d, "05.04.2024");
    EXPECT_EQ(d.Value().toDate(), QDate(2024, 4, 5));
    // The mask's dots without any digits: the date set above must become null.
    SetDateFieldText(d, "  .  .  ");
    EXPECT_TRUE(d.IsNull());
}

}  // namespace
