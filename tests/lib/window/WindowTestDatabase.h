#pragma once
// One main database per test suite (the error dictionary ERR_NAT) with a small book table
// WIN_FIRMS (ID key, NAME unique and required) for windows that edit rows; emptied before
// every test, the book then holding (1, 'Alfa') and (2, 'Beta'). Windows keep their
// placement in a settings database of the suite, and the error windows theirs in an ini file
// of a configuration folder of the suite.
#include "lib/UserProg.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class WindowDatabaseTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        config_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
        db_ = std::make_unique<SchemaDatabase>(QStringLiteral("main"));
        db_->runScript(
            "CREATE TABLE WIN_FIRMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30) NOT NULL UNIQUE);");
        settings_ = std::make_unique<SchemaDatabase>(QStringLiteral("settings"));
        IniDBFileName = settings_->path();
        UserProg.UserName = QStringLiteral("Тестер");
        UserProg.DBUserName = QStringLiteral("TESTER");
    }
    static void TearDownTestSuite() {
        ReleaseIni_DBs();
        IniDBFileName.clear();
        UserProg = {};
        settings_.reset();
        db_.reset();
        qunsetenv("XDG_CONFIG_HOME");
        config_.reset();
    }
    static SchemaDatabase& Db() { return *db_; }
    static SchemaDatabase& Settings() { return *settings_; }

protected:
    void SetUp() override {
        db_->exec("DELETE FROM ERR_NAT");
        db_->exec("DELETE FROM WIN_FIRMS");
        db_->exec("INSERT INTO WIN_FIRMS VALUES (1, 'Alfa')");
        db_->exec("INSERT INTO WIN_FIRMS VALUES (2, 'Beta')");
    }

    ScopedRecordingDialogs rec;

private:
    static inline std::unique_ptr<SchemaDatabase> db_;
    static inline std::unique_ptr<SchemaDatabase> settings_;
    static inline std::unique_ptr<QTemporaryDir> config_;
};
