// "Права": role rows and their server roles, privilege rows, the bulk flags and the grants.
#include "app/AdminRoles.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_admin/AdminFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>

namespace {

class RolesWindowTest : public AdminTest {
protected:
    // Six objects of the demo register in two groups, so that a role's rows read at a glance.
    void SetUp() override {
        AdminTest::SetUp();
        if (IsSkipped()) return;
        const char* kept = "('GROUPZAKAZ', 'ZAKAZ', 'RASHOD', 'GETZAKAZN', 'FIRMS', 'VALUTA')";
        Exec("users.fdb", QStringLiteral("DELETE FROM ROLE_TABLE WHERE TABLEID IN (SELECT TABLEID FROM NAMETABLES "
                                         "WHERE TABLENAME NOT IN %1)").arg(QLatin1String(kept)));
        Exec("users.fdb", QStringLiteral("DELETE FROM NAMETABLES WHERE TABLENAME NOT IN %1").arg(QLatin1String(kept)));
    }
    TfmAdmin_Roles* Open() {
        auto* w = TMDIChildBase::Create<TfmAdmin_Roles>(&host->window);
        w->SetSQLConnection(main.get());
        QApplication::processEvents();
        return w;
    }
    QString Flags(TfmAdmin_Roles* w) {
        QStringList out;
        for (int r = 0; r < w->iqRoleTable.RecordCount(); ++r) {
            w->iqRoleTable.SetRecNo(r);
            QString row = w->iqRoleTable.FieldByName("TABLENAME").AsString().trimmed() + u':';
            for (const char* f : {"ISSEL", "ISDELETE", "ISUPDATE", "ISINSERT", "ISREFERENC", "ISEXEC"})
                row += w->iqRoleTable.FieldByName(f).AsString();
            out << row;
        }
        return out.join(u' ');
    }
    QString Roles() {
        return Column("dedar.fdb", "SELECT TRIM(RDB$ROLE_NAME) FROM RDB$ROLES WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1");
    }
    QString Privileges(const char* grantee) {
        return Column("dedar.fdb",
                      "SELECT TRIM(RDB$RELATION_NAME) || ':' || TRIM(RDB$PRIVILEGE) FROM RDB$USER_PRIVILEGES "
                      "WHERE RDB$USER = :P0 ORDER BY 1",
                      {QString::fromLatin1(grantee)});
    }
};

// The role name follows the Russian name; a name the server cannot take is refused by its
// character; "-" drops the server role and keeps the row; deleting a row whose server role is
// gone still deletes it.
TEST_P(RolesWindowTest, RoleRowsAndTheirServerRoles) {
    auto* w = Open();
    w->iqRusNameRoles.Append();
    w->iqRusNameRoles.FieldByName("RUSROLENAME").SetAsString("Менеджер по продажам");
    w->iqRusNameRoles.Post();
    EXPECT_EQ(Column("users.fdb", "SELECT ROLEID || ':' || ROLENAME FROM NAMEROLES WHERE SPROJECTID = 8 ORDER BY ROLEID"),
              "1:Administrator 2:Operator 3:Menedger_po_prodagam");
    w->CreateRole();
    EXPECT_EQ(Roles(), "ADMINISTRATOR MENEDGER_PO_PRODAGAM OPERATOR");  // the demo's two and the new one
    w->iqRusNameRoles.Edit();
    w->iqRusNameRoles.FieldByName("RUSROLENAME").SetAsString("Склад (главный)");
    GuardEvent([w] { w->iqRusNameRoles.Post(); });  // refused: the message names the character, the row stays in edit
    ASSERT_FALSE(dialogs->errors.isEmpty());
    EXPECT_TRUE(dialogs->errors.last().contains("«(»")) << dialogs->errors.last().toStdString();
    w->iqRusNameRoles.Cancel();
    dialogs->errors.clear();
    w->DropRole();
    EXPECT_EQ(Roles(), "ADMINISTRATOR OPERATOR");
    EXPECT_EQ(w->iqRusNameRoles.RecordCount(), 3);
    w->iqRusNameRoles.Delete();  // its server role is gone already
    EXPECT_EQ(Column("users.fdb", "SELECT COUNT(*) FROM NAMEROLES"), "2");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

// "Синхронизировать роли" adds the server's roles, never its system role, each once.
TEST_P(RolesWindowTest, SynchronisingRolesAddsTheServersOwnOnly) {
    CreateServerRole(AdminMain(), QStringLiteral("Kassir"));  // OPERATOR is the demo's, "Operator" in the list
    auto* w = Open();
    w->SynchronizeRoles();
    w->SynchronizeRoles();
    EXPECT_FALSE(w->cbTree->isChecked());
    EXPECT_EQ(Column("users.fdb", "SELECT ROLENAME FROM NAMEROLES ORDER BY ROLEID"), "Administrator Operator KASSIR");
}

// The bulk flags set only what applies to a row's kind, on every shown row; the grants follow
// the rows, and a row without flags leaves the role nothing on its object.
TEST_P(RolesWindowTest, BulkFlagsAndGrantsOfTheOperatorRole) {
    auto* w = Open();
    ASSERT_TRUE(w->iqRusNameRoles.Locate("ROLEID", 2));
    EXPECT_EQ(Flags(w), "GETZAKAZN:NNNNNY GROUPZAKAZ:YYYYNN RASHOD:YYYYNN ZAKAZ:YYYYNN");  // the first group
    if (!Server()) SaveScreenshot(host->window, QStringLiteral("admin-roles"));
    w->cbTree->setChecked(false);
    w->cbTreeClick();
    w->SetFlags(TRoleFlags::Select, false);
    w->SetFlags(TRoleFlags::Exec, false);
    w->SetFlags(TRoleFlags::All, true);
    EXPECT_EQ(Flags(w), "FIRMS:YYYYYN GETZAKAZN:NNNNNY GROUPZAKAZ:YYYYYN RASHOD:YYYYYN VALUTA:YYYYYN ZAKAZ:YYYYYN");
    w->SetFlags(TRoleFlags::All, false);
    w->SetFlags(TRoleFlags::Select, true);
    EXPECT_EQ(Column("users.fdb", "SELECT LIST(ISSEL || ISEXEC, ' ') FROM (SELECT ISSEL, ISEXEC FROM ROLE_TABLE "
                                  "WHERE ROLEID = 2 ORDER BY TABLEID)"),
              "YN YN YN NN YN YN");

    w->DropRole();  // the demo's role, with its privileges on every object
    w->CreateRole();
    w->GrantAllRows();
    EXPECT_EQ(Privileges("OPERATOR"), "FIRMS:S GROUPZAKAZ:S RASHOD:S VALUTA:S ZAKAZ:S");
    w->SetFlags(TRoleFlags::Select, false);
    w->GrantAllRows();
    EXPECT_EQ(Privileges("OPERATOR"), "");
}

// The full set-up of a role: its objects synchronised, every flag on, the role made anew and
// granted; a new object of the register joins it.
TEST_P(RolesWindowTest, TheFullSetUpOfARole) {
    Exec("users.fdb", "INSERT INTO NAMETABLES (TABLEID, TABLENAME, TYPETABLE, TREEROLESID, SPROJECTID) "
                      "VALUES (100, 'TOCHK', 'T', 2, 8)");
    Exec("users.fdb", "DELETE FROM ROLE_TABLE WHERE ROLEID = 1");
    auto* w = Open();
    ASSERT_TRUE(w->iqRusNameRoles.Locate("ROLEID", 1));  // the administrator's role has no rows yet
    ASSERT_TRUE(GuardEvent([w] { w->SetUpRole(); })) << dialogs->errors.join(u'\n').toStdString();
    EXPECT_EQ(w->iqRoleTable.RecordCount(), 7);
    EXPECT_EQ(Privileges("ADMINISTRATOR"),
              "FIRMS:D FIRMS:I FIRMS:R FIRMS:S FIRMS:U GETZAKAZN:X GROUPZAKAZ:D GROUPZAKAZ:I GROUPZAKAZ:R GROUPZAKAZ:S "
              "GROUPZAKAZ:U RASHOD:D RASHOD:I RASHOD:R RASHOD:S RASHOD:U TOCHK:D TOCHK:I TOCHK:R TOCHK:S TOCHK:U "
              "VALUTA:D VALUTA:I VALUTA:R VALUTA:S VALUTA:U ZAKAZ:D ZAKAZ:I ZAKAZ:R ZAKAZ:S ZAKAZ:U");
    w->SetAllRoles();  // both roles made anew and granted
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
    EXPECT_EQ(Column("dedar.fdb", "SELECT LIST(TRIM(RDB$ROLE_NAME), ' ') FROM RDB$ROLES WHERE RDB$SYSTEM_FLAG = 0"),
              "ADMINISTRATOR OPERATOR");
}

// A privilege row moved to another group moves its object there, so it stays in that group
// when the rows are read again.
TEST_P(RolesWindowTest, AMovedRowStaysInItsNewGroup) {
    auto* w = Open();
    ASSERT_TRUE(w->iqRusNameRoles.Locate("ROLEID", 2));
    ASSERT_TRUE(w->iqRoleTable.Locate("TABLENAME", "RASHOD"));
    w->iqRoleTable.Edit();
    w->iqRoleTable.FieldByName("TREEROLESID").SetAsInteger(2);
    w->iqRoleTable.Post();
    EXPECT_EQ(Column("users.fdb", "SELECT TREEROLESID FROM NAMETABLES WHERE TABLENAME = 'RASHOD'"), "2");
    w->DBTreeAvtomat->GotoNode(2);
    QApplication::processEvents();
    EXPECT_EQ(Flags(w), "FIRMS:YYYYNN RASHOD:YYYYNN VALUTA:YYYYNN");
}

INSTANTIATE_TEST_SUITE_P(Modes, RolesWindowTest, ::testing::Values(AdminMode::Embedded, AdminMode::Server), AdminModeName);

// The role rows themselves, which the server does not see until a role is made.
class RoleRowsTest : public RolesWindowTest {
protected:
    // A new role row of the Russian name, posted as leaving the grid posts it; whether it was.
    bool Add(TfmAdmin_Roles* w, const QString& russian) {
        w->iqRusNameRoles.Append();
        w->iqRusNameRoles.FieldByName("RUSROLENAME").SetAsString(russian);
        return w->PostBoth();
    }
};

// Two rows whose Russian names give one server role: the second is refused when it is posted,
// naming the first, and stays as typed to be renamed; a row posted again keeps its own name.
TEST_P(RoleRowsTest, TwoRowsNeverShareAServerRole) {
    auto* w = Open();
    ASSERT_TRUE(Add(w, QStringLiteral("Оценщик")));  // "Ocen": cut at "щ"
    struct Case {
        const char* russian;
        const char* other;  // the row named in the refusal; nullptr: accepted
    };
    const Case cases[] = {
        {"Очень важная роль", "Оценщик"},  // "Ocen" as well: cut at "ь"
        {"ОПЕРАТОР", "Оператор"},           // "OPERATOR": letter case is not a difference on the server
        {"Оценщик по мебели", "Оценщик"},
        {"Оценка", nullptr},                // "Ocenka"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.russian);
        dialogs->errors.clear();
        EXPECT_EQ(Add(w, QString::fromUtf8(c.russian)), c.other == nullptr);
        if (!c.other) continue;
        ASSERT_EQ(dialogs->errors.size(), 1);
        EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("«%1»").arg(QString::fromUtf8(c.other))))
            << dialogs->errors[0].toStdString();
        EXPECT_EQ(w->iqRusNameRoles.State(), DataSetState::Insert);
        EXPECT_EQ(w->iqRusNameRoles.FieldByName("RUSROLENAME").AsString(), QString::fromUtf8(c.russian));
        w->iqRusNameRoles.Cancel();
    }
    ASSERT_TRUE(w->iqRusNameRoles.Locate("RUSROLENAME", QStringLiteral("Оценщик")));
    w->iqRusNameRoles.Edit();
    w->iqRusNameRoles.FieldByName("RUSROLENAME").SetAsString(QStringLiteral("Оценщица"));  // "Ocen" still: its own
    EXPECT_TRUE(w->PostBoth());
    EXPECT_EQ(Column("users.fdb", "SELECT LIST(ROLENAME, ' ') FROM (SELECT ROLENAME FROM NAMEROLES ORDER BY ROLEID)"),
              "Administrator Operator Ocen Ocenka");
}

// A refused name shows its one message: the box that shows it takes the focus from the grid,
// which must not post the row again. The row stays as typed and is posted once renamed.
TEST_P(RoleRowsTest, ARefusedNameShowsOneMessageAndTheRowStaysEditable) {
    auto* w = Open();
    w->iqRusNameRoles.Append();
    w->iqRusNameRoles.FieldByName("RUSROLENAME").SetAsString(QStringLiteral("Склад (главный)"));
    w->dgeRoleName->setCurrentIndex(w->dgeRoleName->model()->index(0, 0));  // to another row: posted, refused
    ASSERT_EQ(dialogs->errors.size(), 1);
    QDialog box(w);  // the error box, as the program shows it
    box.setModal(true);
    box.show();
    QFocusEvent toTheBox(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w->dgeRoleName, &toTheBox);
    box.close();
    EXPECT_EQ(dialogs->errors.size(), 1) << dialogs->errors.join(u'\n').toStdString();
    EXPECT_EQ(w->iqRusNameRoles.State(), DataSetState::Insert);
    EXPECT_EQ(w->iqRusNameRoles.FieldByName("RUSROLENAME").AsString(), QStringLiteral("Склад (главный)"));
    EXPECT_EQ(w->dgeRoleName->currentIndex().row(), w->iqRusNameRoles.RecNo());  // the grid is on the row

    w->iqRusNameRoles.FieldByName("RUSROLENAME").SetAsString(QStringLiteral("Склад главный"));
    QFocusEvent toAnotherControl(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->dgeRoleName, &toAnotherControl);  // leaving the grid posts
    EXPECT_EQ(w->iqRusNameRoles.State(), DataSetState::Browse);
    EXPECT_EQ(Column("users.fdb", "SELECT ROLENAME FROM NAMEROLES WHERE RUSROLENAME = 'Склад главный'"), "Sklad_glavn");
    EXPECT_EQ(dialogs->errors.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, RoleRowsTest, ::testing::Values(AdminMode::Embedded), AdminModeName);

}  // namespace
