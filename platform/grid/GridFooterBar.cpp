/*
 * Paints the footer cells in two passes, taking each rectangle from the grid and leaving the
 * drawing to it, so the bar holds no values itself.
 */
#include "platform/grid/GridFooterBar.h"

#include "platform/grid/DBGridEh.h"

#include <QPainter>

GridFooterBar::GridFooterBar(DBGridEh& grid) : QWidget(&grid), grid_(grid) {
    setAutoFillBackground(false);
}

void GridFooterBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // GridFooters::cellRect starts its cells from the same expression; the two must stay equal.
    const int left = grid_.viewport()->geometry().left() - grid_.frameWidth();
    p.fillRect(QRect(0, 0, left, height()), palette().color(QPalette::Button));
    const int frozen = grid_.frozenWidth();
    // The scrolled columns first, kept off the frozen ones, then the frozen columns.
    for (int pass = 0; pass < 2; ++pass) {
        p.save();
        if (pass == 0) p.setClipRect(QRect(left + frozen, 0, width(), height()));
        for (int c = 0; c < grid_.ColumnCount(); ++c) {
            // Pass 0 takes the scrolled columns and pass 1 the frozen ones.
            if ((c < grid_.FrozenCols()) != (pass == 1)) continue;
            for (int r = 0; r < grid_.FooterRowCount(); ++r) {
                const QRect cell = grid_.footerCellRect(c, r);
                if (!cell.isEmpty()) grid_.drawFooterCell(&p, cell, c, r);
            }
        }
        p.restore();
    }
}
