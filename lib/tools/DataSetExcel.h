#pragma once
// The spreadsheet copy of a dataset: the visible fields, in field order, as the columns of one
// sheet; row 1 holds the display labels in bold, each column as wide as its field's display
// width; the records follow from row 2 with typed values (numbers, dates, booleans, texts);
// every cell of the table has a thin border. The file goes to the user's temporary folder and
// is opened with the desktop's program for spreadsheets; when none opens it, its path is shown.
#include "platform/export/ExportTable.h"

#include <QString>
#include <functional>

class DataSet;
class Field;

// The title of the workbook.
inline const QString kExcelTitle = QStringLiteral("Импорт из Velmora");

// The width of a field's column, in characters: a text's size, else one for its kind.
int DisplayWidthOf(const Field& field);

// Writes the workbook (reading the rows the dataset has not fetched yet; its cursor stays).
// Returns false when the progress callback stopped it, leaving no file; throws ExportError
// when the file cannot be written or the rows do not fit a sheet.
bool WriteDataSetXlsx(DataSet& dataSet, const QString& path, const ExportProgress& progress = {});

// The action's work: writes the dataset into a new file of the temporary folder, with a
// progress window for long tables, and opens it. A file that cannot be written is reported
// and ends in the silent abort. Returns the file's path (empty when the user stopped it).
QString ExportDataSetToExcel(DataSet& dataSet);

// How the written file is opened: true when a program took it. Tests install their own; an
// empty function restores the desktop's.
using ExcelOpener = std::function<bool(const QString& path)>;
void SetExcelOpener(ExcelOpener opener);
