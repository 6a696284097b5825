/*
 * Shows an image owned by someone else in a scroll area and hands keys, wheel and mouse to
 * optional callbacks. The inner view takes the image's size, which gives the scroll bars their
 * range, and passes its mouse events up with positions converted to the viewport. The owner paints
 * into the image and then calls PictureChanged; the image has to stay alive until SetImage
 * replaces it.
 */
#include "editor/TalMultiImage.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

// The bitmap at its own size inside the scroll area; mouse events go to the surface.
class TPictureView : public QWidget {
public:
    explicit TPictureView(TTalMultiImage& surface) : QWidget(&surface), surface_(surface) {
        // Without tracking, moves would arrive only while a button is held.
        setMouseTracking(true);
        // Qt no longer erases the background, so paintEvent has to cover the whole dirty area
        // itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRect dirty = event->rect();
        const QImage* image = surface_.Image();
        painter.fillRect(dirty, palette().window());
        // The same rectangle serves as source and target, so a point of the view is the same point
        // of the image, unscaled.
        if (image && !image->isNull()) painter.drawImage(dirty.topLeft(), *image, dirty);
    }
    void mousePressEvent(QMouseEvent* e) override { surface_.MouseDown(e->button(), e->modifiers(), onArea(e)); }
    void mouseMoveEvent(QMouseEvent* e) override { surface_.MouseMove(e->modifiers(), onArea(e)); }
    void mouseReleaseEvent(QMouseEvent* e) override { surface_.MouseUp(e->button(), e->modifiers(), onArea(e)); }

private:
    // With the picture scrolled right by 100, a press at x 130 of the view is reported as 30.
    // mapTo needs the viewport as an ancestor of the view, which setWidget arranges.
    QPoint onArea(const QMouseEvent* e) const { return mapTo(surface_.viewport(), e->position().toPoint()); }

    TTalMultiImage& surface_;
};

TTalMultiImage::TTalMultiImage(QWidget* parent)
    : QScrollArea(parent), view_(new TPictureView(*this)) {
    setObjectName(QStringLiteral("imDraw"));
    setWidget(view_);
    // The view keeps the size PictureChanged gives it; a resizable widget would be stretched to
    // the viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Window);  // the colour of the parent
    PictureChanged();
}

void TTalMultiImage::SetImage(const QImage* image) {
    image_ = image;
    PictureChanged();
}

void TTalMultiImage::PictureChanged() {
    // Without an image, or with a null one, the view shrinks to a single pixel and the scroll
    // range vanishes.
    const QSize size = image_ ? image_->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
    if (view_->size() != size) view_->resize(size);
    // Needed at an unchanged size too, since the pixels may have been redrawn.
    view_->update();
}

int TTalMultiImage::HorzOffset() const { return horizontalScrollBar()->value(); }
int TTalMultiImage::VertOffset() const { return verticalScrollBar()->value(); }
void TTalMultiImage::SetHorzOffset(int pixels) { horizontalScrollBar()->setValue(pixels); }
void TTalMultiImage::SetVertOffset(int pixels) { verticalScrollBar()->setValue(pixels); }

void TTalMultiImage::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
    // The view refuses focus, so the surface takes it here and later key presses reach
    // keyPressEvent.
    setFocus(Qt::MouseFocusReason);
    if (OnMouseDown) OnMouseDown(button, modifiers, at);
}

void TTalMultiImage::MouseMove(Qt::KeyboardModifiers modifiers, QPoint at) {
    if (OnMouseMove) OnMouseMove(Qt::NoButton, modifiers, at);
}

void TTalMultiImage::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
    if (OnMouseUp) OnMouseUp(button, modifiers, at);
}

void TTalMultiImage::keyPressEvent(QKeyEvent* event) {
    // The scroll area's own handling would scroll a second time by its own steps.
    if (OnKeyDown) OnKeyDown(event->key(), event->modifiers());
    switch (event->key()) {
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
            // Accepting ends the event here, so the parent window does not act on the navigation
            // key as well.
            event->accept();
            return;
        default:
            event->ignore();  // on to the window
    }
}

void TTalMultiImage::wheelEvent(QWheelEvent* event) {
    if (OnMouseWheel && OnMouseWheel(event->angleDelta().y())) {
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}
