/*
 * Reports waits for a locked row to one notice shared by the whole process, and cancels a database
 * operation that runs past its time. An OperationWatchdog owns a thread that sleeps until the
 * armed deadline; arm() and disarm() bracket one operation and share the deadline and flags with
 * run() under mutex_. The result of disarm() tells a caller whether the watchdog stepped in.
 */
#include "platform/data/LockWait.h"

#include "platform/data/FirebirdClient.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <cmath>

namespace {
// Rounds up to whole seconds: 1 ms gives 1, 1000 ms give 1 and 1001 ms give 2.
long long seconds(std::chrono::milliseconds ms) { return (ms.count() + 999) / 1000; }

// The default notice: a window without buttons that shows the time waited.
void showWaiting(const LockWaitProgress& progress) {
    // The QPointer turns null when the dialog is deleted, so the next wait builds a new one, and a
    // finish without a window deletes nothing.
    static QPointer<QProgressDialog> window;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (progress.finished) {
        delete window;
        return;
    }
    if (!window) {
        window = new QProgressDialog;
        window->setWindowTitle(QStringLiteral("Ожидание"));
        window->setCancelButton(nullptr);
        window->setMinimumDuration(0);
    }
    window->setRange(0, int(progress.limit.count()));
    window->setValue(int(progress.waited.count()));
    window->setLabelText(QStringLiteral("Запись занята другим рабочим местом. Ожидание: %1 с из %2.")
                             .arg(seconds(progress.waited))
                             .arg(seconds(progress.limit)));
    window->show();
    // Lets the window paint now, before control returns to the event loop.
    QCoreApplication::processEvents();
}

LockWaitNotice& notice() {
    static LockWaitNotice current = showWaiting;
    return current;
}
}  // namespace

LockWaitNotice SetLockWaitNotice(LockWaitNotice next) {
    LockWaitNotice previous = std::move(notice());
    notice() = std::move(next);
    return previous;
}

void NotifyLockWait(const LockWaitProgress& progress) {
    if (notice()) notice()(progress);
}

QString LockTimeoutMessage(std::chrono::milliseconds limit) {
    return QStringLiteral("Запись занята другим рабочим местом: сохранение прекращено после ожидания в %1 с. "
                          "Изменения остались в окне; сохраните их позже.")
        .arg(seconds(limit));
}

// The thread may enter run() at once; thread_ is the last member declared, so the mutex and the
// flags already exist.
OperationWatchdog::OperationWatchdog() : thread_([this] { run(); }) {}

OperationWatchdog::~OperationWatchdog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void OperationWatchdog::arm(isc_db_handle attachment, std::chrono::milliseconds after) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        attachment_ = attachment;
        deadline_ = std::chrono::steady_clock::now() + after;
        armed_ = true;
        fired_ = false;
        // Writes follow each other closely: the thread, asleep until an earlier deadline,
        // finds the later one when it wakes, so most arms need not wake it.
        wake = deadline_ < sleepsUntil_;
    }
    if (wake) wake_.notify_one();
}

bool OperationWatchdog::disarm() {
    std::lock_guard lock(mutex_);
    armed_ = false;
    // Reading the flag also clears it, so one cancel is reported once.
    return std::exchange(fired_, false);
}

void OperationWatchdog::run() {
    std::unique_lock lock(mutex_);
    // State is tested afresh after each wake, so a spurious or outdated wake only leads to another
    // sleep.
    while (!stopping_) {
        if (!armed_) {
            sleepsUntil_ = std::chrono::steady_clock::time_point::max();
            wake_.wait(lock);
        } else if (std::chrono::steady_clock::now() >= deadline_) {
            // Under the lock, so that disarm() returns only once the cancel is done.
            firebird::CancelOperation(attachment_);
            fired_ = true;
            armed_ = false;
        } else {
            sleepsUntil_ = deadline_;
            wake_.wait_until(lock, deadline_);
        }
    }
}
