// The data layer beside plain driver work in the same run, on an embedded database made for
// the run: a journal of 100,000 rows of ten typical columns.
// - Opening: the client dataset reading every row, against a plain forward QSqlQuery that
//   reads every value of the same rows. Target: ratio <= 1.5.
// - Memory: what the open dataset holds, against the raw values (numbers at their width,
//   texts as UTF-8 bytes). Target: <= 2x.
// - Saving: applying 1,000 edited rows, against the same updates as one prepared statement
//   run 1,000 times in one transaction. Target: ratio <= 1.5.
#include "bench/WallTimes.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlScript.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The journal's IDs run from 1 to this number; the open benchmarks check their row count against
// it and the memory report divides by it.
constexpr int kRows = 100000;
constexpr int kEditedRows = 1000;

// The plain query's loop reads ten values by position, so a column added here needs that count
// changed as well.
const char* kSelect =
    "SELECT ID, DOCDATE, DOCN, CUSTOMER, ADDRESS, PHONE, SUMMA, SKIDKA, CHISTOV, USERNAME FROM JOURNAL";

// The journal database, made once for the run and dropped at its end.
class Journal {
public:
    // The lock folder has to be in the environment before the first database call, because the
    // Firebird library reads it when it starts. Forced writes are off, so filling the table does
    // not wait for the disk at each page.
    Journal() : lock_(QDir::tempPath() + "/dedar-bench-lock-XXXXXX"), folder_(QDir::tempPath() + "/dedar-bench-XXXXXX") {
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock_.path()));
        params_.database = folder_.filePath("journal.fdb");
        CreateDatabase(params_, CreateOptions{.pageSize = 16384, .forcedWrites = false});
        connection_ = std::make_unique<SqlConnection>(params_);
        connection_->open();
        // The values are computed from the row number, so each run gets the same journal. Row 7
        // has SUMMA 87.5, SKIDKA 7.25, CHISTOV 'N' (7 mod 3 is 1) and USERNAME 'clerk'. The
        // terminator is switched to ^ so that the semicolons inside the block do not end the
        // statement.
        RunSqlScript(*connection_,
                     "CREATE TABLE JOURNAL (ID INTEGER NOT NULL PRIMARY KEY, DOCDATE TIMESTAMP NOT NULL,"
                     " DOCN INTEGER NOT NULL, CUSTOMER VARCHAR(60), ADDRESS VARCHAR(100), PHONE VARCHAR(20),"
                     " SUMMA DOUBLE PRECISION, SKIDKA NUMERIC(18,4), CHISTOV CHAR(1), USERNAME VARCHAR(128));\n"
                     "SET TERM ^;\n"
                     "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
                     "  WHILE (I <= " + QString::number(kRows) + ") DO BEGIN\n"
                     "    INSERT INTO JOURNAL VALUES (:I, DATEADD(MOD(:I, 3650) DAY TO TIMESTAMP '2015-01-01 09:30:00'),"
                     "      :I, 'Иванов Пётр Сергеевич ' || :I,"
                     "      'г. Киев, ул. Крещатик, д. ' || MOD(:I, 200) || ', кв. ' || MOD(:I, 97),"
                     "      '+380 44 ' || LPAD(:I, 7, '0'), :I * 12.5, MOD(:I, 20) + 0.25,"
                     "      IIF(MOD(:I, 3) = 0, 'Y', 'N'), IIF(MOD(:I, 2) = 0, 'admin', 'clerk'));\n"
                     "    I = I + 1;\n"
                     "  END\n"
                     "END^\n"
                     "SET TERM ;^\n");
    }
    // The connection is closed before the drop, so the database is not held open by this run.
    ~Journal() {
        connection_.reset();
        DropDatabase(params_);
    }
    SqlConnection& connection() { return *connection_; }

private:
    // These remove their folders when destroyed, which is after the destructor's body, so the
    // database is dropped while its folder still exists.
    QTemporaryDir lock_, folder_;
    ConnectionParams params_;
    std::unique_ptr<SqlConnection> connection_;
};

// The first call builds the whole database. Benchmarks call this ahead of their loop to keep that
// cost out of the times.
Journal& journal() {
    static Journal j;
    return j;
}

// Adds the blocks in use inside malloc's arenas to those mapped separately; glibc maps large
// blocks on their own, and the first figure alone would miss them.
size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Without a condition the dataset covers the whole journal; with "ID <= 1000" the text ends in
// WHERE ID <= 1000 ORDER BY ID. The dataset comes back closed, so the caller decides whether
// opening is timed.
std::unique_ptr<TSQLClientDataSet> journalDataSet(const QString& where = {}) {
    auto ds = std::make_unique<TSQLClientDataSet>(&journal().connection(), "journal");
    ds->SetCommandText(kSelect + (where.isEmpty() ? QString() : " WHERE " + where) + " ORDER BY ID");
    ds->TableName = "JOURNAL";
    ds->KeyFields = {"ID"};
    ds->UpdatableFields = {"DOCDATE", "DOCN", "CUSTOMER", "ADDRESS", "PHONE", "SUMMA", "SKIDKA", "CHISTOV", "USERNAME"};
    return ds;
}

void BM_PlainQueryOpen(benchmark::State& state) {
    SqlConnection& c = journal().connection();
    for (auto _ : state) {
        c.database().transaction();
        QSqlQuery q(c.database());
        q.setForwardOnly(true);
        // NUMERIC values such as SKIDKA are fetched as doubles.
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        q.exec(QString(kSelect) + " ORDER BY ID");
        int rows = 0;
        while (q.next()) {
            // Keeps the compiler from dropping reads whose results are not used.
            for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
        q.finish();
        c.database().commit();
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
}

void BM_DataSetOpen(benchmark::State& state) {
    journal();
    for (auto _ : state) {
        auto ds = journalDataSet();
        ds->Open();
        if (ds->RecordCount() != kRows) state.SkipWithError("wrong row count");
        // Freeing 100,000 rows is not part of opening, so it happens with the clock stopped.
        state.PauseTiming();
        ds.reset();
        state.ResumeTiming();
    }
}

// The edit the apply benchmarks make: two fields of each row.
const char* kUpdate = "UPDATE JOURNAL SET SUMMA=?,PHONE=? WHERE (ID=?)And(SUMMA=?)And(PHONE=?)";

void BM_PlainPreparedUpdates(benchmark::State& state) {
    SqlConnection& c = journal().connection();
    for (auto _ : state) {
        // Earlier passes have committed their changes, and the update matches on the old SUMMA and
        // PHONE, so the current values are read again before each pass, untimed.
        state.PauseTiming();
        QSqlQuery read(c.database());
        read.setForwardOnly(true);
        read.exec("SELECT ID, SUMMA, PHONE FROM JOURNAL WHERE ID <= " + QString::number(kEditedRows) + " ORDER BY ID");
        std::vector<std::tuple<int, double, QString>> rows;
        while (read.next()) rows.emplace_back(read.value(0).toInt(), read.value(1).toDouble(), read.value(2).toString());
        read.finish();
        state.ResumeTiming();
        c.database().transaction();
        QSqlQuery q(c.database());
        q.prepare(kUpdate);
        for (const auto& [id, summa, phone] : rows) {
            // SUMMA starts as a multiple of 12.5 and grows by whole steps, which a double holds
            // exactly, so the equality test on it finds the row.
            q.bindValue(0, summa + 1);
            // Cutting to 19 characters before adding a digit keeps the text within VARCHAR(20). A
            // 15-character phone grows by one each pass up to 20; after that only its last
            // character is rewritten.
            q.bindValue(1, phone.left(19) + QString::number(id % 10));
            q.bindValue(2, id);
            q.bindValue(3, summa);
            q.bindValue(4, phone);
            if (!q.exec()) state.SkipWithError(q.lastError().text().toStdString().c_str());
        }
        q.finish();
        c.database().commit();
    }
}

void BM_DataSetApply(benchmark::State& state) {
    journal();
    for (auto _ : state) {
        // Opening and editing go untimed. The edits repeat those of the plain benchmark, so both
        // sides save the same kind of change to the same 1,000 rows.
        state.PauseTiming();
        auto ds = journalDataSet("ID <= " + QString::number(kEditedRows));
        ds->Open();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            ds->Edit();
            ds->FieldByName("SUMMA").SetAsFloat(ds->FieldByName("SUMMA").AsFloat() + 1);
            ds->FieldByName("PHONE").SetAsString(ds->FieldByName("PHONE").AsString().left(19) +
                                                 QString::number(ds->FieldByName("ID").AsInteger() % 10));
            ds->Post();
        }
        state.ResumeTiming();
        if (ds->ApplyUpdates(0) != 0) state.SkipWithError("apply refused");
    }
}

// Fixed pass counts replace the library's own choice by elapsed time, so both sides of a
// comparison do equal work. This matters for the updates, since each pass alters the stored rows.
BENCHMARK(BM_PlainQueryOpen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DataSetOpen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainPreparedUpdates)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DataSetApply)->Unit(benchmark::kMillisecond)->Iterations(10);

// The raw values of the journal: numbers at their width, texts as UTF-8 bytes.
size_t rawBytes() {
    QSqlQuery q(journal().connection().database());
    q.setForwardOnly(true);
    // The fixed-width columns come to 33 bytes a row: 4 + 8 + 4 for ID, DOCDATE and DOCN, then 8 +
    // 8 + 1 for SUMMA, SKIDKA and CHISTOV. A NULL text would drop its whole row from the sum; the
    // fill leaves none.
    q.exec("SELECT SUM(4 + 8 + 4 + OCTET_LENGTH(CUSTOMER) + OCTET_LENGTH(ADDRESS) + OCTET_LENGTH(PHONE) + 8 + 8 + 1"
           " + OCTET_LENGTH(USERNAME)) FROM JOURNAL");
    q.next();
    return size_t(q.value(0).toLongLong());
}

// The journal dataset with its row store in view.
struct MeasuredDataSet : TSQLClientDataSet {
    using TSQLClientDataSet::TSQLClientDataSet;
    using TSQLClientDataSet::store;
};

void PrintMemory() {
    const size_t raw = rawBytes();
    MeasuredDataSet ds(&journal().connection(), "journal");
    ds.SetCommandText(QString(kSelect) + " ORDER BY ID");
    // The raw-size query has finished and the dataset object exists by now, so the difference
    // between the two readings is what opening adds.
    const size_t before = heapInUse();
    ds.Open();
    const size_t open = heapInUse() - before;
    const RowStore::Usage u = ds.store().usage();
    // Row headers are counted inside the store's used bytes, so they are subtracted below to leave
    // the packed values. The list is taken as one pointer per row.
    const size_t list = kRows * sizeof(void*), headers = kRows * sizeof(RowStore::Row);
    auto perRow = [](size_t bytes) { return double(bytes) / kRows; };
    std::printf("\nMemory of the open journal (%d rows): %.1f MB, %.0f bytes a row; raw values %.1f MB,"
                " %.0f bytes a row; ratio %.2f (target <= 2)\n",
                kRows, open / 1e6, perRow(open), raw / 1e6, perRow(raw), double(open) / raw);
    // The five parts add up to the measured heap growth: "other" is what remains after chunks,
    // large values, variants and the list. The operands are unsigned, so a part subtracted must
    // not exceed what it is taken from.
    std::printf("  a row: packed values %.0f, header %.0f, list entry %.0f, chunk slack %.0f, other %.0f bytes\n",
                perRow(u.used - headers + u.large + u.variants), perRow(headers), perRow(list), perRow(u.chunks - u.used),
                perRow(open) - perRow(u.chunks + u.large + u.variants + list));
}


}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    WallTimeReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf("\nData layer against the plain driver (same rows, same run)\n");
    // The reporter has the times only after the benchmarks have run. The names are those of the
    // functions registered above and have to change with them.
    reporter.PrintRatio("open", "data layer", "BM_DataSetOpen", "plain driver", "BM_PlainQueryOpen", " (target <= 1.5)");
    reporter.PrintRatio("apply", "data layer", "BM_DataSetApply", "plain driver", "BM_PlainPreparedUpdates", " (target <= 1.5)");
    PrintMemory();
    benchmark::Shutdown();
    return 0;
}
