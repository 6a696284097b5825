// Workstations against a Firebird server that each test starts on a loopback port: several
// processes inserting under "maximum plus one" ids at once, a server that goes away under a
// save, and a commit whose answer the network lost.
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/SqlScript.h"
#include "platform/data/TSQLClientDataSet.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/LoopbackRelay.h"

#include <QFile>
#include <QProcess>
#include <QDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#ifndef DEDAR_WORKSTATION_PROGRAM
#error "DEDAR_WORKSTATION_PROGRAM must be defined by the build"
#endif

namespace {

constexpr int kProcesses = 4;
constexpr int kRowsEach = 1000;
constexpr int kWorkerMs = 300000;  // a generous bound for a loaded CI machine

class ServerWorkstations : public ::testing::Test {
protected:
    void SetUp() override {
        if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        server = std::make_unique<FirebirdServer>();
        params = server->createDatabase("items.fdb");
        mine = std::make_unique<SqlConnection>(params);
        mine->open();
        RunSqlScript(*mine,
                     "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40) NOT NULL, PRICE INTEGER);"
                     "INSERT INTO ITEMS VALUES (1, 'Shelf', 10);");
    }
    void TearDown() override {
        items.reset();
        mine.reset();
        server.reset();
    }
    // The ITEMS dataset of this workstation, through `connection`.
    void openItems(SqlConnection& connection) {
        items = std::make_unique<TSQLClientDataSet>(&connection, "items");
        items->SetCommandText("SELECT ID, NAME, PRICE FROM ITEMS ORDER BY ID");
        items->TableName = "ITEMS";
        items->KeyFields = {"ID"};
        items->UpdatableFields = {"NAME", "PRICE"};
        items->NewIdField = "ID";
        items->Open();
    }
    void append(const QString& name) {
        items->Append();
        items->FieldByName("ID").SetAsInteger(0);
        items->FieldByName("NAME").SetAsString(name);
        items->Post();
    }
    // What another workstation sees, through a connection of its own.
    QString stored(const QString& sql) {
        SqlConnection other(params);
        other.open();
        SqlQuery q(&other);
        q.SetSQL(sql);
        q.Open();
        return q.FieldAt(0).AsString();
    }

    std::unique_ptr<FirebirdServer> server;
    ConnectionParams params;
    std::unique_ptr<SqlConnection> mine;
    std::unique_ptr<TSQLClientDataSet> items;
};

// Four workstations insert a thousand rows each at once, two saving row by row and two in
// applies of ten rows: ids collide often, and every collision is retried unseen.
TEST_F(ServerWorkstations, FourProcessesInsertingAtOnceLoseNoRowAndShowNoError) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DEDAR_TEST_PASSWORD", params.password);
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < kProcesses; ++i) {
        auto& w = workers.emplace_back(std::make_unique<QProcess>());
        w->setProcessEnvironment(env);
        w->start(DEDAR_WORKSTATION_PROGRAM, {params.database, QString("w%1-").arg(i), QString::number(kRowsEach),
                                             i % 2 ? "batch" : "one"});
    }
    for (int i = 0; i < kProcesses; ++i) {
        QProcess& w = *workers[size_t(i)];
        ASSERT_TRUE(w.waitForFinished(kWorkerMs)) << "workstation " << i << " did not finish";
        EXPECT_EQ(w.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(w.exitCode(), 0) << "workstation " << i << ": " << w.readAllStandardError().toStdString();
    }
    const int total = kProcesses * kRowsEach + 1;
    EXPECT_EQ(stored("SELECT COUNT(*) FROM ITEMS").toInt(), total);
    EXPECT_EQ(stored("SELECT COUNT(DISTINCT NAME) FROM ITEMS").toInt(), total);
    EXPECT_EQ(stored("SELECT MAX(ID) FROM ITEMS").toInt(), total);  // no id skipped or doubled
}

// The server checks passwords (the embedded engine does not): a wrong one is a refused login,
// told apart from a server that cannot be reached by Firebird's own code.
TEST_F(ServerWorkstations, AWrongPasswordIsARefusedLoginAndAStoppedServerALostConnection) {
    auto kindOfFailedOpen = [](const ConnectionParams& p) {
        SqlConnection c(p);
        try {
            c.open();
        } catch (const DbError& e) {
            return e.kind();
        }
        ADD_FAILURE() << "attached to " << p.database.toStdString();
        return DbError::Kind::Other;
    };
    ConnectionParams wrong = params;
    wrong.password += "x";
    EXPECT_EQ(kindOfFailedOpen(wrong), DbError::Kind::LoginRefused);
    mine.reset();
    server->stop();
    EXPECT_EQ(kindOfFailedOpen(params), DbError::Kind::ConnectionLost);
}

// The server stops under an unsaved change and comes back: the save says the change is kept,
// and the next save attaches afresh and stores it once.
TEST_F(ServerWorkstations, AfterTheServerWentAwayTheNextSaveAttachesAfreshAndKeepsTheChanges) {
    openItems(*mine);
    items->Edit();
    items->FieldByName("PRICE").SetAsInteger(25);
    items->Post();
    append("Door");
    server->stop();
    try {
        items->ApplyUpdates(0);
        FAIL() << "saved with the server stopped";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost) << e.what();
        EXPECT_TRUE(e.message().startsWith(ConnectionLostMessage())) << e.what();
    }
    EXPECT_EQ(items->ChangeCount(), 2);
    server->start();
    EXPECT_EQ(items->ApplyUpdates(0), 0);
    EXPECT_EQ(stored("SELECT LIST(NAME || ':' || COALESCE(PRICE, 0), ',') FROM ITEMS"), "Shelf:25,Door:0");
}

// The network breaks at the commit of a save of two new rows, an edit and a delete; whether
// the commit happened or not, the user is told the outcome is unknown, and saving again
// stores everything exactly once.
TEST_F(ServerWorkstations, ACommitWhoseAnswerWasLostStoresNothingTwice) {
    for (LoopbackRelay::Cut cut : {LoopbackRelay::Cut::AfterCommit, LoopbackRelay::Cut::BeforeCommit}) {
        SCOPED_TRACE(cut == LoopbackRelay::Cut::AfterCommit ? "committed, answer lost" : "commit never arrived");
        RunSqlScript(*mine, "DELETE FROM ITEMS; INSERT INTO ITEMS VALUES (1, 'Shelf', 10);"
                            "INSERT INTO ITEMS VALUES (2, 'Old', 5);");
        LoopbackRelay relay(server->port());
        SqlConnection viaRelay(server->params("items.fdb", relay.port()));
        openItems(viaRelay);
        items->Edit();
        items->FieldByName("PRICE").SetAsInteger(11);
        items->Post();
        items->Next();
        items->Delete();
        append("Door");
        append("Drawer");
        relay.cutAtNextCommit(cut);
        try {
            items->ApplyUpdates(0);
            FAIL() << "a save with a lost commit answer was reported as done";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::OutcomeUnknown) << e.what();
            EXPECT_TRUE(e.message().startsWith(OutcomeUnknownMessage())) << e.what();
        }
        EXPECT_TRUE(relay.cutDone());
        EXPECT_EQ(items->ChangeCount(), 4);
        // The new rows take the deleted row's id, as "maximum plus one" does.
        const QString expected = "1:Shelf:11,2:Door:0,3:Drawer:0";
        const QString rows = "SELECT LIST(ID || ':' || NAME || ':' || COALESCE(PRICE, 0), ',') FROM "
                             "(SELECT * FROM ITEMS ORDER BY ID)";
        if (cut == LoopbackRelay::Cut::AfterCommit) {
            EXPECT_EQ(stored(rows), expected);
        } else {
            EXPECT_EQ(stored(rows), "1:Shelf:10,2:Old:5");
        }
        EXPECT_EQ(items->ApplyUpdates(0), 0);
        EXPECT_EQ(items->ChangeCount(), 0);
        EXPECT_EQ(stored(rows), expected);
        items.reset();
    }
}

// Whether the process runs: its /proc entry is there and it is no zombie.
bool running(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype name = line.lastIndexOf(')');  // the state follows the program's name
    return name < 0 || line.mid(name + 2, 1) != "Z";
}

// A test process that is killed takes its server with it: a crashed test leaves no server on
// the machine.
TEST(FirebirdServerFixture, TheServerEndsWithTheTestProcessThatIsKilled) {
    if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The dying process runs this test again from its start: it names the file after its
    // parent, this process.
    auto pidFile = [](qint64 test) { return QDir::temp().filePath(QStringLiteral("dedar-test-%1.pid").arg(test)); };
    EXPECT_EXIT(
        {
            FirebirdServer server;
            QFile f(pidFile(::getppid()));
            if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(server.processId()));
            f.close();
            ::kill(::getpid(), SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    QFile f(pidFile(::getpid()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const qint64 pid = f.readAll().toLongLong();
    f.remove();
    ASSERT_GT(pid, 0);
    for (int waited = 0; running(pid) && waited < 10000; waited += 50) QThread::msleep(50);
    EXPECT_FALSE(running(pid)) << "the server " << pid << " outlived its test process";
}

}  // namespace
