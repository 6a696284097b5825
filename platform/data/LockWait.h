#pragma once
// Saves that wait for a row another workstation holds. Firebird lets a write wait for the
// other transaction without limit, and the driver cannot give a transaction a lock timeout.
// So a save runs each write under a watchdog that cancels it when a slice of time runs out
// (the write undoes itself and the transaction goes on); between slices the save tells the
// user that it waits, and after the lock timeout it gives up.
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <ibase.h>
#include <mutex>
#include <thread>

// How long a save waits for another workstation by default.
constexpr std::chrono::milliseconds kDefaultLockTimeout{30000};
// How often a waiting save tells the user (at most half the timeout).
constexpr std::chrono::milliseconds kLockWaitSlice{1000};

struct LockWaitProgress {
    std::chrono::milliseconds waited{0};
    std::chrono::milliseconds limit{0};
    bool finished = false;  // the wait is over: the write went through, failed or was given up
};
using LockWaitNotice = std::function<void(const LockWaitProgress&)>;

// Where waiting saves report; returns the one before. The default shows a small window with
// the time waited when the program has widgets, and nothing otherwise.
LockWaitNotice SetLockWaitNotice(LockWaitNotice notice);
void NotifyLockWait(const LockWaitProgress& progress);
// The text of a save given up after waiting `limit`.
QString LockTimeoutMessage(std::chrono::milliseconds limit);

// Cancels the operation an attachment runs when the armed time runs out, from a thread of its
// own (one per connection, started with the first write).
class OperationWatchdog {
public:
    OperationWatchdog();
    ~OperationWatchdog();
    OperationWatchdog(const OperationWatchdog&) = delete;
    OperationWatchdog& operator=(const OperationWatchdog&) = delete;

    void arm(isc_db_handle attachment, std::chrono::milliseconds after);
    // Ends the watch; true when it cancelled the operation.
    bool disarm();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    isc_db_handle attachment_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::steady_clock::time_point sleepsUntil_ = std::chrono::steady_clock::time_point::max();
    bool armed_ = false;
    bool fired_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
