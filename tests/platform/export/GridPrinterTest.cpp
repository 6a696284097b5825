// The grid printer's document and the grid's export table: visible columns under their titles,
// footers, the page header's substitutes, the selection.
#include "platform/data/DataSet.h"
#include "platform/export/GridExport.h"
#include "platform/export/GridPrinter.h"
#include "platform/grid/DBGridEh.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Three posted rows with ID 10, 20 and 30, whose last field always holds a word that must not
// leave the grid, because its column is hidden.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddField("ID", FieldType::Integer);
        data.AddField("NAME", FieldType::String, 20);
        data.AddField("HIDDEN", FieldType::String, 20);
        data.Open();
        for (int i = 1; i <= 3; ++i) {
            data.Append();
            data.FieldAt(0).SetValue(i * 10);
            data.FieldAt(1).SetValue(QStringLiteral("Полка %1").arg(i));
            data.FieldAt(2).SetValue(QStringLiteral("секрет"));
            data.Post();
        }
        grid.SetDataSet(&data);
        // The bar splits a title into levels on screen; the tests below expect it as a space,
        // "Номер заказа", both in print and in the export table.
        grid.Column(0).SetTitleCaption("Номер|заказа");
        grid.Column(2).SetVisible(false);
        grid.Column(0).SetFooter({FooterValueType::Sum});
        grid.SetFooterRowCount(1);
    }
    // Declared before the grid, so the grid that points to it is destroyed first.
    DataSet data;
    DBGridEh grid;
};

TEST_F(GridFixture, PrintedDocumentHoldsTitlesRowsFootersAndTheHeader) {
    GridPrinter printer;
    printer.SetGrid(&grid);
    printer.PageHeader = "Журнал %[Today] %[Unknown]";
    printer.SetSubstitute("Today", "17.12.2026");
    // A name without a substitute becomes empty text, so the space before it stays at the end.
    EXPECT_EQ(printer.HeaderText(), "Журнал 17.12.2026 ");
    auto doc = printer.Document();
    ASSERT_TRUE(doc);
    QString text = doc->toPlainText();
    // "60" is the footer's sum, 10 + 20 + 30, and NAME is the field's name, as that column was
    // given no title.
    for (const char* part : {"Журнал 17.12.2026", "Номер заказа", "NAME", "Полка 3", "60"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(text.contains("секрет"));
    EXPECT_FALSE(text.contains("%["));
}

TEST_F(GridFixture, PrinterWithoutGridDoesNothing) {
    GridPrinter printer;
    EXPECT_FALSE(printer.Document());
}

TEST_F(GridFixture, ExportTableOfTheSelectionOrTheCurrentRow) {
    ExportTable all = GridExportTable(grid, false);
    EXPECT_EQ(all.RowCount(), 3);
    ASSERT_EQ(all.ColumnCount(), 2);
    EXPECT_EQ(all.Columns()[0].title, "Номер заказа");

    // Records count from zero, so 1 is the row of "Полка 2". With nothing selected, asking for the
    // selection gives the current row alone.
    data.SetRecNo(1);
    ExportTable current = GridExportTable(grid, true);
    ASSERT_EQ(current.RowCount(), 1);
    EXPECT_EQ(current.Text(0, 1), "Полка 2");

    grid.SetMultiSelect(true);
    grid.SelectAll();
    EXPECT_EQ(GridExportTable(grid, true).RowCount(), 3);
}

}  // namespace
