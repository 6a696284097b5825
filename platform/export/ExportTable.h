#pragma once
// What an export writes: some fields of a dataset (the grid's visible columns, say) with their
// titles, over all its rows or a chosen few, read straight from the rows without moving the
// dataset's cursor. Every writer takes one, a file name and a progress callback.
#include "platform/data/Field.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class DataSet;

struct ExportColumn {
    QString title;
    QString fieldName;
    FieldType type = FieldType::String;
    int field = -1;  // index of the field in the dataset
};

class ExportTable {
public:
    // All visible fields of the dataset, titled by their display labels. The rows still to be
    // read from the server are read first.
    explicit ExportTable(DataSet& dataSet);
    // Chosen fields (by name, with their titles; an empty title: the display label) and
    // rows (dataset rows; none given: all rows). Throws ExportError for a field the dataset
    // does not have.
    ExportTable(DataSet& dataSet, const std::vector<std::pair<QString, QString>>& fieldsAndTitles,
                std::optional<std::vector<int>> rows = std::nullopt);

    // Every data field, hidden ones included (not the calculated ones, which no table has).
    static ExportTable AllFields(DataSet& dataSet);

    const std::vector<ExportColumn>& Columns() const { return columns_; }
    int ColumnCount() const { return int(columns_.size()); }
    int RowCount() const;
    // The value of a cell in its field's canonical type; null for none.
    QVariant Value(int row, int column) const;
    // The value as the grid shows it (regional formats).
    QString Text(int row, int column) const;
    DataSet& Source() const { return dataSet_; }

private:
    struct AllFieldsTag {};
    ExportTable(DataSet& dataSet, AllFieldsTag);

    DataSet& dataSet_;
    std::vector<ExportColumn> columns_;
    std::vector<int> rows_;
    bool allRows_ = true;
};

// Told how far a long export or import has come; returns false to cancel it.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;

// An export or import that could not be done: the file and what went wrong.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// How often writers and readers report progress (and may be cancelled), in rows: often enough
// for a smooth progress bar, seldom enough to cost nothing.
constexpr int kProgressStep = 500;
