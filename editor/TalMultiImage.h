#pragma once
// The drawing surface of the sketch editor (imDraw): shows the picture that the cabinet's
// drawing paints, with scroll bars and a scroll offset in pixels. Every key
// press reaches the editor's key handler exactly once, the navigation keys included, and
// none of them scrolls by itself or moves the focus away: the editor scrolls by its own
// steps. Mouse positions go to the editor as positions on the visible area, to which the
// editor adds the scroll offsets (the position on the bitmap).
//
//   imDraw->OnKeyDown = [this](int key, Qt::KeyboardModifiers) { imDrawKeyDown(key); };
//   imDraw->SetImage(&drawing.Image());
//   ... the drawing paints its image ...
//   imDraw->PictureChanged();
#include <QScrollArea>
#include <functional>

class QImage;
class TPictureView;

class TTalMultiImage : public QScrollArea {
    Q_OBJECT
public:
    explicit TTalMultiImage(QWidget* parent = nullptr);

    // The picture shown (not owned; none shows the background).
    void SetImage(const QImage* image);
    const QImage* Image() const { return image_; }
    // The picture was drawn or resized: the scroll range follows its size, and it repaints.
    void PictureChanged();

    // The scroll offsets in pixels; a value is kept within the scroll range.
    int HorzOffset() const;
    int VertOffset() const;
    void SetHorzOffset(int pixels);
    void SetVertOffset(int pixels);

    using KeyEvent = std::function<void(int key, Qt::KeyboardModifiers modifiers)>;
    using MouseEvent = std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at)>;
    // Wheel turns in eighths of a degree (one notch is 120); true when the handler used it,
    // else the surface scrolls.
    using WheelEvent = std::function<bool(int delta)>;
    KeyEvent OnKeyDown;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseMove;  // the button is Qt::NoButton
    MouseEvent OnMouseUp;
    WheelEvent OnMouseWheel;

    // What the mouse handlers deliver, for the view's events: `at` on the visible area.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void MouseMove(Qt::KeyboardModifiers modifiers, QPoint at);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const QImage* image_ = nullptr;
    TPictureView* view_;
};
