#pragma once
// The role rows of the users database (NAMEROLES): the server role a row stands for, made of its
// Russian display name, and the rule that no two rows of a project stand for the same server
// role (dropping the role of one would take the privileges of the other).
#include <QString>
#include <QVariant>

class SqlConnection;

// The server role of a row: made of its Russian name (RoleNameOfRussian); a row without one
// (added from the server's roles) keeps the name it has. Throws EAdminNameError when there is
// neither or the Russian name cannot give one.
QString RoleRowServerName(const QString& russianName, const QString& currentName);

// Throws EAdminNameError, naming the other row, when another row of the project (not `roleId`)
// stands for the server role `roleName` (letter case ignored, as the server ignores it).
// `shownName` is the row's name in the message (its Russian name, or the role's).
void CheckRoleNameFree(SqlConnection& security, int project, const QVariant& roleId, const QString& roleName,
                       const QString& shownName);
