#pragma once
// Opening a database of the set with a time limit. A server that accepts the connection and
// then stays silent would hold the client library for minutes, and the program with it: the
// attach to a server is first tried on a worker thread with the limit, while a small window
// says which database the program waits for and lets the user cancel, and the program's
// windows keep painting. A local file (the embedded engine) opens directly.
//
// A failure comes as one error that knows which database of which set failed, why (in the
// user's words) and what the engine said; ConnectFailureText makes the one message of it.
#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"  // IsServerPath

#include <QString>
#include <stdexcept>

// The time limit in seconds: key "Connection/Timeout" of the program's default ini file. It is
// also the limit of every statement on a server (SetStatementLimit, set at each login).
inline constexpr int kDefaultConnectTimeoutSeconds = 15;
int ConnectTimeoutSeconds();

// The databases of a set as messages name them.
namespace dbname {
inline const QString kMain = QStringLiteral("главная база данных");
inline const QString kCatalogue = QStringLiteral("база данных каталога");
inline const QString kUsers = QStringLiteral("база данных пользователей");
}  // namespace dbname

class EConnectFailed : public std::runtime_error {
public:
    enum class Why {
        NoFile,             // the database file does not exist
        FileNotOpened,      // it exists but cannot be opened
        ServerUnreachable,  // no server answers at that address
        ServerSilent,       // a server took the connection and did not answer within the limit
        LoginRefused,       // the engine refused the account or its password
        RoleRefused,        // the role was not granted or does not exist
        Cancelled,          // the user stopped waiting
        Other,
    };
    EConnectFailed(Why why, const QString& database, const QString& path, const QString& detail);

    Why why;
    QString database;  // which database of the set ("главная база данных")
    QString path;
    QString detail;    // the engine's own text; empty when there is none
};

// Why an attach failed, from the engine's error.
EConnectFailed::Why WhyConnectFailed(const DbError& error);

// Opens the connection (its parameters set) to the database named `database` for messages.
// Throws EConnectFailed; the connection stays closed then.
void OpenDatabase(SqlConnection& connection, const QString& database);


// The one message of a failed connection: the set (DBInfo's), the database and its path, what
// failed, where to mend it, and the engine's text as detail. The password hint only where the
// engine refused the login.
QString ConnectFailureText(const EConnectFailed& error);
// Shows it in the error box; a cancelled wait shows nothing.
void ShowConnectFailure(const EConnectFailed& error);
