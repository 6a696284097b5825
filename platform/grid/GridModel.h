#pragma once
// The table model of the data grid: one column per grid column, one row per dataset row,
// or per row of a local order when the grid sorts or filters rows held in memory. Rows are
// read straight from the dataset, so painting never moves its cursor. A dataset that reads
// its rows in packets is read on as rows further down are shown; while rows are still to
// come the model counts the total the server told, so the scroll bar has its full length.
#include <QAbstractTableModel>
#include <vector>

class DBGridEh;
class GridColumn;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(DBGridEh& grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The dataset row shown in a grid row (-1 outside), and the grid row of a dataset row
    // (-1 when a local filter hides it).
    int dataRow(int gridRow) const;
    int gridRow(int dataRow) const;
    // A local order of dataset rows; an empty map shows every row in the dataset's order.
    void setRowMap(std::vector<int> map);
    bool hasRowMap() const { return mapped_; }

    // Reads the dataset on up to a row about to be shown (while rows are still to come).
    void readUpTo(int dataRow) const;
    // The text a cell shows.
    QString cellText(const GridColumn& column, int dataRow) const;
    bool cellChecked(const GridColumn& column, int dataRow) const;

    // Tell the views what changed.
    void resetAll();
    void rowChanged(int dataRow);
    void columnsChanged();
    // The dataset read more rows.
    void rowsAppended();
    // The number of rows the server has for the query (while rows are still to come).
    void setTotal(int total);
    // The rows shown follow what is known: the total while rows are to come, else the rows read.
    void syncRows();

private:
    int loadedRows() const;

    DBGridEh& grid_;
    int shown_ = 0;         // rows the views know of (unmapped)
    int total_ = -1;        // rows the server has, -1 when not told
    mutable bool reading_ = false;  // rows are being read for painting: no structural change now
    bool mapped_ = false;
    std::vector<int> map_;      // grid row -> dataset row
    std::vector<int> inverse_;  // dataset row -> grid row, -1 when hidden
};
