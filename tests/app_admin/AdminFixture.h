#pragma once
// The administration on a fresh copy of the demo database set, logged in as the demo
// administrator (account ADMIN): the main database and the users database, each opened
// through the embedded engine or, for the server variant, through a Firebird server of the
// test's own on which ADMIN and CLERK are accounts with the passwords "admin" and "clerk".
// The security module is the administrator's; windows live in an MDI area of the test.
#include "app/AdminServer.h"
#include "app/ConnectWait.h"
#include "app/dmSecur.h"
#include "lib/AppConsts.h"
#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "model/db/TdmDedar.h"
#include "platform/data/SqlQuery.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/Screenshots.h"
#include "tests/fixtures/db/DemoSet.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/SchemaDatabase.h"  // readable QString in failures

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

enum class AdminMode { Embedded, Server };

inline std::string AdminModeName(const ::testing::TestParamInfo<AdminMode>& info) {
    return info.param == AdminMode::Server ? "Server" : "Embedded";
}

class AdminTest : public ::testing::TestWithParam<AdminMode> {
protected:
    void SetUp() override {
        qputenv("DEDAR_HOME", demo.folder().toUtf8());
        ResetProgramFolder();
        if (Server()) {
            if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
            startServer();
        }
        DBInfo.MainDB = Path(QStringLiteral("dedar.fdb"));
        DBInfo.SecurityDB = Path(QStringLiteral("users.fdb"));
        IniDBFileName = demo.file(QStringLiteral("settings.fdb"));
        System_Sets().projectId = 8;
        LogInAs(QStringLiteral("admin"), QStringLiteral("ADMIN"), QStringLiteral("admin"));
        main = Connect(QStringLiteral("dedar.fdb"), QStringLiteral("ADMIN"), QStringLiteral("admin"));
        SetDedarConnections(main.get(), main.get());
        CreateDmSecurity(owner_.get()).ConnectSecurity();
        adminMain_.Set(main.get());
        adminSecurity_.Set(&Security());
    }
    ~AdminTest() override {
        host.reset();
        adminMain_.Set(nullptr);
        adminSecurity_.Set(nullptr);
        if (TdmSecurity* s = dmSecurity()) s->cnSecurity.close();
        owner_.reset();
        SetDedarConnections(nullptr, nullptr);
        if (main) main->close();
        ReleaseIni_DBs();
        IniDBFileName.clear();
        UserProg = {};
        DBInfo = {};
        User_Sets() = TUser_Sets();
        qunsetenv("DEDAR_HOME");
        ResetProgramFolder();
    }

    bool Server() const { return GetParam() == AdminMode::Server; }
    SqlConnection& Security() { return dmSecurity()->cnSecurity; }
    // The administrator's connections of the administration (in the role RDB$ADMIN).
    SqlConnection& AdminMain() { return adminMain_.Get(); }
    SqlConnection& AdminSecurity() { return adminSecurity_.Get(); }

    // The session's user and rights: the administrator's (every right, level 0) or a clerk's.
    static void LogInAs(const QString& name, const QString& account, const QString& password, bool admin = true) {
        UserProg.UserName = name;
        UserProg.Password = password;
        UserProg.DBUserName = account;
        UserProg.DBPassword = password;
        User_Sets() = TUser_Sets();
        User_Sets().security.accessLevel = admin ? 0 : 50;
        User_Sets().security.adminAllModules = admin;
        User_Sets().security.adminSklad = admin;
    }

    // A database of the set as the program reaches it in this variant.
    QString Path(const QString& file) const {
        return Server() ? server_->params(file).database : demo.file(file);
    }
    std::unique_ptr<SqlConnection> Connect(const QString& file, const QString& user, const QString& password) const {
        ConnectionParams p;
        p.database = Path(file);
        p.user = user;
        p.password = password;
        auto c = std::make_unique<SqlConnection>(p);
        c->open();
        return c;
    }
    // The first column of every row, as SYSDBA, as text joined by blanks.
    QString Column(const QString& file, const QString& sql, const QVariantList& values = {}) {
        auto c = Server() ? std::make_unique<SqlConnection>(server_->params(file)) : demo.open(file);
        c->ensureOpen();
        SqlQuery q(c.get());
        q.SetSQL(sql);
        for (int i = 0; i < values.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).SetValue(values[i]);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << (q.FieldAt(0).IsNull() ? QStringLiteral("<null>") : q.FieldAt(0).AsString().trimmed());
        q.Close();
        c->close();
        return out.join(u' ');
    }
    void Exec(const QString& file, const QString& sql) {
        auto c = Server() ? std::make_unique<SqlConnection>(server_->params(file)) : demo.open(file);
        c->ensureOpen();
        SqlQuery q(c.get());
        q.SetSQL(sql);
        q.ExecSQL();
        c->close();
    }
    // Whether the account can attach to the main database with the password.
    bool Attaches(const QString& account, const QString& password) const {
        try {
            Connect(QStringLiteral("dedar.fdb"), account, password)->close();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    DemoSet demo;
    std::unique_ptr<SqlConnection> main;
    std::unique_ptr<MdiHost> host = std::make_unique<MdiHost>();
    ScopedRecordingDialogs dialogs;

private:
    // The server's own copies of the set and its two accounts.
    void startServer() {
        server_ = std::make_unique<FirebirdServer>();
        for (const char* name : {"dedar.fdb", "users.fdb", "settings.fdb"}) server_->serve(demo.file(QLatin1String(name)));
        server_->createAccount(QStringLiteral("users.fdb"), QStringLiteral("ADMIN"), QStringLiteral("admin"), true);
        server_->createAccount(QStringLiteral("users.fdb"), QStringLiteral("CLERK"), QStringLiteral("clerk"));
    }

    std::unique_ptr<QObject> owner_ = std::make_unique<QObject>();
    std::unique_ptr<FirebirdServer> server_;
    TAdminConnection adminMain_;
    TAdminConnection adminSecurity_;
};
