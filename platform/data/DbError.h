#pragma once
// The one typed database error. It keeps the server's error code (SQLCODE) and message and
// says where it happened, so callers can tell a lost connection from an update conflict from
// a constraint violation without parsing texts.
#include <QString>
#include <stdexcept>

class QSqlError;

class DbError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        ConnectionLost,       // the attachment is gone or the server cannot be reached
        UpdateConflict,       // another transaction changed or locked the row
        RowChanged,           // a row was changed or deleted by another user since it was read
        ConstraintViolation,  // key, foreign key, check or not-null constraint
        Syntax,               // the statement itself is wrong (unknown column, bad SQL)
        ValueTooLong,         // a text longer than its field, refused before it was sent
    };

    DbError(Kind kind, int sqlCode, const QString& message, const QString& where);
    // From a driver error; `where` names the operation (and the statement when useful).
    static DbError fromSql(const QSqlError& error, const QString& where);

    Kind kind() const { return kind_; }
    int sqlCode() const { return sqlCode_; }  // 0 when the error did not come from the server
    const QString& message() const { return message_; }  // the server's (or our) message
    const QString& where() const { return where_; }
    // The name callers show as the error's class (the dictionary's lookup key is the message).
    static QString className() { return QStringLiteral("EDatabaseError"); }

    static Kind kindOfSqlCode(int sqlCode, const QString& message);

private:
    Kind kind_;
    int sqlCode_;
    QString message_;
    QString where_;
};

// The text of a refused update or delete of a row that another user changed or deleted.
QString RowChangedMessage();
