/*
 * Creates and drops Firebird databases by calling the client library directly. Creation runs a
 * CREATE DATABASE statement, detaches, and attaches a second time only when forced writes are to
 * be off. Dropping attaches first, because the library drops the database behind an open handle.
 * Every failed library call, apart from a detach, becomes an exception through
 * firebird::ThrowStatus with the operation and path as context.
 */
#include "platform/data/DatabaseFile.h"

#include "platform/data/DbError.h"
#include "platform/data/FirebirdClient.h"

#include <ibase.h>

#include <QByteArray>

namespace {
constexpr unsigned short kDialect = SQL_DIALECT_V6;

// An SQL string literal: the text in single quotes, each quote inside doubled.
QByteArray literal(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    // Without doubling, a quote in a path or password would end the literal early: d'or becomes
    // 'd''or'.
    utf8.replace("'", "''");
    return "'" + utf8 + "'";
}

void detach(isc_db_handle& handle) {
    // A status array of its own keeps the caller's error intact, so DropDatabase can detach first
    // and still throw the original failure. The result of the detach itself is ignored.
    ISC_STATUS_ARRAY status;
    if (handle) isc_detach_database(status, &handle);
}
}  // namespace

void CreateDatabase(const ConnectionParams& params, const CreateOptions& options) {
    const QString where = QStringLiteral("create database ") + params.database;
    QByteArray sql = "CREATE DATABASE " + literal(params.database) + " USER " +
                     literal(SqlConnection::serverName(params.user, "user"));
    // An empty password leaves the whole clause out instead of sending an empty literal.
    if (!params.password.isEmpty()) sql += " PASSWORD " + literal(params.password);
    sql += " PAGE_SIZE " + QByteArray::number(options.pageSize) + " DEFAULT CHARACTER SET UTF8";

    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // No database is attached yet, so both handles start at zero; on success the engine leaves db
    // attached to the new database.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), kDialect, nullptr))
        firebird::ThrowStatus(status, where);
    // Detaching also zeroes the handle, which the attach call below requires of a handle it is to
    // fill.
    detach(db);
    if (options.forcedWrites) return;  // the engine's default

    // The forced-writes flag is set by attaching once with it.
    QByteArray path = params.database.toUtf8();
    QByteArray dpb = firebird::AttachBuffer(params, 0);
    if (isc_attach_database(status, short(path.size()), path.constData(), &db, short(dpb.size()),
                            dpb.constData()))
        firebird::ThrowStatus(status, where);
    detach(db);
}

void DropDatabase(const ConnectionParams& params) {
    const QString where = QStringLiteral("drop database ") + params.database;
    QByteArray path = params.database.toUtf8();
    QByteArray dpb = firebird::AttachBuffer(params);
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    if (isc_attach_database(status, short(path.size()), path.constData(), &db, short(dpb.size()),
                            dpb.constData()))
        firebird::ThrowStatus(status, where);
    // A failed drop leaves the attachment open, so it is closed here before the exception leaves
    // the function.
    if (isc_drop_database(status, &db)) {
        detach(db);
        firebird::ThrowStatus(status, where);
    }
}
