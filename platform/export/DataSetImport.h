#pragma once
// Puts the rows of an import table into a dataset: each row appended and posted, the mapped
// columns converted to their fields' types. A row that does not fit is cancelled and reported
// with its number; the others go in.
//
//   ImportTable t = ReadDelimited(ReadImportFile(path));
//   ImportResult r = ImportIntoDataSet(dataSet, t, SuggestMapping(t, dataSet), progress);
#include "platform/export/ImportReaders.h"

#include <QStringList>
#include <vector>

class DataSet;

// Column `sourceColumn` of the table goes into the field named `fieldName`.
struct ImportMapping {
    int sourceColumn = -1;
    QString fieldName;
};

// Each column whose name equals a field's name or display label (case ignored) goes into that
// field; read-only and calculated fields take nothing.
std::vector<ImportMapping> SuggestMapping(const ImportTable& table, const DataSet& dataSet);

struct ImportResult {
    int imported = 0;     // rows posted
    int failed = 0;       // rows refused
    QStringList errors;   // the first kMaxReportedImportErrors refusals, "Строка N: why"
    bool cancelled = false;
    bool aborted = false;  // a handler of the dataset stopped the import (the silent abort)
};

// Refusals listed in a result; the rest are only counted.
constexpr int kMaxReportedImportErrors = 50;

ImportResult ImportIntoDataSet(DataSet& dataSet, const ImportTable& table, const std::vector<ImportMapping>& mapping,
                               const ExportProgress& progress = {});

// A spreadsheet's day number (days since 30.12.1899, the fraction the time of day).
QDateTime SpreadsheetDateTime(double serial);
