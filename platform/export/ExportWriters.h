#pragma once
// Writes an export table to a file in one of the export formats. A file is written whole or
// not at all: it goes to a temporary file first, which replaces the target only at the end, so
// a cancelled or failed export leaves what was there before.
//
//   ExportTable table(query);
//   ExportToFile(table, ExportFormat::Xlsx, "orders.xlsx", {}, progress);
//
// Text cells that begin with "=", "+", "-" or "@" go to CSV with a leading apostrophe and to
// spreadsheets as text cells, so that no spreadsheet program runs them as formulas.
#include "platform/export/ExportTable.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

enum class ExportFormat {
    Text,  // tab-separated lines, titles first
    Csv,   // ";"-separated, quoted where needed, titles first, UTF-8 with a byte-order mark
    Html,
    Xml,   // the typed data format read back by ImportXml
    Xlsx,
    Odt,
    Pdf,
    Sql,   // one INSERT statement per row (ExportOptions::tableName)
};

struct ExportFormatInfo {
    ExportFormat format;
    QString caption;    // as the export dialog lists it
    QString extension;  // without the point
};
// Every format in the order the export dialog lists them.
const std::vector<ExportFormatInfo>& ExportFormats();
const ExportFormatInfo& ExportFormatOf(ExportFormat format);

struct ExportOptions {
    QString tableName;  // the table of the SQL script (may end in a blank)
    QString title;      // heading of HTML, ODT and PDF documents, title of a spreadsheet
    // Spreadsheets: each column's width in characters (missing ones: from the title), and a
    // thin border around every cell of the table.
    std::vector<int> columnWidths;
    bool cellBorders = false;
};

// Writes the file; false when the progress callback cancelled (nothing written).
// Throws ExportError when the file cannot be written. What the format could not hold as it
// stands (texts cut at a spreadsheet cell's limit) goes to `notes`, one line each, for the
// user.
bool ExportToFile(const ExportTable& table, ExportFormat format, const QString& path,
                  const ExportOptions& options = {}, const ExportProgress& progress = {},
                  QStringList* notes = nullptr);

// The text of a few formats, for the clipboard and the tests.
QByteArray ExportCsvText(const ExportTable& table);
// Tab-separated lines (the clipboard's form), with or without the title line.
QString ExportTabText(const ExportTable& table, bool titles);
// The SQL script: "SET TERM ^ ;" and per row six lines: "INSERT INTO <table> (", the field
// names joined by ",", ") VALUES (", the values joined by ",", ")", "^". Values are SQL
// literals: NULL, numbers with a point, texts quoted with quotes doubled, dates, times and
// timestamps as ISO texts, Booleans TRUE and FALSE, binary blobs as x'..'. An empty table
// gives an empty script.
QByteArray ExportSqlText(const ExportTable& table, const QString& tableName);

// The SQL literal of a value of a field type.
QString SqlLiteral(FieldType type, const QVariant& value);
// A text cell guarded against being read as a formula: "'" before "=", "+", "-" or "@", and
// before apostrophes that precede one (the reader takes one apostrophe off such a text).
QString GuardFormula(const QString& text);
bool NeedsFormulaGuard(const QString& text);
