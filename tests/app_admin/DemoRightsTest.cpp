// The demo set's rights as its databases hold them: the register of the main database's
// objects is whole, the server's privileges are those of the roles' rows, each account has its
// role and the role's privileges, and the clerk's own connection reaches what his windows use
// and nothing of the catalogue, the prices, the scripts or the report metadata.
#include "tests/fixtures/db/ClerkStatements.h"
#include "tests/fixtures/db/DemoSet.h"
#include "tests/fixtures/db/SchemaDatabase.h"  // readable QString in failures

#include <gtest/gtest.h>
#include <map>

namespace {

class DemoRights : public ::testing::Test {
protected:
    // The first column of every row, as SYSDBA.
    QStringList Column(const char* database, const QString& sql) {
        auto c = demo.open(QLatin1String(database));
        SqlQuery q(c.get());
        q.SetSQL(sql);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.FieldAt(0).AsString().trimmed();
        q.Close();
        c->close();
        return out;
    }
    // "OBJECT:letters" of a grantee's privileges on tables and procedures, the letters sorted.
    QStringList Privileges(const QString& grantee) {
        return Column("dedar.fdb", QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || ':' || LIST(TRIM(RDB$PRIVILEGE), '') "
                                                  "FROM (SELECT RDB$RELATION_NAME, RDB$PRIVILEGE FROM RDB$USER_PRIVILEGES "
                                                  "WHERE RDB$USER = '%1' AND RDB$PRIVILEGE <> 'M' ORDER BY 1, 2) "
                                                  "GROUP BY RDB$RELATION_NAME ORDER BY 1")
                                       .arg(grantee));
    }
    // The same, as a role's rows in the register say.
    QStringList RegisterPrivileges(int role) {
        return Column("users.fdb",
                      QStringLiteral("SELECT TRIM(NT.TABLENAME) || ':' || REPLACE(IIF(RT.ISDELETE = 'Y', 'D', ' ') || "
                                     "IIF(RT.ISINSERT = 'Y', 'I', ' ') || IIF(RT.ISREFERENC = 'Y', 'R', ' ') || "
                                     "IIF(RT.ISSEL = 'Y', 'S', ' ') || IIF(RT.ISUPDATE = 'Y', 'U', ' ') || "
                                     "IIF(RT.ISEXEC = 'Y', 'X', ' '), ' ', '') FROM ROLE_TABLE RT JOIN NAMETABLES NT ON "
                                     "NT.TABLEID = RT.TABLEID WHERE RT.ROLEID = %1 AND RT.SPROJECTID = 8 AND "
                                     "(RT.ISSEL = 'Y' OR RT.ISDELETE = 'Y' OR RT.ISUPDATE = 'Y' OR RT.ISINSERT = 'Y' OR "
                                     "RT.ISREFERENC = 'Y' OR RT.ISEXEC = 'Y') ORDER BY 1")
                          .arg(role));
    }

    DemoSet demo;
};

// "Полн. уст. роли" grants what the register holds: every table, view and procedure of the
// main database is there, each of its kind.
TEST_F(DemoRights, TheRegisterHoldsEveryObjectOfTheMainDatabase) {
    const QStringList catalogue = Column(
        "dedar.fdb", "SELECT KIND || ':' || NAME FROM (SELECT 'T' KIND, TRIM(RDB$RELATION_NAME) NAME FROM RDB$RELATIONS "
                     "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 UNION ALL SELECT 'P', TRIM(RDB$PROCEDURE_NAME) FROM "
                     "RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) ORDER BY 1");
    EXPECT_EQ(Column("users.fdb", "SELECT TYPETABLE || ':' || TRIM(TABLENAME) FROM NAMETABLES WHERE SPROJECTID = 8 ORDER BY 1"),
              catalogue);
    EXPECT_EQ(Column("users.fdb", "SELECT COUNT(*) FROM NAMETABLES WHERE TREEROLESID NOT IN (SELECT TREEROLESID FROM TREE_ROLES)"),
              QStringList{"0"});  // each in a group of the tree
}

// The roles hold on the server what their rows in the register say; the clerk holds his role
// and its privileges as his own ("+R" and "+R+"), the administrator his role with the admin option.
TEST_F(DemoRights, TheServersPrivilegesAreTheRolesRows) {
    const std::map<int, QString> roles = {{1, "ADMINISTRATOR"}, {2, "OPERATOR"}};
    for (const auto& [id, role] : roles) {
        EXPECT_EQ(Privileges(role), RegisterPrivileges(id)) << role.toStdString();
        EXPECT_EQ(Column("users.fdb", QStringLiteral("SELECT UPPER(ROLENAME) FROM NAMEROLES WHERE ROLEID = %1").arg(id)),
                  QStringList{role});
    }
    EXPECT_EQ(Privileges("CLERK"), Privileges("OPERATOR"));
    EXPECT_EQ(Column("dedar.fdb", "SELECT TRIM(RDB$USER) || ':' || TRIM(RDB$RELATION_NAME) || ':' || RDB$GRANT_OPTION "
                                  "FROM RDB$USER_PRIVILEGES WHERE RDB$PRIVILEGE = 'M' ORDER BY 1"),
              QStringList({"ADMIN:ADMINISTRATOR:2", "ADMIN:RDB$ADMIN:0", "CLERK:OPERATOR:0"}));
}

// The clerk's own connection, with and without his role, under the embedded engine (which
// checks privileges as a server does): refused where his windows do not write.
TEST_F(DemoRights, TheClerksOwnConnectionIsRefusedTheCatalogueAndTheScripts) {
    for (const QString& role : {QString(), QStringLiteral("OPERATOR")}) {
        SCOPED_TRACE(role.isEmpty() ? "without a role" : "in the role OPERATOR");
        std::map<QString, std::unique_ptr<SqlConnection>> clerk;
        auto connection = [&](const char* database) -> SqlConnection& {
            auto& c = clerk[QLatin1String(database)];
            if (!c) {
                ConnectionParams p;
                p.database = demo.file(QLatin1String(database));
                p.user = QStringLiteral("CLERK");
                p.role = QLatin1String(database) == QLatin1String("users.fdb") ? QString() : role;  // no roles there
                c = std::make_unique<SqlConnection>(p);
                c->open();
            }
            return *c;
        };
        for (const ClerkStatement& s : kClerkRefused) EXPECT_TRUE(RunAsClerk(connection(s.database), s)) << s.sql;
        for (const ClerkStatement& s : kClerkAllowed) EXPECT_FALSE(RunAsClerk(connection(s.database), s)) << s.sql;
        for (auto& [name, c] : clerk) c->close();
    }
}

}  // namespace
