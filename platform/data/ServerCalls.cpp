#include "platform/data/ServerCalls.h"

#include "platform/data/FirebirdClient.h"
#include "platform/data/WaitWindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>

namespace {

using Clock = std::chrono::steady_clock;

// How long the side attach that asks whether the server lives may take (and never longer
// than the statement limit): a server that answers at all answers an attach within it.
constexpr std::chrono::seconds kProbeWait{5};
// The client library's own limit of an attach stays a little above ours, so that ours decides.
constexpr int kLibraryGraceSeconds = 2;
constexpr int kPollMs = 20;
// After "Отмена", how long the server has to stop the call itself before it is aborted.
constexpr std::chrono::milliseconds kCancelGrace{1000};

std::atomic<long long>& LimitSeconds() {
    static std::atomic<long long> seconds{kDefaultStatementLimit.count()};
    return seconds;
}

// Attaches to the server on a thread of its own: true when it answers within kProbeWait (a
// refused login is an answer too). The thread is left behind when it does not.
bool ServerAnswers(const ConnectionParams& params) {
    const std::chrono::seconds wait = std::min(kProbeWait, StatementLimit());
    struct State {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        bool alive = false;
    };
    auto state = std::make_shared<State>();
    std::thread([state, params, wait] {
        bool alive = false;
        try {
            const auto failure = firebird::ProbeAttach(params, QStringLiteral("probe"), int(wait.count()));
            alive = !failure || failure->kind() != DbError::Kind::ConnectionLost;
        } catch (...) {
        }
        std::lock_guard lock(state->mutex);
        state->done = true;
        state->alive = alive;
        state->answered.notify_all();
    }).detach();
    std::unique_lock lock(state->mutex);
    state->answered.wait_for(lock, wait, [&] { return state->done; });
    return state->done && state->alive;
}

bool OnWindowThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

std::optional<DbError> ProbeServer(const ConnectionParams& params, const QString& where, const QString& waitText,
                                   std::chrono::seconds limit) {
    // Shared with the thread, which a wait given up leaves behind.
    struct State {
        std::mutex mutex;
        std::optional<DbError> failure;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    const int libraryLimit = int(limit.count()) + kLibraryGraceSeconds;
    std::thread([state, params, where, libraryLimit] {
        std::optional<DbError> failure;
        try {
            failure = firebird::ProbeAttach(params, where, libraryLimit);
        } catch (const DbError& e) {  // a name the server cannot take
            failure = e;
        }
        std::lock_guard lock(state->mutex);
        state->failure = std::move(failure);
        state->done = true;
    }).detach();
    auto done = [&] {
        std::lock_guard lock(state->mutex);
        return state->done;
    };
    const auto deadline = Clock::now() + limit;
    if (OnWindowThread()) {
        // A short first phase without the window: a quick answer is over before anything shows.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done() || Clock::now() >= deadline) loop.quit();
        });
        poll.start(kPollMs);
        QTimer::singleShot(kShowWaitAfter, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    switch (ShowWaitWindow(QStringLiteral("Подключение к базе данных"), waitText, done, deadline)) {
    case WaitEnd::Cancelled:
        return DbError::lost(DbError::Kind::ConnectionLost, QStringLiteral("Ожидание ответа сервера отменено."), where, 0,
                             0, DbError::Stop::Cancelled);
    case WaitEnd::TimedOut:
        return DbError::lost(DbError::Kind::ConnectionLost,
                             QStringLiteral("Сервер не ответил за %1 с.").arg(limit.count()), where, 0, 0,
                             DbError::Stop::TimedOut);
    case WaitEnd::Done:
        break;
    }
    std::lock_guard lock(state->mutex);
    return state->failure;
}

std::chrono::seconds StatementLimit() { return std::chrono::seconds(LimitSeconds().load()); }

void SetStatementLimit(std::chrono::seconds limit) {
    LimitSeconds() = std::clamp(limit, kMinStatementLimit, kMaxStatementLimit).count();
}

// Gives the armed call the statement limit, a live server the limit again, and a call the
// user cancelled a moment to stop before it is aborted.
class ServerCalls::Watchdog {
public:
    explicit Watchdog(ConnectionParams params) : params_(std::move(params)), thread_([this] { loop(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void arm(isc_db_handle attachment) {
        {
            std::lock_guard lock(mutex_);
            attachment_ = attachment;
            deadline_ = Clock::now() + StatementLimit();
            cancelAt_.reset();
            stop_ = DbError::Stop::None;
            armed_ = true;
        }
        wake_.notify_all();
    }

    // Ends the watch (once a stop is done: the attachment may go right after); why the call
    // was stopped.
    DbError::Stop disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
        return std::exchange(stop_, DbError::Stop::None);
    }

    void cancel() {
        {
            std::lock_guard lock(mutex_);
            if (!armed_ || cancelAt_) return;
            stop_ = DbError::Stop::Cancelled;
            if (attachment_) firebird::CancelOperation(attachment_);
            cancelAt_ = Clock::now() + kCancelGrace;
        }
        wake_.notify_all();
    }

private:
    void abort() {
        if (attachment_) firebird::AbortOperation(attachment_);
        armed_ = false;
    }

    void loop() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (!armed_ || !attachment_) {
                wake_.wait(lock);
                continue;
            }
            const auto now = Clock::now();
            if (cancelAt_ && now >= *cancelAt_) {
                abort();
            } else if (now >= deadline_) {
                const auto armedAt = deadline_;
                lock.unlock();
                const bool alive = ServerAnswers(params_);
                lock.lock();
                if (!armed_ || deadline_ != armedAt) continue;  // the call came back meanwhile
                if (alive) {
                    deadline_ = Clock::now() + StatementLimit();
                } else {
                    if (stop_ == DbError::Stop::None) stop_ = DbError::Stop::TimedOut;
                    abort();
                }
            } else {
                wake_.wait_until(lock, cancelAt_ ? std::min(deadline_, *cancelAt_) : deadline_);
            }
        }
    }

    const ConnectionParams params_;
    std::mutex mutex_;
    std::condition_variable wake_;
    isc_db_handle attachment_ = 0;
    Clock::time_point deadline_;
    std::optional<Clock::time_point> cancelAt_;
    DbError::Stop stop_ = DbError::Stop::None;
    bool armed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

struct ServerCalls::Job {
    std::function<void()> call;
    std::function<isc_db_handle()> attachment;
    bool done = false;  // under the calls' mutex
    std::exception_ptr error;
    DbError::Stop stop = DbError::Stop::None;
};

ServerCalls::ServerCalls(ConnectionParams params)
    : params_(std::move(params)), watchdog_(std::make_unique<Watchdog>(params_)) {}

ServerCalls::~ServerCalls() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ServerCalls::execute(Job& job) {
    const isc_db_handle handle = job.attachment ? job.attachment() : 0;
    watchdog_->arm(handle);
    try {
        job.call();
    } catch (...) {
        job.error = std::current_exception();
    }
    job.stop = watchdog_->disarm();
    // A cancel that came after the server had answered would hit the next call.
    if (job.stop == DbError::Stop::Cancelled && !job.error && handle) firebird::ClearCancel(handle);
}

void ServerCalls::loop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            job = queue_.front();
            queue_.pop_front();
        }
        execute(*job);
        {
            std::lock_guard lock(mutex_);
            job->done = true;
        }
        wake_.notify_all();
    }
}

void ServerCalls::waitOnWindowThread(const std::shared_ptr<Job>& job) {
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, kShowWaitAfter, [&] { return job->done; })) return;
    }
    const WaitEnd end = ShowWaitWindow(QStringLiteral("База данных"),
                                       QStringLiteral("Ожидание ответа сервера базы данных:\n%1").arg(params_.database),
                                       [&] {
                                           std::lock_guard lock(mutex_);
                                           return job->done;
                                       });
    if (end == WaitEnd::Cancelled) watchdog_->cancel();
    // The call uses the caller's objects: it must be over before the caller goes on.
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return job->done; });
}

void ServerCalls::run(const std::function<void()>& call, const std::function<isc_db_handle()>& attachment) {
    auto job = std::make_shared<Job>();
    job->call = call;
    job->attachment = attachment;
    if (!OnWindowThread()) {
        execute(*job);
    } else {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
            queue_.push_back(job);
        }
        wake_.notify_all();
        waitOnWindowThread(job);
    }
    lastStop_ = job->stop;
    if (job->error) std::rethrow_exception(job->error);
}
