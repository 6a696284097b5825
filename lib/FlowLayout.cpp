/*
 * Places items from left to right and starts a new row when the next one does not fit.
 * heightForWidth and setGeometry share arrange, the first only measuring and the second placing,
 * so the height reported and the rows placed follow the same rules. Empty items, such as hidden
 * widgets, take no room and no gap. The layout owns the items in items_ and deletes them when it
 * is destroyed.
 */
#include "lib/FlowLayout.h"

#include <QWidget>
#include <algorithm>

TFlowLayout::TFlowLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

TFlowLayout::~TFlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void TFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* TFlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// The zero height does no harm: arrange reads only the position and width of the rectangle.
int TFlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize TFlowLayout::sizeHint() const {
    // All on one row.
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        size.rwidth() += hint.width() + (size.width() > 0 ? gap() : 0);
        size.setHeight(std::max(size.height(), hint.height()));
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TFlowLayout::minimumSize() const {
    // The widest item alone on a row.
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->sizeHint().expandedTo(item->minimumSize()));
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// A spacing of 0 is kept; only a negative one falls back to the default.
int TFlowLayout::gap() const { return spacing() >= 0 ? spacing() : kDefaultGap; }

int TFlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect room = rect.marginsRemoved(contentsMargins());
    int y = room.y();
    QList<QLayoutItem*> row;
    int rowWidth = 0, rowHeight = 0;
    // A row's items are centred on its height: a check box beside a date edit.
    auto finish = [&] {
        int x = room.x();
        for (QLayoutItem* item : std::as_const(row)) {
            const QSize hint = item->sizeHint();
            // In a row 30 high, an item 20 high is placed 5 below the row's top.
            if (place) item->setGeometry(QRect(QPoint(x, y + (rowHeight - hint.height()) / 2), hint));
            x += hint.width() + gap();
        }
        y += rowHeight + gap();
        row.clear();
        rowWidth = rowHeight = 0;
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        const int width = rowWidth + (row.isEmpty() ? 0 : gap()) + hint.width();
        // With 100 of room and a gap of 6, widths 40 and 40 make 86, and a further 30 would make
        // 122, so it wraps. An item wider than the room still gets a row, since an empty row is
        // never finished here.
        if (!row.isEmpty() && width > room.width()) finish();
        // Added up afresh rather than taken from `width`, because finish() may just have emptied
        // the row.
        rowWidth += (row.isEmpty() ? 0 : gap()) + hint.width();
        rowHeight = std::max(rowHeight, hint.height());
        row.append(item);
    }
    if (!row.isEmpty()) finish();
    // finish() adds a gap after the last row too, which is taken off here: two rows of 20 with a
    // gap of 6 move y by 52, and 46 is used.
    const int used = y > room.y() ? y - gap() - room.y() : 0;
    const QMargins m = contentsMargins();
    return used + m.top() + m.bottom();
}
