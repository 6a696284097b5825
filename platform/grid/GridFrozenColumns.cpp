/*
 * Shows the first count_ columns in a second table view laid over the left of the grid. Both views
 * share the model, delegate and selection model, so only widths, heights and scroll positions have
 * to be kept in step. The view is made when a count above zero is first set and later hidden
 * rather than deleted, which is why the other methods test their pointers. place() has to follow
 * changes of size, column width or title height.
 */
#include "platform/grid/GridFrozenColumns.h"

#include "platform/grid/DBGridEh.h"
#include "platform/grid/FilterHeader.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

void GridFrozenColumns::make() {
    view_ = new QTableView(&grid_);
    header_ = new FilterHeader(grid_, view_);
    header_->setFilterRowVisible(grid_.FilterRowVisible());
    view_->setHorizontalHeader(header_);
    // A title click sorts; it does not select the column as a table view would.
    QObject::disconnect(header_, &QHeaderView::sectionPressed, view_, nullptr);
    QObject::disconnect(header_, &QHeaderView::sectionEntered, view_, nullptr);
    view_->setModel(grid_.model_);
    view_->setItemDelegate(grid_.delegate_);
    // After setModel(), which installs a selection model of its own and would replace this one.
    view_->setSelectionModel(grid_.selectionModel());
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(grid_.editTriggers());
    view_->setWordWrap(false);
    // Keyboard focus goes to the grid even after a click on a frozen cell.
    view_->setFocusProxy(&grid_);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setDefaultSectionSize(grid_.verticalHeader()->defaultSectionSize());
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollMode(grid_.verticalScrollMode());
    view_->setFrameShape(QFrame::NoFrame);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    grid_.viewport()->stackUnder(view_);
    QObject::connect(header_, &QHeaderView::sectionClicked, &grid_, &DBGridEh::titleClicked);
    QObject::connect(header_, &FilterHeader::filterEdited, &grid_, &DBGridEh::filterEdited);
    DBGridEh& grid = grid_;
    QObject::connect(header_, &QHeaderView::sectionResized, &grid_, [&grid](int c, int, int size) {
        // sizing_ marks a width set by code: such a change stops here. Any other is passed to the
        // grid under the flag and then reported as the user's.
        if (grid.sizing_) return;
        grid.sizing_ = true;
        grid.setColumnWidth(c, size);
        grid.sizing_ = false;
        grid.sectionResizedByUser(c, size);
    });
    // The bars drive each other both ways. This comes to rest because valueChanged is emitted only
    // when the value really changes.
    QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, grid_.verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(grid_.verticalScrollBar(), &QScrollBar::valueChanged, view_->verticalScrollBar(),
                     &QScrollBar::setValue);
}

void GridFrozenColumns::setCount(int count) {
    count_ = std::max(0, count);
    if (count_ > 0 && !view_) make();
    if (view_) view_->setVisible(count_ > 0);
}

int GridFrozenColumns::width() const {
    int w = 0;
    // The count may exceed the number of columns, so it is limited here and kept as it was set.
    for (int c = 0; c < std::min(count_, grid_.ColumnCount()); ++c)
        if (!grid_.isColumnHidden(c)) w += grid_.columnWidth(c);
    return w;
}

void GridFrozenColumns::showColumn(int column, const GridColumn& col) {
    if (!view_) return;
    // The shared model brings in all columns, so those past the frozen ones must be hidden here.
    view_->setColumnHidden(column, !col.Visible() || column >= count_);
    view_->setColumnWidth(column, col.Width());
}

void GridFrozenColumns::setColumnWidth(int column, int width) {
    if (view_) view_->setColumnWidth(column, width);
}

void GridFrozenColumns::setRowHeight(int height) {
    if (view_) view_->verticalHeader()->setDefaultSectionSize(height);
}

void GridFrozenColumns::setFilterRowVisible(bool on) {
    if (header_) header_->setFilterRowVisible(on);
}

void GridFrozenColumns::syncEditors() {
    if (header_) header_->syncEditors();
}

void GridFrozenColumns::updateTitles() {
    if (header_) header_->viewport()->update();
}

void GridFrozenColumns::repaint() {
    if (view_) view_->viewport()->update();
}

void GridFrozenColumns::place() {
    if (!view_ || count_ == 0) return;
    // Its titles as high as the others', which may have more levels: its rows level with theirs.
    const int titles = grid_.horizontalHeader()->height();
    if (header_->height() != titles) header_->setFixedHeight(titles);
    const QRect vp = grid_.viewport()->geometry();
    // Starts at the grid's top frame to cover the titles too. QRect::bottom() is the last row
    // inside: with a frame of 1 and a viewport from 30 to 229, the height is 229 + 1 - 1 = 229.
    view_->setGeometry(vp.left(), grid_.frameWidth(), std::min(width(), vp.width()), vp.bottom() + 1 - grid_.frameWidth());
    // Resizing can change the scroll range and with it the value, so the position is taken from
    // the grid again.
    view_->verticalScrollBar()->setValue(grid_.verticalScrollBar()->value());
}

void GridFrozenColumns::scrollTo(const QModelIndex& index, QAbstractItemView::ScrollHint hint) {
    QScrollBar* sideways = grid_.horizontalScrollBar();
    if (index.column() < count_) {
        // A frozen cell is already in view sideways; putting the old value back leaves only the
        // vertical scroll.
        const int keep = sideways->value();
        grid_.QTableView::scrollTo(index, hint);
        sideways->setValue(keep);
        return;
    }
    grid_.QTableView::scrollTo(index, hint);
    const int left = grid_.visualRect(index).left();
    // The cell may have ended up under the frozen columns. With those 120 wide and its left edge
    // at 80, the bar goes back by 40 and the cell moves to 120.
    if (count_ > 0 && left < width()) sideways->setValue(sideways->value() - (width() - left));
}
