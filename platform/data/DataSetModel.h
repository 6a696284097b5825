#pragma once
// A table model over a dataset for grids: one column per visible field (titles are the
// display labels), one row per record. Editing a cell moves the dataset's cursor to the row,
// puts it into edit and sets the field; the dataset decides when to post.
#include "platform/data/DataSet.h"

#include <QAbstractTableModel>

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSet& dataSet, QObject* parent = nullptr);
    ~DataSetModel() override;

    DataSet& dataSet() const { return dataSet_; }
    // The field shown in a column.
    Field* fieldAt(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void changed(const DataSetChange& change);
    void rebuildColumns();

    DataSet& dataSet_;
    int token_;
    std::vector<int> columns_;  // field indexes of the visible fields
};
