#pragma once
// The tree component configured on TREE_ROLES of the users database (key, parent, name, child
// count kept by triggers, path and branch procedures), as the tree tests and their second
// workstation use it.
#include "lib/tree/TDBTreeAvtomat.h"

inline void ConfigureTreeRoles(TDBTreeAvtomat& avtomat, QTreeWidget* view, SqlConnection* connection) {
    avtomat.SetTreeView(view);
    avtomat.SetSQLConnect(connection);
    avtomat.TableName = QStringLiteral("TREE_ROLES");
    avtomat.IDName = QStringLiteral("TREEROLESID");
    avtomat.ParentIDName = QStringLiteral("PREVTREEROLES");
    avtomat.Name_Name = QStringLiteral("TREEROLESNAME");
    avtomat.CCountName = QStringLiteral("CCOUNT");
    avtomat.Parent_ProcName = QStringLiteral("GETPARENTS_TREE_ROLES");
    avtomat.GetChild_ProcName = QStringLiteral("GETCHILDS_TREE_ROLES");
}
