#pragma once
// A database connection over Qt's Firebird driver. A database path without a host opens the
// file through the embedded engine; "host[/port]:path" goes to a server. The connection
// character set is UTF8. A lost connection is closed when it is found out, and the next use
// attaches afresh.
#include "platform/data/DbError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class OperationWatchdog;
class QSqlQuery;
class ServerCalls;
class SqlLane;

struct ConnectionParams {
    QString database;  // "path" (embedded) or "host[/port]:path" (server)
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
};

class SqlConnection {
public:
    SqlConnection();
    explicit SqlConnection(ConnectionParams params);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    const ConnectionParams& params() const { return params_; }
    void setParams(ConnectionParams params);  // closes the connection first

    // Throws DbError when the database cannot be opened (its kind by Firebird's error code: a
    // refused login is LoginRefused), a name is not acceptable, or the server did not grant
    // the role asked for (LoginRefused). On the window's thread a server is first asked on the
    // side, within the statement limit and with the wait window (Probe::Bounded): a server
    // that does not answer is a lost connection (stop TimedOut, or Cancelled by the user).
    // Probe::Done: the caller has just asked it so.
    enum class Probe { Bounded, Done };
    void open(Probe probe = Probe::Bounded);
    void close();
    bool isOpen() const;
    // Opens the connection when it is closed (datasets call it before they run a statement).
    void ensureOpen();

    bool inTransaction() const { return depth_ > 0; }
    QSqlDatabase& database() { return db_; }
    // The current attachment's number, unique in the program run: a transaction begun under
    // another one is gone.
    quint64 attachment() const { return attachment_; }

    // The error of a statement or transaction call of this connection, its kind told by
    // Firebird's code. When the connection is lost it is closed here, so that the next use
    // attaches afresh.
    DbError failure(const QSqlError& error, const QString& where);

    // Runs a call of this connection that waits for the server (a statement with its
    // prepare, a fetch, the start or end of a transaction): on a server within the statement
    // limit, and on the window's thread while the window waits (see ServerCalls.h). A file
    // opened by the embedded engine runs it at once.
    template <class Call>
    void call(Call&& fn) {
        if (!remote_) {
            fn();
            return;
        }
        callRemote(std::function<void()>(std::ref(fn)));
    }
    // Whether the database is on a server (its calls wait for the network).
    bool remote() const { return remote_; }

    // How long a save waits for a row another workstation holds (kDefaultLockTimeout).
    std::chrono::milliseconds lockTimeout() const { return lockTimeout_; }
    void setLockTimeout(std::chrono::milliseconds timeout) { lockTimeout_ = timeout; }
    // Runs a prepared write of a save. While another workstation holds the row, the lock-wait
    // notice is told every slice; after the lock timeout the write is given up with DbError
    // LockTimeout. Returns false when the write failed otherwise (see the query's lastError).
    bool execWrite(QSqlQuery& query);

    // Threads with connections of their own (SqlLane) that run statements while the window
    // stays free: the rows of sorted and filtered journals, and counts and sums. Made at first
    // use with this connection's parameters; closing the connection ends them (a dataset that
    // still reads from one keeps it until it closes).
    enum class Lane { Rows, Totals };
    std::shared_ptr<SqlLane> lane(Lane which);

    // A name that reaches the server as an account or role: cut at the first code-0
    // character, then a plain identifier of at most 31 bytes. Returns the cut name or throws.
    static QString serverName(const QString& name, const QString& what);

private:
    friend class SqlTransaction;
    void begin();
    void commit();
    void rollback();
    void checkRole();
    // Drops a lost attachment with a driver of its own, so nothing of it is left for the next.
    void dropLost();
    void callRemote(const std::function<void()>& fn);
    void rollbackQuietly();

    ConnectionParams params_;
    QSqlDatabase db_;
    QString connectionName_;
    int depth_ = 0;        // nesting of scoped transactions; only the outermost one is real
    bool doomed_ = false;  // an inner scope ended without commit: the outer one must roll back
    quint64 attachment_ = 0;
    std::chrono::milliseconds lockTimeout_;
    std::unique_ptr<OperationWatchdog> watchdog_;
    bool remote_ = false;
    std::unique_ptr<ServerCalls> calls_;  // of a server, made at the first call
    std::shared_ptr<SqlLane> lanes_[2];
};

// True for "host[/port]:path" and "inet://..." paths, false for a local file.
bool IsServerPath(const QString& path);

// A transaction for the scope of a block: rolled back unless committed. Scopes nest: an inner
// scope joins the running transaction, and an inner scope left without commit makes the
// outer commit fail.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit();
    void rollback();

private:
    SqlConnection& connection_;
    quint64 attachment_;  // the transaction lives as long as this attachment
    bool active_ = true;
};
