// One user on two workstations, two processes against a Firebird server the test starts,
// writing the same settings section at once: the writes that meet each other are tried again
// unseen, and the section holds the last one.
#include "platform/data/SqlQuery.h"
#include "platform/data/SqlScript.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

#ifndef DEDAR_LIB_WORKSTATION
#error "DEDAR_LIB_WORKSTATION must be defined by the build"
#endif

namespace {

constexpr int kWrites = 150;
constexpr int kWorkerMs = 300000;  // a generous bound for a loaded machine

TEST(StoreWorkstations, TwoWorkstationsWritingOneSectionAtOnceShowNoErrorAndTheLastWriteStays) {
    if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    FirebirdServer server;
    const ConnectionParams params = server.createDatabase("settings.fdb");
    SqlConnection mine(params);
    mine.open();
    for (const QString& file : DdlFiles("settings")) RunSqlScriptFile(mine, SourceFile("db/" + file));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DEDAR_TEST_PASSWORD", params.password);
    QProcess workstations[2];
    for (QProcess& w : workstations) {
        w.setProcessEnvironment(env);
        w.start(DEDAR_LIB_WORKSTATION, {params.database, "store", "Иванов", "TfmZakaz.deBrows", QString::number(kWrites)});
    }
    for (QProcess& w : workstations) {
        ASSERT_TRUE(w.waitForFinished(kWorkerMs));
        EXPECT_EQ(w.exitCode(), 0) << w.readAllStandardError().toStdString();
    }
    SqlQuery q(&mine);
    q.SetSQL("SELECT COUNT(*), MIN(CAST(INIINFO AS VARCHAR(40))) FROM SECTIONS");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 1);
    EXPECT_EQ(q.FieldAt(1).AsString(), QString("Иванов-%1").arg(kWrites - 1));
}

}  // namespace
