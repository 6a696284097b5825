#pragma once
// The filter row of the data grid and the order of its rows in memory: the columns' filter
// texts checked against their fields, applied by the server when the grid's data features
// filter, else on the rows in memory together with the sort markers when no server sorts.
#include <QString>
#include <map>

class DBGridEh;

class GridFilterRow {
public:
    explicit GridFilterRow(DBGridEh& grid) : grid_(grid) {}

    // Checks every column's filter text; a text that cannot be used is kept as its error.
    void parse();
    QString error(int column) const;
    bool unusable() const { return !errors_.empty(); }
    void apply();
    // The user typed a column's filter text.
    void edited(int column, const QString& text);
    // The rows the grid shows, in their order: filtered and sorted in memory where no server
    // does it.
    void rebuildOrder();

private:
    DBGridEh& grid_;
    std::map<int, QString> errors_;
};
