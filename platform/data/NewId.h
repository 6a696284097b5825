#pragma once
// New row ids as "maximum plus one, read just before the insert". Two workstations can read
// the same maximum; the loser's insert collides on the key and is tried again in a fresh
// transaction with a fresh maximum, after a random pause that grows with each collision, so
// that workstations colliding once do not collide again in step and no row is lost.
#include "platform/data/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>

class SqlConnection;

// Attempts before a collision reaches the user: with the pauses below, some eight seconds of
// colliding, far beyond what a few workstations saving at once meet; a key that collides
// that long is a real error.
constexpr int kNewIdAttempts = 40;
// The pause before the second attempt is up to kNewIdFirstPause; each further one doubles its
// range, up to kNewIdLongestPause.
constexpr std::chrono::milliseconds kNewIdFirstPause{4};
constexpr std::chrono::milliseconds kNewIdLongestPause{500};
// The random pause before attempt `attempt` (2 for the first retry), within its range.
std::chrono::milliseconds NewIdRetryPause(int attempt);

// The key column's maximum plus one (1 for an empty table), in the running transaction.
qint64 MaxPlusOne(SqlConnection& connection, const QString& table, const QString& keyField);
// The same among the rows whose scope column holds `scope` (ids numbered within a date, say).
qint64 MaxPlusOneWithin(SqlConnection& connection, const QString& table, const QString& keyField,
                        const QString& scopeField, const QVariant& scope);
// The same within several scope columns (ids numbered within a period of two dates, say).
qint64 MaxPlusOneWithin(SqlConnection& connection, const QString& table, const QString& keyField,
                        const QStringList& scopeFields, const QVariantList& scopes);
// True when the error is a duplicate value of that key column of that table.
bool IsKeyCollision(const DbError& error, const QString& table, const QString& keyField);
// True when the error is a duplicate value in the unique index of that name (an index on an
// expression, whose message names no column).
bool IsUniqueIndexCollision(const DbError& error, const QString& index);
// Runs `attempt` in its own transaction and commits it; when it fails with a collision on
// the key, runs it again in a new transaction after NewIdRetryPause, at most kNewIdAttempts
// times in all. Called inside a running transaction it tries once: the caller's transaction
// cannot outlive a failed attempt.
void RetryOnKeyCollision(SqlConnection& connection, const QString& table, const QString& keyField,
                         const std::function<void()>& attempt);
// The same for the collisions that `collides` tells.
void RetryOnCollision(SqlConnection& connection, const std::function<bool(const DbError&)>& collides,
                      const std::function<void()>& attempt);
// Inserts one row: `insert` gets the new id and runs the INSERT. Returns the id used.
qint64 InsertWithNewId(SqlConnection& connection, const QString& table, const QString& keyField,
                       const std::function<void(qint64 id)>& insert);
