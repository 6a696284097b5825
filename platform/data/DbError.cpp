/*
 * Builds the database error type and sorts server codes into its kinds. Driver errors enter
 * through fromSql(), which takes the SQLCODE and text and asks kindOfSqlCode() for the kind.
 * Firebird's own codes are sorted separately by kindOfFirebirdCode(), the only one of the two that
 * can report a lost link or a refused login. Errors of a lost link are given the program's own
 * wording by lost() or asLost(), with the engine's text kept as the detail.
 */
#include "platform/data/DbError.h"

#include <QSqlError>
#include <ibase.h>

namespace {
// Firebird's SQLCODE values that decide the kind of an error.
constexpr int kUniqueViolation = -803;
constexpr int kForeignKeyViolation = -530;
constexpr int kNotNullOrValidation = -625;
constexpr int kCheckViolation = -297;
constexpr int kDeadlockOrUpdateConflict = -913;
constexpr int kLockConflict = -901;
constexpr int kUnknownObject = -204;
constexpr int kUnknownColumn = -206;
constexpr int kSyntaxError = -104;
}  // namespace

// what() is built once, as UTF-8: where "open" and message "no table" give "open: no table", and
// an empty where gives the message alone. message() and where() keep the two parts separate.
DbError::DbError(Kind kind, int sqlCode, const QString& message, const QString& where, long firebirdCode)
    : std::runtime_error((where.isEmpty() ? message : where + QStringLiteral(": ") + message)
                             .toStdString()),
      kind_(kind), sqlCode_(sqlCode), firebirdCode_(firebirdCode), message_(message), where_(where) {}

DbError DbError::lost(Kind kind, const QString& detail, const QString& where, int sqlCode, long firebirdCode,
                      Stop stop) {
    QString text = kind == Kind::OutcomeUnknown ? OutcomeUnknownMessage() : ConnectionLostMessage();
    // Blank engine text adds nothing, so the message does not end in an empty server section.
    const QString shown = detail.trimmed();
    if (!shown.isEmpty()) text += QStringLiteral("\n\nСообщение сервера: ") + shown;
    // The constructor gets an empty where so that what() carries no prefix; the real one is stored
    // afterwards for where().
    DbError e(kind, sqlCode, text, QString(), firebirdCode);
    e.where_ = where;
    e.detail_ = shown;
    e.stop_ = stop;
    e.composed_ = true;
    return e;
}

DbError DbError::asLost() const {
    // composed_ stops a second pass from wrapping the program's text inside itself, so calling
    // this repeatedly is harmless. Errors of other kinds come back unchanged.
    if (composed_ || !linkLost()) return *this;
    // The old message becomes the detail; codes, place and stop reason carry over.
    return lost(kind_, message_, where_, sqlCode_, firebirdCode_, stop_);
}

DbError::Kind DbError::kindOfFirebirdCode(long code) {
    // Shutdown codes and a bad database handle count as a lost link alongside the network errors,
    // since the attachment cannot be used in any of these cases. Code 0, the value for unknown,
    // falls through to Other.
    switch (code) {
    case isc_login:
    case isc_login_same_as_role_name:
        return Kind::LoginRefused;
    case isc_network_error:
    case isc_net_connect_err:
    case isc_net_connect_listen_err:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_att_shutdown:
    case isc_shutdown:
    case isc_bad_db_handle:
    case isc_unavailable:
        return Kind::ConnectionLost;
    default:
        return Kind::Other;
    }
}

// The message matters only for -901; for the other codes the number alone decides. For example,
// -530 gives ConstraintViolation and -206 gives Syntax, whatever the text says.
DbError::Kind DbError::kindOfSqlCode(int sqlCode, const QString& message) {
    switch (sqlCode) {
    case kUniqueViolation:
    case kForeignKeyViolation:
    case kNotNullOrValidation:
    case kCheckViolation:
        return Kind::ConstraintViolation;
    case kDeadlockOrUpdateConflict:
        return Kind::UpdateConflict;
    case kLockConflict:
        // -901 also covers many unrelated failures; only lock conflicts are update conflicts.
        return message.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
                       message.contains(QLatin1String("concurrent update"), Qt::CaseInsensitive)
                   ? Kind::UpdateConflict
                   : Kind::Other;
    case kUnknownObject:
    case kUnknownColumn:
    case kSyntaxError:
        return Kind::Syntax;
    default:
        return Kind::Other;
    }
}

DbError DbError::fromSql(const QSqlError& error, const QString& where) {
    bool ok = false;
    // The driver hands the native code over as text. A missing or non-numeric one becomes 0, which
    // kindOfSqlCode() maps to Other.
    int code = error.nativeErrorCode().toInt(&ok);
    if (!ok) code = 0;
    QString text = error.databaseText().trimmed();
    // The driver's own text stands in when the server sent none, for instance when the failure
    // arose on the client side.
    if (text.isEmpty()) text = error.driverText().trimmed();
    return DbError(kindOfSqlCode(code, text), code, text, where);
}

bool IsLinkLost(const std::exception& error) {
    // The cast to a pointer gives null for exceptions of other types, so they simply answer false.
    auto* db = dynamic_cast<const DbError*>(&error);
    return db && db->linkLost();
}

QString ConnectionLostMessage() {
    return QStringLiteral("Связь с базой данных прервана. Несохранённые изменения остались в окне: сохраните их ещё "
                          "раз. Программа подключится заново при следующем обращении к базе данных; подключиться "
                          "сразу можно командой «Переподключиться».");
}

QString OutcomeUnknownMessage() {
    return QStringLiteral("Связь с базой данных прервана во время записи: неизвестно, записаны ли изменения. "
                          "Они остались в окне; при следующем сохранении программа сначала проверит, что уже "
                          "записано, и ничего не запишет дважды. Подключиться заново можно командой "
                          "«Переподключиться».");
}

QString RowChangedMessage() {
    return QStringLiteral(
        "Запись изменена или удалена другим пользователем. Обновите данные и повторите изменение.");
}
