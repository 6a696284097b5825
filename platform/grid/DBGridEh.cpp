#include "platform/grid/DBGridEh.h"

#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/FilterHeader.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFilter.h"
#include "platform/grid/GridFooterBar.h"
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
      footer_(new GridFooterBar(*this)),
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
    connect(header_, &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        if (!sizing_) sectionResizedByUser(c, size);
    });
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGridEh::applyColumnsToViews);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        header_->placeEditors();
        footer_->update();
    });
    footerTimer_.setSingleShot(true);
    connect(&footerTimer_, &QTimer::timeout, this, [this] { GuardEvent([this] { computeFooters(); }); });
    footer_->hide();
}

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
        if (model_->hasRowMap())
            rebuildLocalOrder();
        else
            model_->rowsAppended();
        break;
    }
}

// The rows were read again, or rows came and went.
void DBGridEh::afterRowsChanged() {
    const int column = std::max(SelectedIndex(), lastColumn_);
    selected_.clear();
    selectionAnchor_ = -1;
    if (!customColumns_ && fieldColumnsStale()) makeFieldColumns();
    parseFilters();
    model_->resetAll();
    rebuildLocalOrder();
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
    const bool done = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Paint && awaitingPaint_) afterFirstPaint();
    return done;
}

void DBGridEh::SetBusy(bool on) {
    if (busy_ == on) return;
    busy_ = on;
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

bool DBGridEh::Waiting() const { return busy_ || footerTimer_.isActive() || (awaitingPaint_ && isVisible()); }

// ---- columns

int DBGridEh::columnIndexOf(const GridColumn* column) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].get() == column) return int(i);
    return -1;
}

GridColumn& DBGridEh::AddColumn(const QString& fieldName, const QString& title) {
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
        if (frozen_) {
            frozen_->setColumnHidden(c, !col.Visible() || c >= frozenCols_);
            frozen_->setColumnWidth(c, col.Width());
        }
    }
    sizing_ = false;
    header_->syncEditors();
    if (frozenHeader_) frozenHeader_->syncEditors();
    fitColumns();
    placeFrozenView();
    footer_->update();
}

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
        if (frozen_) frozen_->setColumnWidth(fitted[i], shares[i]);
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
    Column(column).width_ = size;
    if (frozen_) {
        sizing_ = true;
        frozen_->setColumnWidth(column, size);
        sizing_ = false;
    }
    fitColumns();
    placeFrozenView();
    header_->syncEditors();
    footer_->update();
}

// The current cell is never in a hidden column: typing there would edit a field the user
// cannot see (a book's hidden key). The wanted column if shown, else the next shown one, else
// the last shown one before it.
int DBGridEh::shownColumn(int wanted) const {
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
    lastColumn_ = column;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (model_->rowCount() > 0) setCurrentIndex(model_->index(row, column));
}

bool DBGridEh::CanEditColumn(const GridColumn& column) const {
    if (readOnly_ || incSearch_ || busy_ || column.ReadOnly()) return false;
    if (column.HasEditButton()) return true;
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
    searchText_.clear();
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
    const int h = fontMetrics().height() * rowLines_ + kRowPadding;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(h);
    if (frozen_) frozen_->verticalHeader()->setDefaultSectionSize(h);
}

void DBGridEh::SetAutoFitColWidths(bool on) {
    autoFit_ = on;
    applyColumnsToViews();
}

void DBGridEh::SetFooterRowCount(int count) {
    footerRows_ = std::max(0, count);
    footer_->setVisible(footerRows_ > 0);
    updateGeometries();
    scheduleFooters();
}

void DBGridEh::SetSumListActive(bool on) {
    sumListActive_ = on;
    scheduleFooters();
}

void DBGridEh::SetFooterColor(const QColor& color) {
    footerColor_ = color;
    footer_->update();
}

void DBGridEh::SetFooterFont(const QFont& font) {
    footerFont_ = font;
    updateGeometries();
    footer_->update();
}

bool DBGridEh::FilterRowVisible() const { return header_->filterRowVisible(); }

void DBGridEh::SetFilterRowVisible(bool on) {
    header_->setFilterRowVisible(on);
    if (frozenHeader_) frozenHeader_->setFilterRowVisible(on);
    updateGeometries();
}

// ---- frozen columns: a second view over the same model, laid over the left of this one

void DBGridEh::makeFrozenView() {
    frozen_ = new QTableView(this);
    frozenHeader_ = new FilterHeader(*this, frozen_);
    frozenHeader_->setFilterRowVisible(FilterRowVisible());
    frozen_->setHorizontalHeader(frozenHeader_);
    disconnect(frozenHeader_, &QHeaderView::sectionPressed, frozen_, nullptr);
    disconnect(frozenHeader_, &QHeaderView::sectionEntered, frozen_, nullptr);
    frozen_->setModel(model_);
    frozen_->setItemDelegate(delegate_);
    frozen_->setSelectionModel(selectionModel());
    frozen_->setSelectionMode(QAbstractItemView::NoSelection);
    frozen_->setEditTriggers(editTriggers());
    frozen_->setWordWrap(false);
    frozen_->setFocusProxy(this);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setMinimumSectionSize(1);
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(verticalScrollMode());
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->stackUnder(frozen_);
    connect(frozenHeader_, &QHeaderView::sectionClicked, this, &DBGridEh::titleClicked);
    connect(frozenHeader_, &FilterHeader::filterEdited, this, &DBGridEh::filterEdited);
    connect(frozenHeader_, &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        if (sizing_) return;
        sizing_ = true;
        setColumnWidth(c, size);
        sizing_ = false;
        sectionResizedByUser(c, size);
    });
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
}

void DBGridEh::SetFrozenCols(int count) {
    frozenCols_ = std::max(0, count);
    if (frozenCols_ > 0 && !frozen_) makeFrozenView();
    if (frozen_) frozen_->setVisible(frozenCols_ > 0);
    applyColumnsToViews();
}

int DBGridEh::frozenWidth() const {
    int w = 0;
    for (int c = 0; c < std::min(frozenCols_, ColumnCount()); ++c)
        if (!isColumnHidden(c)) w += columnWidth(c);
    return w;
}

int DBGridEh::ColumnsWidth() const {
    int w = kIndicatorWidth + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (const auto& c : columns_)
        if (c->Visible()) w += c->Width();
    return w;
}

void DBGridEh::placeFrozenView() {
    if (!frozen_ || frozenCols_ == 0) return;
    // Its titles as high as the others', which may have more levels: its rows level with theirs.
    if (frozenHeader_->height() != horizontalHeader()->height()) frozenHeader_->setFixedHeight(horizontalHeader()->height());
    const QRect vp = viewport()->geometry();
    frozen_->setGeometry(vp.left(), frameWidth(), std::min(frozenWidth(), vp.width()),
                         vp.bottom() + 1 - frameWidth());
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void DBGridEh::updateGeometries() {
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
    placeFrozenView();
}

void DBGridEh::placeFooter() {
    const QRect vp = viewport()->geometry();
    const int height = viewportMargins().bottom();
    footer_->setGeometry(frameWidth(), vp.bottom() + 1, vp.right() + 1 - frameWidth(), height);
    footer_->update();
}

void DBGridEh::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
    placeFrozenView();
    placeFooter();
}

// Cells under the frozen columns are scrolled out from under them; frozen cells never scroll.
void DBGridEh::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    if (index.column() < frozenCols_) {
        const int keep = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(keep);
        return;
    }
    QTableView::scrollTo(index, hint);
    const int left = visualRect(index).left();
    if (frozenCols_ > 0 && left < frozenWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth() - left));
}

// ---- the current row follows the dataset's cursor, and moves it

void DBGridEh::syncCurrentFromDataSet() {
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
    if (current.column() != previous.column() || current.row() != previous.row()) searchText_.clear();
    if (current.isValid()) lastColumn_ = current.column();
    if (!syncing_ && dataSet_ && dataSet_->Active() && current.isValid()) {
        const int row = model_->dataRow(current.row());
        if (row >= 0 && row != dataSet_->RecNo()) {
            syncing_ = true;
            // A refused post of the row being left keeps the cursor where it was.
            GuardEvent([&] { dataSet_->SetRecNo(row); });
            syncing_ = false;
            if (std::exchange(resyncCurrent_, false) || dataSet_->RecNo() != row) syncCurrentFromDataSet();
        }
    }
    repaintRows();
}

void DBGridEh::repaintRows() {
    viewport()->update();
    verticalHeader()->viewport()->update();
    if (frozen_) frozen_->viewport()->update();
    footer_->update();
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
            area.setRight(button.left() - kCellPadding);
        }
        p.setFont(cell.font);
        // In search mode the typed beginning of the current cell is marked.
        if ((cell.state & gdFocused) && !searchText_.isEmpty()) {
            QRect typed = area;
            typed.setWidth(QFontMetrics(cell.font).horizontalAdvance(cell.text.left(searchText_.size())));
            if (cell.alignment & Qt::AlignRight) typed.moveRight(area.right() - QFontMetrics(cell.font).horizontalAdvance(cell.text.mid(searchText_.size())));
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
    const QRect area = cell.rect.adjusted(kCellPadding, 0, -kCellPadding - 1, -1);
    p.drawText(area, int(cell.alignment), QFontMetrics(cell.font).elidedText(cell.text, Qt::ElideRight, area.width()));
    p.restore();
}

QRect DBGridEh::footerCellRect(int column, int footerRow) const {
    if (footerRows_ == 0 || column < 0 || column >= ColumnCount() || isColumnHidden(column)) return {};
    const int height = footer_->height() / footerRows_;
    const int left = viewport()->geometry().left() - frameWidth();
    int x = columnViewportPosition(column);
    if (column < frozenCols_) {
        // Frozen cells keep their place whatever the scrolling.
        x = 0;
        for (int c = 0; c < column; ++c)
            if (!isColumnHidden(c)) x += columnWidth(c);
    }
    return QRect(left + x, footerRow * height, columnWidth(column), height);
}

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
    if (frozenHeader_) frozenHeader_->viewport()->update();
    emit sortMarkersChanged();
}

void DBGridEh::ClearSortMarkers() {
    for (auto& c : columns_) {
        c->sortMarker_ = smNoneEh;
        c->sortIndex_ = 0;
    }
    header_->viewport()->update();
    if (frozenHeader_) frozenHeader_->viewport()->update();
    emit sortMarkersChanged();
}

void DBGridEh::titleClicked(int column) {
    if (column < 0 || column >= ColumnCount() || !Column(column).TitleButton()) return;
    GridColumn& c = Column(column);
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
    if (OnSortMarkingChanged) {
        GuardEvent([this] { OnSortMarkingChanged(*this); });
        return;
    }
    if (features_) {
        GuardEvent([this] { features_->ApplySorting(*this); });
        return;
    }
    rebuildLocalOrder();
    syncCurrentFromDataSet();
}

// ---- filter row

void DBGridEh::filterTextChanged(GridColumn& column) {
    const int c = columnIndexOf(&column);
    if (c < 0) return;
    header_->syncEditors();
    if (frozenHeader_) frozenHeader_->syncEditors();
}

void DBGridEh::filterEdited(int column, const QString& text) {
    if (column < 0 || column >= ColumnCount()) return;
    Column(column).SetFilterText(text);
    ApplyFilter();
}

void DBGridEh::parseFilters() {
    filterErrors_.clear();
    for (int c = 0; c < ColumnCount(); ++c) {
        const GridColumn& col = Column(c);
        Field* f = col.GetField();
        if (!col.TitleButton() || col.FilterText().trimmed().isEmpty()) continue;
        if (!f) {
            filterErrors_[c] = QStringLiteral("Нет поля %1: фильтр не применён").arg(col.FieldName());
            continue;
        }
        FilterParse parsed = ParseFilterText(col.FilterText(), f->DataType());
        if (!parsed.error.isEmpty()) filterErrors_[c] = parsed.error;
    }
}

bool DBGridEh::FilterUnusable() const { return !filterErrors_.empty(); }

QString DBGridEh::FilterError(int column) const {
    auto it = filterErrors_.find(column);
    return it == filterErrors_.end() ? QString() : it->second;
}

void DBGridEh::ApplyFilter() {
    parseFilters();
    header_->syncEditors();
    if (frozenHeader_) frozenHeader_->syncEditors();
    if (features_ && !filterLocal_) {
        GuardEvent([this] { features_->ApplyFilter(*this); });
    } else {
        rebuildLocalOrder();
        syncCurrentFromDataSet();
        scheduleFooters();
    }
    emit filterApplied();
}

void DBGridEh::ClearFilter() {
    for (auto& c : columns_) c->filterText_.clear();
    ApplyFilter();
}

// The order of rows in memory: filtered by the filter row when it works locally, sorted by
// the markers when no server sorts.
void DBGridEh::rebuildLocalOrder() {
    if (!dataSet_ || !dataSet_->Active()) {
        if (model_->hasRowMap()) model_->resetAll();
        return;
    }
    struct Check {
        Field* field;
        FilterCondition condition;
    };
    std::vector<Check> checks;
    if (!features_ || filterLocal_) {
        for (const auto& c : columns_) {
            Field* f = c->GetField();
            if (!f || !c->TitleButton()) continue;
            FilterParse parsed = ParseFilterText(c->FilterText(), f->DataType());
            if (parsed.condition) checks.push_back({f, *parsed.condition});
        }
    }
    struct Key {
        Field* field;
        bool descending;
    };
    std::vector<Key> keys;
    if (!features_)
        for (GridColumn* c : SortMarkedColumns())
            if (Field* f = c->GetField()) keys.push_back({f, c->SortMarker() == smUpEh});
    // A filter that cannot be applied shows no rows rather than all of them.
    const bool noRows = (!features_ || filterLocal_) && FilterUnusable();
    if (noRows) {
        model_->setRowMap({});
        return;
    }
    if (checks.empty() && keys.empty()) {
        if (model_->hasRowMap()) model_->resetAll();
        return;
    }
    DataSet& ds = *dataSet_;
    if (ds.CanFetchMore()) GuardEvent([&] { ds.FetchAll(); });  // ordered in memory: every row
    std::vector<int> rows;
    rows.reserve(size_t(ds.RecordCount()));
    for (int r = 0; r < ds.RecordCount(); ++r) {
        bool pass = true;
        for (const Check& c : checks)
            if (!(pass = FilterMatches(c.condition, c.field->DataType(), ds.rowValue(r, c.field->Index())))) break;
        if (pass) rows.push_back(r);
    }
    if (!keys.empty())
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            for (const Key& k : keys) {
                const int order = CompareFieldValues(k.field->DataType(), ds.rowValue(a, k.field->Index()),
                                                     ds.rowValue(b, k.field->Index()));
                if (order != 0) return k.descending ? order > 0 : order < 0;
            }
            return false;
        });
    model_->setRowMap(std::move(rows));
}

// ---- footers

void DBGridEh::footersChanged() { scheduleFooters(); }

void DBGridEh::scheduleFooters() {
    const bool total = features_ && dataSet_ && dataSet_->CanFetchMore();
    if (footerRows_ > 0 || total) footerTimer_.start(0);
}

void DBGridEh::RefreshFooters() { computeFooters(); }

void DBGridEh::computeFooters() {
    footerTimer_.stop();
    QVector<FooterRequest> requests;
    std::vector<std::pair<int, int>> places;  // footer row, column of each request
    for (int r = 0; r < footerRows_; ++r)
        for (int c = 0; c < ColumnCount(); ++c) {
            const FooterValueType kind = Column(c).Footer(r).ValueType;
            if (kind == FooterValueType::Sum || kind == FooterValueType::Count || kind == FooterValueType::Avg) {
                requests.push_back({c, kind});
                places.emplace_back(r, c);
            }
        }
    if (!sumListActive_) requests.clear();
    // While rows are still to come the server tells how many there are in the same query.
    const bool total = features_ && !model_->hasRowMap() && dataSet_ && dataSet_->CanFetchMore();
    if (total) requests.push_back({-1, FooterValueType::Count});
    const quint64 ticket = ++footerTicket_;
    footersPending_ = false;
    if (requests.isEmpty() || !dataSet_ || !dataSet_->Active()) {
        applyFooterValues(requests, places, total, QVector<QVariant>(requests.size()));
        return;
    }
    if (features_ && !model_->hasRowMap()) {
        footersPending_ = true;
        bool asked = false;
        GuardEvent([&] {
            QPointer<DBGridEh> self(this);
            asked = features_->RequestFooterValues(*this, requests,
                                                   [self, ticket, requests, places, total](std::optional<QVector<QVariant>> v) {
                                                       if (!self || ticket != self->footerTicket_) return;
                                                       self->footersPending_ = false;
                                                       self->applyFooterValues(requests, places, total, std::move(v));
                                                   });
        });
        if (asked) return;
        footersPending_ = false;
        std::optional<QVector<QVariant>> values;
        GuardEvent([&] { values = features_->FooterValues(*this, requests); });
        applyFooterValues(requests, places, total, std::move(values));
        return;
    }
    applyFooterValues(requests, places, total, std::nullopt);
}

// Footer values as the server gave them (the total last, while rows are to come), or, without
// them, computed over the rows in memory.
void DBGridEh::applyFooterValues(QVector<FooterRequest> requests, const std::vector<std::pair<int, int>>& places,
                                 bool total, std::optional<QVector<QVariant>> values) {
    footerValues_.assign(size_t(footerRows_), std::vector<QVariant>(size_t(ColumnCount())));
    if (values && values->size() == requests.size() && total) {
        const QVariant count = values->takeLast();
        requests.removeLast();
        if (!count.isNull()) model_->setTotal(count.toInt());
    } else if (total) {
        requests.removeLast();
        values.reset();
    }
    if (!values) values = computeLocalFooters(requests);
    for (int i = 0; i < requests.size() && i < int(places.size()); ++i) {
        const auto [row, column] = places[size_t(i)];
        if (row < int(footerValues_.size()) && column < int(footerValues_[size_t(row)].size()))
            footerValues_[size_t(row)][size_t(column)] = (*values)[i];
    }
    footer_->update();
}

QVector<QVariant> DBGridEh::computeLocalFooters(const QVector<FooterRequest>& requests) const {
    QVector<QVariant> out;
    if (requests.isEmpty()) return out;
    if (dataSet_ && dataSet_->CanFetchMore()) GuardEvent([this] { dataSet_->FetchAll(); });
    const int rows = model_->rowCount();
    for (const FooterRequest& r : requests) {
        Field* f = Column(r.column).GetField();
        if (r.kind == FooterValueType::Count || !f) {
            out.push_back(r.kind == FooterValueType::Count ? QVariant(rows) : QVariant());
            continue;
        }
        const FieldType type = f->DataType();
        Fixed fixedSum;
        double floatSum = 0;
        qint64 intSum = 0;
        int counted = 0;
        for (int g = 0; g < rows; ++g) {
            const QVariant v = f->Owner().rowValue(model_->dataRow(g), f->Index());
            if (v.isNull()) continue;
            ++counted;
            if (type == FieldType::Fixed)
                fixedSum = fixedSum + v.value<Fixed>();
            else if (type == FieldType::Integer || type == FieldType::LargeInt)
                intSum += v.toLongLong();
            else
                floatSum += v.toDouble();
        }
        QVariant sum = type == FieldType::Fixed ? QVariant::fromValue(fixedSum)
                       : (type == FieldType::Integer || type == FieldType::LargeInt) ? QVariant(qlonglong(intSum))
                                                                                     : QVariant(floatSum);
        if (r.kind == FooterValueType::Sum) {
            out.push_back(sum);
        } else if (counted == 0) {
            out.push_back(QVariant());
        } else {
            const double total = type == FieldType::Fixed ? fixedSum.toDouble() : double(intSum) + floatSum;
            out.push_back(total / counted);
        }
    }
    return out;
}

QVariant DBGridEh::FooterValue(int column, int footerRow) const {
    if (footerRow < 0 || footerRow >= int(footerValues_.size())) return {};
    const auto& row = footerValues_[size_t(footerRow)];
    return column >= 0 && column < int(row.size()) ? row[size_t(column)] : QVariant();
}

QString DBGridEh::FooterText(int column, int footerRow) const {
    if (column < 0 || column >= ColumnCount()) return {};
    const GridColumn& c = Column(column);
    const GridFooter footer = c.Footer(footerRow);
    Field* f = c.GetField();
    switch (footer.ValueType) {
    case FooterValueType::None: return {};
    case FooterValueType::StaticText: return footer.Value;
    case FooterValueType::FieldValue: return f && dataSet_ && dataSet_->Active() ? f->AsString() : QString();
    case FooterValueType::Count: return FooterValue(column, footerRow).toString();
    case FooterValueType::Sum:
    case FooterValueType::Avg: {
        const QVariant v = FooterValue(column, footerRow);
        if (v.isNull() || !f) return {};
        if (f->DataType() == FieldType::Fixed) {
            try {
                return FieldValueText(FieldType::Fixed, ConvertFieldValue(FieldType::Fixed, v, f->FieldName()));
            } catch (const std::exception&) {
                return {};
            }
        }
        if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int) return v.toString();
        return FieldValueText(FieldType::Float, v.toDouble());
    }
    }
    return {};
}

// ---- row selection

void DBGridEh::SelectAll() {
    if (!multiSelect_) return;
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
    if (multiSelect_ && at.isValid() && event->button() == Qt::LeftButton) {
        const int row = model_->dataRow(at.row());
        if (event->modifiers() & Qt::ControlModifier) {
            if (!selected_.erase(row)) selected_.insert(row);
            selectionAnchor_ = at.row();
        } else if ((event->modifiers() & Qt::ShiftModifier) && currentIndex().isValid()) {
            const int from = selectionAnchor_ >= 0 ? selectionAnchor_ : currentIndex().row();
            selected_.clear();
            for (int g = std::min(from, at.row()); g <= std::max(from, at.row()); ++g) selected_.insert(model_->dataRow(g));
        } else {
            selected_.clear();
            selectionAnchor_ = at.row();
        }
        repaintRows();
    }
    QTableView::mousePressEvent(event);
}

// ---- keys

void DBGridEh::MoveToNextCell() {
    if (!currentIndex().isValid() || ColumnCount() == 0) return;
    int row = currentIndex().row(), column = currentIndex().column();
    do {
        if (++column >= ColumnCount()) {
            column = 0;
            if (++row >= model_->rowCount()) return;
        }
    } while (isColumnHidden(column));
    setCurrentIndex(model_->index(row, column));
}

bool DBGridEh::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (incSearch_ && trigger == AnyKeyPressed) return false;
    if (index.isValid() && index.column() < ColumnCount() && !Column(index.column()).Visible()) return false;
    return QTableView::edit(index, trigger, event);
}

bool DBGridEh::findByPrefix(const QString& text) {
    const int column = SelectedIndex();
    if (column < 0 || !dataSet_ || !dataSet_->Active()) return false;
    const GridColumn& c = Column(column);
    // The rows read first; the rest are read only when those hold no match.
    for (int g = 0; g < model_->rowCount(); ++g) {
        const int row = model_->dataRow(g);
        if (row >= dataSet_->RecordCount() && !GuardEvent([this] { dataSet_->FetchAll(); })) return false;
        if (!model_->cellText(c, row).startsWith(text, Qt::CaseInsensitive)) continue;
        setCurrentIndex(model_->index(g, column));
        return true;
    }
    return false;
}

void DBGridEh::incSearchKey(QKeyEvent* event) {
    QString wanted = searchText_;
    if (event->key() == Qt::Key_Backspace)
        wanted.chop(1);
    else
        wanted += event->text();
    if (wanted.isEmpty() || findByPrefix(wanted))
        searchText_ = wanted;  // setting the row cleared it
    else
        QApplication::beep();
    viewport()->update();
}

void DBGridEh::editKey(QKeyEvent* event, bool& handled) {
    handled = true;
    if (!dataSet_ || !dataSet_->Active() || readOnly_ || incSearch_) {
        handled = false;
        return;
    }
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        GuardEvent([this] { dataSet_->Insert(); });
    } else if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        if (!dataSet_->IsEmpty() && AskYesNo(QStringLiteral("Удалить запись?"), QStringLiteral("Удаление")))
            GuardEvent([this] { dataSet_->Delete(); });
    } else if (event->key() == Qt::Key_Escape && dataSet_->State() != DataSetState::Browse) {
        GuardEvent([this] { dataSet_->Cancel(); });
    } else {
        handled = false;
    }
}

void DBGridEh::keyPressEvent(QKeyEvent* event) {
    const bool text = !event->text().isEmpty() && event->text().at(0).isPrint()
                      && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (incSearch_ && (text || (event->key() == Qt::Key_Backspace && !searchText_.isEmpty()))) {
        incSearchKey(event);
        return;
    }
    if (incSearch_ && event->key() == Qt::Key_Escape && !searchText_.isEmpty()) {
        searchText_.clear();
        viewport()->update();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && enterAsTab_) {
        MoveToNextCell();
        return;
    }
    if (multiSelect_ && event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    bool handled = false;
    editKey(event, handled);
    if (!handled) QTableView::keyPressEvent(event);
}

void DBGridEh::contextMenuEvent(QContextMenuEvent* event) {
    if (!popup_) return;
    emit popupAboutToShow(popup_);
    popup_->popup(event->globalPos());
}
