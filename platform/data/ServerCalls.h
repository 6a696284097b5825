#pragma once
// The calls of a connection to a database server that wait for the network: statements,
// fetches, the start and end of transactions, the detach. Each comes back in bounded time.
//
// A watchdog thread gives each call the statement limit. When the limit passes, it attaches
// afresh to the server on the side: a server that answers is only slow, and the call is given
// the limit again; a server that does not (a pulled cable, a dead VPN: packets are dropped and
// nothing tells the client) gets the call aborted, which closes the connection at the client's
// end, so the call fails as a lost connection. (The client library's own cancel is a request
// the server must receive; it does not reach a server behind a dead link.)
//
// On the window's thread a call runs on a thread of the connection's own while the window's
// thread waits: at once for a quick answer, and after kShowWaitAfter in the wait window (see
// WaitWindow.h), whose "Отмена" stops the call. Elsewhere (the lanes' threads) a call runs
// where it is made, under the same watchdog.
#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <ibase.h>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// How long a statement may wait for a server that does not answer; the program sets it from
// its default ini file at login (the attach's limit, "Connection/Timeout"). Kept between
// kMinStatementLimit and kMaxStatementLimit.
inline constexpr std::chrono::seconds kDefaultStatementLimit{15};
inline constexpr std::chrono::seconds kMinStatementLimit{1};
inline constexpr std::chrono::seconds kMaxStatementLimit{600};
std::chrono::seconds StatementLimit();
void SetStatementLimit(std::chrono::seconds limit);

// A server asked on the side whether it answers (an attach on a thread of its own), within
// `limit`: the program's windows keep painting (user input waits), and after kShowWaitAfter
// the wait window with `waitText` lets the user stop. The error of a failed attach, a lost
// connection (stop TimedOut or Cancelled) when no answer came, or nothing.
std::optional<DbError> ProbeServer(const ConnectionParams& params, const QString& where, const QString& waitText,
                                   std::chrono::seconds limit);

class ServerCalls {
public:
    explicit ServerCalls(ConnectionParams params);
    ~ServerCalls();
    ServerCalls(const ServerCalls&) = delete;
    ServerCalls& operator=(const ServerCalls&) = delete;

    // Runs `call`, whose operation on the attachment `attachment` gives (read where the call
    // runs) may be cancelled; what it throws is thrown here.
    void run(const std::function<void()>& call, const std::function<isc_db_handle()>& attachment);
    // Why the last call was stopped, if it was.
    DbError::Stop lastStop() const { return lastStop_; }

private:
    struct Job;
    class Watchdog;
    void loop();
    void execute(Job& job);
    void waitOnWindowThread(const std::shared_ptr<Job>& job);

    ConnectionParams params_;
    std::unique_ptr<Watchdog> watchdog_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::thread thread_;  // started with the first call from the window's thread
    DbError::Stop lastStop_ = DbError::Stop::None;
};
