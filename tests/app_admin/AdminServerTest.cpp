// The administration's changes on the server, through the embedded engine and on a server of
// the test: roles made and dropped, privileges granted and revoked as the server records them,
// a user's password, and a clerk who tries more than he may.
#include "app/AdminServer.h"
#include "app/UserAdmin.h"
#include "tests/app_admin/AdminFixture.h"

namespace {

class AdminServerTest : public AdminTest {
protected:
    // The privileges the server records for a grantee on an object: "S", "D", ... "X", sorted.
    QString Privileges(const QString& grantee, const QString& object) {
        return Column(QStringLiteral("dedar.fdb"),
                      QStringLiteral("SELECT TRIM(RDB$PRIVILEGE) || IIF(RDB$GRANT_OPTION = 1, '+', '') FROM RDB$USER_PRIVILEGES "
                                     "WHERE RDB$USER = :P0 AND RDB$RELATION_NAME = :P1 ORDER BY 1"),
                      {grantee, object});
    }
    QString Roles() { return ServerRoles(AdminMain()).join(u' '); }
};

TEST_P(AdminServerTest, RolesAreMadeAndDroppedNeverTheSystemRole) {
    EXPECT_EQ(Roles(), "ADMINISTRATOR OPERATOR");  // the demo's
    CreateServerRole(AdminMain(), QStringLiteral("Menedger"));
    CreateServerRole(AdminMain(), QStringLiteral("select"));  // a reserved word
    EXPECT_EQ(Roles(), "ADMINISTRATOR MENEDGER OPERATOR SELECT");
    EXPECT_THROW(CreateServerRole(AdminMain(), QStringLiteral("Menedger")), DbError);  // the server's refusal
    EXPECT_TRUE(DropServerRole(AdminMain(), QStringLiteral("select")));
    EXPECT_FALSE(DropServerRole(AdminMain(), QStringLiteral("select")));  // gone: nothing sent
    EXPECT_THROW(DropServerRole(AdminMain(), QStringLiteral("RDB$ADMIN")), EAdminNameError);
    EXPECT_EQ(Column("dedar.fdb", "SELECT COUNT(*) FROM RDB$ROLES WHERE RDB$ROLE_NAME = 'RDB$ADMIN'"), "1");
    EXPECT_EQ(Roles(), "ADMINISTRATOR MENEDGER OPERATOR");
}

TEST_P(AdminServerTest, GrantsAndRevocationsAsTheServerRecordsThem) {
    CreateServerRole(AdminMain(), QStringLiteral("Menedger"));
    const TGrantee role{QStringLiteral("Menedger"), true};
    TPrivilegeRow zakaz{'T', QStringLiteral("ZAKAZ")};
    zakaz.select = zakaz.update = zakaz.execute = true;
    GrantRowRights(AdminMain(), zakaz, role);
    EXPECT_EQ(Privileges("MENEDGER", "ZAKAZ"), "S U");
    zakaz.update = false;
    zakaz.insert = true;
    GrantRowRights(AdminMain(), zakaz, role);  // revoked, then granted anew
    EXPECT_EQ(Privileges("MENEDGER", "ZAKAZ"), "I S");
    TPrivilegeRow number{'P', QStringLiteral("GETZAKAZN")};
    number.execute = true;
    GrantRowRights(AdminMain(), number, TGrantee{QStringLiteral("Montagnik"), false}, true);
    EXPECT_EQ(Privileges("MONTAGNIK", "GETZAKAZN"), "X+");
    // Every flag off: the revocation runs and nothing is left.
    GrantRowRights(AdminMain(), TPrivilegeRow{'T', QStringLiteral("ZAKAZ")}, role);
    EXPECT_EQ(Privileges("MENEDGER", "ZAKAZ"), "");
    RevokeRowRights(AdminMain(), number, TGrantee{QStringLiteral("Montagnik"), false});
    EXPECT_EQ(Privileges("MONTAGNIK", "GETZAKAZN"), "");
}

TEST_P(AdminServerTest, APasswordChangeLetsTheNewPasswordInAndNotTheOld) {
    TUserAdmin admin(AdminSecurity(), AdminMain());
    admin.HashIterations = 1000;
    const TPasswordChange change = admin.ChangePassword(QStringLiteral("CLERK"), QStringLiteral("  it's new \"and\" long enough "));
    ASSERT_EQ(change.outcome, TPasswordChange::Done) << change.detail.toStdString();
    // The login's own check, through the security module, as the clerk would log in.
    SetUserProg(QStringLiteral("clerk"), QStringLiteral("it's new \"and\" long enough"), QString());
    TdmSecurity login;
    EXPECT_EQ(login.CheckUserPassword(QStringLiteral("clerk"), QStringLiteral("it's new \"and\" long enough")),
              TUserCheck::Accepted);
    login.cnSecurity.close();
    if (Server()) {
        EXPECT_TRUE(Attaches("CLERK", "it's new \"and\" long enough"));
        EXPECT_FALSE(Attaches("CLERK", "clerk"));
    } else {
        EXPECT_EQ(login.CheckUserPassword(QStringLiteral("clerk"), QStringLiteral("clerk")), TUserCheck::Refused);
    }
}

TEST_P(AdminServerTest, AFailingServerStepLeavesTheCheckValueAndARetryStoresIt) {
    TUserAdmin admin(AdminSecurity(), AdminMain());
    admin.HashIterations = 1000;
    const QString before = Column("users.fdb", "SELECT DBPASSWORD FROM USERS WHERE USER_NAME = 'CLERK'");
    // An account the server does not have (a row of the users table all the same).
    Exec("users.fdb", "INSERT INTO USERS (USER_NAME, SYS_USER_NAME, DBPASSWORD) VALUES ('GHOST', 'ghost', 'x')");
    const TPasswordChange ghost = admin.ChangePassword(QStringLiteral("GHOST"), QStringLiteral("secret"));
    if (Server()) {
        EXPECT_EQ(ghost.outcome, TPasswordChange::ServerRefused);
        EXPECT_EQ(ghost.Message("GHOST"), kModifyUserFailedMessage);
        EXPECT_EQ(Column("users.fdb", "SELECT DBPASSWORD FROM USERS WHERE USER_NAME = 'GHOST'"), "x");
    }
    // The server changes the account, the users database refuses the check value.
    Exec("users.fdb", "CREATE EXCEPTION NO_WRITE 'the users table is being mended'");
    Exec("users.fdb", "CREATE TRIGGER USERS_NO_WRITE FOR USERS BEFORE UPDATE AS BEGIN EXCEPTION NO_WRITE; END");
    const TPasswordChange refused = admin.ChangePassword(QStringLiteral("CLERK"), QStringLiteral("secret"));
    EXPECT_EQ(refused.outcome, Server() ? TPasswordChange::NotStored : TPasswordChange::ServerRefused);
    EXPECT_EQ(Column("users.fdb", "SELECT DBPASSWORD FROM USERS WHERE USER_NAME = 'CLERK'"), before);
    if (Server()) {
        EXPECT_TRUE(refused.Message("CLERK").contains("на сервере изменён")) << refused.Message("CLERK").toStdString();
    }
    Exec("users.fdb", "DROP TRIGGER USERS_NO_WRITE");
    ASSERT_EQ(admin.ChangePassword(QStringLiteral("CLERK"), QStringLiteral("secret")).outcome, TPasswordChange::Done);
    const QString after = Column("users.fdb", "SELECT DBPASSWORD FROM USERS WHERE USER_NAME = 'CLERK'");
    EXPECT_NE(after, before);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("secret"), after));
}

// A clerk's session, logged in through the security module: the program refuses before
// anything is sent, and the server refuses the clerk's own statements.
TEST_P(AdminServerTest, AClerkCannotGrantHimselfARole) {
    SetUserProg(QStringLiteral("clerk"), QStringLiteral("clerk"), QString());
    TdmSecurity login;
    login.HashIterations = 1000;
    ASSERT_EQ(login.CheckUserPassword(QStringLiteral("clerk"), QStringLiteral("clerk")), TUserCheck::Accepted);
    TUser_Sets clerk;
    ASSERT_TRUE(login.LoadUserSets(QStringLiteral("clerk"), QStringLiteral("clerk"), clerk));
    User_Sets() = clerk;

    auto clerkMain = Connect(QStringLiteral("dedar.fdb"), QStringLiteral("CLERK"), QStringLiteral("clerk"));
    login.ConnectSecurity();
    TUserAdmin admin(login.cnSecurity, *clerkMain);
    const TUserAccount self{QStringLiteral("CLERK"), QStringLiteral("Administrator"), true};
    EXPECT_THROW(admin.SetRole(self), std::runtime_error);
    EXPECT_THROW(admin.SetRoleRights(self), std::runtime_error);
    EXPECT_THROW(admin.ChangePassword(QStringLiteral("CLERK"), QStringLiteral("mine")), std::runtime_error);
    EXPECT_THROW(CreateServerRole(*clerkMain, QStringLiteral("Mine")), std::runtime_error);

    for (const QString& sql : {GrantRoleSql(QStringLiteral("Administrator"), QStringLiteral("CLERK"), false),
                               QStringLiteral("GRANT RDB$ADMIN TO USER CLERK")}) {
        SqlQuery own(clerkMain.get());
        own.SetSQL(sql);
        EXPECT_THROW(own.ExecSQL(), DbError) << sql.toStdString();
    }
    SqlQuery row(&login.cnSecurity);
    row.SetSQL(QStringLiteral("UPDATE USERS SET ROLEID = 1, ISADMIN = 'Y' WHERE USER_NAME = 'CLERK'"));
    EXPECT_THROW(row.ExecSQL(), DbError);
    login.cnSecurity.close();
    clerkMain->close();
    EXPECT_EQ(Column("dedar.fdb", "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'CLERK' "
                                  "AND RDB$PRIVILEGE = 'M'"),
              "OPERATOR");  // his own role only
}

INSTANTIATE_TEST_SUITE_P(Modes, AdminServerTest, ::testing::Values(AdminMode::Embedded, AdminMode::Server), AdminModeName);

}  // namespace
