/*
 * Paints table cells through the widget's style, giving the current row its own background, except
 * for the current cell while the view itself has the focus.
 */
#include "setup/GridLook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

TCurrentRowDelegate::TCurrentRowDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

void TCurrentRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QModelIndex current = view_->currentIndex();
    const bool focusedCell = index == current && view_->hasFocus();
    if (current.isValid() && index.row() == current.row() && !focusedCell) {
        opt.backgroundBrush = kCurrentRowColor;
        // A selected item would be drawn with the style's highlight instead of the brush set
        // above.
        opt.state &= ~QStyle::State_Selected;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}
