// A running workstation recalculates with the prices as stored: while one workstation, a
// process of its own, keeps its sketch open, another process (isql) raises the catalogue's
// prices; the first one's next recalculation prices with them, as a workstation started
// afterwards does. On the embedded engine the two processes share and on a Firebird server.
#include "editor/SketchCalc.h"
#include "lib/AppConsts.h"
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "tests/fixtures/db/DemoSet.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/TestDatabase.h"
#include "tests/model/db/DemoFirm.h"

#include <QFile>
#include <QProcess>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr char kWorkstation[] = "DEDAR_PRICES_WORKSTATION";
constexpr int kAnswerMs = 60000;  // a generous bound for a loaded machine
const QString kRaisePrices = QStringLiteral("UPDATE COLORELEM SET CENA = CENA * 2;\nCOMMIT;\n");

// The workstation: this test program run again with the database in DEDAR_PRICES_WORKSTATION
// (the password in DEDAR_TEST_PASSWORD). It opens the demo's two-section wardrobe and, for every
// line "recalc" on its input, recalculates it as the editor does and prints "total <cost>".
TEST(PricesWorkstation, Run) {
    const QString database = qEnvironmentVariable(kWorkstation);
    if (database.isEmpty()) GTEST_SKIP() << "the workstation of the stored-prices tests";
    ConnectionParams params;
    params.database = database;
    params.password = qEnvironmentVariable("DEDAR_TEST_PASSWORD");
    SqlConnection connection(params);
    connection.open();
    TdmDedar module(&connection, &connection);
    ScopedRefData current(&module);
    StartDemoFirmSets(module.FirmScript());
    System_Sets().workDate = QDate(2024, 6, 1);
    TModelDedar_ListCollection model;
    model.LoadFromXMLFile(SourceFile(QStringLiteral("db/demo/sketches/wardrobe-2.xml")));
    TSketchCalc calc(model);
    for (std::string line; std::getline(std::cin, line) && line == "recalc";) {
        calc.Recalculate();
        std::printf("total %s\n", qPrintable(model.ItemDedar()->Compl()->GetStoimIzdel().toString(u'.')));
        std::fflush(stdout);
    }
}

// A workstation process on `database`, recalculating when asked.
class Workstation {
public:
    Workstation(QProcessEnvironment env, const QString& database) {
        env.insert(QString::fromLatin1(kWorkstation), database);
        process_.setProcessEnvironment(env);
        process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PricesWorkstation.Run")});
    }
    ~Workstation() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(kAnswerMs)) process_.kill();
    }
    // The product cost of its recalculation; empty when it did not answer.
    QString Recalc() {
        process_.write("recalc\n");
        while (process_.waitForReadyRead(kAnswerMs) || process_.canReadLine())
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                if (line.startsWith(QStringLiteral("total "))) return line.mid(6);
            }
        ADD_FAILURE() << "the workstation did not answer: " << process_.readAllStandardError().toStdString();
        return {};
    }

private:
    QProcess process_;
};

// The first workstation's totals before and after the other process raised the prices, and
// the total of a workstation started afterwards.
void ExpectRaisedPricesRecalculated(const QProcessEnvironment& env, const QString& database,
                                    const std::function<void()>& raisePrices) {
    Workstation open(env, database);
    const QString before = open.Recalc();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(open.Recalc(), before);
    raisePrices();
    const QString after = open.Recalc();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Workstation(env, database).Recalc()) << "as a workstation started now";
}

TEST(StoredPrices, OnTheSharedEmbeddedEngineTheOpenWorkstationRecalculatesWithPricesRaisedByAnother) {
    DemoSet demo;
    SharedEmbeddedEngine engine;
    const QString database = demo.file(QStringLiteral("dedar.fdb"));
    ExpectRaisedPricesRecalculated(engine.environment(), database, [&] {
        RunIsql(engine.environment(), QStringLiteral("CONNECT '%1' USER 'SYSDBA';\n").arg(database) + kRaisePrices);
    });
}

TEST(StoredPrices, OnAServerTheOpenWorkstationRecalculatesWithPricesRaisedByAnother) {
    if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    DemoSet demo;
    FirebirdServer server;
    const ConnectionParams served = server.params(QStringLiteral("dedar.fdb"));
    ASSERT_TRUE(QFile::copy(demo.file(QStringLiteral("dedar.fdb")), served.database.section(u':', 1)));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DEDAR_TEST_PASSWORD"), served.password);
    ExpectRaisedPricesRecalculated(env, served.database, [&] {
        RunIsql(QProcessEnvironment::systemEnvironment(),
                QStringLiteral("CONNECT '%1' USER 'SYSDBA' PASSWORD '%2';\n").arg(served.database, served.password) +
                    kRaisePrices);
    });
}

}  // namespace
