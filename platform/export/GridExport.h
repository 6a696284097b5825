#pragma once
// The grid as an export sees it: its visible columns under their titles, over all rows or
// over the rows the user selected.
#include "platform/export/ExportTable.h"

class DBGridEh;

// The visible columns bound to fields. With `selectionOnly` the selected rows, or the
// current row when none is selected; else every row. The grid must have a dataset.
ExportTable GridExportTable(DBGridEh& grid, bool selectionOnly);
// A column title on one line ("|" breaks a title into lines in the grid).
QString GridTitleText(const QString& caption);
