#pragma once
// Readers of the files an import takes: delimited text (CSV, tab-separated text), spreadsheets
// (the first sheet of an XLSX workbook) and the typed XML data format. Each gives a table of
// named columns; the import maps them onto a dataset's fields (DataSetImport.h). The readers
// take outside files: every offset, count and size is checked, and a damaged file raises
// ExportError naming what is wrong.
#include "platform/export/ExportTable.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

struct ImportTable {
    QStringList names;             // column names: the title row, else "1", "2", ...
    std::vector<FieldType> types;  // typed (XML) or Unknown: texts and spreadsheet values
    std::vector<QVector<QVariant>> rows;
    int ColumnCount() const { return int(names.size()); }
};

struct DelimitedOptions {
    QChar delimiter = u';';
    bool quoted = true;   // "..." quotes values (CSV); tab-separated text has no quoting
    bool titles = true;   // the first line names the columns
};

// Text in UTF-8 (a byte-order mark is skipped); bytes that are not UTF-8 are read as 1251.
// A leading apostrophe that guarded a formula-like text ("'=...") is removed.
ImportTable ReadDelimited(const QByteArray& bytes, const DelimitedOptions& options = {});
// The XML data format written by the export.
ImportTable ReadDataXml(const QByteArray& bytes);
// The first worksheet of a workbook: numbers as doubles, Booleans, texts. Dates come as the
// spreadsheet's day numbers, which the import turns into dates for date fields.
ImportTable ReadXlsx(const QByteArray& bytes, bool titles = true);

// The largest file an import reads (and the largest part it unpacks from a workbook): far
// beyond any table a workshop keeps, small enough that a hostile file cannot exhaust memory.
constexpr qint64 kMaxImportBytes = 256LL * 1024 * 1024;

// Reads a file whole; throws ExportError when it is missing or larger than kMaxImportBytes.
QByteArray ReadImportFile(const QString& path);
