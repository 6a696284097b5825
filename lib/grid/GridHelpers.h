#pragma once
// What every grid of the program shares: the painters bound to its cell and footer drawing
// (the current row highlighted), the column lookups by field, and the date setter of masked
// date edits.
#include "platform/grid/DBGridEh.h"

#include <QColor>

class Field;

// The colour of the current row: stored as $FFFF00 (blue in the high byte), that is aqua.
QColor CurrentRowColor();

// Cells of the current row get the current-row colour, except the focused cell of a grid that
// has the focus; then the cell is drawn the grid's default way.
void DrawGridCurrentRow(DBGridEh& grid, GridCellDraw& cell);
// The footer drawn the grid's default way.
void DrawGridFooterCell(DBGridEh& grid, GridFooterDraw& cell);

// The empty mask "  .  .  " clears the field; any other text is assigned as its text.
void SetDateFieldText(Field& field, const QString& text);

// The position of the (last) column bound to that field; none: "Поле в таблице не найдено!"
// in the error box and -1.
int GetColumnIndexByField(const Field& field, const DBGridEh& grid);
// The position of the (last) column whose field name equals the name, both trimmed, case
// ignored; none: the same message and -1.
int GetColumnIndexByFieldName(const QString& fieldName, const DBGridEh& grid);
// The same lookup without the message (-1 when none).
int FindColumnIndexByFieldName(const QString& fieldName, const DBGridEh& grid);

// Makes a dialog that holds the grid at least `minimum` and wide enough to show every visible
// column of the grid, as far as the screen allows.
void FitDialogToGrid(QWidget& dialog, const DBGridEh& grid, QSize minimum);
