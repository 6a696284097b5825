#pragma once
// The logic of the users window "Пароли" without its widgets: the password change (the server
// account and the login's check value), the role of a user's account ("+R", "-R"), the role's
// privileges given to the account directly ("+R+", "-R-"), the runs over every shown user
// ("R*", "Все роли") and the copy of a user.
#include "app/PasswordHash.h"
#include "app/PrivilegeRows.h"

#include <QString>

class DataSet;
class SqlConnection;

extern const QString kPasswordsDifferMessage;
extern const QString kModifyUserFailedMessage;
extern const QString kEmptyPasswordMessage;

// What a password change came to.
struct TPasswordChange {
    enum Outcome {
        Done,
        ServerRefused,  // the server did not change the account: the check value is unchanged
        NotStored,      // the server changed the account, the check value could not be stored
    } outcome = Done;
    QString detail;  // the server's or the database's text of a failure
    // The message for the user; empty when done.
    QString Message(const QString& account) const;
};

// The user's data the account statements need.
struct TUserAccount {
    QString account;   // USER_NAME: the server account
    QString roleName;  // the role's server name; empty for none
    bool isAdmin = false;
};
TUserAccount UserAccountOf(const DataSet& users);

class TUserAdmin {
public:
    // `security`: the users database as the administrator; `main`: the main database.
    TUserAdmin(SqlConnection& security, SqlConnection& main) : security_(security), main_(main) {}

    // Iterations of the check values written (tests use fewer).
    int HashIterations = kPasswordHashIterations;
    // The project whose privilege rows "+R+" and "-R-" read.
    int Project = 8;

    // Whether the users database is on a server (which then checks the accounts' passwords).
    bool ServerMode() const;
    // The password (blanks around it dropped) becomes the account's: on a server first the
    // account itself (ALTER USER on the administrator's connection), then, and only when that
    // succeeded, the login's check value in USERS.DBPASSWORD. Under the embedded engine, which
    // checks no password, the check value is the change. Asking again after NotStored changes
    // both again.
    TPasswordChange ChangePassword(const QString& account, const QString& password);

    // "+R" / "-R": nothing for a user without a role or account.
    void SetRole(const TUserAccount& user);
    void DelRole(const TUserAccount& user);
    // "+R+" / "-R-": each privilege row of the user's role in the project, given to the
    // account (with the grant option for an administrator) or taken from it.
    void SetRoleRights(const TUserAccount& user);
    void DelRoleRights(const TUserAccount& user);
    // "R*": "-R" then "+R" for each user; "Все роли": "+R" for each. Failures are counted and
    // kept in the run, which goes on.
    TBulkRun ResetRoles(const std::vector<TUserAccount>& users);
    TBulkRun SetRoles(const std::vector<TUserAccount>& users);

    // Appends a row to `users` holding the current row's data for a new user: the account
    // the source's login name and "_", the texts, names, administrator flag, role, staff
    // member and group; no login name, password or check value. The row stays in insert.
    static void CopyUser(DataSet& users);

private:
    SqlConnection& security_;
    SqlConnection& main_;
};
