#pragma once
// What the administration windows do on the database server: the roles of the main database,
// the privileges of a role or a user on its objects, the role of a user, the server's catalogue
// of tables and procedures, and an account's password. Every change first checks that the
// logged-in user is an administrator (the rights of the login, as the menu and the entry
// points do), so no path around the windows grants more than the login allows; the server
// then checks the account's own privileges.
#include "app/AdminStatements.h"

#include <QStringList>
#include <memory>

class SqlConnection;

// The logged-in user is an administrator ("АдминистраторСклада" or "АдминистраторВсехМодулей")
// with an access level of at most 20; otherwise throws with "У Вас не хватает прав!".
void RequireAdministrator();

// Runs one statement of the administration on its own, committed.
void RunAdminStatement(SqlConnection& connection, const QString& sql);

// The roles the server keeps in the database, system roles (RDB$ADMIN) left out; trimmed.
QStringList ServerRoles(SqlConnection& main);
bool ServerRoleExists(SqlConnection& main, const QString& role);
// CREATE ROLE.
void CreateServerRole(SqlConnection& main, const QString& role);
// DROP ROLE; false, nothing sent, when the server has no such role. A system role is refused.
bool DropServerRole(SqlConnection& main, const QString& role);

// Revokes every privilege of the row's object from the grantee, then grants the flagged ones
// that apply to its kind (none: the grantee keeps nothing on the object).
void GrantRowRights(SqlConnection& main, const TPrivilegeRow& row, const TGrantee& grantee, bool withGrantOption = false);
void RevokeRowRights(SqlConnection& main, const TPrivilegeRow& row, const TGrantee& grantee);

// The role given to a user's account, with the admin option for an administrator; taken away.
void GrantRoleToUser(SqlConnection& main, const QString& role, const QString& user, bool withAdminOption);
void RevokeRoleFromUser(SqlConnection& main, const QString& role, const QString& user);

// The names of the server's catalogue of the database: tables and views ('T', system tables
// included) or procedures ('P'), trimmed.
QStringList CatalogueNames(SqlConnection& main, QChar kind);

// The administrator's connection to one database for the administration's statements: the
// session's account in the server's administration role RDB$ADMIN when the account holds it
// there (making and dropping roles and changing server accounts need it), else the session's
// own connection, whose statements the server then judges by the account's privileges.
class TAdminConnection {
public:
    TAdminConnection() = default;
    explicit TAdminConnection(SqlConnection* session) { Set(session); }
    ~TAdminConnection();
    TAdminConnection(const TAdminConnection&) = delete;
    TAdminConnection& operator=(const TAdminConnection&) = delete;

    // Another session connection: the own one is closed.
    void Set(SqlConnection* session);
    bool IsSet() const { return session_ != nullptr; }
    // The connection in the role, attached at the first use; the session's when that fails.
    SqlConnection& Get();

private:
    SqlConnection* session_ = nullptr;
    std::unique_ptr<SqlConnection> own_;
    bool tried_ = false;
};
