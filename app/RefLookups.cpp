/*
 * Both functions walk a dataset's rows by index through a const reference, from the first row
 * down, and answer a closed dataset or an unknown field name with an empty result instead of an
 * error.
 */
#include "app/RefLookups.h"

#include "platform/data/DataSet.h"

QVariant LookupValue(const DataSet& rows, const QString& keyField, const QVariant& key, const QString& resultField) {
    if (key.isNull() || !rows.Active()) return {};
    const Field* k = rows.FindField(keyField);
    const Field* r = rows.FindField(resultField);
    if (!k || !r) return {};
    for (int row = 0; row < rows.RecordCount(); ++row) {
        // A row with a null key is passed over; with duplicate keys the first row wins.
        const QVariant v = rows.rowValue(row, k->Index());
        if (!v.isNull() && v == key) return rows.rowValue(row, r->Index());
    }
    return {};
}

std::vector<std::pair<QVariant, QString>> LookupItems(const DataSet& rows, const QString& keyField,
                                                      const QString& resultField) {
    std::vector<std::pair<QVariant, QString>> items;
    // A closed dataset leaves both fields null, so the list comes back empty.
    const Field* k = rows.Active() ? rows.FindField(keyField) : nullptr;
    const Field* r = rows.Active() ? rows.FindField(resultField) : nullptr;
    if (!k || !r) return items;
    for (int row = 0; row < rows.RecordCount(); ++row)
        items.emplace_back(rows.rowValue(row, k->Index()), rows.rowValue(row, r->Index()).toString());
    return items;
}
