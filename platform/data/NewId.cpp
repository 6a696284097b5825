/*
 * Finds a new id by reading the maximum plus one, and repeats the read and the insert together
 * when the id turns out to be taken. InsertWithNewId wraps both steps into one attempt,
 * RetryOnKeyCollision adds the test for a collision on the key, and RetryOnCollision owns the
 * transaction, the count of attempts and the pauses. The read has to stay inside the attempt,
 * because a retry with the old id would collide again.
 */
#include "platform/data/NewId.h"

#include "platform/data/SqlConnection.h"
#include "platform/data/SqlParams.h"

#include <QRandomGenerator>
#include <thread>

qint64 MaxPlusOne(SqlConnection& connection, const QString& table, const QString& keyField) {
    // Table and column names come from the program's configuration, never from users.
    QSqlQuery q = RunSql(connection,
                         QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(keyField, table),
                         Params(), QStringLiteral("new id of ") + table);
    // An aggregate without GROUP BY yields one row even for an empty table, so there is a row to
    // fetch.
    FetchNext(connection, q, table);
    qint64 id = q.value(0).toLongLong();
    q.finish();
    return id;
}

qint64 MaxPlusOneWithin(SqlConnection& connection, const QString& table, const QString& keyField,
                        const QString& scopeField, const QVariant& scope) {
    return MaxPlusOneWithin(connection, table, keyField, QStringList{scopeField}, QVariantList{scope});
}

qint64 MaxPlusOneWithin(SqlConnection& connection, const QString& table, const QString& keyField,
                        const QStringList& scopeFields, const QVariantList& scopes) {
    Params params;
    QStringList where;
    for (int i = 0; i < scopeFields.size(); ++i) {
        // Numbered parameter names keep the scopes apart: fields A and B give "A = :SCOPE0 AND B =
        // :SCOPE1". At least one field is needed, as WHERE is always written.
        const QString name = QStringLiteral("SCOPE%1").arg(i);
        params.Add(name).SetValue(scopes.value(i));
        where << scopeFields[i] + QStringLiteral(" = :") + name;
    }
    QSqlQuery q = RunSql(connection,
                         QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2 WHERE %3")
                             .arg(keyField, table, where.join(QStringLiteral(" AND "))),
                         params, QStringLiteral("new id of ") + table);
    FetchNext(connection, q, table);
    qint64 id = q.value(0).toLongLong();
    q.finish();
    return id;
}

bool IsKeyCollision(const DbError& error, const QString& table, const QString& keyField) {
    constexpr int kUniqueViolation = -803;
    // The quotes make the names match whole: ORDER is not found in "ORDERS". The equals sign after
    // the column ties it to the part of the message that shows the duplicate key value.
    return error.sqlCode() == kUniqueViolation &&
           error.message().contains(u'"' + table.toUpper() + u'"', Qt::CaseInsensitive) &&
           error.message().contains(u'"' + keyField.toUpper() + QStringLiteral("\" ="),
                                    Qt::CaseInsensitive);
}

bool IsUniqueIndexCollision(const DbError& error, const QString& index) {
    constexpr int kUniqueViolation = -803;
    return error.sqlCode() == kUniqueViolation &&
           error.message().contains(QStringLiteral("unique index \"") + index.toUpper() + u'"', Qt::CaseInsensitive);
}

std::chrono::milliseconds NewIdRetryPause(int attempt) {
    // Attempt 2 draws from 1 to 4 ms, attempt 5 from 1 to 32 ms; attempt 9 would reach 512 ms and
    // is held to 500. The clamp keeps the shift small for large attempt numbers.
    const int doublings = std::clamp(attempt - 2, 0, 16);
    const qint64 range = std::min<qint64>(kNewIdFirstPause.count() << doublings, kNewIdLongestPause.count());
    return std::chrono::milliseconds(1 + QRandomGenerator::global()->bounded(range));
}

void RetryOnKeyCollision(SqlConnection& connection, const QString& table, const QString& keyField,
                         const std::function<void()>& attempt) {
    RetryOnCollision(connection, [&](const DbError& e) { return IsKeyCollision(e, table, keyField); }, attempt);
}

void RetryOnCollision(SqlConnection& connection, const std::function<bool(const DbError&)>& collides,
                      const std::function<void()>& attempt) {
    // Inside a running transaction the failed attempt dooms the caller's transaction: trying
    // again cannot help, so the collision goes to the caller at once.
    const bool nested = connection.inTransaction();
    for (int i = 1;; ++i) {
        try {
            // Each round has its own transaction object. When the attempt throws, it is destroyed
            // before the handler runs, so the pause below is not spent inside it.
            SqlTransaction transaction(connection);
            attempt();
            transaction.commit();
            return;
        } catch (const DbError& e) {
            // An error that is not a collision leaves at once; a collision leaves on the last
            // permitted attempt.
            if (nested || i >= kNewIdAttempts || !collides(e)) throw;
        }
        // The pause is chosen by the number of the coming attempt, hence i + 1.
        std::this_thread::sleep_for(NewIdRetryPause(i + 1));
    }
}

qint64 InsertWithNewId(SqlConnection& connection, const QString& table, const QString& keyField,
                       const std::function<void(qint64 id)>& insert) {
    qint64 id = 0;
    RetryOnKeyCollision(connection, table, keyField, [&] {
        // The captured id is overwritten on each attempt, so the one returned belongs to the
        // attempt that was committed.
        id = MaxPlusOne(connection, table, keyField);
        insert(id);
    });
    return id;
}
