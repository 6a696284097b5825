/*
 * Turns a pictogram name into a QIcon that renders its SVG on demand. EditorPicture reads the
 * drawing's bytes from the resources and hands them to a TSvgIconEngine. The engine's paint goes
 * through pixmap, which calls draw on a miss and keeps the result in a cache of its own.
 */
#include "editor/EditorPictures.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

QString PictureFile(const QString& name) { return QStringLiteral(":/editor/pictures/") + name + QStringLiteral(".svg"); }

// Draws one SVG at every size asked, once per size and mode; a disabled command's picture is
// greyed by the style.
class TSvgIconEngine : public QIconEngine {
public:
    explicit TSvgIconEngine(QByteArray svg) : svg_(std::move(svg)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // A disabled picture of 24 by 24 is kept under "24x24/1". The state is left out because on
        // and off are drawn alike.
        const QString key = QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(int(mode));
        if (const auto found = drawn_.constFind(key); found != drawn_.constEnd()) return *found;
        return drawn_[key] = draw(size, mode);
    }
    // The copy carries the SVG bytes but starts with an empty cache.
    QIconEngine* clone() const override { return new TSvgIconEngine(svg_); }

private:
    QPixmap draw(const QSize& size, QIcon::Mode mode) const {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer(svg_).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        QPixmap drawn = QPixmap::fromImage(image);
        // Style and palette need a QApplication; without one a disabled picture stays as drawn.
        if (mode != QIcon::Disabled || !qobject_cast<QApplication*>(QCoreApplication::instance())) return drawn;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, drawn, &option);
    }

    QByteArray svg_;
    QHash<QString, QPixmap> drawn_;
};

}  // namespace

bool HasEditorPicture(const QString& name) { return !name.isEmpty() && QFile::exists(PictureFile(name)); }

QIcon EditorPicture(const QString& name) {
    QFile file(PictureFile(name));
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    // QIcon owns the engine from here on and deletes it.
    return QIcon(new TSvgIconEngine(file.readAll()));
}
