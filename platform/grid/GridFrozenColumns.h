#pragma once
// The frozen columns of the data grid: a second view over the same model with titles and a
// filter row of its own, laid over the left of the grid's viewport, scrolled up and down with
// the grid but never sideways. Made when columns are first frozen.
#include <QAbstractItemView>

class DBGridEh;
class FilterHeader;
class GridColumn;
class QModelIndex;
class QTableView;

class GridFrozenColumns {
public:
    explicit GridFrozenColumns(DBGridEh& grid) : grid_(grid) {}

    int count() const { return count_; }
    void setCount(int count);
    // The view; null until columns are frozen.
    QTableView* view() const { return view_; }
    // The pixel width the frozen columns take.
    int width() const;

    // The view follows a column of the grid: shown when the grid shows it and it is frozen.
    void showColumn(int column, const GridColumn& col);
    void setColumnWidth(int column, int width);
    void setRowHeight(int height);
    void setFilterRowVisible(bool on);
    void syncEditors();
    void updateTitles();
    void repaint();
    // Over the left of the grid's viewport, titles and rows level with the grid's.
    void place();
    // Scrolls the grid to a cell: a frozen cell never scrolls sideways, another is kept clear
    // of the frozen columns.
    void scrollTo(const QModelIndex& index, QAbstractItemView::ScrollHint hint);

private:
    void make();

    DBGridEh& grid_;
    int count_ = 0;
    QTableView* view_ = nullptr;
    FilterHeader* header_ = nullptr;
};
