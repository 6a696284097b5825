/*
 * Holds the caller until a polled condition is met, the user cancels or a deadline passes. On the
 * GUI thread it runs a nested event loop behind a modal progress window; elsewhere it sleeps
 * between polls and cannot be cancelled.
 */
#include "platform/data/WaitWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <thread>

namespace {
constexpr int kPollMs = 20;
}  // namespace

WaitEnd ShowWaitWindow(const QString& title, const QString& text, const std::function<bool()>& done,
                       std::optional<std::chrono::steady_clock::time_point> deadline) {
    using Clock = std::chrono::steady_clock;
    // Without a deadline this stays false. The steady clock keeps changes of the system time out
    // of it.
    auto late = [&] { return deadline && Clock::now() >= *deadline; };
    const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) &&
                         QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!widgets) {
        // The answer is asked for before the deadline, so one that arrives at the last moment
        // still counts as Done.
        while (!done()) {
            if (late()) return WaitEnd::TimedOut;
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        return WaitEnd::Done;
    }
    if (done()) return WaitEnd::Done;
    WaitEnd end = WaitEnd::Done;
    // Timers and queued calls of this thread also run inside this loop, so other code may execute
    // before the function returns.
    QEventLoop loop;
    // A range of 0 to 0 makes the bar a busy indicator.
    QProgressDialog window(QString(), QStringLiteral("Отмена"), 0, 0, QApplication::activeWindow());
    window.setObjectName(QLatin1String(kWaitWindowName));
    // Paths and names are shown as they are, whatever markup they may look like.
    auto* label = new QLabel(text, &window);
    label->setTextFormat(Qt::PlainText);
    window.setLabel(label);
    window.setWindowTitle(title);
    window.setWindowModality(Qt::ApplicationModal);
    window.setAutoClose(false);
    window.setAutoReset(false);
    window.setMinimumDuration(0);
    QObject::connect(&window, &QProgressDialog::canceled, &loop, [&] {
        end = WaitEnd::Cancelled;
        loop.quit();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            end = WaitEnd::Done;
            loop.quit();
        } else if (late()) {
            end = WaitEnd::TimedOut;
            loop.quit();
        }
    });
    poll.start(kPollMs);
    window.show();
    loop.exec();
    return end;
}
