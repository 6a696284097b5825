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
    // What the reader could not take as it stands (bytes that are not UTF-8), one line each,
    // for the user.
    QStringList notes;
    int ColumnCount() const { return int(names.size()); }
};

struct DelimitedOptions {
    QChar delimiter = u';';
    bool quoted = true;   // "..." quotes values (CSV); tab-separated text has no quoting
    bool titles = true;   // the first line names the columns
};

// Text in UTF-8 (a byte-order mark is skipped): a few bytes that are not UTF-8 are replaced
// and noted; a file that is not UTF-8 at all (more bad sequences than good multi-byte ones)
// is read as 1251. In CSV the leading apostrophe the export put before a formula-like text
// is removed (GuardFormula); tab-separated text, written unguarded, is taken as it stands. Refuses a file of more than kMaxImportCells cells as it reads.
ImportTable ReadDelimited(const QByteArray& bytes, const DelimitedOptions& options = {});
// The XML data format written by the export.
ImportTable ReadDataXml(const QByteArray& bytes);
// The first worksheet of a workbook: numbers as doubles, Booleans, texts. Dates come as the
// spreadsheet's day numbers, which the import turns into dates for date fields. The workbook's
// shared strings are refused beyond kMaxSharedStrings of them or kMaxSharedStringChars in all.
ImportTable ReadXlsx(const QByteArray& bytes, bool titles = true);

// The largest file an import reads (and the largest part it unpacks from a workbook): far
// beyond any table a workshop keeps, small enough that a hostile file cannot exhaust memory.
constexpr qint64 kMaxImportBytes = 256LL * 1024 * 1024;

// The most cells a table read from a file may hold, counted as they are read: some hundred
// thousand rows of a few dozen columns, far beyond any table a workshop keeps, while a hostile
// file (a CSV of nothing but separators, a sheet of far-off cells) stays within a few hundred
// megabytes.
constexpr qint64 kMaxImportCells = 4'000'000;
// The most shared strings a workbook may hold, and the most characters they may hold together:
// far beyond the distinct texts of any workbook a workshop imports, while a small workbook that
// unpacks into millions of them is refused within a second.
constexpr qint64 kMaxSharedStrings = 1'000'000;
constexpr qint64 kMaxSharedStringChars = 32LL * 1024 * 1024;

// Reads a file whole; throws ExportError when it is missing or larger than kMaxImportBytes.
QByteArray ReadImportFile(const QString& path);
