#include "platform/data/DbError.h"

#include <QSqlError>

namespace {
// Firebird's SQLCODE values that decide the kind of an error.
constexpr int kUniqueViolation = -803;
constexpr int kForeignKeyViolation = -530;
constexpr int kNotNullOrValidation = -625;
constexpr int kCheckViolation = -297;
constexpr int kDeadlockOrUpdateConflict = -913;
constexpr int kLockConflict = -901;
constexpr int kConnectionError = -902;
constexpr int kUnknownObject = -204;
constexpr int kUnknownColumn = -206;
constexpr int kSyntaxError = -104;
}  // namespace

DbError::DbError(Kind kind, int sqlCode, const QString& message, const QString& where)
    : std::runtime_error((where.isEmpty() ? message : where + QStringLiteral(": ") + message)
                             .toStdString()),
      kind_(kind), sqlCode_(sqlCode), message_(message), where_(where) {}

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
    case kConnectionError:
        return Kind::ConnectionLost;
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
    int code = error.nativeErrorCode().toInt(&ok);
    if (!ok) code = 0;
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    Kind kind = kindOfSqlCode(code, text);
    if (kind == Kind::Other && error.type() == QSqlError::ConnectionError)
        kind = Kind::ConnectionLost;
    return DbError(kind, code, text, where);
}

QString RowChangedMessage() {
    return QStringLiteral(
        "Запись изменена или удалена другим пользователем. Обновите данные и повторите изменение.");
}
