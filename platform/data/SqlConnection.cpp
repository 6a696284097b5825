#include "platform/data/SqlConnection.h"

#include "platform/data/DbError.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlError>

namespace {
constexpr int kMaxServerNameBytes = 31;  // Firebird 3 identifiers

QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("dedar-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}
}  // namespace

SqlConnection::SqlConnection() : connectionName_(nextConnectionName()) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName_);
}

SqlConnection::SqlConnection(ConnectionParams params) : SqlConnection() {
    params_ = std::move(params);
}

SqlConnection::~SqlConnection() {
    close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

void SqlConnection::setParams(ConnectionParams params) {
    close();
    params_ = std::move(params);
}

QString SqlConnection::serverName(const QString& name, const QString& what) {
    QString cut = name.left(name.indexOf(QChar(0)));  // indexOf -1 keeps the whole name
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (cut.isEmpty() || !plain.match(cut).hasMatch() || cut.toUtf8().size() > kMaxServerNameBytes)
        throw DbError(DbError::Kind::Other, 0,
                      QStringLiteral("Недопустимое имя (%1): \"%2\"").arg(what, cut),
                      QStringLiteral("connect"));
    return cut;
}

void SqlConnection::open() {
    if (isOpen()) return;
    if (!db_.isValid())
        throw DbError(DbError::Kind::Other, 0, QStringLiteral("QIBASE driver not available"),
                      QStringLiteral("connect"));
    db_.setDatabaseName(params_.database);
    db_.setUserName(serverName(params_.user, QStringLiteral("user")));
    db_.setPassword(params_.password);
    db_.setConnectOptions(params_.role.isEmpty()
                              ? QString()
                              : QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") +
                                    serverName(params_.role, QStringLiteral("role")));
    if (!db_.open())
        throw DbError::fromSql(db_.lastError(), QStringLiteral("connect to ") + params_.database);
    depth_ = 0;
    doomed_ = false;
}

void SqlConnection::close() {
    if (db_.isOpen()) db_.close();
    depth_ = 0;
    doomed_ = false;
}

bool SqlConnection::isOpen() const { return db_.isOpen(); }

void SqlConnection::ensureOpen() {
    if (!isOpen()) open();
}

void SqlConnection::begin() {
    ensureOpen();
    if (depth_ == 0) {
        if (!db_.transaction())
            throw DbError::fromSql(db_.lastError(), QStringLiteral("start transaction"));
        doomed_ = false;
    }
    ++depth_;
}

void SqlConnection::commit() {
    if (depth_ == 0) return;
    if (--depth_ > 0) return;  // the outermost scope commits
    if (doomed_) {
        db_.rollback();
        doomed_ = false;
        throw DbError(DbError::Kind::Other, 0,
                      QStringLiteral("an inner transaction scope ended without commit"),
                      QStringLiteral("commit"));
    }
    if (!db_.commit()) {
        QSqlError e = db_.lastError();
        db_.rollback();
        throw DbError::fromSql(e, QStringLiteral("commit"));
    }
}

void SqlConnection::rollback() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        doomed_ = true;
        return;
    }
    doomed_ = false;
    if (db_.isOpen()) db_.rollback();
}

SqlTransaction::SqlTransaction(SqlConnection& connection) : connection_(connection) {
    connection_.begin();
}

SqlTransaction::~SqlTransaction() {
    if (active_) connection_.rollback();
}

void SqlTransaction::commit() {
    if (!active_) return;
    active_ = false;
    connection_.commit();
}

void SqlTransaction::rollback() {
    if (!active_) return;
    active_ = false;
    connection_.rollback();
}
