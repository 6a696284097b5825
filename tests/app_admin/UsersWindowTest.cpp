// "Пароли": users rows, the password change, the role of a user and a copied user.
#include "app/GetPassword.h"
#include "app/SetPassword.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "tests/app_admin/AdminFixture.h"

#include <QApplication>
#include <QCheckBox>

namespace {

class UsersWindowTest : public AdminTest {
protected:
    ~UsersWindowTest() override { TfmGet_Passwords::Ask() = saved_; }
    TfmSetPassword* Open() {
        auto* w = TMDIChildBase::Create<TfmSetPassword>(&host->window);
        w->SetSQLConnection(main.get());
        w->SetHashIterations(1000);
        QApplication::processEvents();
        w->cbTree->setChecked(false);
        w->cbTreeClick();
        return w;
    }
    // The dialog answers with two entries.
    void Typed(const QString& entry, const QString& again) {
        TfmGet_Passwords::Ask() = [entry, again](QWidget*) { return MatchedPassword(entry, again); };
    }
    QString Privileges(const QString& grantee) {
        return Column("dedar.fdb",
                      "SELECT TRIM(RDB$RELATION_NAME) || ':' || TRIM(RDB$PRIVILEGE) || RDB$GRANT_OPTION FROM RDB$USER_PRIVILEGES "
                      "WHERE RDB$USER = :P0 AND RDB$RELATION_NAME IN ('GROUPZAKAZ', 'VALUTA', 'GETZAKAZN') ORDER BY 1",
                      {grantee});
    }
    QString Hash(const char* account) {
        return Column("users.fdb", "SELECT DBPASSWORD FROM USERS WHERE USER_NAME = :P0", {QString::fromLatin1(account)});
    }

private:
    std::function<std::optional<QString>(QWidget*)> saved_ = TfmGet_Passwords::Ask();
};

// A copied user is a new row with the source's login name and "_" as its account, its texts,
// names and role, no login name; saved when posted, with a texts row of its own.
TEST_P(UsersWindowTest, ACopiedUserIsSavedWithItsTextsAndNoLoginName) {
    auto* w = Open();
    ASSERT_TRUE(w->itUser.Locate("USER_NAME", "CLERK"));
    if (!Server()) SaveScreenshot(host->window, QStringLiteral("admin-users"));
    w->CopyUser();
    EXPECT_EQ(w->itUser.State(), DataSetState::Insert);
    EXPECT_EQ(w->itUser.FieldByName("USER_NAME").AsString(), "clerk_");
    EXPECT_TRUE(w->itUser.FieldByName("SYS_USER_NAME").IsNull());
    w->itUser.FieldByName("SYS_USER_NAME").SetAsString("clerk2");
    w->itUser.Post();
    // Saved under the account as the server keeps it.
    EXPECT_EQ(Column("users.fdb", "SELECT SYS_USER_NAME || ':' || ROLEID || ':' || TREEUSERID || ':' || ISADMIN || ':' || "
                                  "FIRST_NAME || ':' || COALESCE(DBPASSWORD, '<none>') FROM USERS WHERE USER_NAME = 'CLERK_'"),
              "clerk2:2:3:N:Офисная:<none>");
    EXPECT_EQ(Column("users.fdb", "SELECT SECURITY FROM USERSMETA WHERE USER_NAME = 'CLERK_'"),
              Column("users.fdb", "SELECT SECURITY FROM USERSMETA WHERE USER_NAME = 'CLERK'"));
    // A new user without texts gets a texts row at the first save; deleting goes with it.
    w->itUser.Append();
    w->itUser.FieldByName("USER_NAME").SetAsString("NEWMAN");
    w->itUser.Post();
    EXPECT_EQ(Column("users.fdb", "SELECT COUNT(*) FROM USERSMETA WHERE USER_NAME = 'NEWMAN'"), "1");
    w->itUser.Delete();
    EXPECT_EQ(Column("users.fdb", "SELECT COUNT(*) FROM USERS WHERE USER_NAME = 'NEWMAN'") +
                  Column("users.fdb", "SELECT COUNT(*) FROM USERSMETA WHERE USER_NAME = 'NEWMAN'"),
              "00");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

// Entries that differ change nothing; the password is stored without its blanks.
TEST_P(UsersWindowTest, ThePasswordIsTypedTwiceAndStoredWithoutBlanks) {
    auto* w = Open();
    ASSERT_TRUE(w->itUser.Locate("USER_NAME", "CLERK"));
    const QString before = Hash("CLERK");
    Typed("new one", "new two");
    w->ModifyUser();
    EXPECT_EQ(dialogs->errors, QStringList{kPasswordsDifferMessage});
    EXPECT_EQ(Hash("CLERK"), before);
    Typed("  new one ", "new one");
    w->ModifyUser();
    EXPECT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(VerifyPassword("new one", Hash("CLERK")));
    if (Server()) {
        EXPECT_TRUE(Attaches("CLERK", "new one"));
        EXPECT_FALSE(Attaches("CLERK", "clerk"));
    }
}

// "+R" on a user without a role does nothing; the administrator's "+R+" grants with the grant
// option, the clerk's without; "-R-" takes them away.
TEST_P(UsersWindowTest, RolesAndTheRolesPrivilegesOfAUser) {
    // The operator role's rows on three objects of the register.
    Exec("users.fdb", "DELETE FROM ROLE_TABLE WHERE TABLEID IN (SELECT TABLEID FROM NAMETABLES "
                      "WHERE TABLENAME NOT IN ('GROUPZAKAZ', 'VALUTA', 'GETZAKAZN'))");
    auto* w = Open();
    Exec("users.fdb", "INSERT INTO USERS (USER_NAME, SYS_USER_NAME, ISADMIN) VALUES ('NOROLE', 'norole', 'N')");
    w->RefreshList();
    ASSERT_TRUE(w->itUser.Locate("USER_NAME", "NOROLE"));
    w->SetRole();
    ASSERT_TRUE(w->itUser.Locate("USER_NAME", "CLERK"));
    w->SetRole();
    EXPECT_EQ(Column("dedar.fdb", "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'CLERK' "
                                  "AND RDB$PRIVILEGE = 'M'"),
              "OPERATOR");
    w->DelRole();
    EXPECT_EQ(Column("dedar.fdb", "SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'CLERK' AND RDB$PRIVILEGE = 'M'"), "0");

    // Two users of the operator role: one an administrator.
    Exec("users.fdb", "INSERT INTO USERS (USER_NAME, SYS_USER_NAME, ISADMIN, ROLEID) VALUES ('BOSS', 'boss', 'Y', 2)");
    Exec("users.fdb", "INSERT INTO USERS (USER_NAME, SYS_USER_NAME, ISADMIN, ROLEID) VALUES ('HELPER', 'helper', 'N', 2)");
    w->RefreshList();
    ASSERT_TRUE(w->itUser.Locate("USER_NAME", "BOSS"));
    w->SetRoleRights();
    ASSERT_TRUE(w->itUser.Locate("USER_NAME", "HELPER"));
    w->SetRoleRights();
    EXPECT_EQ(Privileges("BOSS"), "GETZAKAZN:X1 GROUPZAKAZ:D1 GROUPZAKAZ:I1 GROUPZAKAZ:S1 GROUPZAKAZ:U1 VALUTA:D1 "
                                  "VALUTA:I1 VALUTA:S1 VALUTA:U1");
    EXPECT_EQ(Privileges("HELPER"), "GETZAKAZN:X0 GROUPZAKAZ:D0 GROUPZAKAZ:I0 GROUPZAKAZ:S0 GROUPZAKAZ:U0 VALUTA:D0 "
                                    "VALUTA:I0 VALUTA:S0 VALUTA:U0");
    w->DelRoleRights();
    EXPECT_EQ(Privileges("HELPER"), "");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

// "R*" and "Все роли" go on past a failure and report the failures at the end.
TEST_P(UsersWindowTest, RunsOverEveryUserReportTheirFailuresAtTheEnd) {
    auto* w = Open();
    DropServerRole(AdminMain(), QStringLiteral("Administrator"));  // ADMIN's role is not on the server
    w->SetAllRoles();
    EXPECT_FALSE(w->cbTree->isChecked());
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].startsWith("Не выполнено шагов: 1 из 2.")) << dialogs->errors[0].toStdString();
    EXPECT_TRUE(dialogs->errors[0].contains("EDatabaseError: ")) << dialogs->errors[0].toStdString();
    EXPECT_EQ(Column("dedar.fdb", "SELECT TRIM(RDB$USER) FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME = 'OPERATOR' "
                                  "AND RDB$PRIVILEGE = 'M' AND RDB$USER <> 'ADMIN'"),
              "CLERK");
    w->SetRoleAll();  // "-R" and "+R" for both: ADMIN's two fail, CLERK's two succeed
    ASSERT_EQ(dialogs->errors.size(), 2);
    EXPECT_TRUE(dialogs->errors[1].startsWith("Не выполнено шагов: 2 из 4.")) << dialogs->errors[1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, UsersWindowTest, ::testing::Values(AdminMode::Embedded, AdminMode::Server), AdminModeName);

class UserRowsTest : public UsersWindowTest {};

// A user row whose account can never be a server account is refused when it is posted and
// stays as typed; an account the server can have is stored as the server keeps it.
TEST_P(UserRowsTest, AnAccountTheServerCannotHaveIsRefusedOnPost) {
    auto* w = Open();
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: refused
    };
    const Case cases[] = {
        {"newman", "NEWMAN"},       {" Sales$2 ", "SALES$2"}, {"анна", nullptr},
        {"1clerk", nullptr},        {"ivan petrov", nullptr}, {"a23456789012345678901234567890bc", nullptr},
        {"ivan-petrov", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->errors.clear();
        w->itUser.Append();
        w->itUser.FieldByName("USER_NAME").SetAsString(QString::fromUtf8(c.typed));
        w->itUser.FieldByName("SYS_USER_NAME").SetAsString(QStringLiteral("someone"));
        EXPECT_EQ(w->PostPending(), c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(Column("users.fdb", "SELECT COUNT(*) FROM USERS WHERE USER_NAME = :P0", {QString::fromUtf8(c.stored)}), "1");
            continue;
        }
        ASSERT_EQ(dialogs->errors.size(), 1);
        EXPECT_TRUE(dialogs->errors[0].startsWith(QStringLiteral("Имя пользователя в БД «%1»").arg(QString::fromUtf8(c.typed))))
            << dialogs->errors[0].toStdString();
        EXPECT_EQ(w->itUser.State(), DataSetState::Insert);
        EXPECT_EQ(w->itUser.FieldByName("USER_NAME").AsString(), QString::fromUtf8(c.typed));
        w->itUser.Cancel();
    }
    EXPECT_EQ(Column("users.fdb", "SELECT COUNT(*) FROM USERS"), "4");  // the demo's two and the two stored
    // A stored row whose account is changed to one the server cannot have is refused as well.
    ASSERT_TRUE(w->itUser.Locate("USER_NAME", "CLERK"));
    w->itUser.Edit();
    w->itUser.FieldByName("USER_NAME").SetAsString(QStringLiteral("клерк"));
    EXPECT_FALSE(w->PostPending());
    w->itUser.Cancel();
}

INSTANTIATE_TEST_SUITE_P(Modes, UserRowsTest, ::testing::Values(AdminMode::Embedded), AdminModeName);

}  // namespace
