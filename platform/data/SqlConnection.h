#pragma once
// A database connection over Qt's Firebird driver. A database path without a host opens the
// file through the embedded engine; "host[/port]:path" goes to a server. The connection
// character set is UTF8.
#include <QSqlDatabase>
#include <QString>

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

    // Throws DbError when the database cannot be opened or a name is not acceptable.
    void open();
    void close();
    bool isOpen() const;
    // Opens the connection when it is closed (datasets call it before they run a statement).
    void ensureOpen();

    bool inTransaction() const { return depth_ > 0; }
    QSqlDatabase& database() { return db_; }

    // A name that reaches the server as an account or role: cut at the first code-0
    // character, then a plain identifier of at most 31 bytes. Returns the cut name or throws.
    static QString serverName(const QString& name, const QString& what);

private:
    friend class SqlTransaction;
    void begin();
    void commit();
    void rollback();

    ConnectionParams params_;
    QSqlDatabase db_;
    QString connectionName_;
    int depth_ = 0;        // nesting of scoped transactions; only the outermost one is real
    bool doomed_ = false;  // an inner scope ended without commit: the outer one must roll back
};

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
    bool active_ = true;
};
