#pragma once
// The keys of the data grid: in search mode typed text finds the first row whose current
// column starts with it (Backspace takes a letter back, Escape forgets the text); Enter moves
// to the next cell where it acts as Tab; Ctrl+A selects every row in multi-select; Insert adds
// a row, Ctrl+Delete deletes it after a question, Escape cancels its edit.
#include <QString>

class DBGridEh;
class QKeyEvent;

class GridKeys {
public:
    explicit GridKeys(DBGridEh& grid) : grid_(grid) {}

    // True when the grid acted on the key; else the table view's own handling follows.
    bool keyPress(QKeyEvent* event);
    // The next visible column, or the first of the next row.
    void moveToNextCell();
    const QString& searchText() const { return searchText_; }
    void clearSearch() { searchText_.clear(); }

private:
    void searchKey(QKeyEvent* event);
    bool findByPrefix(const QString& text);
    bool editKey(QKeyEvent* event);

    DBGridEh& grid_;
    QString searchText_;
};
