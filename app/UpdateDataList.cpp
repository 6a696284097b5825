/*
 * Moves the update list between its XML file and plain rows, building a temporary collection on
 * each call so that callers never hold its items.
 */
#include "app/UpdateDataList.h"

std::vector<TUpdatedTableRow> LoadUpdatedTables(const QString& fileName, XMLReadReport* report) {
    TUpdatedData_Collection list;
    const XMLReadReport read = list.LoadFromFile(fileName);
    // The report is copied out before the rows are built, and a null pointer means the caller
    // doesn't want it.
    if (report) *report = read;
    std::vector<TUpdatedTableRow> rows;
    rows.reserve(size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const auto* item = list.GetItem(i);
        rows.push_back({item->TableName, item->RefreshTable});
    }
    return rows;
}

void SaveUpdatedTables(const std::vector<TUpdatedTableRow>& rows, const QString& fileName, const QDateTime& now) {
    TUpdatedData_Collection list;
    for (const TUpdatedTableRow& row : rows) {
        auto* item = list.Add();
        item->TableName = row.TableName;
        item->RefreshTable = row.RefreshTable;
    }
    // The date belongs to the collection, so it is set before the file is written.
    list.DateUpdate = now;
    list.SaveToFile(fileName);
}
