#pragma once
// The security module: turns the typed login into the session's identity and rights. It
// fills the current-user record, checks the user against the users table of the set's users
// database (the system's own password check, which is the gate under the embedded engine),
// and reads the user's settings and rights texts.
//
// Only the rows of the typed name are read, by bound parameters; the settings are read from
// the very row whose password was checked. They are parsed into an object of the caller's,
// so a login puts them in place only when it succeeds as a whole.
#include "app/PasswordHash.h"
#include "lib/UserSets.h"
#include "platform/data/SqlConnection.h"

#include <QObject>
#include <functional>
#include <optional>

// Fills UserProg from the typed texts: the name, the password, the server account (the name
// transliterated, cut at a code-0 character, upper case), its password (the typed one) and
// the role in upper case. Throws EServerNameError, UserProg unchanged, when the name or the
// role cannot be a server name.
void SetUserProg(const QString& userName, const QString& password, const QString& roleName);
// The role as the server gets it: transliterated, trimmed, cut at a code-0 character; empty
// for no role. Throws EServerNameError.
QString ServerRoleName(const QString& roleName);

// What the check of a typed name and password found.
enum class TUserCheck {
    Accepted,       // a row of the name whose check value the password matches
    Refused,        // no such row, or a wrong password: the same answer, after the same work
    NoPasswordSet,  // the name's row has no check value: nobody logs in with it
};

// The USERS row whose password CheckUser accepted.
struct TCheckedUser {
    QString typedName;   // SYS_USER_NAME, as typed
    QString userName;    // USER_NAME: the row's key, the server account
    QString dbPassword;  // the check value as read
};

class TdmSecurity : public QObject {
    Q_OBJECT
public:
    explicit TdmSecurity(QObject* owner = nullptr);

    // The users database, as the logged-in account, without a role.
    SqlConnection cnSecurity;
    // Iterations of the hashes this module writes (tests use fewer).
    int HashIterations = kPasswordHashIterations;

    // Connects cnSecurity (DBInfo.SecurityDB, the account of UserProg) unless it is open,
    // within the time limit. A failure (a server that refuses the account) raises
    // EConnectFailed.
    void ConnectSecurity();
    // Sets IniDBFileName to the set's settings database, connects and reads, through the
    // procedure LOGIN_USER, the connected account's rows whose SYS_USER_NAME is exactly the
    // typed name: accepted when one of them holds a check value the password matches; the
    // connection then stays open for LoadUserSets. Otherwise it is closed (the next attempt
    // connects with the account typed then). Every answer costs at least one hash.
    TUserCheck CheckUserPassword(const QString& userName, const QString& password);
    bool CheckUser(const QString& userName, const QString& password);
    // Reads the settings, rights and view texts of the row CheckUser accepted for this name
    // and parses them into `into` (returned to its built-in defaults first). When that row is
    // gone or changed meanwhile: "Не верный пароль или имя пользователя!", false, `into`
    // untouched. Closes cnSecurity in both cases.
    bool LoadUserSets(const QString& userName, const QString& password, TUser_Sets& into);
    // After a successful login: a check value of the older form is replaced by a hash of the
    // password (through the database's procedure, which changes only the account's own row
    // and only from the value that was checked). False when it was not replaced.
    bool UpgradeLegacyPassword(const QString& password);
    // After an administrator's login: every check value of the older form (which decodes to
    // its password) is replaced by a hash of that password, in one transaction, as the
    // administrator's account. `progress` hears of each value. Returns how many changed.
    int UpgradeLegacyPasswords(const std::function<void(int done, int total)>& progress = {});

    const std::optional<TCheckedUser>& CheckedUser() const { return checked_; }

private:
    std::optional<TCheckedUser> checked_;
};

// The module, made by the connections module at the first login; null before.
TdmSecurity* dmSecurity();
// Makes the module unless it exists (owned by `owner`).
TdmSecurity& CreateDmSecurity(QObject* owner);
