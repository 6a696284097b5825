#pragma once
// The one typed database error. It keeps the server's error codes (the SQLCODE and, where the
// connection could tell, Firebird's own code) and message and says where it happened, so
// callers can tell a lost connection from a refused login, an update conflict or a constraint
// violation without parsing texts.
#include <QString>
#include <stdexcept>

class QSqlError;

class DbError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        ConnectionLost,       // the attachment is gone or the server cannot be reached
        LoginRefused,         // the user name, password or role was not accepted
        UpdateConflict,       // another transaction changed or locked the row
        RowChanged,           // a row was changed or deleted by another user since it was read
        ConstraintViolation,  // key, foreign key, check or not-null constraint
        Syntax,               // the statement itself is wrong (unknown column, bad SQL)
        ValueTooLong,         // a text longer than its field, refused before it was sent
        LockTimeout,          // another workstation held the row longer than the save waits
        OutcomeUnknown,       // the connection was lost during a commit: it may have happened
    };

    // Why the program stopped waiting for the server, when it did.
    enum class Stop {
        None,
        TimedOut,   // no answer within the statement limit (a cut cable, a dead link)
        Cancelled,  // the user stopped waiting
    };

    DbError(Kind kind, int sqlCode, const QString& message, const QString& where, long firebirdCode = 0);
    // From a driver error; `where` names the operation (and the statement when useful).
    static DbError fromSql(const QSqlError& error, const QString& where);
    // A lost connection (ConnectionLost) or a write whose outcome is unknown (OutcomeUnknown):
    // the message is the program's own text for it, the engine's text (`detail`) follows it,
    // and no internal name appears (what() is the message alone; where() stays for the log).
    static DbError lost(Kind kind, const QString& detail, const QString& where, int sqlCode = 0,
                        long firebirdCode = 0, Stop stop = Stop::None);

    Kind kind() const { return kind_; }
    int sqlCode() const { return sqlCode_; }  // 0 when the error did not come from the server
    long firebirdCode() const { return firebirdCode_; }  // the first code of the status; 0 when unknown
    const QString& message() const { return message_; }  // the server's (or our) message
    const QString& where() const { return where_; }
    // Of a lost connection: the engine's own text, or why the program stopped waiting.
    const QString& detail() const { return detail_; }
    // What the engine (or the program's wait) said: the detail of a lost connection, else the
    // message.
    const QString& engineText() const { return composed_ ? detail_ : message_; }
    // The same error with the program's own text when the link is lost (see lost()).
    DbError asLost() const;
    Stop stop() const { return stop_; }
    // A lost connection or an unknown outcome: the attachment is gone.
    bool linkLost() const { return kind_ == Kind::ConnectionLost || kind_ == Kind::OutcomeUnknown; }
    // The name callers show as the error's class (the dictionary's lookup key is the message).
    static QString className() { return QStringLiteral("EDatabaseError"); }

    // The kind by the SQLCODE. -902 covers lost connections, refused logins and damaged files
    // alike: it gives Other, and only Firebird's own code (kindOfFirebirdCode) tells them apart.
    static Kind kindOfSqlCode(int sqlCode, const QString& message);
    // The kind by Firebird's code; Other for codes that do not decide it.
    static Kind kindOfFirebirdCode(long code);

private:
    Kind kind_;
    int sqlCode_;
    long firebirdCode_;
    QString message_;
    QString where_;
    QString detail_;
    Stop stop_ = Stop::None;
    bool composed_ = false;  // made by lost()
};

// Whether the error is a DbError of a lost link (its message is then the program's own text,
// shown as it is, without a class name).
bool IsLinkLost(const std::exception& error);

// The text of a refused update or delete of a row that another user changed or deleted.
QString RowChangedMessage();
// Texts that say what happened when the connection was lost: they name "Переподключиться".
QString ConnectionLostMessage();
QString OutcomeUnknownMessage();
