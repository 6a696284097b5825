/*
 * Draws one picture per size, from 16 to 128 pixels, and collects them in a single QIcon. The
 * shapes stand on a grid of 16 units, so larger sizes scale them.
 */
#include "app/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128};

QPixmap Wardrobe(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = size / 16.0;  // drawn on a 16 by 16 grid
    const QRectF body(1.5 * u, 1 * u, 13 * u, 14 * u);
    // The outline is one grid unit wide: 1 pixel at size 16, 4 pixels at size 64.
    p.setPen(QPen(QColor(0x4A, 0x2C, 0x12), std::max<qreal>(1, u)));
    p.setBrush(QColor(0xB0, 0x7A, 0x45));  // wood
    p.drawRect(body);
    // Two doors: a mirror on the left, a panel on the right.
    const QRectF left(2.5 * u, 2 * u, 5.5 * u, 12 * u), right(8 * u, 2 * u, 5.5 * u, 12 * u);
    p.setBrush(QColor(0xCF, 0xE3, 0xF0));
    p.drawRect(left);
    p.setBrush(QColor(0xC8, 0x91, 0x5A));
    p.drawRect(right);
    // At size 16 the width of 0.8 is raised to 1 pixel; at 32 it is 1.6.
    p.setPen(QPen(QColor(0x4A, 0x2C, 0x12), std::max<qreal>(1, 0.8 * u)));
    p.drawLine(QPointF(6.8 * u, 7 * u), QPointF(6.8 * u, 9 * u));  // handles
    p.drawLine(QPointF(9.2 * u, 7 * u), QPointF(9.2 * u, 9 * u));
    return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : kSizes) icon.addPixmap(Wardrobe(size));
    return icon;
}
