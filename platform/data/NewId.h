#pragma once
// New row ids as "maximum plus one, read just before the insert". Two workstations can read
// the same maximum; the loser's insert collides on the key and is tried again in a fresh
// transaction with a fresh maximum, so no row is lost.
#include "platform/data/DbError.h"

#include <QString>
#include <functional>

class SqlConnection;

// Enough for workstations saving at the same moment; a persistent collision is a real error.
constexpr int kNewIdAttempts = 5;

// The key column's maximum plus one (1 for an empty table), in the running transaction.
qint64 MaxPlusOne(SqlConnection& connection, const QString& table, const QString& keyField);
// True when the error is a duplicate value of that key column of that table.
bool IsKeyCollision(const DbError& error, const QString& table, const QString& keyField);
// Runs `attempt` in its own transaction and commits it; when it fails with a collision on
// the key, runs it again in a new transaction, at most kNewIdAttempts times.
void RetryOnKeyCollision(SqlConnection& connection, const QString& table, const QString& keyField,
                         const std::function<void()>& attempt);
// Inserts one row: `insert` gets the new id and runs the INSERT. Returns the id used.
qint64 InsertWithNewId(SqlConnection& connection, const QString& table, const QString& keyField,
                       const std::function<void(qint64 id)>& insert);
