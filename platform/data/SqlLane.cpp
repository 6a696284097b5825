#include "platform/data/SqlLane.h"

#include "platform/data/FirebirdClient.h"
#include "platform/data/WaitWindow.h"

#include <QCoreApplication>
#include <QThread>
#include <future>

SqlLane::SqlLane(ConnectionParams params) : params_(std::move(params)), thread_([this] { loop(); }) {}

void SqlLane::shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        queue_.clear();
        // The lane's attachment goes with it: closed at this end, so that a job waiting for a
        // server behind a dead link ends at once.
        if (running_ && attachment_) firebird::AbortOperation(attachment_);
    }
    wake_.notify_one();
    thread_.join();
}

quint64 SqlLane::post(Job job, QObject* context, std::function<void()> then) {
    quint64 id;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return 0;
        id = nextId_++;
        queue_.push_back({id, std::move(job), context, std::move(then)});
    }
    wake_.notify_one();
    return id;
}

void SqlLane::run(const Job& job) {
    std::promise<void> done;
    std::future<void> result = done.get_future();
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            throw DbError::lost(DbError::Kind::ConnectionLost, QString(), params_.database);
        queue_.push_back({nextId_++,
                          [&](SqlConnection& c) {
                              try {
                                  job(c);
                                  done.set_value();
                              } catch (...) {
                                  done.set_exception(std::current_exception());
                              }
                          },
                          nullptr, nullptr});
    }
    wake_.notify_one();
    // On the window's thread a job that takes long (a server behind a dead link, whose
    // statement the lane's watchdog ends within the limit) is waited for in the wait window;
    // "Отмена" ends the lane's attachment, and the job with it.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread() &&
        result.wait_for(kShowWaitAfter) != std::future_status::ready) {
        const WaitEnd end = ShowWaitWindow(QStringLiteral("База данных"),
                                           QStringLiteral("Ожидание ответа сервера базы данных:\n%1").arg(params_.database),
                                           [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        if (end == WaitEnd::Cancelled) {
            std::lock_guard lock(mutex_);
            if (running_ && attachment_) firebird::AbortOperation(attachment_);
        }
    }
    result.get();  // the job uses this frame's objects: it is over before the frame goes
}

void SqlLane::cancel(quint64 id) {
    std::lock_guard lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->id == id) {
            queue_.erase(it);
            return;
        }
    if (running_ == id && !cancelled_) {
        cancelled_ = true;
        if (attachment_) firebird::CancelOperation(attachment_);
    }
}

bool SqlLane::pending(quint64 id) const {
    std::lock_guard lock(mutex_);
    if (running_ == id) return true;
    for (const Entry& e : queue_)
        if (e.id == id) return true;
    return false;
}

void SqlLane::loop() {
    // The connection lives and dies on this thread, as the driver wants.
    SqlConnection connection(params_);
    for (;;) {
        Entry entry;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            entry = std::move(queue_.front());
            queue_.pop_front();
            running_ = entry.id;
            cancelled_ = false;
        }
        try {
            connection.ensureOpen();  // a failure here fails the job's first statement again
            std::lock_guard lock(mutex_);
            attachment_ = firebird::AttachmentOf(connection.database());
        } catch (...) {
        }
        try {
            entry.job(connection);
        } catch (...) {
            // A job reports its errors through what it captured; what escapes is dropped.
        }
        bool cancelled;
        {
            std::lock_guard lock(mutex_);
            running_ = 0;
            cancelled = cancelled_;
            if (cancelled && attachment_) firebird::ClearCancel(attachment_);
        }
        // The context is looked at on its own thread only: it may be gone by then.
        if (!cancelled && entry.then && QCoreApplication::instance())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [context = std::move(entry.context), then = std::move(entry.then)] {
                    if (context) then();
                },
                Qt::QueuedConnection);
    }
    cursors_.clear();  // before the connection goes
    std::lock_guard lock(mutex_);
    attachment_ = 0;
}

quint64 SqlLane::keepCursor(std::unique_ptr<SqlRowReader> reader) {
    const quint64 id = nextCursor_++;
    cursors_[id] = std::move(reader);
    return id;
}

SqlRowReader* SqlLane::cursor(quint64 id) const {
    auto it = cursors_.find(id);
    return it == cursors_.end() ? nullptr : it->second.get();
}

void SqlLane::dropCursor(quint64 id) { cursors_.erase(id); }
