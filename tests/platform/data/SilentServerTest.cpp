// A server behind a dead link (a pulled cable, a dead VPN: packets dropped, nothing tells the
// client) and a server that is only slow, each against a Firebird server the test starts, with
// a relay that can go silent between: a statement comes back within the statement limit with
// the lost-connection error, the window's loop is never held up longer than the wait window's
// delay meanwhile, and a slow server's statement is waited for and not cut off.
#include "platform/data/ServerCalls.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/SqlScript.h"
#include "platform/data/WaitWindow.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/LoopbackRelay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

constexpr auto kLimit = 1s;     // short, so that the test is
constexpr int kTickMs = 20;     // the window's loop, as a timer sees it

class SilentServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        server = std::make_unique<FirebirdServer>();
        params = server->createDatabase("items.fdb");
        SqlConnection owner(params);
        owner.open();
        RunSqlScript(owner, "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, PRICE INTEGER);"
                            "INSERT INTO ITEMS VALUES (1, 10);");
        owner.close();
        SetStatementLimit(kLimit);
    }
    void TearDown() override { SetStatementLimit(kDefaultStatementLimit); }

    // The longest the window's loop went without running a timer while `body` ran.
    static qint64 LongestStall(const std::function<void()>& body) {
        QElapsedTimer since;
        since.start();
        qint64 longest = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, since.restart());
        });
        tick.start(kTickMs);
        body();
        return std::max(longest, since.elapsed());
    }
    static QString Price(SqlConnection& c) {
        SqlQuery q(&c);
        q.SetSQL("SELECT PRICE FROM ITEMS WHERE ID = 1");
        q.Open();
        return q.FieldAt(0).AsString();
    }

    // The link dies under an open connection: the next statement comes back with the lost-
    // connection error (the program's own text) within `limit` and the side attach's wait; the
    // loop ran all along, and the wait window showed. Returns how long the statement took.
    std::chrono::milliseconds DeadLinkStatement(std::chrono::seconds limit) {
        SetStatementLimit(limit);
        LoopbackRelay relay(server->port());
        SqlConnection viaRelay(server->params("items.fdb", relay.port()));
        viaRelay.open();
        EXPECT_EQ(Price(viaRelay), "10");
        relay.goSilent();

        bool windowShown = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                windowShown = windowShown || (w->objectName() == kWaitWindowName && w->isVisible());
        });
        look.start(50);
        QElapsedTimer took;
        took.start();
        std::optional<DbError> error;
        const qint64 stall = LongestStall([&] {
            try {
                Price(viaRelay);
            } catch (const DbError& e) {
                error = e;
            }
        });
        const auto elapsed = std::chrono::milliseconds(took.elapsed());
        EXPECT_TRUE(error) << "a statement over a dead link came back without an error";
        if (!error) return elapsed;
        EXPECT_EQ(error->kind(), DbError::Kind::ConnectionLost) << error->what();
        EXPECT_EQ(error->stop(), DbError::Stop::TimedOut);
        EXPECT_TRUE(error->message().contains(QStringLiteral("«Переподключиться»"))) << error->what();
        EXPECT_TRUE(error->message().contains(QStringLiteral("не ответил за %1 с").arg(limit.count())))
            << error->what();
        EXPECT_GE(elapsed, limit);
        EXPECT_LE(stall, kShowWaitAfter.count() + 500) << "the window's loop was held up for " << stall << " ms";
        EXPECT_TRUE(windowShown);
        std::printf("[ measured ] a statement over a dead link came back after %lld ms (limit %lld s)\n",
                    (long long)elapsed.count(), (long long)limit.count());
        return elapsed;
    }

    std::unique_ptr<FirebirdServer> server;
    ConnectionParams params;
};

TEST_F(SilentServer, AStatementOverADeadLinkComesBackWithinTheLimit) {
    EXPECT_LT(DeadLinkStatement(kLimit), 2 * kLimit + 3s)
        << "the limit and the side attach's wait, with room for a busy machine";
}

// The same at the program's default limit: a measurement run by hand (it takes about 20 s),
// --gtest_also_run_disabled_tests --gtest_filter='*DefaultLimit*'.
TEST_F(SilentServer, DISABLED_AStatementOverADeadLinkAtTheDefaultLimit) { DeadLinkStatement(kDefaultStatementLimit); }

// A statement that waits for another transaction's lock on a live server is not a dead link:
// it is given the limit again while the server answers the side attach, and ends when the
// other transaction does.
TEST_F(SilentServer, AStatementOfASlowServerIsWaitedFor) {
    SqlConnection mine(params), other(params);
    mine.open();
    other.open();
    SqlTransaction holding(other);
    SqlQuery hold(&other);
    hold.SetSQL("UPDATE ITEMS SET PRICE = 11 WHERE ID = 1");
    hold.ExecSQL();
    constexpr int kHeldMs = 2500;  // past two limits
    QElapsedTimer took;
    took.start();
    QTimer::singleShot(kHeldMs, Qt::PreciseTimer, [&] { holding.rollback(); });
    SqlQuery write(&mine);
    write.SetSQL("UPDATE ITEMS SET PRICE = 12 WHERE ID = 1");
    EXPECT_EQ(write.ExecSQL(), 1);
    EXPECT_GE(took.elapsed(), kHeldMs);
    EXPECT_EQ(Price(other), "12");
}

}  // namespace
