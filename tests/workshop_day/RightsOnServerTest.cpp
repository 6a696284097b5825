// The demo set on a Firebird server the test starts, logged in through the program's own login
// as its database-set list names the server: the server, not the menus, keeps the clerk's own
// connection from the catalogue, the prices, the scripts and the templates; it refuses a wrong
// password or an unknown account as a refused login; and a role the administrator sets up in
// "Права" from the register serves a new user of that role, who logs in with it and opens the
// orders journal. One server for all of it (a server costs a second or two to start); the
// role's set-up grants every object of the register one by one, a few seconds on a server.
#include "WorkshopDayFixture.h"

#include "app/AdminRoles.h"
#include "app/GZakDedar.h"
#include "app/GetPassword.h"
#include "app/SetPassword.h"
#include "platform/base/Win1251.h"
#include "tests/fixtures/db/ClerkStatements.h"
#include "tests/fixtures/db/FirebirdServer.h"

#include <QFile>
#include <map>

namespace {

const QString kManager = QStringLiteral("manager");  // the new user: login name, account, password

class RightsOnServer : public WorkshopDayFixture {
protected:
    void SetUp() override {
        if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        server = std::make_unique<FirebirdServer>();
        // The set's databases served, and its list naming them on the server.
        QFile list(Demo().file(QStringLiteral("ShDataBases.ini")));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        QString text = win1251::decode(list.readAll());
        list.close();
        for (const char* name : {"dedar.fdb", "reports.fdb", "users.fdb", "settings.fdb"})
            text.replace(Demo().file(QLatin1String(name)), server->serve(Demo().file(QLatin1String(name))).database);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(win1251::encode(text));
        list.close();
        server->createAccount(QStringLiteral("users.fdb"), QStringLiteral("ADMIN"), QString::fromLatin1(DemoSet::kAdminPassword),
                              true);
        server->createAccount(QStringLiteral("users.fdb"), QStringLiteral("CLERK"), QString::fromLatin1(DemoSet::kClerkPassword));
    }
    void TearDown() override {
        CloseMain();
        CloseClerk();
    }

    // The clerk's own connection to a database of the set, as any client of the server makes it.
    SqlConnection& Clerk(const char* database, const QString& role) {
        auto& c = clerk[QLatin1String(database) + u'/' + role];
        if (!c) {
            ConnectionParams p = server->params(QLatin1String(database), QStringLiteral("CLERK"),
                                                QString::fromLatin1(DemoSet::kClerkPassword));
            p.role = role;
            c = std::make_unique<SqlConnection>(p);
            c->open();
        }
        return *c;
    }
    void CloseClerk() {
        for (auto& [name, c] : clerk) c->close();
        clerk.clear();
    }

    std::unique_ptr<FirebirdServer> server;
    std::map<QString, std::unique_ptr<SqlConnection>> clerk;
};

TEST_F(RightsOnServer, TheServerHoldsTheLineAndARoleSetUpInTheRightsWindowServesANewUser) {
    // The clerk's own connection, with and without his role: the server's refusals.
    for (const QString& role : {QString(), QStringLiteral("OPERATOR")}) {
        SCOPED_TRACE(role.isEmpty() ? "without a role" : "in the role OPERATOR");
        for (const ClerkStatement& s : kClerkRefused) {
            if (!role.isEmpty() && QLatin1String(s.database) == QLatin1String("users.fdb")) continue;  // no roles there
            EXPECT_TRUE(RunAsClerk(Clerk(s.database, role), s)) << s.sql;
        }
        for (const ClerkStatement& s : kClerkAllowed) EXPECT_FALSE(RunAsClerk(Clerk(s.database, role), s)) << s.sql;
    }
    CloseClerk();

    // A wrong password and an unknown account: the server refused the login, says the message.
    for (const char* name : {"clerk", "nobody"}) {
        EXPECT_FALSE(LogIn(name, "wrong"));
        ASSERT_EQ(rec->errors.size(), 1) << name;
        EXPECT_TRUE(rec->errors[0].contains(QStringLiteral("Сервер отклонил имя пользователя или пароль.")))
            << rec->errors[0].toStdString();
        rec->errors.clear();
    }

    // The administrator sets up a role from the register and gives it to a new user.
    ASSERT_TRUE(LogIn("admin", DemoSet::kAdminPassword)) << rec->errors.join(u'\n').toStdString();
    ASSERT_TRUE(Menu("aRoles"));
    auto* roles = Newest<TfmAdmin_Roles>();
    ASSERT_TRUE(roles);
    roles->iqRusNameRoles.Append();
    roles->iqRusNameRoles.FieldByName("RUSROLENAME").SetAsString(QStringLiteral("Менеджер"));
    ASSERT_TRUE(roles->PostBoth());
    roles->SetUpRole();  // "Полн. уст. роли (*)"
    const int roleId = roles->iqRusNameRoles.FieldByName("ROLEID").AsInteger();
    server->createAccount(QStringLiteral("users.fdb"), kManager, QStringLiteral("initial"));
    ASSERT_TRUE(Menu("aEnterPassword"));
    auto* users = Newest<TfmSetPassword>();
    ASSERT_TRUE(users);
    users->SetHashIterations(1000);
    users->itUser.Append();
    users->itUser.FieldByName("USER_NAME").SetAsString(kManager);
    users->itUser.FieldByName("SYS_USER_NAME").SetAsString(kManager);
    users->itUser.FieldByName("ROLEID").SetAsInteger(roleId);
    ASSERT_TRUE(users->PostPending());
    users->RefreshList();
    ASSERT_TRUE(users->itUser.Locate("USER_NAME", kManager.toUpper()));
    users->SetRole();  // "+R"
    const auto ask = TfmGet_Passwords::Ask();
    TfmGet_Passwords::Ask() = [](QWidget*) { return MatchedPassword(kManager, kManager); };
    users->ModifyUser();  // "m": the server's account and the login's check value
    TfmGet_Passwords::Ask() = ask;
    ASSERT_TRUE(rec->errors.isEmpty()) << rec->errors.join(u'\n').toStdString();

    // The new user logs in with the role and opens the orders journal.
    ASSERT_TRUE(TDedarLogin(Owner()).Run({kManager, kManager, QStringLiteral("Менеджер")}))
        << rec->errors.join(u'\n').toStdString();
    main->ApplyUserRights();
    ASSERT_TRUE(Menu("aZakaz"));
    auto* orders = Newest<TfmGZakDedar>();
    ASSERT_TRUE(orders);
    orders->cbAllRec->setChecked(true);
    orders->RefreshZak();
    EXPECT_GT(orders->itGZak.RecordCount(), 0);
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join(u'\n').toStdString();
}

}  // namespace
