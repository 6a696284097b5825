#pragma once
// A test with a fresh copy of the demo database set as the program's folder (DEDAR_HOME), and
// the session's globals returned to the program's start state afterwards. The modules a
// login makes are owned by Owner() and freed after the test.
#include "app/PasswordHash.h"
#include "lib/AppConsts.h"
#include "lib/DataBaseList.h"
#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "model/FirmDedarSets.h"
#include "platform/data/SqlScript.h"
#include "tests/fixtures/db/DemoSet.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QFile>
#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

class SessionFixture : public ::testing::Test {
protected:
    SessionFixture() : owner_(std::make_unique<QObject>()) {
        qputenv("DEDAR_HOME", demo_.folder().toUtf8());
        qputenv("XDG_CONFIG_HOME", demo_.folder().toUtf8());  // the default ini file lands here
        ResetProgramFolder();
    }
    ~SessionFixture() override {
        owner_.reset();  // the modules close their connections
        ReleaseIni_DBs();
        SetFirmScriptRunner(nullptr);
        UserProg = {};
        DBInfo = {};
        IniDBFileName.clear();
        User_Sets() = TUser_Sets();
        qunsetenv("DEDAR_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        ResetProgramFolder();
    }

    QObject* Owner() { return owner_.get(); }
    DemoSet& Demo() { return demo_; }

    // Runs statements as SYSDBA on one database of the set.
    void Exec(const QString& database, const QString& sql, const QVariantList& values = {}) {
        auto c = demo_.open(database);
        QSqlQuery q(c->database());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : values) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // A user with a row, rights text and the demo administrator's privileges in every database.
    void AddUser(const QString& account, const QString& typedName, const QString& password, const QString& security) {
        Exec(QStringLiteral("users.fdb"),
             QStringLiteral("INSERT INTO USERS (USER_NAME, SYS_USER_NAME, DBPASSWORD) VALUES (?, ?, ?)"),
             {account, typedName, HashPassword(password, 1000)});
        Exec(QStringLiteral("users.fdb"), QStringLiteral("INSERT INTO USERSMETA (USER_NAME, SECURITY) VALUES (?, ?)"),
             {account, security});
        QFile grants(SourceFile(QStringLiteral("db/demo/grants.sql")));
        ASSERT_TRUE(grants.open(QIODevice::ReadOnly));
        const QString script =
            QString::fromUtf8(grants.readAll()).replace(QStringLiteral("\"ADMIN\""), u'"' + account + u'"');
        for (const char* db : {"dedar.fdb", "users.fdb", "settings.fdb"}) {
            auto c = demo_.open(QString::fromLatin1(db));
            RunSqlScript(*c, script);
        }
    }

    void SetPassword(const QString& account, const QString& value) {
        Exec(QStringLiteral("users.fdb"), QStringLiteral("UPDATE USERS SET DBPASSWORD = ? WHERE USER_NAME = ?"),
             {value, account});
    }

    // Points the default set's main and catalogue database elsewhere.
    void WriteList(const QString& mainDb) {
        QFile list(demo_.file(QString::fromLatin1(kDataBaseListFile)));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        auto sets = ParseDataBaseList(list.readAll());
        list.close();
        ASSERT_FALSE(sets.empty());
        sets[0].PathDB = mainDb;
        sets[0].MetaDataSys = mainDb;
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(FormatDataBaseList(sets));
    }

private:
    DemoSet demo_;
    std::unique_ptr<QObject> owner_;
};
