// Connecting the database set at login: a server that accepts and never answers is given up
// after the time limit (the program's loop runs meanwhile, the user may cancel) and the login
// stops at the first database that failed, with one message that says which one and why.
#include "app/ConnectWait.h"
#include "app/LoginSession.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "platform/data/WaitWindow.h"
#include "tests/app/SessionFixture.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <ibase.h>

namespace {

class Connect : public SessionFixture {
protected:
    Connect() {
        // Takes connections and never answers them.
        silent_.listen(QHostAddress::LocalHost);
        QObject::connect(&silent_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = silent_.nextPendingConnection()) held_ << s;
        });
    }
    ~Connect() override { qDeleteAll(held_); }

    void SetTimeout(int seconds) {
        QSettings ini(TIni_SaveLoad_DB::DefaultIniFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Connection/Timeout"), seconds);
    }
    QString SilentPath() const { return QStringLiteral("127.0.0.1/%1:/data/dedar.fdb").arg(silent_.serverPort()); }
    bool Run(const char* role = "") {
        return TDedarLogin(Owner()).Run({QStringLiteral("admin"), QString::fromLatin1(DemoSet::kAdminPassword),
                                         QString::fromLatin1(role)});
    }

    QTcpServer silent_;
    QList<QTcpSocket*> held_;
    ScopedRecordingDialogs rec;
};

}  // namespace

// The limit passes: one connection was tried (not one per database), one message names the
// set, the database and the path, and the program's loop ran while it waited.
TEST_F(Connect, SilentServerIsGivenUpAfterTheLimit) {
    SetTimeout(1);
    WriteList(SilentPath());
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);

    EXPECT_FALSE(Run());
    EXPECT_EQ(held_.size(), 1);
    ASSERT_EQ(rec->errors.size(), 1) << rec->errors.join("\n---\n").toStdString();
    const QString& message = rec->errors[0];
    ASSERT_FALSE(DBInfo.Name.isEmpty());
    EXPECT_TRUE(message.contains(QStringLiteral("Набор баз данных: «%1»").arg(DBInfo.Name))) << message.toStdString();
    EXPECT_TRUE(message.contains(dbname::kMain));
    EXPECT_TRUE(message.contains(SilentPath()));
    EXPECT_TRUE(message.contains("не ответил за 1 с"));
    EXPECT_TRUE(message.contains("«Базы данных»"));
    EXPECT_FALSE(message.contains("пароль"));
    EXPECT_GT(ticks, 5);  // about twenty in a second
}

// The wait window names the database and its path; cancelling it ends the login silently.
TEST_F(Connect, WaitCanBeCancelled) {
    SetTimeout(60);
    WriteList(SilentPath());
    QString shown;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* wait = qobject_cast<QProgressDialog*>(w); wait && w->objectName() == kWaitWindowName && w->isVisible()) {
                shown = wait->labelText();
                if (auto* button = wait->findChild<QPushButton*>()) button->click();
            }
    });
    cancel.start(100);
    EXPECT_FALSE(Run());
    EXPECT_TRUE(shown.contains(dbname::kMain) && shown.contains(SilentPath())) << shown.toStdString();
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join("\n").toStdString();
    EXPECT_EQ(held_.size(), 1);
}

// A missing file: one message in Russian with the path and where to mend it, the engine's
// text as detail, and no hint at the password; the session stays as it was.
TEST_F(Connect, MissingFileGivesOneMessage) {
    WriteList(QStringLiteral("/no/such/dedar.fdb"));
    User_Sets().security.accessLevel = 7;
    EXPECT_FALSE(Run());
    ASSERT_EQ(rec->errors.size(), 1) << rec->errors.join("\n---\n").toStdString();
    const QString& message = rec->errors[0];
    EXPECT_TRUE(message.contains("/no/such/dedar.fdb"));
    EXPECT_TRUE(message.contains("Файл базы данных не найден."));
    EXPECT_TRUE(message.contains("«Базы данных»"));
    EXPECT_TRUE(message.contains("No such file")) << message.toStdString();  // the engine's text, as detail
    EXPECT_FALSE(message.contains("пароль"));
    EXPECT_EQ(User_Sets().security.accessLevel, 7);
}

// A role the server does not grant: one message about the role, no hint at the password.
TEST_F(Connect, RefusedRoleGivesOneMessage) {
    EXPECT_FALSE(Run("NOSUCHROLE"));
    ASSERT_EQ(rec->errors.size(), 1) << rec->errors.join("\n---\n").toStdString();
    EXPECT_TRUE(rec->errors[0].contains("роль")) << rec->errors[0].toStdString();
    EXPECT_FALSE(rec->errors[0].contains("пароль"));
}

// What the engine said decides what the message says; the password hint only for a refused
// login.
TEST(ConnectFailure, WhyAndWhatToDo) {
    using Why = EConnectFailed::Why;
    struct Case {
        DbError error;
        Why why;
        const char* says;
    };
    const Case cases[] = {
        {DbError(DbError::Kind::Other, -902, "I/O error ... No such file or directory", "", isc_io_error), Why::NoFile,
         "не найден"},
        {DbError(DbError::Kind::Other, -902, "I/O error ... Permission denied", "", isc_io_error), Why::FileNotOpened,
         "не удалось открыть"},
        {DbError(DbError::Kind::ConnectionLost, -902, "Unable to complete network request", "", isc_network_error),
         Why::ServerUnreachable, "недоступен"},
        {DbError(DbError::Kind::LoginRefused, -902, "Your user name and password are not defined", "", isc_login),
         Why::LoginRefused, "Возможно, имя пользователя или пароль не правильный."},
        // A server's answer to an account it does not know.
        {DbError(DbError::Kind::Other, -902, "Error occurred during login, please check server firebird.log for details",
                 "", 335545106),
         Why::LoginRefused, "Сервер отклонил имя пользователя или пароль."},
        {DbError(DbError::Kind::LoginRefused, 0, "Роль не предоставлена", "", 0), Why::RoleRefused, "роль"},
        {DbError(DbError::Kind::Other, -901, "something else", "", 0), Why::Other, "Ошибка при подключении."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WhyConnectFailed(c.error), c.why) << c.error.what();
        const QString text = ConnectFailureText(EConnectFailed(c.why, dbname::kUsers, "srv:/u.fdb", c.error.message()));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.error.message()));
        EXPECT_EQ(text.contains("пароль"), c.why == Why::LoginRefused) << text.toStdString();
    }
    EXPECT_TRUE(IsServerPath("srv:/u.fdb"));
    EXPECT_TRUE(IsServerPath("10.0.0.1/3051:C:/u.fdb"));
    EXPECT_TRUE(IsServerPath("inet://srv/u.fdb"));
    EXPECT_FALSE(IsServerPath("/home/a/u.fdb"));
    EXPECT_FALSE(IsServerPath("u.fdb"));
}
