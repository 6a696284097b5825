#include "editor/LoadNotice.h"

#include <QWidget>

TLoadNotice::TLoadNotice(QWidget* window, std::function<void()> showLabel, std::chrono::milliseconds delay)
    : top_(window ? window->window() : nullptr), showLabel_(std::move(showLabel)), delay_(delay) {
    elapsed_.start();
    if (!top_) return;
    // The program's window, not the application: a message box of the opening keeps its arrow.
    hadCursor_ = top_->testAttribute(Qt::WA_SetCursor);
    cursor_ = top_->cursor();
    // The cursor reaches the screen at once; no events are handled meanwhile, so nothing
    // that waits for the event loop runs in the middle of the opening.
    top_->setCursor(Qt::WaitCursor);
}

TLoadNotice::~TLoadNotice() {
    if (!top_) return;
    if (hadCursor_) top_->setCursor(cursor_);
    else top_->unsetCursor();
}

void TLoadNotice::Tick() {
    if (shown_ || elapsed_.elapsed() < delay_.count()) return;
    shown_ = true;
    if (showLabel_) showLabel_();
}
