/*
 * Translates between the rows the views see and the rows of the dataset, and serves cell text,
 * check marks and edits across that border. A request for a cell turns the grid row into a dataset
 * row, reads the dataset on if that row is not there yet, and then formats the value. Without a
 * row map the views are told a row count kept in shown_, which may run ahead of the rows read and
 * changes only inside a begin/end pair. Changes that come up while a cell is being read for
 * painting are queued until control is back in the event loop.
 */
#include "platform/grid/GridModel.h"

#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"

namespace {
// A memo shows on one line: its line breaks become blanks.
QString oneLine(QString text) {
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r') c = u' ';
    return text;
}
}  // namespace

GridModel::GridModel(DBGridEh& grid) : QAbstractTableModel(&grid), grid_(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no child rows.
    if (parent.isValid()) return 0;
    return mapped_ ? int(map_.size()) : shown_;
}

int GridModel::loadedRows() const {
    DataSet* ds = grid_.GetDataSet();
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.ColumnCount();
}

int GridModel::dataRow(int gridRow) const {
    if (gridRow < 0 || gridRow >= rowCount()) return -1;
    return mapped_ ? map_[size_t(gridRow)] : gridRow;
}

int GridModel::gridRow(int dataRow) const {
    // Only rows already read have a grid row here, while dataRow also accepts rows that are merely
    // counted in the total.
    if (!mapped_) return dataRow >= 0 && dataRow < loadedRows() ? dataRow : -1;
    return dataRow >= 0 && dataRow < int(inverse_.size()) ? inverse_[size_t(dataRow)] : -1;
}

void GridModel::setRowMap(std::vector<int> map) {
    beginResetModel();
    mapped_ = true;
    map_ = std::move(map);
    DataSet* ds = grid_.GetDataSet();
    // Each dataset row starts as hidden and the map then fills in those it shows. With three
    // records and the map {2, 0} the inverse becomes {1, -1, 0}: record 1 is hidden.
    inverse_.assign(size_t(ds ? ds->RecordCount() : 0), -1);
    for (size_t i = 0; i < map_.size(); ++i)
        if (map_[i] >= 0 && map_[i] < int(inverse_.size())) inverse_[size_t(map_[i])] = int(i);
    endResetModel();
}

QString GridModel::cellText(const GridColumn& column, int row) const {
    Field* f = column.GetField();
    // A checkbox column gives no text, so that only its mark is drawn.
    if (!f || column.Checkboxes()) return {};
    QVariant v = f->Owner().rowValue(row, f->Index());
    switch (f->DataType()) {
    case FieldType::Blob: return v.isNull() ? QString() : QStringLiteral("(BLOB)");
    case FieldType::Memo: return oneLine(v.toString());
    default: return FieldValueText(f->DataType(), v);
    }
}

bool GridModel::cellChecked(const GridColumn& column, int row) const {
    Field* f = column.GetField();
    if (!f) return false;
    QVariant v = f->Owner().rowValue(row, f->Index());
    if (f->DataType() == FieldType::Boolean) return v.toBool();
    // A null is unchecked even where the column's checked value is an empty string.
    return !v.isNull() && v.toString().trimmed() == column.CheckedValue();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const int row = dataRow(index.row());
    if (row < 0 || index.column() >= grid_.ColumnCount()) return {};
    readUpTo(row);
    // Tested again after reading, because the read may have failed or brought fewer rows than the
    // total promised. Such a row stays blank.
    if (row >= loadedRows()) return {};
    const GridColumn& column = grid_.Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cellText(column, row);
    case Qt::CheckStateRole:
        if (!column.Checkboxes()) return {};
        return cellChecked(column, row) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: return int(column.Alignment());
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= grid_.ColumnCount()) return {};
    const GridColumn& column = grid_.Column(section);
    switch (role) {
    // A bar in a caption starts a new title line: "Price|net" is drawn as two lines, and as "Price
    // net" in the tooltip.
    case Qt::DisplayRole: return QString(column.TitleCaption()).replace(u'|', u'\n');
    case Qt::ToolTipRole:
        return column.TitleHint().isEmpty() ? QString(column.TitleCaption()).replace(u'|', u' ') : column.TitleHint();
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || index.column() >= grid_.ColumnCount()) return base;
    if (grid_.CanEditColumn(grid_.Column(index.column())))
        base |= grid_.Column(index.column()).Checkboxes() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return base;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int row = dataRow(index.row());
    if (row < 0 || index.column() >= grid_.ColumnCount()) return false;
    GridColumn& column = grid_.Column(index.column());
    if (column.HasEditButton()) return false;  // the button's handler changes the row
    const auto& lookup = column.GetLookup();
    Field* f = column.GetField();
    // A lookup column is edited through its key field, so the value written is the key of the
    // choice and not the text the cell shows.
    if (lookup) f = grid_.GetDataSet() ? grid_.GetDataSet()->FindField(lookup->keyField) : nullptr;
    if (!f || (role != Qt::EditRole && role != Qt::CheckStateRole)) return false;
    // A handler's silent abort or a refused value ends the edit here, at the event boundary.
    return GuardEvent([&] {
        DataSet& ds = f->Owner();
        // Edit works on the dataset's current record, so the cursor must stand on the edited row
        // first. Painting leaves the cursor alone; an edit cannot.
        if (ds.RecNo() != row) ds.SetRecNo(row);
        ds.Edit();
        if (role == Qt::CheckStateRole) {
            const bool on = value.toInt() == Qt::Checked;
            if (f->DataType() == FieldType::Boolean)
                f->SetValue(on);
            else
                f->SetAsString(on ? column.CheckedValue() : column.UncheckedValue());
        } else if (lookup) {
            f->SetValue(value);  // the chosen key, null for the empty choice
        } else {
            f->SetAsString(value.toString());
        }
    });
}

// Forgets the local order and the server's total as well, so after a reset the count is that of
// the rows read until setTotal is called again.
void GridModel::resetAll() {
    beginResetModel();
    mapped_ = false;
    map_.clear();
    inverse_.clear();
    total_ = -1;
    shown_ = loadedRows();
    endResetModel();
}

// A row further down than the rows read is about to be shown: read on to it.
void GridModel::readUpTo(int row) const {
    DataSet* ds = grid_.GetDataSet();
    // The reading_ flag also stops a second read from starting inside the first, should the fetch
    // lead back to a request for a cell.
    if (!ds || !ds->CanFetchMore() || reading_ || row < ds->RecordCount()) return;
    reading_ = true;
    try {
        // Asks for just the rows missing up to this one: with 100 rows read, showing row 149 asks
        // for 50.
        ds->FetchMore(row + 1 - ds->RecordCount());
    } catch (const std::exception& e) {
        // Painting is no place for a message box: it follows when painting is done.
        const QString text = QString::fromUtf8(e.what());
        QMetaObject::invokeMethod(&grid_, [text] { Dialogs().showError(text); }, Qt::QueuedConnection);
    }
    // Reached after a failed read too; left set, the flag would block later reads for painting.
    reading_ = false;
    // With nothing left to read, the count may have to shrink from the total to the rows really
    // read. The call is queued because rows must not be removed while a view is asking for a cell.
    if (!ds->CanFetchMore()) QMetaObject::invokeMethod(const_cast<GridModel*>(this), &GridModel::syncRows, Qt::QueuedConnection);
}

bool GridModel::canFetchMore(const QModelIndex& parent) const {
    DataSet* ds = grid_.GetDataSet();
    // When the total has been counted in, shown_ is above the rows read and the views get false
    // here: they already have those rows, and readUpTo fetches them as they are shown.
    return !parent.isValid() && !mapped_ && ds && ds->CanFetchMore() && shown_ <= loadedRows();
}

void GridModel::fetchMore(const QModelIndex& parent) {
    DataSet* ds = grid_.GetDataSet();
    if (parent.isValid() || !ds) return;
    GuardEvent([ds] { ds->FetchMore(); });
}

void GridModel::rowsAppended() {
    if (mapped_ || loadedRows() <= shown_) return;  // counted already through the total
    // The read was started by a cell request, so the views may hear of the new rows only
    // afterwards.
    if (reading_) {
        QMetaObject::invokeMethod(this, &GridModel::syncRows, Qt::QueuedConnection);
        return;
    }
    syncRows();
}

void GridModel::setTotal(int total) {
    total_ = total;
    syncRows();
}

void GridModel::syncRows() {
    if (mapped_) return;
    DataSet* ds = grid_.GetDataSet();
    const int loaded = loadedRows();
    // With 100 rows read, a total of 1000 and more to come, 1000 rows are shown. If the reading
    // ends at 980, the next call removes rows 980 to 999. An unknown total of -1 loses to the rows
    // read.
    const int wanted = ds && ds->CanFetchMore() ? std::max(loaded, total_) : loaded;
    if (wanted > shown_) {
        beginInsertRows({}, shown_, wanted - 1);
        shown_ = wanted;
        endInsertRows();
    } else if (wanted < shown_) {
        beginRemoveRows({}, wanted, shown_ - 1);
        shown_ = wanted;
        endRemoveRows();
    }
}

void GridModel::rowChanged(int row) {
    const int at = gridRow(row);
    // A row hidden by the local order has no cell to repaint, so nothing is emitted for it.
    if (at >= 0 && columnCount() > 0) emit dataChanged(index(at, 0), index(at, columnCount() - 1));
}

void GridModel::columnsChanged() {
    // Nothing changes between the two calls; the reset makes the views ask again for the column
    // count and titles.
    beginResetModel();
    endResetModel();
}
