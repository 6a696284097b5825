// The recalculation a user waits for at every change in the editor: the larger demo wardrobe
// and a cabinet of 40 sections with 200 elements and 20 sliding door groups, on the demo
// database with the demo firm's settings, the catalogue lookups included (answered from the
// catalogue held in memory). Where the time goes: each construction step of the 40-section
// cabinet timed on its own, and single host runs of the demo scripts. The reference, in the
// same run: the same cabinet's size and price lookups as plain prepared queries, one pair per
// parts-list line, which is what every line would cost if the recalculation asked the
// database. Beside it, the same two cabinets with the demo scripts active (the firm script,
// the door systems' scripts and the element scripts of the catalogue, kept in the script
// cache as the demo firm asks), also measured in turns with the cabinet without them. How the
// recalculation grows with the width: a cabinet of 160 such sections beside the 40-section one,
// with and without the scripts, measured in turns. What the cached scripts cost when the
// catalogue is on a server: the 40-section cabinet with scripts, its scripts' catalogue reached
// through a Firebird server of the run's own on the loopback address, measured in turns with
// the catalogue in the embedded file, and the one statement of the scripts' keys that each
// recalculation asks the catalogue (ScriptPass.h), alone.
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "script/host/DedarCompilers.h"
#include "script/host/ScriptCache.h"
#include "lib/AppConsts.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/SchemaDatabase.h"
#include "tests/model/db/DemoFirm.h"

#include "WallTimes.h"
#include "WideCabinet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace {

SchemaDatabase* db = nullptr;
TModelDedar_ListCollection* large = nullptr;  // the larger demo wardrobe
TModelDedar_ListCollection* wide = nullptr;   // 40 sections
TModelDedar_ListCollection* largeScripted = nullptr;  // the same with the demo scripts
TModelDedar_ListCollection* wideScripted = nullptr;
TModelDedar_ListCollection* wider = nullptr;  // 160 sections
TModelDedar_ListCollection* widerScripted = nullptr;
constexpr int kWiderColumns = 160;
constexpr int kServerTurns = 20;  // recalculations on the server and in the file, in turns

// The three cabinets measured: the larger demo wardrobe and the 40- and 160-section ones built
// from it, each with the rates of the working date, published through the benchmarks' pointers.
struct Cabinets {
    TModelDedar_ListCollection large, wide, wider;
    void Load(TModelDedar_ListCollection*& largeOut, TModelDedar_ListCollection*& wideOut,
              TModelDedar_ListCollection*& widerOut) {
        large.LoadFromXMLFile(DemoSketch("wardrobe-large.xml"));
        large.Vals()->LoadRates();
        BuildWide(wide, large);
        wide.Vals()->LoadRates();
        BuildWide(wider, large, kWiderColumns);
        wider.Vals()->LoadRates();
        largeOut = &large;
        wideOut = &wide;
        widerOut = &wider;
    }
};

// What the editor's recalculation command does.
void Recalculate(TModelDedar_ListCollection& model) {
    model.CalcModel();
    model.CalcComplDoc();
}

// The recalculation as the editor runs it: with the check of the stored catalogue first (the
// change marks of the catalogue and rate tables read in one query, nothing read again while
// nothing changed), then the rates and the model; `check` false leaves the check out.
void EditorRecalculate(TModelDedar_ListCollection& model, bool check) {
    if (check) CurrentRefData()->FollowStored();
    model.Vals()->LoadRates();
    Recalculate(model);
}

// The parts list by group: lines and pieces, so that the output shows what was computed.
void PrintPartsList(const char* what, TModelDedar_ListCollection& model) {
    Recalculate(model);
    std::map<QString, std::pair<int, double>> groups;
    const TArrComplect_ListCollection* lines = model.ItemDedar()->Compl();
    for (int i = 0; i < lines->Count(); ++i) {
        auto& g = groups[lines->GetItem(i)->GroupName()];
        ++g.first;
        g.second += lines->GetItem(i)->Kol().toDouble();
    }
    std::printf("%s: %d parts-list lines;", what, lines->Count());
    for (const auto& [name, g] : groups)
        std::printf(" %s %d (%g pieces);", name.isEmpty() ? "fittings" : qPrintable(name), g.first, g.second);
    std::printf(" sum %.2f\n", lines->GetStoimIzdel().toDouble());
}

// One recalculation benchmark per cabinet; the cabinet is read through its pointer, set in main.
template <TModelDedar_ListCollection** model>
void BM_Recalc(benchmark::State& state) {
    for (auto _ : state) Recalculate(**model);
    state.counters["lines"] = (*model)->ItemDedar()->Compl()->Count();
}

// The check alone: one query of the change marks.
void BM_FollowStored(benchmark::State& state) {
    for (auto _ : state) CurrentRefData()->FollowStored();
}

// Where the scripts' time goes: one host run of an empty script (a fresh interpreter and
// the host's names, what every event costs before its script does anything), one of the
// event-4 script of the runners (one call), and one of the event-2 script of a drawer in the
// 40-section cabinet (31 arguments read from the element, a size lookup with its own
// event-4 run, two parts-list lines and the event-5 run of the runners), its parts-list
// lines dropped again each time. `type` 0 runs the empty script.
void RunHostScript(benchmark::State& state, int type, int event, bool drawer) {
    Recalculate(*wideScripted);  // the scripts in the cache, the parts list as a run finds it
    const QString text = type ? CasheScript().FindScript(type, event)->SrcScript : QStringLiteral("begin end;");
    TdmDedar_Compilers& host = *static_cast<TdmDedar_Compilers*>(wideScripted->ScriptHost());
    TSelectDedarObj selection;
    TArrSect_ListCollection* grid = wideScripted->ItemDedar()->Sect();
    selection.Sel_Sect = grid->Sect(0);
    selection.Sel_SectN = 0;
    selection.Sel_ElemN = 3;  // the first drawer
    selection.Sel_Elem = grid->Sect(0)->Elems()->Elem(3)->M()->El();
    TArrComplect_ListCollection* lines = wideScripted->ItemDedar()->Compl();
    const int linesBefore = lines->Count();
    for (auto _ : state) {
        host.RunScript(text, selection);
        if (drawer) {
            state.PauseTiming();
            while (lines->Count() > linesBefore) lines->Delete(lines->Count() - 1);
            state.ResumeTiming();
        }
    }
}

void BM_HostRunEmpty(benchmark::State& state) { RunHostScript(state, 0, 0, false); }
void BM_HostRunRunnerLookup(benchmark::State& state) { RunHostScript(state, 119, EventFindSize, false); }
void BM_HostRunDrawer(benchmark::State& state) { RunHostScript(state, 3, EventCalcElem, true); }

// The construction steps one by one, each timed as a benchmark of its own.
using Step = void (TModelDedar_ListCollection::*)();
struct NamedStep {
    const char* name;
    Step step;
};
const NamedStep kSteps[] = {
    {"CalcDoorRazdvCompl", &TModelDedar_ListCollection::CalcDoorRazdvCompl},
    {"CalcOkantovDoor", &TModelDedar_ListCollection::CalcOkantovDoor},
    {"CalcZadnStenk", &TModelDedar_ListCollection::CalcZadnStenk},
    {"CalcDoor", &TModelDedar_ListCollection::CalcDoor},
    {"CalcPotolok", &TModelDedar_ListCollection::CalcPotolok},
    {"CalcStoik", &TModelDedar_ListCollection::CalcStoik},
    {"CalcPolk", &TModelDedar_ListCollection::CalcPolk},
    {"CalcPodium", &TModelDedar_ListCollection::CalcPodium},
    {"CalcLampPower", &TModelDedar_ListCollection::CalcLampPower},
    {"CalcDlinSchetk+CalcProklad", nullptr},
    {"CalcPrices", &TModelDedar_ListCollection::CalcPrices},
    {"CalcComplDoc", &TModelDedar_ListCollection::CalcComplDoc},
};

void BM_Step(benchmark::State& state) {
    const NamedStep& s = kSteps[state.range(0)];
    state.SetLabel(s.name);
    wide->CalcModel();  // the parts list and the marks a real run has at this point
    for (auto _ : state) {
        state.PauseTiming();
        wide->ItemDedar()->Compl()->ClearAll();
        wide->ItemDedar()->Sect()->ResetStenkFlags();
        state.ResumeTiming();
        if (s.step) {
            (wide->*s.step)();
        } else {
            wide->CalcDlinSchetk();
            wide->CalcProklad();
        }
    }
}

// The reference: the size and price lookups of the 40-section cabinet's lines as plain
// prepared queries.
void BM_PlainLookups(benchmark::State& state) {
    wide->CalcModel();
    QSqlDatabase& conn = db->connection().database();
    QSqlQuery size(conn), price(conn);
    size.setForwardOnly(true);
    price.setForwardOnly(true);
    size.prepare("select * from RAZM where TYPEELEMID = ? and XRAZM <= ? and XRAZM2 >= ? order by XRAZM, XRAZM2");
    price.prepare("select CE.Cena from ColorElem CE join Razm R on CE.RecID=R.RecID where (CE.ColorName=?) "
                  "and (R.TypeElemID=?) and (CE.RecID=?)");
    const TArrComplect_ListCollection* lines = wide->ItemDedar()->Compl();
    double sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < lines->Count(); ++i) {
            const TComplect_CollectionItem* c = lines->GetItem(i);
            size.bindValue(0, c->TypeComplect());
            size.bindValue(1, c->Width().toDouble());
            size.bindValue(2, c->Width().toDouble());
            size.exec();
            sum += size.next() ? size.value(0).toInt() : 0;
            size.finish();
            price.bindValue(0, c->Color()->C()->KodKolor());
            price.bindValue(1, c->TypeComplect());
            price.bindValue(2, c->IDRazm()->ID());
            price.exec();
            sum += price.next() ? price.value(0).toDouble() : 0;
            price.finish();
        }
    }
    benchmark::DoNotOptimize(sum);
}

BENCHMARK(BM_Recalc<&large>)->Name("BM_RecalcLargeDemo")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Recalc<&wide>)->Name("BM_Recalc40Sections")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Recalc<&wider>)->Name("BM_Recalc160Sections")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Recalc<&widerScripted>)
    ->Name("BM_Recalc160SectionsScripted")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Recalc<&largeScripted>)->Name("BM_RecalcLargeDemoScripted")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Recalc<&wideScripted>)->Name("BM_Recalc40SectionsScripted")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainLookups)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FollowStored)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostRunEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostRunRunnerLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostRunDrawer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step)->DenseRange(0, std::size(kSteps) - 1)->Unit(benchmark::kMicrosecond);

// The scripted recalculation with the scripts' catalogue on a server (a copy of the demo
// database), in turns with the catalogue in the embedded file; the lookups stay in memory.
void MeasureCatalogueOnServer(SchemaDatabase& embedded) {
    if (const QString why = FirebirdServer::Unavailable(); !why.isEmpty()) {
        std::printf("catalogue on a server: not measured (%s)\n", qPrintable(why));
        return;
    }
    FirebirdServer server;
    const ConnectionParams params = server.params(QStringLiteral("dedar.fdb"));
    {
        SchemaDatabase copy(QStringLiteral("dedar"), true);
        copy.connection().close();
        if (!QFile::copy(copy.path(), params.database.section(u':', 1))) return;
    }
    SqlConnection served(params);
    served.open();
    SqlConnection* local = &embedded.connection();
    // Each turn recalculates once with the catalogue on the server and once in the file; the
    // switch itself (which reloads the reference data) is not timed.
    std::vector<double> onServer, inFile;
    auto timed = [](std::vector<double>& times) {
        QElapsedTimer timer;
        timer.start();
        Recalculate(*wideScripted);
        times.push_back(timer.nsecsElapsed() / 1e6);
    };
    for (int turn = 0; turn <= kServerTurns; ++turn) {
        SetDedarConnections(local, &served);
        timed(onServer);
        SetDedarConnections(local, local);
        timed(inFile);
    }
    onServer.erase(onServer.begin());  // the server's caches warmed, its statements prepared
    inFile.erase(inFile.begin());
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double serverMs = median(onServer), fileMs = median(inFile);
    std::printf("recalculation 40 sections with scripts, catalogue on a server %8.2f ms   in the file %8.2f ms   "
                "ratio %.2f  (medians of %d turns)\n",
                serverMs, fileMs, serverMs / fileMs, kServerTurns);
    // The statement each pass adds: the keys of all stored scripts, on the server.
    std::vector<double> keys;
    for (int turn = 0; turn <= kServerTurns; ++turn) {
        QElapsedTimer timer;
        timer.start();
        SqlQuery all(&served);
        all.SetSQL(QStringLiteral("select EnventDedarID, TypeElemID, RDB$RECORD_VERSION || '/' || "
                                  "COALESCE(CHAR_LENGTH(ScriptData), -1) || '/' || COALESCE(HASH(ScriptData), 0) "
                                  "from Scripts_Dedar"));
        int rows = 0;
        for (all.Open(); !all.Eof(); all.Next()) ++rows;
        keys.push_back(timer.nsecsElapsed() / 1e6);
        if (turn == 0) std::printf("script keys: %d rows\n", rows);
    }
    std::printf("script keys on the server %8.2f ms\n", median(keys));
    served.close();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ScopedRecordingDialogs dialogs;
    SchemaDatabase database(QStringLiteral("dedar"), true);
    db = &database;
    TdmDedar module(&database.connection(), &database.connection());
    ScopedRefData current(&module);
    StartDemoFirmSets(module.FirmScript());
    System_Sets().workDate = QDate(2024, 6, 1);

    Cabinets plain;
    plain.Load(large, wide, wider);

    // The same cabinets in models with a script host, after the firm script ran through it.
    SetDedarConnections(&database.connection(), &database.connection());
    RegisterDedarScriptNames();
    InstallDedarScriptHost();
    StartFirmDedarSets(module.FirmScript());
    Cabinets scripted;
    scripted.Load(largeScripted, wideScripted, widerScripted);
    int elements = 0;
    for (int n = 0; n < wide->ItemDedar()->Sect()->Count(); ++n) elements += wide->ItemDedar()->Sect()->Sect(n)->Elems()->Count();

    WallTimeReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf("\n40-section cabinet: %d sections, %d elements, %d door groups\n", wide->ItemDedar()->Sect()->Count(),
                elements, wide->ItemDedar()->Doors()->Count());
    PrintPartsList("larger demo wardrobe", *large);
    PrintPartsList("40-section cabinet", *wide);
    reporter.PrintRatio("recalculation", "40 sections", "BM_Recalc40Sections", "plain lookups", "BM_PlainLookups",
                        "  (a user waits for it at every change: budget 50 ms)");
    reporter.PrintRatio("recalculation", "40 sections with scripts", "BM_Recalc40SectionsScripted", "without",
                        "BM_Recalc40Sections", "  (budget 50 ms)");
    // The scripts' share measured in turns, so that both meet the same load.
    PairedTimes::measure(20, 20, [] { Recalculate(*wideScripted); }, [] { Recalculate(*wide); })
        .print("recalculation", "40 sections with scripts", "without", "  (target: within 3x)");
    // The growth with the width, measured in turns: 4x the sections within 4.5x the time.
    PairedTimes::measure(10, 3, [] { Recalculate(*wider); }, [] { Recalculate(*wide); })
        .print("recalculation", "160 sections", "40 sections", "  (target: within 4.5x)");
    PairedTimes::measure(10, 3, [] { Recalculate(*widerScripted); }, [] { Recalculate(*wideScripted); })
        .print("recalculation", "160 sections with scripts", "40 sections with scripts", "  (target: within 4.5x)");
    reporter.PrintRatio("recalculation", "larger demo with scripts", "BM_RecalcLargeDemoScripted", "without",
                        "BM_RecalcLargeDemo");
    // The check of the stored catalogue before each recalculation, measured in turns.
    for (auto [what, model] : {std::pair{"larger demo with the catalogue check", large},
                               std::pair{"40 sections with the catalogue check", wide}})
        PairedTimes::measure(20, 10, [m = model] { EditorRecalculate(*m, true); },
                             [m = model] { EditorRecalculate(*m, false); })
            .print("recalculation", what, "without", "  (target: within 1.1x)");
    std::printf("40-section cabinet with scripts: %d parts-list lines\n", wideScripted->ItemDedar()->Compl()->Count());
    MeasureCatalogueOnServer(database);
    if (!dialogs->errors.isEmpty()) std::printf("messages: %s\n", qPrintable(dialogs->errors.join("; ")));
    benchmark::Shutdown();
    return 0;
}
