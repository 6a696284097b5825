/*
 * Finds the grid column that shows a field, paints the current row, puts typed dates into a field
 * and sizes a dialog to its grid. The functions keep no state: the painters work on the cell they
 * are given and leave the drawing to the grid, and the lookup by name that stays quiet serves the
 * one that reports a missing column.
 */
#include "lib/grid/GridHelpers.h"

#include "lib/VMess.h"
#include "platform/data/Field.h"

#include <QScreen>
#include <algorithm>

namespace {
constexpr unsigned kCurrentRowBgr = 0xFFFF00;  // as stored: 0x00BBGGRR

QString fieldNotFound() { return QStringLiteral("Поле в таблице не найдено!"); }
}  // namespace

QColor CurrentRowColor() {
    // The lowest byte is red: 0xFFFF00 splits into red 0, green 255 and blue 255.
    return QColor(int(kCurrentRowBgr & 0xFF), int((kCurrentRowBgr >> 8) & 0xFF), int((kCurrentRowBgr >> 16) & 0xFF));
}

void DrawGridCurrentRow(DBGridEh& grid, GridCellDraw& cell) {
    const bool focusedCell = (cell.state & gdFocused) && grid.HasFocusInside();
    // Must come before the default drawing, which is handed the same cell.
    if ((cell.state & gdCurrentRow) && !focusedCell) cell.background = CurrentRowColor();
    grid.DefaultDrawColumnCell(cell);
}

void DrawGridFooterCell(DBGridEh& grid, GridFooterDraw& cell) { grid.DefaultDrawFooterCell(cell); }

void SetDateFieldText(Field& field, const QString& text) {
    // The empty mask, "  .  .  ", with or without its blanks.
    if (QString(text).remove(u'.').trimmed().isEmpty())
        field.Clear();
    else
        field.SetAsString(text);
}

int GetColumnIndexByField(const Field& field, const DBGridEh& grid) {
    int found = -1;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.Column(c).GetField() == &field) found = c;
    if (found < 0) ShowError(fieldNotFound());
    return found;
}

int FindColumnIndexByFieldName(const QString& fieldName, const DBGridEh& grid) {
    const QString wanted = fieldName.trimmed();
    int found = -1;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.Column(c).FieldName().trimmed().compare(wanted, Qt::CaseInsensitive) == 0) found = c;
    return found;
}

int GetColumnIndexByFieldName(const QString& fieldName, const DBGridEh& grid) {
    const int found = FindColumnIndexByFieldName(fieldName, grid);
    if (found < 0) ShowError(fieldNotFound());
    return found;
}

namespace {
// What a dialog puts around its grid: the layout's margins, a page frame.
constexpr int kDialogChrome = 48;
}  // namespace

void FitDialogToGrid(QWidget& dialog, const DBGridEh& grid, QSize minimum) {
    int width = std::max(minimum.width(), grid.ColumnsWidth() + kDialogChrome);
    // The screen's limit comes last and so wins over the minimum too: columns of 900 ask for 948,
    // but a screen 800 wide gives 800.
    if (const QScreen* screen = dialog.screen()) width = std::min(width, screen->availableGeometry().width());
    dialog.resize(width, minimum.height());
}
