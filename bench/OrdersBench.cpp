// The orders journal over 100,000 orders and the recalculation of 1,000 sketches, on a copy
// of the demo database set with the orders and sketches generated into it.
//
// - Journal, first screen: from the journal window's making (as the main menu opens it, the
//   period today) and from "Всё" (every order, sorted by number) to the first painted screen
//   of orders, beside a plain query of the data layer that reads the same first rows of the
//   same statement. Target: under 100 ms. Where the time goes: the window alone, the rebuilt
//   query's opening with its first packet (lookups and customer names included), the paint.
// - Recalculation: 1,000 sketches (copies of the two demo wardrobes) opened, recalculated and
//   saved one after another through editor windows, as "Пересчитать все" does without its
//   pause; the time per sketch and how it splits into open, recalculate and save (close
//   with the save), beside reading the same rows with their blobs by a plain query; the save
//   alone and the closing alone of the larger sketch's editor.
//   `--sketches=N` recalculates N in place of 1,000.
#include "app/GZakDedar.h"
#include "app/SketchRecalc.h"
#include "bench/DemoProgram.h"
#include "bench/WallTimes.h"
#include "editor/DrawDedar.h"
#include "lib/AppConsts.h"
#include "lib/ProgramFolder.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/SqlScript.h"
#include "platform/grid/DBGridEh.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/DemoSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kOrders = 100000;
constexpr int kScreenRows = 35;  // the orders a maximized journal shows
int g_sketches = 1000;
SqlConnection* g_main = nullptr;
MdiHost* g_host = nullptr;
RecordingDialogs* g_dialogs = nullptr;

// 100,000 orders over ten years: numbers repeating every year, the demo customers, staff,
// shops and order types.
const char* kGenerateOrders = R"(
SET TERM ^;
EXECUTE BLOCK AS DECLARE I INTEGER = 4; BEGIN
  WHILE (I < 4 + %1) DO BEGIN
    INSERT INTO GROUPZAKAZ (GROUPZAKID, TYPEZAKID, TOCHKID, KODF, NZAKAZ, NZAKNEOF, SUMMAZAKAZ, DATAOPLAT,
        OPLATAGRN, OSTATOKGRN, KOLIZDEL, DATEZAMER, DATEMONTAG, MENEGER, ZAMERSCH, MONTAG, WHOPRINAL,
        PRIMECHGZ, AVTOCALCSUM, AVTOCALCIZD)
      VALUES (:I, MOD(:I, 3) + 1, MOD(:I, 2) + 1, MOD(:I, 4) + 1, MOD(:I, 10000) + 1, :I + 100,
        1000 + MOD(:I * 37, 50000), DATEADD(MOD(:I, 3650) DAY TO DATE '2015-01-01'),
        500, 500, MOD(:I, 3) + 1, DATEADD(MOD(:I, 3650) DAY TO DATE '2014-12-20'),
        DATEADD(MOD(:I, 3650) DAY TO DATE '2015-01-20'), MOD(:I, 2) + 2, 4, 7, 1,
        'Заказ ' || :I, 'N', 'N');
    I = I + 1;
  END
END^
SET TERM ;^
)";

// Copies of the two demo sketches, one day, numbers from 1001.
const char* kGenerateSketches = R"(
SET TERM ^;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
  WHILE (I < %1) DO BEGIN
    INSERT INTO ZAKAZ (DOCDATE, DOCN, GROUPZAKID, SYSTID, COMPRESSION, ESKIZN, USERNAME, DATECREATE,
        MODELSHKAF, TYPEMODEL, KOEFNACENK, SKIDKA)
      SELECT TIMESTAMP '2025-06-02 10:00:00', 1001 + :I, GROUPZAKID, SYSTID, COMPRESSION, :I + 1, USERNAME,
        DATECREATE, MODELSHKAF, TYPEMODEL, KOEFNACENK, SKIDKA FROM ZAKAZ WHERE DOCN = MOD(:I, 2) + 1;
    I = I + 1;
  END
END^
SET TERM ;^
)";

const QString kPlainOrders = QStringLiteral(
    "select GZ.*, F.NameF, F.FIO, F.CityF, F.AdresF, F.StritF, F.KvartF, F.Telefons, F.SkidkaFirm, F.Primech "
    "from GROUPZAKAZ GZ left join Firms F on GZ.KodF=F.KodF order by GZ.NZAKAZ, GZ.NZAKNEOF");

QImage Paint(DBGridEh* grid) { return grid->viewport()->grab().toImage(); }

void CloseWindow(QWidget* w) {
    w->close();
    MdiHost::FlushDeletes();
    QCoreApplication::sendPostedEvents();
}

TfmGZakDedar* NewJournal() {
    auto* j = TMDIChildBase::Create<TfmGZakDedar>(&g_host->window);
    j->Frame()->showMaximized();
    return j;
}

void ShowAll(TfmGZakDedar* j) {
    j->cbAllRec->setChecked(true);
    j->RefreshZak();
}

// The reference: the same statement by a plain query of the data layer, one screen of rows
// read with their values.
void ReferenceFirstRows(benchmark::State& state) {
    for (auto _ : state) {
        SqlQuery q(g_main);
        q.SetSQL(kPlainOrders);
        q.PacketRecords = kScreenRows;
        q.Open();
        for (int r = 0; r < kScreenRows && r < q.RecordCount(); ++r)
            for (int c = 0; c < q.FieldCount(); ++c) benchmark::DoNotOptimize(q.rowValue(r, c));
        q.Close();
    }
}

void JournalOpenToday(benchmark::State& state) {
    for (auto _ : state) {
        TfmGZakDedar* j = NewJournal();
        benchmark::DoNotOptimize(Paint(j->deBrows));
        state.PauseTiming();
        CloseWindow(j);
        state.ResumeTiming();
    }
}

void JournalAllFirstScreen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TfmGZakDedar* j = NewJournal();
        state.ResumeTiming();
        ShowAll(j);
        benchmark::DoNotOptimize(Paint(j->deBrows));
        state.PauseTiming();
        state.counters["rows_read"] = j->itGZak.RecordCount();
        CloseWindow(j);
        state.ResumeTiming();
    }
}

void PartWindow(benchmark::State& state) {
    for (auto _ : state) {
        TfmGZakDedar* j = NewJournal();
        state.PauseTiming();
        CloseWindow(j);
        state.ResumeTiming();
    }
}

void PartOpenAll(benchmark::State& state) {
    TfmGZakDedar* j = NewJournal();
    j->cbAllRec->setChecked(true);
    j->RefreshZak();
    for (auto _ : state) j->ordGZak->ApplyOrder();
    CloseWindow(j);
}

void PartOpenAllWithoutLookups(benchmark::State& state) {
    TfmGZakDedar* j = NewJournal();
    j->cbAllRec->setChecked(true);
    auto calc = j->itGZak.OnCalcFields;
    j->itGZak.OnCalcFields = nullptr;
    for (auto _ : state) j->ordGZak->ApplyOrder();
    j->itGZak.OnCalcFields = calc;
    CloseWindow(j);
}

void PartPaint(benchmark::State& state) {
    TfmGZakDedar* j = NewJournal();
    ShowAll(j);
    for (auto _ : state) benchmark::DoNotOptimize(Paint(j->deBrows));
    CloseWindow(j);
}

// The recalculation's steps on their own, on the larger demo sketch: the save alone (the
// model written into its row), and closing an editor that asks nothing.
const QDateTime kLargeDate(QDate(2024, 3, 1), QTime(12, 0));

TfmDrawDedar* OpenLarge() {
    auto* w = TMDIChildBase::Create<TfmDrawDedar>(&g_host->window);
    w->SelDedarProj(false, 2, kLargeDate);
    return w;
}

void PartSketchSave(benchmark::State& state) {
    TfmDrawDedar* w = OpenLarge();
    for (auto _ : state) w->Row().Save(w->Model());
    w->NoSaveQuestion = true;
    CloseWindow(w->Frame());
}

void PartSketchClose(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TfmDrawDedar* w = OpenLarge();
        w->NoSaveQuestion = true;
        state.ResumeTiming();
        CloseWindow(w->Frame());
    }
}

void RecalcSketches() {
    SqlQuery journal(g_main);
    journal.SetSQL(QStringLiteral("select DOCDATE, DOCN from ZAKAZ where DOCN > 1000 order by DOCN"));
    journal.Open();
    auto steps = MakeEditorRecalcSteps(&g_host->window);
    TSketchRecalcRun run(journal, *steps);
    run.Pause = std::chrono::milliseconds(0);
    g_dialogs->answers.assign(size_t(g_sketches), true);  // save every sketch
    QElapsedTimer clock;
    clock.start();
    const int done = run.RunAll();
    const double total = clock.elapsed();
    journal.Close();

    clock.restart();
    SqlQuery plain(g_main);
    plain.SetSQL(QStringLiteral("select DOCDATE, DOCN, COMPRESSION, MODELSHKAF from ZAKAZ where DOCN > 1000 order by DOCN"));
    plain.Open();
    plain.FetchAll();
    const double reference = clock.elapsed();
    plain.Close();

    const TRecalcTimes& t = run.Times();
    const double n = std::max(done, 1);
    std::printf("\nRecalculation of %d sketches (%d saved, %d questions, %d errors): %.0f ms, %.1f ms per sketch\n",
                g_sketches, done, int(g_dialogs->questions.size()), int(g_dialogs->errors.size()), total, total / n);
    std::printf("  open %.1f ms   recalculate %.1f ms   save and close %.1f ms   (per sketch)\n", t.open / n,
                t.recalc / n, t.close / n);
    std::printf("  the same rows with their blobs by a plain query: %.0f ms (%.2f ms per sketch), ratio %.0f\n",
                reference, reference / n, reference > 0 ? total / reference : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--sketches=", 11) == 0) g_sketches = std::atoi(argv[i] + 11);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedRecordingDialogs dialogs;
    g_dialogs = &*dialogs;
    DemoSet demo;
    qputenv("DEDAR_HOME", demo.folder().toUtf8());
    ResetProgramFolder();
    {
        auto sysdba = demo.open(QStringLiteral("dedar.fdb"));
        RunSqlScript(*sysdba, QString::fromLatin1(kGenerateOrders).arg(kOrders));
        RunSqlScript(*sysdba, QString::fromLatin1(kGenerateSketches).arg(g_sketches));
        sysdba->close();
    }
    auto main = StartDemoProgram(demo);
    g_main = main.get();
    MdiHost host;
    g_host = &host;

    const std::pair<const char*, void (*)(benchmark::State&)> bodies[] = {
        {"ReferenceFirstRows", ReferenceFirstRows}, {"JournalOpenToday", JournalOpenToday},
        {"JournalAllFirstScreen", JournalAllFirstScreen}, {"PartWindow", PartWindow},
        {"PartOpenAll", PartOpenAll}, {"PartOpenAllWithoutLookups", PartOpenAllWithoutLookups},
        {"PartPaint", PartPaint}, {"PartSketchSave", PartSketchSave}, {"PartSketchClose", PartSketchClose}};
    for (const auto& [name, body] : bodies) benchmark::RegisterBenchmark(name, body)->Unit(benchmark::kMillisecond);
    WallTimeReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    reporter.PrintRatio("orders", "opened (today)", "JournalOpenToday", "plain first rows", "ReferenceFirstRows",
                        "   (target: under 100 ms)");
    reporter.PrintRatio("orders", "all, first screen", "JournalAllFirstScreen", "plain first rows", "ReferenceFirstRows",
                        "   (target: under 100 ms)");
    benchmark::Shutdown();
    if (g_sketches > 0) RecalcSketches();
    host.area->closeAllSubWindows();
    MdiHost::FlushDeletes();
    ReleaseIni_DBs();
    main->close();
    return 0;
}
