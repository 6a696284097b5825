/*
 * Feeds grid views from a dataset through Qt's table model interface. columns_ maps each view
 * column to a dataset field index, and the reading and editing methods go through fieldAt() to use
 * it. Changes flow back by subscription: changed() turns a dataset notification into either a
 * repaint of one row or a full model reset. The dataset is held by reference and used in the
 * destructor, so it must outlive the model.
 */
#include "platform/data/DataSetModel.h"

#include "platform/base/Abort.h"

DataSetModel::DataSetModel(DataSet& dataSet, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(dataSet) {
    rebuildColumns();
    // The callback captures this, so the subscription must end before the model is gone; the
    // destructor does that with token_.
    token_ = dataSet_.Subscribe([this](const DataSetChange& c) { changed(c); });
}

DataSetModel::~DataSetModel() { dataSet_.Unsubscribe(token_); }

// Keeps dataset order and skips hidden fields: if field 1 of 0, 1, 2 is hidden, columns_ becomes
// {0, 2} and view column 1 shows field 2.
void DataSetModel::rebuildColumns() {
    columns_.clear();
    for (int i = 0; i < dataSet_.FieldCount(); ++i)
        if (dataSet_.FieldAt(i).Visible()) columns_.push_back(i);
}

void DataSetModel::changed(const DataSetChange& change) {
    // The row is checked against the present row count because index() gives an invalid index for
    // a row outside the model.
    if (change.kind == DataSetChange::Record && change.row >= 0 && change.row < rowCount()) {
        emit dataChanged(index(change.row, 0), index(change.row, columnCount() - 1));
    } else if (change.kind == DataSetChange::Layout || change.kind == DataSetChange::Appended) {
        // The column map may change only between begin and end of the reset, since views hold
        // indexes into the old layout until then.
        beginResetModel();
        rebuildColumns();
        endResetModel();
    }
}

Field* DataSetModel::fieldAt(int column) const {
    if (column < 0 || column >= int(columns_.size())) return nullptr;
    return &dataSet_.FieldAt(columns_[size_t(column)]);
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells of a flat table have no children. A closed dataset
    // shows no rows but keeps its columns.
    return parent.isValid() || !dataSet_.Active() ? 0 : dataSet_.RecordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    Field* f = fieldAt(index.column());
    if (!f || !index.isValid() || index.row() >= rowCount()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // Rows are read directly: moving the cursor would fire the dataset's scroll events.
    QVariant v = dataSet_.rowValue(index.row(), f->Index());
    // Editors get the raw value, while display gets formatted text, so regional formatting does
    // not reach the editor's value.
    if (role == Qt::EditRole) return v;
    return f->DataType() == FieldType::Blob ? QStringLiteral("(BLOB)") : FieldValueText(f->DataType(), v);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1, while the model's rows count from 0.
    if (orientation == Qt::Vertical) return section + 1;
    Field* f = fieldAt(section);
    return f ? f->DisplayLabel() : QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags base = QAbstractTableModel::flags(index);
    Field* f = fieldAt(index.column());
    // Calculated fields and blobs stay read-only in the grid, whatever their ReadOnly flag says.
    if (f && !f->ReadOnly() && f->Kind() == FieldKind::Data && f->DataType() != FieldType::Blob)
        base |= Qt::ItemIsEditable;
    return base;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    Field* f = fieldAt(index.column());
    if (!f || role != Qt::EditRole) return false;
    // A handler's silent abort or a refused value ends the edit here, at the event boundary.
    return GuardEvent([&] {
        // Fields write to the current record, so the cursor has to be on the edited row before
        // Edit().
        if (dataSet_.RecNo() != index.row()) dataSet_.SetRecNo(index.row());
        dataSet_.Edit();
        if (value.metaType().id() == QMetaType::QString)
            f->SetAsString(value.toString());
        else
            f->SetValue(value);
    });
}
