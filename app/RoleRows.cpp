/*
 * Works out which server role a row stands for and refuses a name that another row of the same
 * project already uses. The name from RoleRowServerName() is the kind of value CheckRoleNameFree()
 * compares; both report a refusal by throwing EAdminNameError.
 */
#include "app/RoleRows.h"

#include "app/AdminStatements.h"
#include "platform/data/SqlQuery.h"

namespace {

// The stored name is trimmed and upper-cased in SQL, so the parameter must be prepared the same
// way.
const QString kSameRoleSql = QStringLiteral(
    "SELECT ROLENAME, RUSROLENAME FROM NAMEROLES WHERE SPROJECTID = :SPROJECTID AND ROLEID <> :ROLEID "
    "AND UPPER(TRIM(ROLENAME)) = :ROLENAME ORDER BY ROLEID");

}  // namespace

QString RoleRowServerName(const QString& russianName, const QString& currentName) {
    const QString russian = russianName.trimmed();
    // A Russian name takes precedence; the current name counts when the Russian one is blank.
    const QString name = russian.isEmpty() ? currentName.trimmed() : RoleNameOfRussian(russian);
    if (name.isEmpty()) throw EAdminNameError("Введите название роли.");
    return name;
}

void CheckRoleNameFree(SqlConnection& security, int project, const QVariant& roleId, const QString& roleName,
                       const QString& shownName) {
    SqlQuery same(&security, QStringLiteral("iqSameRole"));
    same.SetSQL(kSameRoleSql);
    same.ParamByName(QStringLiteral("SPROJECTID")).SetValue(project);
    // A new row has no id yet. Comparing with NULL is never true in SQL and would hide every
    // clash, so -1 is passed instead.
    same.ParamByName(QStringLiteral("ROLEID")).SetValue(roleId.isNull() ? QVariant(-1) : roleId);
    same.ParamByName(QStringLiteral("ROLENAME")).SetValue(roleName.trimmed().toUpper());
    same.Open();
    if (same.IsEmpty()) return;
    const QString russian = same.FieldByName(QStringLiteral("RUSROLENAME")).AsString().trimmed();
    const QString other = russian.isEmpty() ? same.FieldByName(QStringLiteral("ROLENAME")).AsString().trimmed() : russian;
    same.Close();
    // A name cut short says why: the server name ends before a letter without a Latin one.
    const QString cut = shownName.simplified().size() > roleName.size()
                            ? QStringLiteral(" (имя роли обрывается на букве без латинской пары: ш, щ, ъ, ы, ь)")
                            : QString();
    // The four-argument arg() fills the markers in one pass, so a percent sign typed in a role
    // name is not taken for a marker.
    throw EAdminNameError(QStringLiteral("Роль «%1» получила бы на сервере имя «%2», как и роль «%3»%4. Одна роль "
                                         "сервера не может служить двум строкам: удаление одной сняло бы права другой. "
                                         "Измените название роли.")
                              .arg(shownName, roleName.toUpper(), other, cut)
                              .toStdString());
}
