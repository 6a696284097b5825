/*
 * Opens, uses and closes one Firebird attachment through Qt's QIBASE driver. Operations on the
 * handle go through `call`, and a failed one is turned into a DbError by `failure`, which also
 * replaces the Qt connection when the attachment proves dead. Nested transaction scopes share one
 * database transaction, counted by `depth_`, and `doomed_` remembers that an inner scope gave up.
 * The attachment number ties a SqlTransaction to the attachment it began on, so a scope that
 * outlives a lost connection cannot touch the next one.
 */
#include "platform/data/SqlConnection.h"

#include "platform/data/FirebirdClient.h"
#include "platform/data/LockWait.h"
#include "platform/data/ServerCalls.h"
#include "platform/data/SqlLane.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QThread>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {
constexpr int kMaxServerNameBytes = 31;  // Firebird 3 identifiers
constexpr int kConnectionSqlCode = -902;  // lost connections, refused logins, damaged files

QString nextConnectionName() {
    static QAtomicInt counter;
    // fetchAndAddRelaxed returns the value before the addition, so the first name is "dedar-1".
    // Only uniqueness matters here, hence the relaxed order.
    return QStringLiteral("dedar-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Attachments are numbered across all connections, so a number names one attachment of the
// program run: what was kept for it is never taken for another connection's.
quint64 nextAttachment() {
    static std::atomic<quint64> counter{0};
    // The first number is 1, so 0 never names an attachment.
    return ++counter;
}
}  // namespace

SqlConnection::SqlConnection()
    : connectionName_(nextConnectionName()), lockTimeout_(kDefaultLockTimeout) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName_);
}

SqlConnection::SqlConnection(ConnectionParams params) : SqlConnection() {
    setParams(std::move(params));
}

SqlConnection::~SqlConnection() {
    close();
    // Qt wants no QSqlDatabase copy left when a name is removed, so the member is emptied first.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

void SqlConnection::setParams(ConnectionParams params) {
    // The old attachment and its lanes belong to the old parameters and must go first. ServerCalls
    // keeps its own copy of the parameters for its side attach, so it is dropped too and rebuilt
    // by the next remote call.
    close();
    params_ = std::move(params);
    remote_ = IsServerPath(params_.database);
    calls_.reset();
}

bool IsServerPath(const QString& path) {
    if (path.startsWith(QLatin1String("inet://"), Qt::CaseInsensitive)) return true;
    // A host before a colon means a server: "srv:/data/a.fdb" has its colon at index 3.
    // "/data/a:b.fdb" is local because of its leading slash.
    return !path.startsWith(u'/') && path.indexOf(u':') > 0;
}

void SqlConnection::callRemote(const std::function<void()>& fn) {
    if (!calls_) calls_ = std::make_unique<ServerCalls>(params_);
    // The handle is looked up when the call runs, not when it is queued.
    calls_->run(fn, [this] { return firebird::AttachmentOf(db_); });
}

std::shared_ptr<SqlLane> SqlConnection::lane(Lane which) {
    // Lanes are made on first request. The caller shares ownership, so a lane object can outlive
    // `close`, but it has been shut down by then.
    std::shared_ptr<SqlLane>& lane = lanes_[which == Lane::Rows ? 0 : 1];
    if (!lane) lane = std::make_shared<SqlLane>(params_);
    return lane;
}

// Returns the name cut at its first NUL, or throws when it is empty, too long or not a plain
// identifier: "1user" and "my role" are both refused.
QString SqlConnection::serverName(const QString& name, const QString& what) {
    QString cut = name.left(name.indexOf(QChar(0)));  // indexOf -1 keeps the whole name
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (cut.isEmpty() || !plain.match(cut).hasMatch() || cut.toUtf8().size() > kMaxServerNameBytes)
        throw DbError(DbError::Kind::Other, 0,
                      QStringLiteral("Недопустимое имя (%1): \"%2\"").arg(what, cut),
                      QStringLiteral("connect"));
    return cut;
}

void SqlConnection::open(Probe probe) {
    if (isOpen()) return;
    if (!db_.isValid())
        throw DbError(DbError::Kind::Other, 0, QStringLiteral("QIBASE driver not available"),
                      QStringLiteral("connect"));
    const QString where = QStringLiteral("connect to ") + params_.database;
    // The driver's attach cannot be stopped: a server that took the connection and stays
    // silent would hold it for minutes. It is asked on the side first.
    if (remote_ && probe == Probe::Bounded && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        if (auto failure = ProbeServer(params_, where,
                                       QStringLiteral("Ожидание ответа сервера базы данных:\n%1").arg(params_.database),
                                       StatementLimit()))
            throw failure->asLost();
    db_.setDatabaseName(params_.database);
    db_.setUserName(serverName(params_.user, QStringLiteral("user")));
    db_.setPassword(params_.password);
    // An empty role is allowed and sends no option, whereas an empty user name has already thrown
    // in `serverName`.
    db_.setConnectOptions(params_.role.isEmpty()
                              ? QString()
                              : QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") +
                                    serverName(params_.role, QStringLiteral("role")));
    if (!db_.open()) {
        // The driver gives only the SQLCODE; an attach of our own tells why by Firebird's code.
        DbError driver = DbError::fromSql(db_.lastError(), where);
        // The driver's error was copied before this attach. It is thrown only when the attach
        // succeeds and so has no reason to offer.
        if (auto why = firebird::ProbeAttach(params_, where)) throw why->asLost();
        throw driver;
    }
    // A new attachment has no transaction yet, and its new number makes scopes from an earlier one
    // stand aside.
    depth_ = 0;
    doomed_ = false;
    attachment_ = nextAttachment();
    checkRole();
}

// The server attaches without a word when the role does not exist or is not granted.
void SqlConnection::checkRole() {
    if (params_.role.isEmpty()) return;
    // Firebird stores unquoted names in upper case, so a role given as "manager" is compared as
    // "MANAGER".
    const QString wanted = serverName(params_.role, QStringLiteral("role")).toUpper();
    QString granted;
    call([&] {
        QSqlQuery q(db_);  // gone before a close: the driver ends its transaction with it
        if (q.exec(QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE")) && q.next())
            granted = q.value(0).toString().trimmed();
    });
    if (granted == wanted) return;
    close();
    throw DbError(DbError::Kind::LoginRefused, 0,
                  QStringLiteral("Роль «%1» не предоставлена пользователю «%2» или не существует")
                      .arg(params_.role, params_.user),
                  QStringLiteral("connect to ") + params_.database);
}

void SqlConnection::close() {
    for (auto& lane : lanes_)
        if (lane) {
            lane->shutdown();  // its attachment goes with this one
            lane.reset();
        }
    if (db_.isOpen()) {
        try {
            call([this] { db_.close(); });
        } catch (const DbError&) {
            // The connection went with the call that failed; nothing is left to close.
        }
    }
    // A scope still alive after a close finds depth 0, and its rollback does nothing.
    depth_ = 0;
    doomed_ = false;
}

bool SqlConnection::isOpen() const { return db_.isOpen(); }

void SqlConnection::ensureOpen() {
    if (!isOpen()) open();
}

// Replaces a dead connection with a fresh, unopened one under a new name, so `ensureOpen` can
// attach again. The new number tells living SqlTransaction scopes that their transaction is gone.
void SqlConnection::dropLost() {
    try {
        call([this] { db_.close(); });
    } catch (const DbError&) {
    }
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_ = nextConnectionName();
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName_);
    depth_ = 0;
    doomed_ = false;
    attachment_ = nextAttachment();
}

DbError SqlConnection::failure(const QSqlError& error, const QString& where) {
    DbError e = DbError::fromSql(error, where);
    // Read before the attachment is queried below, because each ServerCalls run overwrites the
    // last stop.
    const DbError::Stop stop = calls_ ? calls_->lastStop() : DbError::Stop::None;
    if (e.sqlCode() != kConnectionSqlCode && error.type() != QSqlError::ConnectionError) {
        if (stop != DbError::Stop::Cancelled) return e;
        // The server stopped the statement when the user cancelled the wait.
        return DbError(e.kind(), e.sqlCode(), QStringLiteral("Ожидание ответа сервера отменено."), where,
                       e.firebirdCode());
    }
    std::optional<DbError> why;
    call([&] { why = firebird::AttachmentError(firebird::AttachmentOf(db_), where); });
    // The SQLCODE also covers refused logins and damaged files, so the connection is dropped only
    // when the attachment itself reports a loss.
    if (!why || why->kind() != DbError::Kind::ConnectionLost) return e;
    dropLost();
    QString detail = e.message();
    if (stop == DbError::Stop::TimedOut)
        detail = QStringLiteral("Сервер не ответил за %1 с.").arg(StatementLimit().count());
    else if (stop == DbError::Stop::Cancelled)
        detail = QStringLiteral("Ожидание ответа сервера отменено.");
    return DbError::lost(DbError::Kind::ConnectionLost, detail, where, e.sqlCode(), why->firebirdCode(), stop);
}

// Runs a prepared query in short slices, cancelling and repeating it until it succeeds, fails for
// its own reason or exhausts the lock timeout. The query must already be prepared and bound, since
// each slice executes it again. Returns false for an ordinary failure, leaving the error in the
// query.
bool SqlConnection::execWrite(QSqlQuery& query) {
    using namespace std::chrono;
    if (!watchdog_) watchdog_ = std::make_unique<OperationWatchdog>();
    const isc_db_handle handle = firebird::AttachmentOf(db_);
    // Half the timeout at most, so a timeout of 400 ms gives slices of 200 ms or less. The lower
    // bound keeps a 1 ms timeout, whose half is 0, from giving an empty slice.
    const milliseconds slice = std::max(milliseconds(1), std::min(kLockWaitSlice, lockTimeout_ / 2));
    const auto start = steady_clock::now();
    bool waited = false;
    for (;;) {
        watchdog_->arm(handle, slice);
        bool ok = false;
        try {
            call([&] { ok = query.exec(); });
        } catch (...) {
            // Left armed, the watchdog could cancel a later operation on this handle.
            watchdog_->disarm();
            throw;
        }
        const bool cancelled = watchdog_->disarm();
        // The statement finished just as the cancel was sent, and a cancel still pending would hit
        // the next operation.
        if (ok && cancelled) firebird::ClearCancel(handle);
        const auto elapsed = duration_cast<milliseconds>(steady_clock::now() - start);
        if (ok || !cancelled || elapsed >= lockTimeout_) {
            // The closing notice is sent only if a waiting notice went out before it.
            if (waited) NotifyLockWait({elapsed, lockTimeout_, true});
            if (ok || !cancelled) return ok;
            throw DbError(DbError::Kind::LockTimeout, 0, LockTimeoutMessage(lockTimeout_), params_.database);
        }
        // Cancelled at the end of a slice: the row is held by another transaction.
        waited = true;
        NotifyLockWait({elapsed, lockTimeout_, false});
    }
}

void SqlConnection::begin() {
    ensureOpen();
    if (depth_ == 0) {
        bool started = false;
        call([&] { started = db_.transaction(); });
        if (!started) throw failure(db_.lastError(), QStringLiteral("start transaction"));
        doomed_ = false;
    }
    // Counted only after a successful start, so a failed `begin` leaves the depth as it was.
    ++depth_;
}

void SqlConnection::commit() {
    if (depth_ == 0) return;
    // Lowered before anything can throw, so the outermost commit leaves depth 0 whether it
    // succeeds or not.
    if (--depth_ > 0) return;  // the outermost scope commits
    // After begin, begin, rollback, commit the depth goes 1, 2, 1, 0 and arrives here doomed: the
    // whole transaction is rolled back and the caller gets an error instead of a partial commit.
    if (doomed_) {
        rollbackQuietly();
        doomed_ = false;
        throw DbError(DbError::Kind::Other, 0,
                      QStringLiteral("an inner transaction scope ended without commit"),
                      QStringLiteral("commit"));
    }
    bool committed = false;
    call([&] { committed = db_.commit(); });
    if (!committed) {
        DbError e = failure(db_.lastError(), QStringLiteral("commit"));
        // The commit may have reached the server before the connection went.
        if (e.kind() == DbError::Kind::ConnectionLost)
            throw DbError::lost(DbError::Kind::OutcomeUnknown, e.detail(), e.where(), e.sqlCode(), e.firebirdCode(),
                                e.stop());
        // The connection still stands, so the transaction that failed to commit has to be ended
        // here.
        rollbackQuietly();
        throw e;
    }
}

void SqlConnection::rollback() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        // An inner scope cannot undo just its own part, so it condemns the shared transaction and
        // leaves the ending to the outermost scope.
        doomed_ = true;
        return;
    }
    doomed_ = false;
    if (db_.isOpen()) rollbackQuietly();
}

void SqlConnection::rollbackQuietly() {
    try {
        call([this] { db_.rollback(); });
    } catch (const DbError&) {
        // A rollback that cannot reach the server is done by the server when the link goes.
    }
}

SqlTransaction::SqlTransaction(SqlConnection& connection)
    : connection_(connection), attachment_(connection.attachment()) {
    connection_.begin();
    // Read again because `begin` may have opened the connection, which gives it a new number.
    attachment_ = connection_.attachment();
}

SqlTransaction::~SqlTransaction() {
    // A scope left without commit or rollback, by an exception for instance, is rolled back here.
    if (active_ && connection_.attachment() == attachment_) connection_.rollback();
}

void SqlTransaction::commit() {
    if (!active_) return;
    // Cleared first: the connection's commit lowers the depth even when it throws, and a second
    // rollback from the destructor would count this scope twice.
    active_ = false;
    if (connection_.attachment() != attachment_)
        throw DbError::lost(DbError::Kind::ConnectionLost, QString(), QStringLiteral("commit"));
    connection_.commit();
}

void SqlTransaction::rollback() {
    if (!active_) return;
    active_ = false;
    // On another attachment the transaction is already gone, so there is nothing to undo.
    if (connection_.attachment() == attachment_) connection_.rollback();
}
