#pragma once
// How the setup program's grids look: the current row in aqua (the focused cell of a focused
// grid keeps the selection colour), read-only columns on light yellow.
#include <QColor>
#include <QStyledItemDelegate>

class QAbstractItemView;

inline const QColor kCurrentRowColor(0x00, 0xFF, 0xFF);  // aqua
inline const QColor kReadOnlyColor(0xFF, 0xFF, 0xE1);    // light yellow

class TCurrentRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TCurrentRowDelegate(QAbstractItemView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView* view_;
};
