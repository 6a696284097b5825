/*
 * Sends administration changes to the main database one statement at a time and reads the server's
 * catalogue. The changing functions take their SQL from the builders of AdminStatements and hand
 * it to RunAdminStatement, which checks the login's rights and commits; catalogue reads go through
 * firstColumn without that check. TAdminConnection chooses between the session's connection and a
 * second one in the role RDB$ADMIN, and keeps its choice until another session is set.
 */
#include "app/AdminServer.h"

#include "app/UserRights.h"
#include "lib/AppConsts.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"

#include <stdexcept>

namespace {

// An empty `param` means the statement has no parameter, and `value` is then ignored. Names are
// trimmed because the catalogue can hand them back padded with blanks. No rows give an empty list,
// which ServerRoleExists and DropServerRole read as "no such role".
QStringList firstColumn(SqlConnection& connection, const QString& sql, const QString& param = {},
                        const QVariant& value = {}) {
    SqlQuery read(&connection);
    read.SetSQL(sql);
    if (!param.isEmpty()) read.ParamByName(param).SetValue(value);
    read.Open();
    QStringList names;
    for (read.First(); !read.Eof(); read.Next()) names << read.FieldAt(0).AsString().trimmed();
    read.Close();
    return names;
}

// Lookups compare with the stored spelling, so " sklad " is searched as SKLAD. A malformed name
// throws EAdminNameError before the query is sent.
QString catalogueName(const QString& role) { return CatalogueIdentifier(role, QStringLiteral("Роль")); }

}  // namespace

void RequireAdministrator() {
    // The rule of the administration menu: an administrator of a low enough access level.
    if (!UserRightsTable(User_Sets().security)[QStringLiteral("acRoles")])
        throw std::runtime_error(kNoRightsMessage.toStdString());
}

void RunAdminStatement(SqlConnection& connection, const QString& sql) {
    // The check throws, so it stands before the transaction: a refused login never starts one.
    RequireAdministrator();
    SqlTransaction transaction(connection);
    SqlQuery run(&connection);
    run.SetSQL(sql);
    run.ExecSQL();
    // Reached only when ExecSQL did not throw. Two calls in a row are two separate commits.
    transaction.commit();
}

QStringList ServerRoles(SqlConnection& main) {
    // COALESCE counts a NULL flag as an ordinary role; a bare comparison of NULL with 0 would drop
    // that role from the list.
    return firstColumn(main, QStringLiteral("SELECT RDB$ROLE_NAME FROM RDB$ROLES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                            "ORDER BY RDB$ROLE_NAME"));
}

bool ServerRoleExists(SqlConnection& main, const QString& role) {
    return !firstColumn(main, QStringLiteral("SELECT RDB$ROLE_NAME FROM RDB$ROLES WHERE RDB$ROLE_NAME = :NAME"),
                        QStringLiteral("NAME"), catalogueName(role))
                .isEmpty();
}

void CreateServerRole(SqlConnection& main, const QString& role) { RunAdminStatement(main, CreateRoleSql(role)); }

bool DropServerRole(SqlConnection& main, const QString& role) {
    const QString name = catalogueName(role);
    const QStringList system = firstColumn(
        main, QStringLiteral("SELECT RDB$ROLE_NAME FROM RDB$ROLES WHERE RDB$ROLE_NAME = :NAME AND COALESCE(RDB$SYSTEM_FLAG, 0) <> 0"),
        QStringLiteral("NAME"), name);
    // This test comes before the existence check, so a name starting with RDB$ is refused even
    // when the server has no such role. The name is already upper-cased here, so "rdb$admin" is
    // caught too.
    if (!system.isEmpty() || name.startsWith(QStringLiteral("RDB$")))
        throw EAdminNameError(QStringLiteral("Роль «%1» — системная роль сервера, её удалять нельзя.").arg(name).toStdString());
    if (!ServerRoleExists(main, role)) return false;
    RunAdminStatement(main, DropRoleSql(role));
    return true;
}

void RevokeRowRights(SqlConnection& main, const TPrivilegeRow& row, const TGrantee& grantee) {
    RunAdminStatement(main, RevokeRowSql(row, grantee));
}

void GrantRowRights(SqlConnection& main, const TPrivilegeRow& row, const TGrantee& grantee, bool withGrantOption) {
    // Both statements are built first: a name the server would not take stops before either runs.
    const QString revoke = RevokeRowSql(row, grantee);
    const std::optional<QString> grant = GrantRowSql(row, grantee, withGrantOption);
    // The revoke goes first because GRANT only adds privileges. If the grantee held SELECT and
    // UPDATE and the row now flags only select, REVOKE ALL followed by GRANT SELECT leaves just
    // SELECT. The revoke is already committed when the grant runs.
    RunAdminStatement(main, revoke);
    if (grant) RunAdminStatement(main, *grant);
}

void GrantRoleToUser(SqlConnection& main, const QString& role, const QString& user, bool withAdminOption) {
    RunAdminStatement(main, GrantRoleSql(role, user, withAdminOption));
}

void RevokeRoleFromUser(SqlConnection& main, const QString& role, const QString& user) {
    RunAdminStatement(main, RevokeRoleSql(role, user));
}

QStringList CatalogueNames(SqlConnection& main, QChar kind) {
    // Any kind other than 'P' reads the relations.
    return firstColumn(main, kind == u'P' ? QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES")
                                          : QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"));
}

TAdminConnection::~TAdminConnection() {
    if (own_) own_->close();
}

void TAdminConnection::Set(SqlConnection* session) {
    // Setting the same session again keeps the connection already opened and does not repeat a
    // failed attempt.
    if (session == session_) return;
    if (own_) own_->close();
    own_.reset();
    // Must be cleared together with own_, or Get would use the new session's connection without
    // trying the administration role.
    tried_ = false;
    session_ = session;
}

SqlConnection& TAdminConnection::Get() {
    if (!session_) throw std::runtime_error("Нет соединения с базой данных.");
    if (!tried_) {
        // Set before the attempt, so a refused role costs one failed attach per session and not
        // one per call.
        tried_ = true;
        ConnectionParams params = session_->params();
        params.role = QStringLiteral("RDB$ADMIN");
        auto own = std::make_unique<SqlConnection>(params);
        try {
            own->open();
            // Moved only after open() succeeded: a non-null own_ is a connection that was opened,
            // and a failed one is destroyed with the local pointer.
            own_ = std::move(own);
        } catch (const std::exception&) {
            // The account does not hold the role here: its own privileges it is.
        }
    }
    return own_ ? *own_ : *session_;
}
