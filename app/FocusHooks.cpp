/*
 * Turns a control's focus events into calls of a plain handler, by way of a filter object that is
 * the control's child and goes with it.
 */
#include "app/FocusHooks.h"

#include "platform/base/Abort.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// Watches one control for one kind of focus event; owned by the control.
class FocusWatch : public QObject {
public:
    FocusWatch(QWidget* control, QEvent::Type type, std::function<void()> handler)
        : QObject(control), type_(type), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) GuardEvent(handler_);
        // The event is not consumed, so the control still handles its own focus change after the
        // handler has run.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

}  // namespace

void OnFocusIn(QWidget* control, std::function<void()> handler) {
    new FocusWatch(control, QEvent::FocusIn, std::move(handler));
}

void OnFocusOut(QWidget* control, std::function<void()> handler) {
    new FocusWatch(control, QEvent::FocusOut, std::move(handler));
}
