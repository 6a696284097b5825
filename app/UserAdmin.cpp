/*
 * Changes users' passwords, roles and direct privileges, and starts copies of user rows. Two
 * connections share the work: the security connection carries the account password, the check
 * value and the privilege rows, while grants and revokes go through the main one. UserAccountOf
 * turns a row of the users data set into the plain record that the role methods take. The bulk
 * runs repeat those same methods for a list of users and collect the outcome of each step.
 */
#include "app/UserAdmin.h"

#include "app/AdminServer.h"
#include "app/ConnectWait.h"
#include "platform/data/DataSet.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"

#include <map>

namespace {

const QString kStoreHashSql = QStringLiteral("UPDATE USERS SET DBPASSWORD = :DBPASSWORD WHERE USER_NAME = :USER_NAME");

// The columns a copied user takes over from its source.
const char* const kCopiedFields[] = {"SETSUSER", "VIEWUSERS", "VIEWSKLAD", "VIEWMENU", "VIEWVF", "VARNELSCR",
                                     "USERMODULES", "SECURITY", "FIRST_NAME", "MIDDLE_NAME", "LAST_NAME", "ISADMIN"};
// Taken over only when set.
const char* const kCopiedWhenSet[] = {"ROLEID", "KADRID", "TREEUSERID"};

// A DbError gives its own message; other exceptions give what(), read as UTF-8.
QString errorText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

const QString kPasswordsDifferMessage = QStringLiteral("Не совпадают контрольные пароли!\rПовторите ввод.");
const QString kModifyUserFailedMessage = QStringLiteral("Ошибка изменения пользователя!\rВозможно у Вас не хватает прав");
const QString kEmptyPasswordMessage =
    QStringLiteral("Пароль не может быть пустым: с пустым паролем войти нельзя.\rВведите пароль.");

QString TPasswordChange::Message(const QString& account) const {
    switch (outcome) {
    case Done:
        return {};
    case ServerRefused:
        return kModifyUserFailedMessage;
    case NotStored:
        return QStringLiteral("Пароль пользователя %1 на сервере изменён, но не записан в базу пользователей (%2).\r"
                              "Программа при входе пока проверяет прежний пароль. Измените пароль ещё раз.")
            .arg(account, detail);
    }
    return {};
}

// A column absent from the data set reads as empty text, so a missing ISADMIN means not an
// administrator. Trimming lets a blank-padded "Y " still compare equal to "Y".
TUserAccount UserAccountOf(const DataSet& users) {
    auto text = [&](const char* field) {
        const Field* f = users.FindField(QLatin1String(field));
        return f ? f->AsString().trimmed() : QString();
    };
    return {text("USER_NAME"), text("ROLENAME"), text("ISADMIN") == QStringLiteral("Y")};
}

bool TUserAdmin::ServerMode() const { return IsServerPath(security_.params().database); }

// The order of the two writes decides the outcome. A failed ALTER USER returns before USERS is
// touched, so the account and the check value both keep the old password. Once it has succeeded,
// any later failure is reported as NotStored, because the two now differ. Without a server there
// is no first write, so the same later failure means nothing changed and comes back as
// ServerRefused.
TPasswordChange TUserAdmin::ChangePassword(const QString& account, const QString& password) {
    RequireAdministrator();
    const QString typed = password.trimmed();
    if (ServerMode()) {
        try {
            RunAdminStatement(security_, AlterUserPasswordSql(account, typed));
        } catch (const std::exception& e) {
            return {TPasswordChange::ServerRefused, errorText(e)};
        }
    }
    try {
        SqlTransaction transaction(security_);
        SqlQuery store(&security_, QStringLiteral("iqStoreHash"));
        store.SetSQL(kStoreHashSql);
        store.ParamByName(QStringLiteral("DBPASSWORD")).SetValue(HashPassword(typed, HashIterations));
        store.ParamByName(QStringLiteral("USER_NAME")).SetValue(account);
        const int stored = store.ExecSQL();
        transaction.commit();
        // The update must hit exactly one row. With no matching USER_NAME the statement succeeds
        // but changes 0 rows, which would otherwise pass for a stored password.
        if (stored != 1) {
            if (!ServerMode()) return {TPasswordChange::ServerRefused, QStringLiteral("нет такого пользователя")};
            return {TPasswordChange::NotStored, QStringLiteral("нет строки пользователя")};
        }
    } catch (const std::exception& e) {
        return {ServerMode() ? TPasswordChange::NotStored : TPasswordChange::ServerRefused, errorText(e)};
    }
    return {};
}

// Runs on the main connection; the administrator flag is handed on with the grant.
void TUserAdmin::SetRole(const TUserAccount& user) {
    if (user.roleName.isEmpty() || user.account.isEmpty()) return;
    GrantRoleToUser(main_, user.roleName, user.account, user.isAdmin);
}

void TUserAdmin::DelRole(const TUserAccount& user) {
    if (user.roleName.isEmpty() || user.account.isEmpty()) return;
    RevokeRoleFromUser(main_, user.roleName, user.account);
}

// The rows are read from the users database, but each grant is executed on the main one. An
// exception from one row ends the loop, leaving the rows after it ungranted.
void TUserAdmin::SetRoleRights(const TUserAccount& user) {
    RequireAdministrator();
    const TGrantee grantee{user.account, false};
    for (const TPrivilegeRow& row : ReadPrivilegeRows(security_, user.roleName, Project))
        GrantRowRights(main_, row, grantee, user.isAdmin);
}

void TUserAdmin::DelRoleRights(const TUserAccount& user) {
    RequireAdministrator();
    const TGrantee grantee{user.account, false};
    for (const TPrivilegeRow& row : ReadPrivilegeRows(security_, user.roleName, Project)) RevokeRowRights(main_, row, grantee);
}

// Revoke and grant are separate steps, so a failed revoke doesn't keep the grant from being tried.
// Three users make six steps, including those for users without a role, whose steps return at
// once.
TBulkRun TUserAdmin::ResetRoles(const std::vector<TUserAccount>& users) {
    RequireAdministrator();
    TBulkRun run;
    for (const TUserAccount& user : users) {
        run.Step([&] { DelRole(user); });
        run.Step([&] { SetRole(user); });
    }
    return run;
}

TBulkRun TUserAdmin::SetRoles(const std::vector<TUserAccount>& users) {
    RequireAdministrator();
    TBulkRun run;
    for (const TUserAccount& user : users) run.Step([&] { SetRole(user); });
    return run;
}

// Everything is read from the source row before Append, which makes the new blank row current.
// Columns missing from the data set are skipped, and a null role, staff member or group isn't
// assigned at all. A source with login name SALES yields the account SALES_. Nothing is posted
// here, so the caller has to post or cancel the row.
void TUserAdmin::CopyUser(DataSet& users) {
    RequireAdministrator();
    std::map<QString, QVariant> source;
    for (const char* name : kCopiedFields)
        if (const Field* f = users.FindField(QLatin1String(name))) source[QLatin1String(name)] = f->Value();
    for (const char* name : kCopiedWhenSet)
        if (const Field* f = users.FindField(QLatin1String(name)); f && !f->IsNull()) source[QLatin1String(name)] = f->Value();
    const QString account = users.FieldByName(QStringLiteral("SYS_USER_NAME")).AsString().trimmed() + u'_';
    users.Append();
    for (const auto& [name, value] : source) users.FieldByName(name).SetValue(value);
    users.FieldByName(QStringLiteral("USER_NAME")).SetAsString(account);
}
