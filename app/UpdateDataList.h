#pragma once
// The list of tables that an update over the internet would refresh: an XML collection of
// table names, each with its switch "Обновлять", opened from and saved to a file by the window
// "Обновление данных". The update itself is not performed by this program.
#include "lib/XMLObject.h"

#include <QDateTime>
#include <vector>

class TUpdated_TableNames_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(bool RefreshTable MEMBER RefreshTable)
    Q_PROPERTY(QString KeyName MEMBER KeyName)
public:
    explicit TUpdated_TableNames_CollectionItem(TXMLCollection* collection = nullptr)
        : TXMLCollectionItem(collection) {}
    QString TableName;
    bool RefreshTable = false;
    QString KeyName;  // carried in files, not shown
};

class TUpdatedData_Collection : public TXMLItemsCollection<TUpdated_TableNames_CollectionItem> {
    Q_OBJECT
    Q_PROPERTY(QDateTime DateUpdate MEMBER DateUpdate)
public:
    using TXMLItemsCollection::TXMLItemsCollection;
    QDateTime DateUpdate;  // when the list was last saved
};

// One row of the window's table.
struct TUpdatedTableRow {
    QString TableName;
    bool RefreshTable = true;  // a new row is refreshed
    bool operator==(const TUpdatedTableRow&) const = default;
};

// The rows of a list file, in list order; a damaged file reads as far as it goes and the
// report says what was skipped.
std::vector<TUpdatedTableRow> LoadUpdatedTables(const QString& fileName, XMLReadReport* report = nullptr);
// Writes the rows as a list dated `now` (key names are not kept: the rows do not carry them).
void SaveUpdatedTables(const std::vector<TUpdatedTableRow>& rows, const QString& fileName, const QDateTime& now);
