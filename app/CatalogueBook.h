#pragma once
// What every book of the catalogue does around a save: the change is applied at once through
// the window's shared handlers, the reference data forgets what it read (so the next
// recalculation sees the change), and the rows that the main database keeps a copy of
// (element types, door systems) are written there as well when main and catalogue are two
// databases.
//
//   BindCatalogueHandlers(*this, itSyst, MainCopy{"SYST", "SYSTID"});
#include <QString>
#include <QVariant>
#include <optional>

class DataSet;
class TMDIChild;
class TSQLClientDataSet;

// A catalogue table that main holds a copy of, and its key column.
struct MainCopy {
    QString table;
    QString keyField;
};

// Binds the window's shared dataset handlers (apply after post and delete, errors to the
// window's dictionary), then after each applied post or delete refreshes the reference data
// and, with a copy, writes the row into main's copy.
void BindCatalogueHandlers(TMDIChild& window, TSQLClientDataSet& dataSet,
                           const std::optional<MainCopy>& copy = std::nullopt);

// Whether the catalogue tables are read from the main database (one connection, or two on one
// database file): then there are no copies to keep.
bool CatalogueIsMain();
// Makes main's copy of the row with this key what the catalogue holds: written when the
// catalogue has the row, deleted when it has not. A failure is shown and not passed on: the
// catalogue's own save stands.
void CopyRowToMain(const MainCopy& copy, const QVariant& key);
// Makes the catalogue's copy of a customer (the colour rows name their suppliers from it)
// what main holds.
void CopyCustomerToCatalogue(int kodF);

// The comma list of branch keys a tree gives, rebuilt from its integers alone ("-1" when it
// holds none), so that it can stand inside an IN list of a statement.
QString IntegerIdList(const QString& ids);

// The reference data forgets what it read, when it exists.
void RefreshRefData();
