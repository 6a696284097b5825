// The login on a fresh copy of the demo database set: the password check, the user's rights
// and working date, the firm settings, Cyrillic names, the older password form and its
// upgrade, and a failing step that leaves the previous session in place.
#include "app/LoginSession.h"
#include "app/dmDedarConnect.h"
#include "app/dmSecur.h"
#include "lib/AppConsts.h"
#include "lib/Base64.h"
#include "lib/ProgramFolder.h"
#include "lib/Translit.h"
#include "lib/UserProg.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "model/FirmDedarSets.h"
#include "platform/base/LibErrors.h"
#include "platform/base/Win1251.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlScript.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/app/SessionFixture.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class Login : public SessionFixture {
protected:
    Login() {
        CreateDmDedarConn(Owner());
        dmSecurity()->HashIterations = 1000;  // the hashes a refusal spends and the upgrades write
    }
    bool Run(const char* name, const char* password, const char* role = "") {
        return TDedarLogin(Owner()).Run({QString::fromUtf8(name), QString::fromUtf8(password), QString::fromUtf8(role)});
    }
    QString StoredPassword(const QString& userName) {
        auto users = Demo().open(QStringLiteral("users.fdb"));
        QSqlQuery q(users->database());
        q.prepare(QStringLiteral("SELECT DBPASSWORD FROM USERS WHERE USER_NAME = ?"));
        q.addBindValue(userName);
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toString();
    }
    ScopedRecordingDialogs rec;
};

}  // namespace

// A wrong password: the login's message, no session change (the dialog stays for another try).
TEST_F(Login, WrongPasswordIsRefused) {
    UserProg.UserName = QStringLiteral("earlier");
    User_Sets().security.accessLevel = 7;
    EXPECT_FALSE(Run("admin", "wrong"));
    EXPECT_EQ(rec->errors, QStringList{"Не верный пароль или имя!"});
    EXPECT_EQ(UserProg.UserName, "earlier");
    EXPECT_EQ(User_Sets().security.accessLevel, 7);

    rec->errors.clear();
    EXPECT_FALSE(Run("nobody", "admin"));  // a name without a row: the same message
    EXPECT_EQ(rec->errors, QStringList{"Не верный пароль или имя!"});
    EXPECT_FALSE(Run("Admin", "admin"));  // the typed name is compared exactly
}

// The right password: the database set in DBInfo, the account, the rights and settings of
// the user, today as the working date and new firm settings filled by the firm's script.
TEST_F(Login, AdministratorGetsRightsWorkDateAndFirmSettings) {
    System_Sets().workDate = QDate(2001, 2, 3);
    const TFirm_Dedar_Sets* before = &Firm_Dedar_Sets();
    QString firmScript;
    SetFirmScriptRunner([&](TFirm_Dedar_Sets& sets, const QString& text) {
        firmScript = text;
        sets.NonColor = QStringLiteral("НЕТ");
        return QString();
    });

    ASSERT_TRUE(Run("admin", DemoSet::kAdminPassword)) << rec->errors.join('\n').toStdString();
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join('\n').toStdString();
    EXPECT_EQ(DBInfo.MainDB, Demo().file("dedar.fdb"));
    EXPECT_EQ(IniDBFileName, Demo().file("settings.fdb"));
    EXPECT_EQ(UserProg.DBUserName, "ADMIN");
    EXPECT_TRUE(dmDedarConn()->cnDedar.isOpen());
    EXPECT_TRUE(dmDedarConn()->cnDedarMetaData.isOpen());

    const TUser_Sets& u = User_Sets();
    EXPECT_EQ(u.security.accessLevel, 0);
    EXPECT_TRUE(u.security.adminAllModules);
    EXPECT_TRUE(u.security.canEditNews);
    EXPECT_EQ(u.security.defaultGridUser, "admin");
    EXPECT_TRUE(u.autoSaveGrid);
    EXPECT_TRUE(u.sklads.allSklads);
    EXPECT_EQ(System_Sets().workDate, QDate::currentDate());

    EXPECT_NE(&Firm_Dedar_Sets(), before);
    EXPECT_EQ(Firm_Dedar_Sets().NonColor, "НЕТ");
    EXPECT_TRUE(firmScript.contains("Firm_Dedar_Sets.NonColor := 'НЕТ';")) << firmScript.toStdString();

    // The clerk next: none of the administrator's rights stays.
    ASSERT_TRUE(Run("clerk", DemoSet::kClerkPassword));
    EXPECT_EQ(User_Sets().security.accessLevel, 50);
    EXPECT_FALSE(User_Sets().security.adminAllModules);
    EXPECT_FALSE(User_Sets().sklads.allSklads);
    EXPECT_EQ(User_Sets().firms.firms, "1");
    EXPECT_EQ(User_Sets().mode, kFastMode);
}

// A user who types a Cyrillic name connects as its transliteration and gets the settings of
// the row whose password was checked.
TEST_F(Login, CyrillicUser) {
    AddUser(QStringLiteral("IVAN"), QStringLiteral("Иван"), QStringLiteral("пароль"),
            QStringLiteral("ПраваДоступа = 35\nМожетИзменятьСправочники = да"));
    ASSERT_TRUE(Run("Иван", "пароль")) << rec->errors.join('\n').toStdString();
    EXPECT_EQ(UserProg.UserName, "Иван");
    EXPECT_EQ(UserProg.DBUserName, "IVAN");
    EXPECT_EQ(dmDedarConn()->cnDedar.params().user, "IVAN");
    EXPECT_EQ(User_Sets().security.accessLevel, 35);
    EXPECT_TRUE(User_Sets().security.canChangeRefBooks);
}

// A check value of the older form lets its user in and is a hash afterwards; a wrong
// password with it does not.
TEST_F(Login, LegacyPasswordIsUpgraded) {
    SetPassword(QStringLiteral("CLERK"), Base64Encode(win1251::encode(QStringLiteral("старый"))));
    EXPECT_FALSE(Run("clerk", "новый"));
    ASSERT_TRUE(Run("clerk", "старый")) << rec->errors.join('\n').toStdString();
    const QString stored = StoredPassword(QStringLiteral("CLERK"));
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$1000$")) << stored.toStdString();
    ASSERT_TRUE(Run("clerk", "старый"));
    EXPECT_EQ(StoredPassword(QStringLiteral("CLERK")), stored);  // a hash stays as it is
}

// The upgrade procedure changes only the caller's own row, and only from the checked value.
TEST_F(Login, UpgradeProcedureTouchesOnlyTheOwnRow) {
    const QString adminValue = StoredPassword(QStringLiteral("ADMIN"));
    auto asClerk = Demo().open(QStringLiteral("users.fdb"), QStringLiteral("CLERK"));
    QSqlQuery q(asClerk->database());
    q.prepare(QStringLiteral("EXECUTE PROCEDURE UPGRADE_DBPASSWORD(?, ?)"));
    q.addBindValue(adminValue);
    q.addBindValue(QStringLiteral("pbkdf2-sha256$1$AAAA$AAAA"));
    ASSERT_TRUE(q.exec());
    EXPECT_TRUE(q.next() && q.value(0).toInt() == 0);
    q.finish();
    EXPECT_FALSE(QSqlQuery(asClerk->database()).exec(QStringLiteral("UPDATE USERS SET DBPASSWORD = 'x'")));
    asClerk->close();
    EXPECT_EQ(StoredPassword(QStringLiteral("ADMIN")), adminValue);
}

// A firm script that ended early (an error, a stop) does not lock anyone out: the login goes
// on with the settings the script had set, and says so.
TEST_F(Login, FailingFirmScriptDoesNotLockTheUserOut) {
    ASSERT_TRUE(Run("admin", DemoSet::kAdminPassword));
    const TFirm_Dedar_Sets* firm = &Firm_Dedar_Sets();
    const QString report = QStringLiteral("Скрипт фирмы, строка 2: ошибка 104: Undeclared identifer 'X'");
    SetFirmScriptRunner([&](TFirm_Dedar_Sets& sets, const QString&) {
        sets.LoopBreak = 5;
        return report;
    });
    rec->errors.clear();
    ASSERT_TRUE(Run("clerk", DemoSet::kClerkPassword));
    EXPECT_EQ(UserProg.UserName, "clerk");
    EXPECT_NE(&Firm_Dedar_Sets(), firm);
    EXPECT_EQ(Firm_Dedar_Sets().LoopBreak, 5);
    ASSERT_EQ(rec->errors.size(), 1);
    EXPECT_EQ(rec->errors[0], FirmScriptFailureText(report));
    EXPECT_TRUE(rec->errors[0].contains(u"«Наша фирма»"));
}

// A login that meets a privilege its account lacks says which object and that the role needs
// it; typed with the role, which holds the privilege, the same login goes through.
TEST_F(Login, AMissingPrivilegeIsNamedAsASetUpOfTheRole) {
    Exec(QStringLiteral("dedar.fdb"), QStringLiteral("REVOKE SELECT ON COLORS FROM USER CLERK GRANTED BY \"ADMIN\""));
    EXPECT_FALSE(Run("clerk", DemoSet::kClerkPassword));
    ASSERT_EQ(rec->errors.size(), 1);
    EXPECT_TRUE(rec->errors[0].startsWith("Вход не выполнен: у пользователя CLERK (без роли) нет права на чтение "
                                          "таблицы COLORS.\nЭто настройка прав на сервере"))
        << rec->errors[0].toStdString();
    EXPECT_TRUE(rec->errors[0].contains("Сообщение сервера:\nno permission for SELECT access to TABLE COLORS"))
        << rec->errors[0].toStdString();
    EXPECT_TRUE(UserProg.UserName.isEmpty());  // the session before the login
    rec->errors.clear();
    EXPECT_TRUE(Run("clerk", DemoSet::kClerkPassword, "Оператор")) << rec->errors.join('\n').toStdString();
    EXPECT_EQ(dmDedarConn()->cnDedar.params().role, "OPERATOR");

    struct Case {
        DbError error;
        const char* says;  // nullptr: no missing privilege
    };
    const Case cases[] = {
        {DbError(DbError::Kind::Other, -551, "no permission for EXECUTE access to PROCEDURE GETZAKAZN", ""),
         "нет права на выполнение процедуры GETZAKAZN."},
        {DbError(DbError::Kind::Other, -551, "no permission for INSERT access to TABLE \"ZAKAZ\" -Effective user is X", ""),
         "нет права на добавление таблицы ZAKAZ."},
        {DbError(DbError::Kind::Other, -551, "no permission", ""), "нет права на объект базы данных."},
        {DbError(DbError::Kind::Syntax, -204, "Table unknown COLORS", ""), nullptr},
    };
    for (const Case& c : cases) {
        const QString text = MissingPrivilegeText(c.error, QStringLiteral("X"), QStringLiteral("R"));
        EXPECT_EQ(text.isEmpty(), c.says == nullptr) << c.error.what();
        if (c.says) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        }
    }
}

// A name or role that cannot be a server name is refused before anything connects; a
// Cyrillic role reaches the server transliterated.
TEST_F(Login, ServerNamesAreChecked) {
    UserProg.UserName = QStringLiteral("earlier");
    EXPECT_THROW(Run("Ъ", "x"), EServerNameError);
    EXPECT_THROW(Run("admin", "admin", "role;x"), EServerNameError);
    EXPECT_EQ(UserProg.UserName, "earlier");

    SetUserProg(QStringLiteral("admin"), QStringLiteral("p"), QStringLiteral(" Менеджер "));
    EXPECT_EQ(UserProg.RoleName, " МЕНЕДЖЕР ");
    EXPECT_EQ(ServerRoleName(UserProg.RoleName), "MENEDGER");
    EXPECT_EQ(ServerRoleName(QString()), "");
}

// Every refusal costs one hash, whether the name exists or not, so its time says nothing of
// which names exist.
TEST_F(Login, EveryRefusalCostsOneHash) {
    AddUser(QStringLiteral("OLDER"), QStringLiteral("older"), QStringLiteral("x"), QString());
    SetPassword(QStringLiteral("OLDER"), Base64Encode(win1251::encode(QStringLiteral("старый"))));
    struct Case {
        const char* name;
        const char* password;
    };
    for (const Case& c : {Case{"nobody", "admin"}, Case{"admin", "wrong"}, Case{"older", "новый"}}) {
        const quint64 before = PasswordHashCount();
        EXPECT_FALSE(Run(c.name, c.password));
        EXPECT_EQ(PasswordHashCount() - before, 1u) << c.name;
    }
}

// An empty or missing check value is no password: nobody gets in with it, and the message
// says to ask the administrator.
TEST_F(Login, NoPasswordSetRefusesTheLogin) {
    for (const QVariant& none : {QVariant(QString()), QVariant(QStringLiteral(" ")), QVariant()}) {
        Exec(QStringLiteral("users.fdb"), QStringLiteral("UPDATE USERS SET DBPASSWORD = ? WHERE USER_NAME = 'CLERK'"), {none});
        for (const char* typed : {"", "clerk"}) {
            rec->errors.clear();
            const quint64 before = PasswordHashCount();
            EXPECT_FALSE(Run("clerk", typed));
            EXPECT_EQ(rec->errors, QStringList{kNoPasswordSetMessage});
            EXPECT_TRUE(kNoPasswordSetMessage.contains("администратор"));
            EXPECT_EQ(PasswordHashCount() - before, 1u);
        }
    }
}

// The users tables are not readable by every account: the clerk reads only its own login row
// through the procedure, and nobody else's check value.
TEST_F(Login, OnlyTheOwnLoginRowIsReadable) {
    auto asClerk = Demo().open(QStringLiteral("users.fdb"), QStringLiteral("CLERK"));
    QSqlQuery q(asClerk->database());
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT DBPASSWORD FROM USERS")));
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT SECURITY FROM USERSMETA")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT USER_NAME FROM LOGIN_USER('admin')")));
    EXPECT_FALSE(q.next());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT USER_NAME, SECURITY FROM LOGIN_USER('clerk')")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "CLERK");
    EXPECT_TRUE(q.value(1).toString().contains("ПраваДоступа = 50"));
    q.finish();
    asClerk->close();
}

// An administrator's login replaces every older value at once; another user's login only its
// own.
TEST_F(Login, AdministratorsLoginReplacesEveryOlderValue) {
    AddUser(QStringLiteral("IVAN"), QStringLiteral("Иван"), QStringLiteral("x"), QString());
    const QString clerkOld = Base64Encode(win1251::encode(QStringLiteral("старый")));
    const QString ivanOld = Base64Encode(win1251::encode(QStringLiteral("ivan")));
    SetPassword(QStringLiteral("CLERK"), clerkOld);
    SetPassword(QStringLiteral("IVAN"), ivanOld);

    ASSERT_TRUE(Run("Иван", "ivan")) << rec->errors.join('\n').toStdString();  // no administrator
    EXPECT_TRUE(IsPasswordHash(StoredPassword(QStringLiteral("IVAN"))));
    EXPECT_EQ(StoredPassword(QStringLiteral("CLERK")), clerkOld);

    ASSERT_TRUE(Run("admin", DemoSet::kAdminPassword)) << rec->errors.join('\n').toStdString();
    const QString clerkNew = StoredPassword(QStringLiteral("CLERK"));
    EXPECT_TRUE(clerkNew.startsWith("pbkdf2-sha256$1000$")) << clerkNew.toStdString();
    EXPECT_TRUE(VerifyPassword(QStringLiteral("старый"), clerkNew));
    ASSERT_TRUE(Run("clerk", "старый"));
}
