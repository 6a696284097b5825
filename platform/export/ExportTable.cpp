/*
 * Fixes the columns and the choice of rows when it is built, then reads each cell from the dataset
 * on demand by row number. It holds a reference and copies no values, so the dataset must outlive
 * it and keep its rows in place during an export.
 */
#include "platform/export/ExportTable.h"

#include "platform/data/DataSet.h"

ExportTable::ExportTable(DataSet& dataSet) : dataSet_(dataSet) {
    dataSet.FetchAll();
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const Field& f = dataSet.FieldAt(i);
        if (f.Visible()) columns_.push_back({f.DisplayLabel(), f.FieldName(), f.DataType(), i});
    }
}

// No list and an empty list differ: without one all rows go out, with an empty one none do. Hence
// the separate allRows_ flag.
ExportTable::ExportTable(DataSet& dataSet, const std::vector<std::pair<QString, QString>>& fieldsAndTitles,
                         std::optional<std::vector<int>> rows)
    : dataSet_(dataSet), rows_(rows.value_or(std::vector<int>{})), allRows_(!rows) {
    // Rows chosen by number are taken as they stand; only an export of everything reads the rest
    // first.
    if (allRows_) dataSet.FetchAll();
    for (const auto& [name, title] : fieldsAndTitles) {
        const Field* f = dataSet.FindField(name);
        if (!f) throw ExportError(QStringLiteral("Поле %1 не найдено в наборе данных").arg(name));
        columns_.push_back({title.isEmpty() ? f->DisplayLabel() : title, f->FieldName(), f->DataType(),
                            f->Index()});
    }
}

ExportTable::ExportTable(DataSet& dataSet, AllFieldsTag) : dataSet_(dataSet) {
    dataSet.FetchAll();
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const Field& f = dataSet.FieldAt(i);
        if (f.Kind() == FieldKind::Data) columns_.push_back({f.FieldName(), f.FieldName(), f.DataType(), i});
    }
}

ExportTable ExportTable::AllFields(DataSet& dataSet) { return ExportTable(dataSet, AllFieldsTag{}); }

int ExportTable::RowCount() const { return allRows_ ? dataSet_.RecordCount() : int(rows_.size()); }

QVariant ExportTable::Value(int row, int column) const {
    // With rows {4, 7}, RowCount is 2 and Value(1, c) reads dataset row 7.
    int dataRow = allRows_ ? row : rows_.at(size_t(row));
    return dataSet_.rowValue(dataRow, columns_.at(size_t(column)).field);
}

QString ExportTable::Text(int row, int column) const {
    return FieldValueText(columns_.at(size_t(column)).type, Value(row, column));
}
