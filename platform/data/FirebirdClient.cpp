/*
 * Talks to the Firebird client library directly and turns the status of a failed attach or info
 * call into a DbError through StatusError. ProbeAttach opens and drops an attachment of its own,
 * while the info and cancel calls take a handle such as the one AttachmentOf reads from an open Qt
 * connection, and do not detach it. The cancel calls ignore their own status, so their effect
 * shows in the operation that was running.
 */
#include "platform/data/FirebirdClient.h"

#include <QSqlDriver>
#include <QVariant>

namespace firebird {

namespace {
// The text of a status vector, one message per line.
QString statusText(const ISC_STATUS* status) {
    QString text;
    const ISC_STATUS* p = status;
    char buffer[1024];
    // fb_interpret moves p past the message it has just formatted and returns 0 at the end of the
    // vector. Working on the copy p leaves the caller's pointer at the start.
    while (fb_interpret(buffer, sizeof buffer, &p) > 0) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QString::fromUtf8(buffer);
    }
    return text;
}

void detach(isc_db_handle& handle) {
    ISC_STATUS_ARRAY status;
    if (handle) isc_detach_database(status, &handle);
}
}  // namespace

DbError StatusError(const ISC_STATUS* status, const QString& where) {
    const int sqlCode = int(isc_sqlcode(status));
    // A vector that reports an error starts with the tag isc_arg_gds and then the code; with
    // another tag the code stays 0.
    const long code = status[0] == isc_arg_gds ? long(status[1]) : 0;
    const QString text = statusText(status);
    DbError::Kind kind = DbError::kindOfFirebirdCode(code);
    // Many Firebird codes share one SQLCODE, so the SQLCODE and the text are consulted only when
    // the finer code gave no kind.
    if (kind == DbError::Kind::Other) kind = DbError::kindOfSqlCode(sqlCode, text);
    return DbError(kind, sqlCode, text, where, code);
}

void ThrowStatus(const ISC_STATUS* status, const QString& where) { throw StatusError(status, where); }

QByteArray AttachBuffer(const ConnectionParams& params, int forcedWrites, int connectTimeoutSeconds) {
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    // Each entry is a tag, one length byte and the bytes of the value: "UTF8" goes in as the tag,
    // 4, and four characters.
    auto add = [&dpb](char tag, const QByteArray& value) {
        dpb.append(tag);
        dpb.append(char(value.size()));
        dpb.append(value);
    };
    add(char(isc_dpb_user_name), SqlConnection::serverName(params.user, "user").toUtf8());
    if (!params.password.isEmpty()) add(char(isc_dpb_password), params.password.toUtf8());
    if (!params.role.isEmpty()) add(char(isc_dpb_sql_role_name), SqlConnection::serverName(params.role, "role").toUtf8());
    add(char(isc_dpb_lc_ctype), "UTF8");
    if (forcedWrites >= 0) add(char(isc_dpb_force_write), QByteArray(1, char(forcedWrites)));
    if (connectTimeoutSeconds > 0) {
        const quint32 seconds = quint32(connectTimeoutSeconds);  // little-endian, as the client reads it
        QByteArray value(4, '\0');
        // Lowest byte first: 300 seconds become 44, 1, 0, 0, since 300 = 1 * 256 + 44.
        for (int i = 0; i < 4; ++i) value[i] = char((seconds >> (8 * i)) & 0xFF);
        add(char(isc_dpb_connect_timeout), value);
    }
    return dpb;
}

std::optional<DbError> ProbeAttach(const ConnectionParams& params, const QString& where, int connectTimeoutSeconds) {
    const QByteArray path = params.database.toUtf8();
    const QByteArray dpb = AttachBuffer(params, -1, connectTimeoutSeconds);
    ISC_STATUS_ARRAY status;
    // The client library requires a zero handle on entry to an attach.
    isc_db_handle db = 0;
    if (isc_attach_database(status, short(path.size()), path.constData(), &db, short(dpb.size()), dpb.constData()))
        return StatusError(status, where);
    detach(db);
    return std::nullopt;
}

isc_db_handle AttachmentOf(const QSqlDatabase& database) {
    if (!database.isOpen() || !database.driver()) return 0;
    const QVariant handle = database.driver()->handle();  // the driver's isc_db_handle
    return handle.isValid() ? *static_cast<const isc_db_handle*>(handle.constData()) : 0;
}

std::optional<DbError> AttachmentError(isc_db_handle attachment, const QString& where) {
    if (!attachment) return DbError(DbError::Kind::ConnectionLost, 0, QStringLiteral("no attachment"), where);
    const char items[] = {isc_info_attachment_id, isc_info_end};
    char answer[64];
    ISC_STATUS_ARRAY status;
    // The answer buffer is never read: the status alone tells whether the request got through.
    if (isc_database_info(status, &attachment, short(sizeof items), items, short(sizeof answer), answer))
        return StatusError(status, where);
    return std::nullopt;
}

void CancelOperation(isc_db_handle attachment) {
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &attachment, fb_cancel_raise);
}

void AbortOperation(isc_db_handle attachment) {
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &attachment, fb_cancel_abort);
}

void ClearCancel(isc_db_handle attachment) {
    ISC_STATUS_ARRAY status;
    // Disabling drops a pending cancel; enabling makes the next operation cancellable again.
    fb_cancel_operation(status, &attachment, fb_cancel_disable);
    // Has to be the last call: an attachment left disabled would not react to later cancels.
    fb_cancel_operation(status, &attachment, fb_cancel_enable);
}

}  // namespace firebird
