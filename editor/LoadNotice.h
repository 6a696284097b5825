#pragma once
// What an editor shows while it opens a sketch: a busy cursor over the program's window at
// once, and, when the opening takes longer than a moment, the editor's window with the label
// "Модель загружается" in place of the picture. The opening calls Tick() between its steps
// (the row read, the bitmap sized, the picture drawn); the label comes at the first tick
// after the delay, so a quick opening shows the window drawn and nothing else. The label is
// painted at once, without handling events: nothing that waits for the event loop runs in
// the middle of an opening.
//
//   TLoadNotice notice(editor, [&] { showLabel(); });
//   ... read, tick, draw, tick ...
//   // leaving the scope gives the cursor back; the caller hides the label
#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <chrono>
#include <functional>

class QWidget;

class TLoadNotice {
public:
    // The opening a user sees as instant: no label before this.
    static constexpr std::chrono::milliseconds kDelay{300};

    TLoadNotice(QWidget* window, std::function<void()> showLabel, std::chrono::milliseconds delay = kDelay);
    ~TLoadNotice();
    TLoadNotice(const TLoadNotice&) = delete;
    TLoadNotice& operator=(const TLoadNotice&) = delete;

    // A step of the opening is done: the label shows once the delay has passed.
    void Tick();
    bool Shown() const { return shown_; }

private:
    QPointer<QWidget> top_;  // the program's window, whose cursor is busy
    bool hadCursor_ = false;
    QCursor cursor_;
    std::function<void()> showLabel_;
    std::chrono::milliseconds delay_;
    QElapsedTimer elapsed_;
    bool shown_ = false;
};
