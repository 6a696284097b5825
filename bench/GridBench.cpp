// The data grid over a joined journal of 100,000 orders (orders with their customers) on an
// embedded database made for the run, offscreen, each step timed until the event loop is free
// again (the rows painted, nothing of the grid's own waiting), beside the same work through a
// plain forward QSqlQuery in the same run:
// - first screen: opening the journal through the grid's SQL rebuilder and painting it,
//   against executing the query and reading the values of the packet the grid reads for its
//   first screen; target 100 ms;
// - re-sort: a title click to the repainted screen in the new order, against the query with
//   that ORDER BY reading a packet; target within 1.2x;
// - filter: a filter-row text to the repainted screen, against the query with that condition
//   reading a packet; target within 1.2x;
// - saving the last row: an edited sum posted through the window base's handler (apply, read
//   the row again), against the UPDATE and commit alone; target under 50 ms.
// Afterwards one opening is split into where its time goes, with the longest the event loop
// was held in the second after it.
#include "bench/WallTimes.h"
#include "lib/grid/RecordRefresh.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/TSQLClientDataSet.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridModel.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSqlQuery>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 100000;
constexpr int kCustomers = 5000;
const QSize kGridSize(1000, 700);  // about 35 rows of the journal on the screen
const char* kSelect =
    "SELECT J.ID, J.DOCN, J.DOCDATE, C.NAME AS CUSTOMER, C.ADDRESS, J.SUMMA, J.SKIDKA, J.CHISTOV, J.USERNAME"
    " FROM JOURNAL J LEFT JOIN CUSTOMERS C ON C.ID = J.CUSTID";
const char* kFilterText = "Заказчик 17";  // the customers named so: 1/100 of the rows or so

TestDatabase& journal() {
    static TestDatabase* db = [] {
        auto* d = new TestDatabase("journal.fdb");
        d->runScript(
            "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(60), ADDRESS VARCHAR(100));\n"
            "CREATE TABLE JOURNAL (ID INTEGER NOT NULL PRIMARY KEY, DOCN INTEGER NOT NULL,"
            " DOCDATE TIMESTAMP NOT NULL, CUSTID INTEGER REFERENCES CUSTOMERS(ID),"
            " SUMMA DOUBLE PRECISION, SKIDKA NUMERIC(18,4), CHISTOV CHAR(1), USERNAME VARCHAR(31));\n"
            "SET TERM ^;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
            "  WHILE (I <= " + QString::number(kCustomers) + ") DO BEGIN\n"
            "    INSERT INTO CUSTOMERS VALUES (:I, 'Заказчик ' || :I, 'ул. Садовая, д. ' || MOD(:I, 200));\n"
            "    I = I + 1;\n"
            "  END\n"
            "  I = 1;\n"
            "  WHILE (I <= " + QString::number(kRows) + ") DO BEGIN\n"
            "    INSERT INTO JOURNAL VALUES (:I, 100000 - :I, DATEADD(MOD(:I * 7, 3650) DAY TO TIMESTAMP '2015-01-01'),"
            "      MOD(:I * 7919, " + QString::number(kCustomers) + ") + 1,"
            "      :I * 12.5, MOD(:I, 20) + 0.25, IIF(MOD(:I, 3) = 0, 'Y', 'N'), IIF(MOD(:I, 2) = 0, 'admin', 'clerk'));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ;^\n");
        return d;
    }();
    return *db;
}

// A browse window's parts: the journal's client dataset (saved as the window base saves),
// its grid with a count and a sum in the footer, and the grid's rebuilder.
struct Browse {
    TSQLClientDataSet ds{&journal().connection(), "journal"};
    DBGridEh grid;
    TOrderSQLDataSet order;
    Browse() {
        ds.SetCommandText(kSelect);
        ds.TableName = "JOURNAL";
        ds.KeyFields = {"ID"};
        ds.UpdatableFields = {"SUMMA"};
        ds.AfterPost = [](DataSet& d) {
            static_cast<TSQLClientDataSet&>(d).ApplyUpdates(0);
            RefreshCurrentRecord(d);
        };
        grid.resize(kGridSize);
        grid.SetDataSet(&ds);
        order.SetDBGridEh(&grid);
    }
    ~Browse() { grid.SetDataSet(nullptr); }
    void footers() {
        grid.Column(0).SetFooter({FooterValueType::Count, {}});
        grid.Column(5).SetFooter({FooterValueType::Sum, {}});
        grid.SetFooterRowCount(1);
    }
    // Shows the grid and runs the event loop until the grid's rows are painted and it waits
    // for nothing (offscreen, painting goes into the backing store as on a screen).
    void untilFree() {
        grid.show();
        QApplication::processEvents();
        while (grid.Waiting()) {
            if (grid.Busy())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);  // the server's answer is an event
            else
                grid.viewport()->repaint();
            QApplication::processEvents();
        }
    }
    void untilFootersKnown() {
        untilFree();
        while (grid.FootersPending()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

int screenRows() {
    static int rows = [] {
        Browse b;
        b.order.ApplyOrder();
        b.untilFree();
        return b.grid.rowAt(b.grid.viewport()->height() - 1) + 1;
    }();
    return rows;
}

// Executes the text and reads every value of the rows the grid reads for its first screen
// (one packet).
void plainScreen(const QString& sql) {
    QSqlQuery q(journal().connection().database());
    q.setForwardOnly(true);
    q.exec(sql);
    for (int r = 0; r < TOrderSQLDataSet::kGridPacketRecords && q.next(); ++r)
        for (int c = 0; c < 9; ++c) benchmark::DoNotOptimize(q.value(c));
    q.finish();
}

void BM_PlainFirstScreen(benchmark::State& state) {
    screenRows();
    for (auto _ : state) plainScreen(kSelect);
}

void BM_GridFirstScreen(benchmark::State& state) {
    screenRows();
    for (auto _ : state) {
        auto b = std::make_unique<Browse>();
        b->order.ApplyOrder();
        b->footers();
        b->untilFree();
        state.PauseTiming();
        b->untilFootersKnown();
        b.reset();
        state.ResumeTiming();
    }
}

void BM_PlainResort(benchmark::State& state) {
    screenRows();
    bool descending = false;
    for (auto _ : state) {
        plainScreen(QString(kSelect) + " ORDER BY C.NAME" + (descending ? " DESC" : ""));
        descending = !descending;
    }
}

void BM_GridResort(benchmark::State& state) {
    Browse b;
    b.order.ApplyOrder();
    b.footers();
    b.untilFree();
    b.untilFootersKnown();
    const int customer = 3;
    for (auto _ : state) {
        b.grid.SetSortMarker(customer, b.grid.Column(customer).SortMarker() == smDownEh ? smUpEh : smDownEh);
        b.grid.SortMarkingChanged();
        b.untilFree();
    }
}

// Both filter by turns for the customers named as kFilterText and for a tenth of them.
QString filterText(bool first) { return first ? QString(kFilterText) : QString(kFilterText) + "1"; }

void BM_PlainFilter(benchmark::State& state) {
    screenRows();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        plainScreen(QString(kSelect) + " WHERE C.NAME CONTAINING '" + filterText(on) + "'");
    }
}

void BM_GridFilter(benchmark::State& state) {
    Browse b;
    b.order.ApplyOrder();
    b.footers();
    b.untilFree();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        b.grid.Column(3).SetFilterText(filterText(on));
        b.grid.ApplyFilter();
        b.untilFree();
    }
}

void BM_PlainSaveRow(benchmark::State& state) {
    screenRows();
    int n = 0;
    for (auto _ : state) {
        QSqlDatabase db = journal().connection().database();
        db.transaction();
        QSqlQuery q(db);
        q.prepare("UPDATE JOURNAL SET SUMMA = ? WHERE ID = ?");
        q.addBindValue(1000.0 + ++n);
        q.addBindValue(kRows);
        q.exec();
        db.commit();
    }
}

void BM_GridSaveLastRow(benchmark::State& state) {
    Browse b;
    b.order.ApplyOrder();
    b.footers();
    b.untilFree();
    b.ds.Last();
    b.untilFree();
    int n = 0;
    for (auto _ : state) {
        b.ds.Edit();
        b.ds.FieldByName("SUMMA").SetValue(2000.0 + ++n);
        b.ds.Post();
        b.untilFree();
    }
}

BENCHMARK(BM_PlainFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainResort)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridResort)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainFilter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridFilter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainSaveRow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridSaveLastRow)->Unit(benchmark::kMillisecond)->Iterations(5);

// One opening split into its steps; then how long the event loop was held at most while the
// count and sum of the footer came from the server, and how long they took.
void PrintBreakdown() {
    QElapsedTimer t;
    Browse b;
    t.start();
    b.order.BuildSQL(true);
    const double build = t.nsecsElapsed() / 1e6;
    t.restart();
    b.ds.Open();
    const double open = t.nsecsElapsed() / 1e6;
    b.footers();
    const int read = b.ds.RecordCount();
    t.restart();
    b.grid.show();
    const double show = t.nsecsElapsed() / 1e6;
    t.restart();
    b.grid.viewport()->repaint();
    const double paint = t.nsecsElapsed() / 1e6;
    QElapsedTimer whole, step;
    whole.start();
    qint64 longest = 0;
    while (b.grid.FootersPending() || b.grid.Waiting() || whole.elapsed() < 200) {
        step.start();
        QApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, step.nsecsElapsed());
    }
    const double totals = whole.nsecsElapsed() / 1e6;
    std::printf("\nWhere one opening goes: rebuild %.1f ms, open (execute, read %d rows) %.1f ms, show %.1f ms,"
                " paint %.1f ms; then the count and sum in the background %.0f ms, the event loop held at most"
                " %.1f ms at a time; %d rows read, the grid showing %d rows\n",
                build, read, open, show, paint, totals, longest / 1e6, b.ds.RecordCount(),
                b.grid.model()->rowCount());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WallTimeReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf("\nThe grid over %d joined rows (%d on the screen) against a plain query reading the same packet of"
                " %d rows, same run, until the event loop is free\n",
                kRows, screenRows(), TOrderSQLDataSet::kGridPacketRecords);
    reporter.PrintRatio("first screen", "grid", "BM_GridFirstScreen", "plain query", "BM_PlainFirstScreen",
                        "   (target: grid within 100 ms)");
    reporter.PrintRatio("re-sort", "grid", "BM_GridResort", "plain query", "BM_PlainResort", "   (target 1.2)");
    reporter.PrintRatio("filter", "grid", "BM_GridFilter", "plain query", "BM_PlainFilter", "   (target 1.2)");
    reporter.PrintRatio("save last row", "grid", "BM_GridSaveLastRow", "plain update", "BM_PlainSaveRow",
                        "   (target: grid under 50 ms)");
    PrintBreakdown();
    benchmark::Shutdown();
    return 0;
}
