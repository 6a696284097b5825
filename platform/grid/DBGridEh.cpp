/*
 * A table view that shows a dataset through a GridModel and keeps its current row and the
 * dataset's cursor in step. Dataset changes arrive in dataSetChanged, which resets, repaints or
 * extends the rows; a move of the current cell goes back through currentChanged, and syncing_
 * keeps the two from answering each other. Column widths pass from the column objects to the views
 * in applyColumnsToViews, with sizing_ marking changes made by the code. Filtering, footers, keys
 * and frozen columns are left to helper objects. Rows are numbered twice, by place in the grid and
 * by record in the dataset.
 */
#include "platform/grid/DBGridEh.h"

#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/FilterHeader.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFilterRow.h"
#include "platform/grid/GridFooterBar.h"
#include "platform/grid/GridFooters.h"
#include "platform/grid/GridFrozenColumns.h"
#include "platform/grid/GridKeys.h"
#include "platform/grid/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int kIndicatorWidth = 14;     // the column of row markers left of the rows
constexpr int kRowPadding = 2;          // a row is its lines of text plus this
constexpr int kCellPadding = 2;         // text keeps this far from the cell's sides
constexpr int kMinAutoFitWidth = 10;    // a fitted column never gets narrower, nor narrower than its title
constexpr int kMinFieldColumnWidth = 40;
constexpr int kMaxFieldColumnWidth = 250;
constexpr int kEditButtonWidth = 16;    // the "…" or drop-down button at a cell's right end
const QColor kFooterYellow(255, 255, 0);

// The column of row markers: the current row, and a pencil or a star while it is edited or
// inserted.
class IndicatorHeader : public QHeaderView {
public:
    explicit IndicatorHeader(DBGridEh& grid) : QHeaderView(Qt::Vertical, &grid), grid_(grid) {
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(kIndicatorWidth);
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    // Marks the row of the grid's current cell, as long as the dataset is active; other rows get
    // the plain header section. The dataset's state picks the shape: a star for an insert, an
    // upright bar 2 wide and 8 high for an edit, else a triangle pointing right at the row.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
        DataSet* ds = grid_.GetDataSet();
        if (!ds || !ds->Active() || grid_.currentIndex().row() != logicalIndex) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::ButtonText));
        const QPointF c = QRectF(rect).center();
        switch (ds->State()) {
        case DataSetState::Insert:
            painter->setPen(palette().color(QPalette::ButtonText));
            painter->drawText(rect, Qt::AlignCenter, QStringLiteral("*"));
            break;
        case DataSetState::Edit:
            painter->drawRect(QRectF(c.x() - 1, c.y() - 4, 2, 8));
            break;
        default: {
            const QPointF tri[3] = {{c.x() - 3, c.y() - 4}, {c.x() + 2, c.y()}, {c.x() - 3, c.y() + 4}};
            painter->drawPolygon(tri, 3);
        }
        }
        painter->restore();
    }
    QSize sectionSizeFromContents(int) const override { return {kIndicatorWidth, defaultSectionSize()}; }

private:
    DBGridEh& grid_;
};

// The starting width of a field's column: room for its characters counted in digits, or for its
// title if that is wider, kept within 40 to 250. With digits 7 wide a date under a short title
// takes 10 * 7 + 4 = 74, while a string of size 100 comes to 704 and is cut to 250.
int fieldColumnWidth(const Field& field, const QFontMetrics& fm) {
    const int digit = fm.horizontalAdvance(QLatin1Char('0'));
    int chars = 10;
    switch (field.DataType()) {
    case FieldType::String: chars = field.Size() > 0 ? field.Size() : 20; break;
    case FieldType::Memo: chars = 30; break;
    case FieldType::Date: chars = 10; break;
    case FieldType::DateTime: chars = 16; break;
    default: break;
    }
    const int title = fm.horizontalAdvance(field.DisplayLabel()) + 2 * kCellPadding + 8;
    return std::clamp(std::max(chars * digit + 2 * kCellPadding, title), kMinFieldColumnWidth, kMaxFieldColumnWidth);
}

}  // namespace

DBGridEh::DBGridEh(QWidget* parent)
    : QTableView(parent),
      model_(new GridModel(*this)),
      delegate_(new GridDelegate(*this)),
      header_(new FilterHeader(*this, this)),
      footerBar_(new GridFooterBar(*this)),
      frozen_(std::make_unique<GridFrozenColumns>(*this)),
      filterRow_(std::make_unique<GridFilterRow>(*this)),
      footers_(std::make_unique<GridFooters>(*this)),
      keys_(std::make_unique<GridKeys>(*this)),
      footerColor_(kFooterYellow) {
    footerFont_ = font();
    footerFont_.setBold(true);
    setHorizontalHeader(header_);
    // A title click sorts; it does not select the column as a table view would.
    disconnect(header_, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(header_, &QHeaderView::sectionEntered, this, nullptr);
    setVerticalHeader(new IndicatorHeader(*this));
    setModel(model_);
    setItemDelegate(delegate_);
    // The view's own selection is off: chosen rows are kept in selected_ as dataset rows, and
    // drawCell paints them and the current cell.
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setWordWrap(false);
    updateRowHeight();
    connect(header_, &QHeaderView::sectionClicked, this, &DBGridEh::titleClicked);
    connect(header_, &FilterHeader::filterEdited, this, &DBGridEh::filterEdited);
    // The signal comes for the grid's own width changes as well, and sizing_ tells them from the
    // user's. Without the test, fitting the columns would overwrite the proportions it works from.
    connect(header_, &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        if (!sizing_) sectionResizedByUser(c, size);
    });
    // Connected after setModel, so the view's own reset handlers have run and its sections match
    // the columns when the widths are applied.
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGridEh::applyColumnsToViews);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        header_->placeEditors();
        footerBar_->update();
    });
    footerBar_->hide();
}

// The subscription calls into this grid, so it must end with it. The dataset has to outlive the
// grid or be taken off first with SetDataSet(nullptr).
DBGridEh::~DBGridEh() {
    if (dataSet_) dataSet_->Unsubscribe(token_);
}

// ---- data

void DBGridEh::SetDataSet(DataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->Unsubscribe(token_);
    dataSet_ = dataSet;
    if (dataSet_) token_ = dataSet_->Subscribe([this](const DataSetChange& c) { dataSetChanged(c); });
    afterRowsChanged();
}

// Does the least a change needs: a new layout rebuilds rows and columns, a changed record touches
// its row and perhaps the footers, a scroll moves the current cell, and a new state repaints the
// row markers alone.
void DBGridEh::dataSetChanged(const DataSetChange& change) {
    switch (change.kind) {
    case DataSetChange::Layout: afterRowsChanged(); break;
    case DataSetChange::Record:
        model_->rowChanged(change.row);
        // The server's footers are asked again only once a change was posted (its answer
        // for the same rows is kept meanwhile).
        if (!features_ || model_->hasRowMap() || dataSet_->State() == DataSetState::Browse) scheduleFooters();
        break;
    case DataSetChange::Scroll: syncCurrentFromDataSet(); break;
    case DataSetChange::State: verticalHeader()->viewport()->update(); break;
    case DataSetChange::Appended:
        // With a row map the grid's rows do not follow the dataset's one for one, so new rows must
        // find their place in the map; without one they simply follow at the end.
        if (model_->hasRowMap())
            filterRow_->rebuildOrder();
        else
            model_->rowsAppended();
        break;
    }
}

// The rows were read again, or rows came and went.
void DBGridEh::afterRowsChanged() {
    // Taken before the reset, which drops the current cell. With no current cell SelectedIndex
    // gives -1 and the column used last stands.
    const int column = std::max(SelectedIndex(), lastColumn_);
    // The selection holds dataset row numbers, which may stand for other records once rows were
    // read again or removed.
    selected_.clear();
    selectionAnchor_ = -1;
    // Columns the program added itself are left as they are. Field columns are remade before the
    // model is reset, so that the views are laid out with the new set.
    if (!customColumns_ && fieldColumnsStale()) makeFieldColumns();
    filterRow_->parse();
    model_->resetAll();
    filterRow_->rebuildOrder();
    lastColumn_ = column;
    // Inside a move of the cursor (a save that reads the rows again) the reset has dropped
    // the current cell: the move puts it back when it is done.
    if (syncing_) resyncCurrent_ = true;
    syncCurrentFromDataSet();
    awaitingPaint_ = true;
    if (!isVisible()) afterFirstPaint();  // no paint is coming
}

// The server's work that can wait until the first screen is shown: the total and the footers.
void DBGridEh::afterFirstPaint() {
    awaitingPaint_ = false;
    scheduleFooters();
}

bool DBGridEh::viewportEvent(QEvent* event) {
    // The base class paints first; the waiting work is then scheduled, once after a reset of the
    // rows, since afterFirstPaint clears the flag.
    const bool done = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Paint && awaitingPaint_) afterFirstPaint();
    return done;
}

void DBGridEh::SetBusy(bool on) {
    if (busy_ == on) return;
    busy_ = on;
    // The label is made on first use and kept hidden between reads. It is a child of the viewport,
    // so it lies over the rows and is destroyed with it.
    if (on && !busyLabel_) {
        busyLabel_ = new QLabel(QStringLiteral("Чтение данных…"), viewport());
        busyLabel_->setObjectName(QStringLiteral("busyLabel"));
        busyLabel_->setAutoFillBackground(true);
        busyLabel_->setMargin(6);
        busyLabel_->setFrameShape(QFrame::Box);
    }
    if (busyLabel_) {
        busyLabel_->adjustSize();
        busyLabel_->move(8, 8);
        busyLabel_->setVisible(on);
    }
    if (on) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
    viewport()->update();
}

// A hidden grid gets no paint, so a pending first paint counts only while the grid is visible;
// otherwise a caller waiting for the grid to settle might wait for good.
bool DBGridEh::Waiting() const { return busy_ || footers_->scheduled() || (awaitingPaint_ && isVisible()); }

bool DBGridEh::FootersPending() const { return footers_->pending(); }

// ---- columns

int DBGridEh::columnIndexOf(const GridColumn* column) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].get() == column) return int(i);
    return -1;
}

GridColumn& DBGridEh::AddColumn(const QString& fieldName, const QString& title) {
    // The first column added by the program throws out those made from the fields, and
    // customColumns_ keeps them from coming back until ClearColumns.
    if (!customColumns_) {
        columns_.clear();
        customColumns_ = true;
    }
    columns_.push_back(std::make_unique<GridColumn>(*this, fieldName));
    GridColumn& c = *columns_.back();
    c.caption_ = title;
    if (Field* f = c.GetField()) {
        c.width_ = fieldColumnWidth(*f, fontMetrics());
        c.fieldWidth_ = true;
    }
    model_->columnsChanged();
    header_->syncEditors();
    // Further calls do not move the column: the list holds pointers, so the reference stays valid
    // while the list grows.
    return c;
}

void DBGridEh::ClearColumns() {
    columns_.clear();
    customColumns_ = false;
    makeFieldColumns();
    model_->columnsChanged();
    header_->syncEditors();
}

bool DBGridEh::fieldColumnsStale() const {
    std::vector<QString> names;
    if (dataSet_)
        for (int i = 0; i < dataSet_->FieldCount(); ++i)
            if (dataSet_->FieldAt(i).Visible()) names.push_back(dataSet_->FieldAt(i).FieldName());
    // The columns must match the visible fields in number, names and order; any difference has
    // them remade.
    if (names.size() != columns_.size()) return true;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] != columns_[i]->FieldName()) return true;
    return false;
}

// One column per visible field; what a column of the same field had (width, marker, filter)
// stays.
void DBGridEh::makeFieldColumns() {
    std::vector<std::unique_ptr<GridColumn>> old = std::move(columns_);
    columns_.clear();
    if (!dataSet_) return;
    for (int i = 0; i < dataSet_->FieldCount(); ++i) {
        const Field& f = dataSet_->FieldAt(i);
        if (!f.Visible()) continue;
        auto same = std::find_if(old.begin(), old.end(), [&](const auto& c) {
            // A column already taken over has left a null pointer behind, so it is passed by and
            // cannot be matched twice.
            return c && c->FieldName().compare(f.FieldName(), Qt::CaseInsensitive) == 0;
        });
        if (same != old.end()) {
            columns_.push_back(std::move(*same));
            continue;
        }
        auto c = std::make_unique<GridColumn>(*this, f.FieldName());
        c->width_ = fieldColumnWidth(f, fontMetrics());
        c->fieldWidth_ = true;
        columns_.push_back(std::move(c));
    }
}

void DBGridEh::columnChanged(GridColumn& column) {
    const int c = columnIndexOf(&column);
    if (c < 0) return;
    applyColumnsToViews();
    emit model_->headerDataChanged(Qt::Horizontal, c, c);
    viewport()->update();
}

// Widths, hidden columns and the frozen part follow the columns.
void DBGridEh::applyColumnsToViews() {
    sizing_ = true;
    for (int c = 0; c < ColumnCount(); ++c) {
        GridColumn& col = Column(c);
        if (!col.widthSet_ && !(autoFit_ && col.AutoFitColWidth())) {
            // A width of its own (not a share of the grid's): made from the field once the
            // column has one, and holding the title's lines and sort marker as well.
            if (Field* f = col.fieldWidth_ ? nullptr : col.GetField()) {
                col.width_ = fieldColumnWidth(*f, fontMetrics());
                col.fieldWidth_ = true;
            }
            if (col.Visible()) col.width_ = std::max(col.width_, header_->sectionSizeHint(c));
        }
        setColumnHidden(c, !col.Visible());
        setColumnWidth(c, col.Width());
        frozen_->showColumn(c, col);
    }
    sizing_ = false;
    syncFilterEditors();
    fitColumns();
    frozen_->place();
    footerBar_->update();
}

// Shares out what the other visible columns leave. With 300 in the viewport, 100 taken by others,
// widths 50 and 150 and floors 80 and 40, the first plain share of 50 is below 80, so that column
// gets 80 and the other the remaining 120. The results go to the views and not into the columns,
// whose widths stay the proportions for the next resize.
void DBGridEh::fitColumns() {
    if (!autoFit_ || ColumnCount() == 0) return;
    int fixed = 0;
    std::vector<int> fitted, widths, floors;
    for (int c = 0; c < ColumnCount(); ++c) {
        const GridColumn& col = Column(c);
        if (!col.Visible()) continue;
        if (!col.AutoFitColWidth()) {
            fixed += col.Width();
            continue;
        }
        fitted.push_back(c);
        widths.push_back(col.Width());
        floors.push_back(std::max(kMinAutoFitWidth, header_->sectionSizeHint(c)));
    }
    if (fitted.empty()) return;
    const std::vector<int> shares = FitColumnWidths(widths, floors, std::max(viewport()->width() - fixed, 0));
    sizing_ = true;
    for (size_t i = 0; i < fitted.size(); ++i) {
        setColumnWidth(fitted[i], shares[i]);
        frozen_->setColumnWidth(fitted[i], shares[i]);
    }
    sizing_ = false;
}

void DBGridEh::sectionResizedByUser(int column, int size) {
    if (column < 0 || column >= ColumnCount()) return;
    if (autoFit_) {
        // The widths as shown become the new proportions.
        for (int c = 0; c < ColumnCount(); ++c)
            if (Column(c).Visible()) Column(c).width_ = columnWidth(c);
    }
    // With fitting on, the new width is a proportion, so the column need not end at the size it
    // was dragged to: of two columns sharing 400 evenly, the first drawn out to 300 gives 300 to
    // 200, which is fitted to 240 and 160.
    Column(column).width_ = size;
    sizing_ = true;
    frozen_->setColumnWidth(column, size);
    sizing_ = false;
    fitColumns();
    frozen_->place();
    header_->syncEditors();
    footerBar_->update();
}

// The current cell is never in a hidden column: typing there would edit a field the user
// cannot see (a book's hidden key). The wanted column if shown, else the next shown one, else
// the last shown one before it.
int DBGridEh::shownColumn(int wanted) const {
    // There must be at least one column, or the clamp has no valid range; the callers check this.
    // With columns 1 and 2 hidden out of 0 to 3, wanting 1 gives 3; with 3 hidden as well it gives
    // 0.
    const int count = ColumnCount();
    wanted = std::clamp(wanted, 0, count - 1);
    for (int c = wanted; c < count; ++c)
        if (Column(c).Visible()) return c;
    for (int c = wanted - 1; c >= 0; --c)
        if (Column(c).Visible()) return c;
    return wanted;
}

int DBGridEh::SelectedIndex() const {
    const int c = currentIndex().column();
    return c >= 0 && c < ColumnCount() ? c : (ColumnCount() > 0 && currentIndex().isValid() ? 0 : -1);
}

void DBGridEh::SetSelectedIndex(int column) {
    if (column < 0 || column >= ColumnCount()) return;
    column = shownColumn(column);
    // Remembered even when there are no rows to select in, so that the column is used once rows
    // arrive.
    lastColumn_ = column;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (model_->rowCount() > 0) setCurrentIndex(model_->index(row, column));
}

bool DBGridEh::CanEditColumn(const GridColumn& column) const {
    if (readOnly_ || incSearch_ || busy_ || column.ReadOnly()) return false;
    // A column with a button is changed by its handler, so it needs no field that can be edited.
    if (column.HasEditButton()) return true;
    // A lookup column is edited through its key, so it is the key field that must accept changes,
    // not the column's own.
    Field* f = column.GetLookup() && dataSet_ ? dataSet_->FindField(column.GetLookup()->keyField) : column.GetField();
    return f && f->Kind() == FieldKind::Data && !f->ReadOnly() && f->DataType() != FieldType::Blob;
}

// ---- behaviour and look

void DBGridEh::SetReadOnly(bool on) {
    readOnly_ = on;
    viewport()->update();
}

void DBGridEh::SetIncSearch(bool on) {
    incSearch_ = on;
    keys_->clearSearch();
    viewport()->update();
}

void DBGridEh::SetMultiSelect(bool on) {
    multiSelect_ = on;
    if (!on) ClearRowSelection();
}

void DBGridEh::SetRowLines(int lines) {
    rowLines_ = std::max(1, lines);
    updateRowHeight();
}

void DBGridEh::updateRowHeight() {
    // With a font 15 high and two lines a row takes 15 * 2 + 2 = 32. The frozen part must get the
    // same height, or its rows would drift away from the grid's.
    const int h = fontMetrics().height() * rowLines_ + kRowPadding;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(h);
    frozen_->setRowHeight(h);
}

void DBGridEh::SetAutoFitColWidths(bool on) {
    autoFit_ = on;
    applyColumnsToViews();
}

void DBGridEh::SetFooterRowCount(int count) {
    footerRows_ = std::max(0, count);
    footerBar_->setVisible(footerRows_ > 0);
    updateGeometries();
    scheduleFooters();
}

void DBGridEh::SetSumListActive(bool on) {
    sumListActive_ = on;
    scheduleFooters();
}

void DBGridEh::SetFooterColor(const QColor& color) {
    footerColor_ = color;
    footerBar_->update();
}

void DBGridEh::SetFooterFont(const QFont& font) {
    footerFont_ = font;
    updateGeometries();
    footerBar_->update();
}

bool DBGridEh::FilterRowVisible() const { return header_->filterRowVisible(); }

void DBGridEh::SetFilterRowVisible(bool on) {
    header_->setFilterRowVisible(on);
    frozen_->setFilterRowVisible(on);
    updateGeometries();
}

// ---- frozen columns (GridFrozenColumns)

int DBGridEh::FrozenCols() const { return frozen_->count(); }
QTableView* DBGridEh::FrozenView() const { return frozen_->view(); }
int DBGridEh::frozenWidth() const { return frozen_->width(); }

void DBGridEh::SetFrozenCols(int count) {
    frozen_->setCount(count);
    applyColumnsToViews();
}

int DBGridEh::ColumnsWidth() const {
    // The room of a vertical scroll bar is counted whether or not one is shown. Columns count with
    // their own widths, not with their fitted shares.
    int w = kIndicatorWidth + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (const auto& c : columns_)
        if (c->Visible()) w += c->Width();
    return w;
}

void DBGridEh::updateGeometries() {
    // The base class sets the margins for the headers and leaves none at the bottom, so the
    // footer's margin is added after it. Two footer rows in a font 15 high take 2 * (15 + 2 + 2) =
    // 38.
    QTableView::updateGeometries();
    // The footer rows take a bottom margin of the viewport, above the horizontal scroll bar.
    const int footerHeight =
        footerRows_ > 0 ? footerRows_ * (QFontMetrics(footerFont_).height() + kRowPadding + 2) : 0;
    QMargins m = viewportMargins();
    if (m.bottom() != footerHeight) {
        m.setBottom(footerHeight);
        setViewportMargins(m);
    }
    placeFooter();
    frozen_->place();
}

void DBGridEh::placeFooter() {
    const QRect vp = viewport()->geometry();
    const int height = viewportMargins().bottom();
    // From the frame's inner left edge, under the row markers as well, to the viewport's right
    // edge. A viewport ending at pixel 314 within a frame of 1 gives a width of 314.
    footerBar_->setGeometry(frameWidth(), vp.bottom() + 1, vp.right() + 1 - frameWidth(), height);
    footerBar_->update();
}

void DBGridEh::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
    frozen_->place();
    placeFooter();
}

void DBGridEh::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.isValid()) frozen_->scrollTo(index, hint);
}

// ---- the current row follows the dataset's cursor, and moves it

void DBGridEh::syncCurrentFromDataSet() {
    // Moving the current cell below calls currentChanged, and the flag keeps that from setting the
    // dataset's cursor again. It also stops a call that comes from within such a move.
    if (syncing_) return;
    syncing_ = true;
    const int row = dataSet_ && dataSet_->Active() ? model_->gridRow(dataSet_->RecNo()) : -1;
    if (row >= 0 && ColumnCount() > 0) {
        const int column = shownColumn(currentIndex().isValid() ? currentIndex().column() : lastColumn_);
        if (currentIndex().row() != row || currentIndex().column() != column)
            selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
        scrollTo(currentIndex());
    }
    syncing_ = false;
    repaintRows();
}

void DBGridEh::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.column() != previous.column() || current.row() != previous.row()) keys_->clearSearch();
    if (current.isValid()) lastColumn_ = current.column();
    if (!syncing_ && dataSet_ && dataSet_->Active() && current.isValid()) {
        const int row = model_->dataRow(current.row());
        if (row >= 0 && row != dataSet_->RecNo()) {
            // SetRecNo may post the row being left and have the dataset report changes meanwhile;
            // with the flag on, those do not shift the current cell halfway through.
            syncing_ = true;
            // A refused post of the row being left keeps the cursor where it was.
            GuardEvent([&] { dataSet_->SetRecNo(row); });
            syncing_ = false;
            // The exchange stands first so that the request is cleared in either case. The current
            // cell is put back when the rows were reset during the move, or when the dataset ended
            // on another row than asked for.
            if (std::exchange(resyncCurrent_, false) || dataSet_->RecNo() != row) syncCurrentFromDataSet();
        }
    }
    repaintRows();
}

void DBGridEh::repaintRows() {
    viewport()->update();
    verticalHeader()->viewport()->update();
    frozen_->repaint();
    footerBar_->update();
}

bool DBGridEh::HasFocusInside() const {
    QWidget* f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

void DBGridEh::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    repaintRows();
}

void DBGridEh::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    repaintRows();
}

// ---- painting

void DBGridEh::drawCell(QPainter* painter, const QRect& rect, const QModelIndex& index) {
    if (index.column() >= ColumnCount()) return;
    GridCellDraw cell;
    cell.painter = painter;
    cell.rect = rect;
    cell.columnIndex = index.column();
    cell.column = &Column(index.column());
    cell.dataRow = model_->dataRow(index.row());
    // Comes before the cell's text is asked for, so that a row not read yet can be read first.
    model_->readUpTo(cell.dataRow);
    if (dataSet_ && cell.dataRow >= 0 && cell.dataRow == dataSet_->RecNo()) cell.state |= gdCurrentRow;
    if (index == currentIndex()) cell.state |= gdFocused;
    if (RowSelected(cell.dataRow)) cell.state |= gdSelected;
    cell.background = cell.column->Color().isValid() ? cell.column->Color() : palette().color(QPalette::Base);
    cell.textColor = palette().color(QPalette::Text);
    cell.font = font();
    cell.text = cell.dataRow >= 0 ? model_->cellText(*cell.column, cell.dataRow) : QString();
    cell.alignment = cell.column->Alignment();
    if (OnGetCellParams) OnGetCellParams(*this, cell);
    if (OnDrawColumnCell)
        OnDrawColumnCell(*this, cell);
    else
        DefaultDrawColumnCell(cell);
}

void DBGridEh::DefaultDrawColumnCell(GridCellDraw& cell) {
    QPainter& p = *cell.painter;
    QColor background = cell.background, text = cell.textColor;
    // The current cell is highlighted while the grid has the focus; selected rows are highlighted
    // without it.
    const bool focusCell = (cell.state & gdFocused) && HasFocusInside();
    if (focusCell || (cell.state & gdSelected)) {
        background = palette().color(QPalette::Highlight);
        text = palette().color(QPalette::HighlightedText);
    }
    p.save();
    p.fillRect(cell.rect, background);
    if (cell.column && cell.column->Checkboxes() && cell.dataRow >= 0) {
        QStyleOptionButton box;
        box.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, this);
        box.rect.moveCenter(cell.rect.center());
        box.state = QStyle::State_Enabled
                    | (model_->cellChecked(*cell.column, cell.dataRow) ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, this);
    } else {
        QRect area = cell.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
        // A cell chosen through a button shows it in every row, as a user must see it to find it.
        if (cell.column && cell.dataRow >= 0 && ShowsEditButton(*cell.column)) {
            const QRect button = EditButtonRect(cell.rect);
            PaintEditButton(p, button, !cell.column->HasEditButton());
            // The text ends before the button: in a wide cell whose right edge is 99 the button
            // starts at 84 and the text may reach 82.
            area.setRight(button.left() - kCellPadding);
        }
        p.setFont(cell.font);
        // In search mode the typed beginning of the current cell is marked.
        const QString& searched = keys_->searchText();
        if ((cell.state & gdFocused) && !searched.isEmpty()) {
            QRect typed = area;
            typed.setWidth(QFontMetrics(cell.font).horizontalAdvance(cell.text.left(searched.size())));
            // Right-aligned text has its beginning left of the rest, so the mark ends where the
            // untyped remainder starts.
            if (cell.alignment & Qt::AlignRight) typed.moveRight(area.right() - QFontMetrics(cell.font).horizontalAdvance(cell.text.mid(searched.size())));
            p.fillRect(typed, palette().color(QPalette::ToolTipBase));
            if (focusCell) text = palette().color(QPalette::HighlightedText);
        }
        p.setPen(text);
        p.drawText(area, int(cell.alignment),
                   QFontMetrics(cell.font).elidedText(cell.text, Qt::ElideRight, area.width()));
    }
    p.restore();
}

void DBGridEh::drawFooterCell(QPainter* painter, const QRect& rect, int column, int footerRow) {
    GridFooterDraw cell;
    cell.painter = painter;
    cell.rect = rect;
    cell.columnIndex = column;
    cell.column = column >= 0 && column < ColumnCount() ? &Column(column) : nullptr;
    cell.footerRow = footerRow;
    cell.background = footerColor_;
    cell.textColor = palette().color(QPalette::Text);
    cell.font = footerFont_;
    cell.text = cell.column ? FooterText(column, footerRow) : QString();
    cell.alignment = cell.column ? cell.column->Alignment() : Qt::AlignLeft | Qt::AlignVCenter;
    // Past the last column there is no column to hand over, so the default drawing fills that area
    // with the footer's colour.
    if (OnDrawFooterCell && cell.column)
        OnDrawFooterCell(*this, cell);
    else
        DefaultDrawFooterCell(cell);
}

void DBGridEh::DefaultDrawFooterCell(GridFooterDraw& cell) {
    QPainter& p = *cell.painter;
    p.save();
    p.fillRect(cell.rect, cell.background);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(cell.rect.topRight(), cell.rect.bottomRight());
    p.drawLine(cell.rect.bottomLeft(), cell.rect.bottomRight());
    p.setPen(cell.textColor);
    p.setFont(cell.font);
    // One pixel more is kept free on the right and at the bottom for the lines just drawn.
    const QRect area = cell.rect.adjusted(kCellPadding, 0, -kCellPadding - 1, -1);
    p.drawText(area, int(cell.alignment), QFontMetrics(cell.font).elidedText(cell.text, Qt::ElideRight, area.width()));
    p.restore();
}

QRect DBGridEh::footerCellRect(int column, int footerRow) const { return footers_->cellRect(column, footerRow); }

// ---- sort markers

std::vector<GridColumn*> DBGridEh::SortMarkedColumns() const {
    std::vector<GridColumn*> marked;
    for (const auto& c : columns_)
        if (c->SortMarker() != smNoneEh) marked.push_back(c.get());
    std::stable_sort(marked.begin(), marked.end(),
                     [](const GridColumn* a, const GridColumn* b) { return a->SortIndex() < b->SortIndex(); });
    return marked;
}

void DBGridEh::SetSortMarker(int column, TSortMarkerEh marker, int sortIndex) {
    SetSortMarkers({{column, marker, sortIndex}});
}

// Applies the settings to the columns they name and leaves other columns' markers alone. A
// negative index means no wish about the place: a column already sorted keeps its own, a new one
// goes last. With A at 1 and B at 2, adding C gives it 3; removing A then makes B 1 and C 2.
void DBGridEh::SetSortMarkers(const std::vector<SortMarkerSetting>& settings) {
    for (const SortMarkerSetting& s : settings) {
        if (s.column < 0 || s.column >= ColumnCount()) continue;
        GridColumn& c = Column(s.column);
        if (s.marker == smNoneEh) {
            c.sortMarker_ = smNoneEh;
            c.sortIndex_ = 0;
            continue;
        }
        if (c.sortMarker_ == smNoneEh || s.sortIndex >= 0)
            c.sortIndex_ = s.sortIndex >= 0 ? s.sortIndex : std::numeric_limits<int>::max();
        c.sortMarker_ = s.marker;
    }
    // Number the sorted columns 1, 2, ... in their order.
    int n = 0;
    for (GridColumn* m : SortMarkedColumns()) m->sortIndex_ = ++n;
    header_->viewport()->update();
    frozen_->updateTitles();
    emit sortMarkersChanged();
}

void DBGridEh::ClearSortMarkers() {
    for (auto& c : columns_) {
        c->sortMarker_ = smNoneEh;
        c->sortIndex_ = 0;
    }
    header_->viewport()->update();
    frozen_->updateTitles();
    emit sortMarkersChanged();
}

void DBGridEh::titleClicked(int column) {
    if (column < 0 || column >= ColumnCount() || !Column(column).TitleButton()) return;
    GridColumn& c = Column(column);
    // The first click gives smDownEh, and further ones switch between it and smUpEh; a click does
    // not take the marker off the title clicked.
    const TSortMarkerEh next = c.SortMarker() == smDownEh ? smUpEh : smDownEh;
    const bool add = multiSort_ && (QApplication::keyboardModifiers() & Qt::ControlModifier);
    if (!add)
        for (auto& other : columns_)
            if (other.get() != &c) {
                other->sortMarker_ = smNoneEh;
                other->sortIndex_ = 0;
            }
    SetSortMarker(column, next);
    SortMarkingChanged();
}

void DBGridEh::SortMarkingChanged() {
    // One party does the sorting: the handler if set, else features_, else the grid itself by
    // ordering its rows. After the grid's own sorting the current record may have another row, so
    // the current cell is moved to it.
    if (OnSortMarkingChanged) {
        GuardEvent([this] { OnSortMarkingChanged(*this); });
        return;
    }
    if (features_) {
        GuardEvent([this] { features_->ApplySorting(*this); });
        return;
    }
    filterRow_->rebuildOrder();
    syncCurrentFromDataSet();
}

// ---- filter row (GridFilterRow)

void DBGridEh::syncFilterEditors() {
    header_->syncEditors();
    frozen_->syncEditors();
}

void DBGridEh::filterTextChanged(GridColumn& column) {
    if (columnIndexOf(&column) >= 0) syncFilterEditors();
}

void DBGridEh::filterEdited(int column, const QString& text) { filterRow_->edited(column, text); }
bool DBGridEh::FilterUnusable() const { return filterRow_->unusable(); }
QString DBGridEh::FilterError(int column) const { return filterRow_->error(column); }
void DBGridEh::ApplyFilter() { filterRow_->apply(); }

void DBGridEh::ClearFilter() {
    for (auto& c : columns_) c->filterText_.clear();
    filterRow_->apply();
}

// ---- footers (GridFooters)

void DBGridEh::footersChanged() { scheduleFooters(); }
void DBGridEh::scheduleFooters() { footers_->schedule(); }
void DBGridEh::RefreshFooters() { footers_->compute(); }
QVariant DBGridEh::FooterValue(int column, int footerRow) const { return footers_->value(column, footerRow); }
QString DBGridEh::FooterText(int column, int footerRow) const { return footers_->text(column, footerRow); }

// ---- row selection

void DBGridEh::SelectAll() {
    if (!multiSelect_) return;
    // The loop below sees just the rows read so far, so the rest are fetched first. It stores
    // dataset rows, as the selection does throughout.
    if (dataSet_ && dataSet_->CanFetchMore()) GuardEvent([this] { dataSet_->FetchAll(); });
    for (int g = 0; g < model_->rowCount(); ++g) selected_.insert(model_->dataRow(g));
    repaintRows();
}

void DBGridEh::ClearRowSelection() {
    selected_.clear();
    selectionAnchor_ = -1;
    repaintRows();
}

// ---- edit buttons

bool DBGridEh::ShowsEditButton(const GridColumn& column) const {
    return (column.HasEditButton() || column.GetLookup()) && CanEditColumn(column);
}

QRect DBGridEh::EditButtonRect(const QRect& cell) {
    // At most half of the cell: a cell 20 wide gets a button of 10, which leaves some room for the
    // text.
    const int width = std::min(kEditButtonWidth, cell.width() / 2);
    return QRect(cell.right() + 1 - width, cell.top(), width, cell.height());
}

void DBGridEh::PaintEditButton(QPainter& p, const QRect& rect, bool dropDown) const {
    QStyleOptionButton face;
    face.initFrom(this);
    face.rect = rect;
    face.state = QStyle::State_Enabled | QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &face, &p, this);
    if (dropDown) {
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = rect.adjusted(3, 3, -3, -3);
        arrow.state = QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
        return;
    }
    // Three dots, drawn rather than written: the ellipsis of a small font is a smudge.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::ButtonText));
    // In a button of 16 by 16 at the origin the dots are 2 wide with gaps of 2 and start at 3, 7
    // and 11, which leaves 3 free pixels on either side.
    const int dot = std::max(2, rect.height() / 8), gap = dot;
    const int left = rect.center().x() - (3 * dot + 2 * gap) / 2 + 1, top = rect.center().y() + 1;
    for (int i = 0; i < 3; ++i) p.drawRect(left + i * (dot + gap), top, dot, dot);
    p.restore();
}

QPixmap DBGridEh::EditButtonPixmap(const QSize& size, bool dropDown) const {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintEditButton(p, QRect(QPoint(0, 0), size), dropDown);
    return pixmap;
}

void DBGridEh::pressEditButton(const QModelIndex& at) {
    // Moves to the cell's record first, so the editor or the handler works on the row that was
    // pressed.
    setCurrentIndex(at);
    if (!Column(at.column()).HasEditButton()) {
        // A drop-down list: its editor opens with the list shown.
        QAbstractItemView::edit(at);
        if (auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget())) box->showPopup();
        return;
    }
    // After the press is over: the handler may open a chooser of its own.
    const int column = at.column();
    QTimer::singleShot(0, this, [this, column] {
        if (column < ColumnCount() && Column(column).OnEditButtonClick) GuardEvent(Column(column).OnEditButtonClick);
    });
}

void DBGridEh::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && at.column() < ColumnCount()
        && ShowsEditButton(Column(at.column())) && EditButtonRect(visualRect(at)).contains(event->position().toPoint())) {
        pressEditButton(at);
        event->accept();
        return;
    }
    // The selection is settled before the base class moves the current cell, because a range
    // without an anchor starts from the row that was current before the click.
    if (multiSelect_ && at.isValid() && event->button() == Qt::LeftButton) {
        const int row = model_->dataRow(at.row());
        if (event->modifiers() & Qt::ControlModifier) {
            if (!selected_.erase(row)) selected_.insert(row);
            selectionAnchor_ = at.row();
        } else if ((event->modifiers() & Qt::ShiftModifier) && currentIndex().isValid()) {
            // The anchor is a grid row, and a Shift click leaves it in place: with the anchor at 2
            // a click on 5 takes rows 2 to 5, and then one on 1 takes 1 and 2. The grid rows are
            // turned into dataset rows as they are stored.
            const int from = selectionAnchor_ >= 0 ? selectionAnchor_ : currentIndex().row();
            selected_.clear();
            for (int g = std::min(from, at.row()); g <= std::max(from, at.row()); ++g) selected_.insert(model_->dataRow(g));
        } else {
            // A plain click empties the selection and sets the anchor for a later range; the
            // clicked row itself is not added.
            selected_.clear();
            selectionAnchor_ = at.row();
        }
        repaintRows();
    }
    QTableView::mousePressEvent(event);
}

// ---- keys (GridKeys)

const QString& DBGridEh::IncSearchText() const { return keys_->searchText(); }
void DBGridEh::MoveToNextCell() { keys_->moveToNextCell(); }

bool DBGridEh::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // While searching, typed characters belong to the search and must not open an editor.
    if (incSearch_ && trigger == AnyKeyPressed) return false;
    if (index.isValid() && index.column() < ColumnCount() && !Column(index.column()).Visible()) return false;
    return QTableView::edit(index, trigger, event);
}

void DBGridEh::keyPressEvent(QKeyEvent* event) {
    if (!keys_->keyPress(event)) QTableView::keyPressEvent(event);
}

void DBGridEh::contextMenuEvent(QContextMenuEvent* event) {
    if (!popup_) return;
    // The signal goes out before the menu opens, so that its items can still be adjusted.
    emit popupAboutToShow(popup_);
    popup_->popup(event->globalPos());
}
