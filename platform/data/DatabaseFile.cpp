#include "platform/data/DatabaseFile.h"

#include "platform/data/DbError.h"

#include <ibase.h>

#include <QByteArray>

namespace {
constexpr unsigned short kDialect = SQL_DIALECT_V6;

// The text of a status vector, one message per line.
QString statusText(const ISC_STATUS* status) {
    QString text;
    const ISC_STATUS* p = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &p) > 0) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QString::fromUtf8(buffer);
    }
    return text;
}

[[noreturn]] void throwStatus(const ISC_STATUS* status, const QString& where) {
    int code = int(isc_sqlcode(status));
    QString text = statusText(status);
    throw DbError(DbError::kindOfSqlCode(code, text), code, text, where);
}

// An SQL string literal: the text in single quotes, each quote inside doubled.
QByteArray literal(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    utf8.replace("'", "''");
    return "'" + utf8 + "'";
}

QByteArray attachBuffer(const ConnectionParams& params, int forcedWrites) {
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    auto add = [&dpb](char tag, const QByteArray& value) {
        dpb.append(tag);
        dpb.append(char(value.size()));
        dpb.append(value);
    };
    add(char(isc_dpb_user_name), SqlConnection::serverName(params.user, "user").toUtf8());
    if (!params.password.isEmpty()) add(char(isc_dpb_password), params.password.toUtf8());
    if (forcedWrites >= 0) add(char(isc_dpb_force_write), QByteArray(1, char(forcedWrites)));
    return dpb;
}

void detach(isc_db_handle& handle) {
    ISC_STATUS_ARRAY status;
    if (handle) isc_detach_database(status, &handle);
}
}  // namespace

void CreateDatabase(const ConnectionParams& params, const CreateOptions& options) {
    const QString where = QStringLiteral("create database ") + params.database;
    QByteArray sql = "CREATE DATABASE " + literal(params.database) + " USER " +
                     literal(SqlConnection::serverName(params.user, "user"));
    if (!params.password.isEmpty()) sql += " PASSWORD " + literal(params.password);
    sql += " PAGE_SIZE " + QByteArray::number(options.pageSize) + " DEFAULT CHARACTER SET UTF8";

    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), kDialect, nullptr))
        throwStatus(status, where);
    detach(db);
    if (options.forcedWrites) return;  // the engine's default

    // The forced-writes flag is set by attaching once with it.
    QByteArray path = params.database.toUtf8();
    QByteArray dpb = attachBuffer(params, 0);
    if (isc_attach_database(status, short(path.size()), path.constData(), &db, short(dpb.size()),
                            dpb.constData()))
        throwStatus(status, where);
    detach(db);
}

void DropDatabase(const ConnectionParams& params) {
    const QString where = QStringLiteral("drop database ") + params.database;
    QByteArray path = params.database.toUtf8();
    QByteArray dpb = attachBuffer(params, -1);
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    if (isc_attach_database(status, short(path.size()), path.constData(), &db, short(dpb.size()),
                            dpb.constData()))
        throwStatus(status, where);
    if (isc_drop_database(status, &db)) {
        detach(db);
        throwStatus(status, where);
    }
}
