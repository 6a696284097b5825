// The data grid over a journal of 100,000 orders on an embedded database made for the run,
// offscreen, beside a plain forward QSqlQuery that reads the same screen of rows:
// - first screen: from opening the journal (through the grid's SQL rebuilder) to the first
//   painted screen of rows, against executing the query and reading one screen of values;
//   target: the first screen within 100 ms.
// - re-sort: a title click (the sort marker changes, the query is rebuilt and reopened) to
//   the repainted screen, against executing the query with that ORDER BY and reading a screen.
// Afterwards one opening is split into where its time goes.
#include "bench/WallTimes.h"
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
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 100000;
const QSize kGridSize(1000, 700);  // about 35 rows of the journal on the screen
const char* kSelect =
    "SELECT ID, DOCN, DOCDATE, CUSTOMER, ADDRESS, SUMMA, SKIDKA, CHISTOV, USERNAME FROM JOURNAL";

TestDatabase& journal() {
    static TestDatabase* db = [] {
        auto* d = new TestDatabase("journal.fdb");
        d->runScript(
            "CREATE TABLE JOURNAL (ID INTEGER NOT NULL PRIMARY KEY, DOCN INTEGER NOT NULL,"
            " DOCDATE TIMESTAMP NOT NULL, CUSTOMER VARCHAR(60), ADDRESS VARCHAR(100),"
            " SUMMA DOUBLE PRECISION, SKIDKA NUMERIC(18,4), CHISTOV CHAR(1), USERNAME VARCHAR(31));\n"
            "SET TERM ^;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
            "  WHILE (I <= " + QString::number(kRows) + ") DO BEGIN\n"
            "    INSERT INTO JOURNAL VALUES (:I, 100000 - :I, DATEADD(MOD(:I * 7, 3650) DAY TO TIMESTAMP '2015-01-01'),"
            "      'Заказчик ' || MOD(:I * 7919, 100003), 'ул. Садовая, д. ' || MOD(:I, 200),"
            "      :I * 12.5, MOD(:I, 20) + 0.25, IIF(MOD(:I, 3) = 0, 'Y', 'N'), IIF(MOD(:I, 2) = 0, 'admin', 'clerk'));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ;^\n");
        return d;
    }();
    return *db;
}

// A browse window's parts: the journal's client dataset, its grid and the grid's rebuilder.
struct Browse {
    TSQLClientDataSet ds{&journal().connection(), "journal"};
    DBGridEh grid;
    TOrderSQLDataSet order;
    Browse() {
        ds.SetCommandText(kSelect);
        grid.resize(kGridSize);
        grid.SetDataSet(&ds);
        order.SetDBGridEh(&grid);
    }
    ~Browse() { grid.SetDataSet(nullptr); }
    // Shows the grid and paints its rows at once (into an image: offscreen nothing is on a
    // screen); what the grid leaves for later (the total, the rest of the rows) waits for the
    // event loop.
    QImage paint() {
        grid.show();
        return grid.viewport()->grab().toImage();
    }
};

int screenRows() {
    static int rows = [] {
        Browse b;
        b.order.ApplyOrder();
        b.paint();
        return b.grid.rowAt(b.grid.viewport()->height() - 1) + 1;
    }();
    return rows;
}

// Executes the text and reads every value of one screen of rows.
void plainScreen(const QString& sql) {
    QSqlQuery q(journal().connection().database());
    q.setForwardOnly(true);
    q.exec(sql);
    for (int r = 0; r < screenRows() && q.next(); ++r)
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
        b->paint();
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}

void BM_PlainResort(benchmark::State& state) {
    screenRows();
    bool descending = false;
    for (auto _ : state) {
        plainScreen(QString(kSelect) + " ORDER BY CUSTOMER" + (descending ? " DESC" : ""));
        descending = !descending;
    }
}

void BM_GridResort(benchmark::State& state) {
    Browse b;
    b.order.ApplyOrder();
    b.paint();
    const int customer = 3;
    for (auto _ : state) {
        b.grid.SetSortMarker(customer, b.grid.Column(customer).SortMarker() == smDownEh ? smUpEh : smDownEh);
        b.grid.SortMarkingChanged();
        b.grid.viewport()->grab();
    }
}

BENCHMARK(BM_PlainFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainResort)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridResort)->Unit(benchmark::kMillisecond)->Iterations(5);

// One opening split into its steps.
void PrintBreakdown() {
    QElapsedTimer t;
    Browse b;
    t.start();
    b.order.BuildSQL(true);
    const double build = t.nsecsElapsed() / 1e6;
    t.restart();
    b.ds.Open();
    const double open = t.nsecsElapsed() / 1e6;
    const int read = b.ds.RecordCount();
    t.restart();
    b.grid.show();
    const double show = t.nsecsElapsed() / 1e6;
    t.restart();
    b.grid.viewport()->grab();
    const double paint = t.nsecsElapsed() / 1e6;
    // Then the event loop: the total from the server and the rest of the rows in slices.
    t.restart();
    while (b.ds.CanFetchMore()) QApplication::processEvents();
    const double rest = t.nsecsElapsed() / 1e6;
    std::printf("\nWhere one opening goes: rebuild %.1f ms, open (execute, read %d rows) %.1f ms,"
                " show %.1f ms, paint %.1f ms; then the total and the other %d rows in the background"
                " %.0f ms (the grid showing %d rows)\n",
                build, read, open, show, paint, b.ds.RecordCount() - read, rest, b.grid.model()->rowCount());
}


}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    WallTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nThe grid over %d rows against a plain query reading one screen (%d rows), same run\n", kRows,
                screenRows());
    reporter.PrintRatio("first screen", "grid", "BM_GridFirstScreen", "plain query", "BM_PlainFirstScreen");
    reporter.PrintRatio("re-sort", "grid", "BM_GridResort", "plain query", "BM_PlainResort");
    PrintBreakdown();
    benchmark::Shutdown();
    return 0;
}
