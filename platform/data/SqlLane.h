#pragma once
// A thread with a database connection of its own, on which statements run while the window
// stays free: a sort or filter of a large journal, the count and sums of its footers. Jobs run
// one after another in the order they were posted; a job's results go back to the window's
// thread as plain values. A connection made for the lane attaches with the parameters of the
// connection it serves, at its first job.
//
//   SqlLane& lane = connection.lane(SqlConnection::Lane::Totals);
//   lane.post([=](SqlConnection& c) { ...RunSql(c, ...)... }, context, [=] { ...on the GUI... });
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlDataSet.h"

#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ibase.h>
#include <mutex>
#include <thread>

class SqlLane {
public:
    explicit SqlLane(ConnectionParams params);
    ~SqlLane() { shutdown(); }
    // Cancels what runs, drops what waits and closes the lane's connection; later jobs are
    // refused (run throws, post does nothing).
    void shutdown();
    SqlLane(const SqlLane&) = delete;
    SqlLane& operator=(const SqlLane&) = delete;

    using Job = std::function<void(SqlConnection&)>;  // runs on the lane's thread
    // Queues a job; `then` runs afterwards on the thread of `context` (not at all when the
    // context is gone by then, or the job was cancelled). Returns the job's number.
    quint64 post(Job job, QObject* context, std::function<void()> then);
    // Runs a job on the lane and waits for it; what it throws is thrown here.
    void run(const Job& job);
    // The job leaves the queue, or, when it runs, its statement fails as cancelled.
    void cancel(quint64 id);
    // Whether the job is still queued or running.
    bool pending(quint64 id) const;

    // Statements that stay open between jobs (a dataset reading on as the user scrolls): kept
    // and used by jobs only, on the lane's thread, and closed with the lane at the latest.
    quint64 keepCursor(std::unique_ptr<SqlRowReader> reader);
    SqlRowReader* cursor(quint64 id) const;
    void dropCursor(quint64 id);

private:
    struct Entry {
        quint64 id;
        Job job;
        QPointer<QObject> context;
        std::function<void()> then;
    };
    void loop();
    void execute(Entry& entry);

    ConnectionParams params_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Entry> queue_;
    quint64 nextId_ = 1;
    quint64 running_ = 0;  // the job the thread runs now
    bool cancelled_ = false;  // the running job was cancelled
    bool stopping_ = false;
    isc_db_handle attachment_ = 0;  // of the lane's connection, for cancelling from another thread
    std::map<quint64, std::unique_ptr<SqlRowReader>> cursors_;  // the lane's thread only
    quint64 nextCursor_ = 1;
    std::thread thread_;
};
