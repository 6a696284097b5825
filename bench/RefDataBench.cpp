// The reference-data lookups of one recalculation of a 40-section cabinet, on the demo
// catalogue grown to a workshop's size (2,000 more size records, each priced in every colour):
// answered from the catalogue held in memory, against the same lookups through the
// statements they stand in for (prepared once, run per lookup) in the same run. Also the
// one-time cost of reading the catalogue, which a refresh pays again.
#include "model/FirmDedarSets.h"
#include "model/db/TdmDedar.h"
#include "platform/data/SqlConnection.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int kSections = 40;
constexpr int kPartsPerSection = 10;  // panels, edging, profiles, fittings and elements
constexpr int kExtraTypes = 200;      // types 1000.. with 10 size records each
constexpr int kSizesPerType = 10;

SchemaDatabase* db = nullptr;
TdmDedar* dm = nullptr;
std::map<std::string, double> msPerRun;  // wall time of one iteration, by benchmark

// Runs `body` once per iteration and keeps the wall time of one for the summary.
template <typename Body>
void Timed(benchmark::State& state, const char* name, Body body) {
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) body();
    msPerRun[name] = double(timer.nsecsElapsed()) / 1e6 / double(state.iterations());
}

void GrowCatalogue() {
    db->runScript(QStringLiteral(R"(
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE T INTEGER = 0;
  DECLARE N INTEGER;
BEGIN
  WHILE (T < %1) DO BEGIN
    INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM) VALUES (1000 + :T, 'шт', 'Фурнитура ' || :T);
    N = 0;
    WHILE (N < %2) DO BEGIN
      INSERT INTO RAZM (RECID, TYPEELEMID, CODE, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER)
        VALUES (100000 + :T * 100 + :N, 1000 + :T, 'К' || :N, :N * 100, :N * 100 + 99, 0, 3000, 16 + MOD(:N, 3), 0);
      N = N + 1;
    END
    T = T + 1;
  END
END^
SET TERM ; ^
INSERT INTO COLORELEM (COLORELEMID, RECID, COLORNAME, CENA)
  SELECT 100000 + ROW_NUMBER() OVER (ORDER BY R.RECID, C.COLORNAME), R.RECID, C.COLORNAME, 1.5 + MOD(R.RECID, 7)
  FROM RAZM R CROSS JOIN COLORS C WHERE R.RECID >= 100000;
)")
                      .arg(kExtraTypes)
                      .arg(kSizesPerType));
}

// One part line of the recalculation: its type, width and colour.
struct Part {
    int type;
    int width;
    const char* color;
};

std::vector<Part> Parts() {
    static const int demoTypes[] = {2, 1, 16, 17, 35, 14, 31, 12, 18, 19};
    static const char* colors[] = {"W980", "D381", "ALU", "НЕТ", ""};
    std::vector<Part> parts;
    for (int s = 0; s < kSections; ++s)
        for (int p = 0; p < kPartsPerSection; ++p) {
            const int i = s * kPartsPerSection + p;
            const int type = p < 6 ? demoTypes[(s + p) % 10] : 1000 + (i * 7) % kExtraTypes;
            parts.push_back({type, 150 + (i * 37) % 850, colors[i % 5]});
        }
    return parts;
}

std::vector<SizeCondition> WidthConditions(int width) {
    return {{RazmColumn::XRazm, "<=", width, {}}, {RazmColumn::XRazm2, ">=", width, {}}};
}

// The lookups of one recalculation, answered by the module.
void BM_RecalcLookupsFromMemory(benchmark::State& state) {
    const std::vector<Part> parts = Parts();
    dm->GetNameTypeElem(2);  // the catalogue is read before the timing
    dm->GetPrihCena(2, 201, "W980");
    dm->GetColorType("ALU");
    double sum = 0;
    Timed(state, "memory", [&] {
        for (const Part& p : parts) {
            const std::vector<SizeCondition> conditions = WidthConditions(p.width);
            const int recId = dm->FindSize(p.type, conditions).value_or(-1);
            sum += dm->GetNameTypeElem(p.type).ID;
            sum += dm->GetPrihCena(p.type, recId, QString::fromUtf8(p.color));
        }
        for (int s = 0; s < kSections; ++s) {
            sum += dm->GetColorType(s % 2 ? "ALU" : "GOLD") + dm->GetColorType("W980");
            sum += dm->DepthUpTo(3, 500).recCount;
        }
    });
    benchmark::DoNotOptimize(sum);
}

// The same lookups through the statements, each prepared once and run per lookup.
void BM_RecalcLookupsThroughQueries(benchmark::State& state) {
    const std::vector<Part> parts = Parts();
    QSqlDatabase& conn = db->connection().database();
    QSqlQuery size(conn), name(conn), price(conn), color(conn), depth(conn);
    for (QSqlQuery* q : {&size, &name, &price, &color, &depth}) q->setForwardOnly(true);
    size.prepare("select * from RAZM where TYPEELEMID = ? and XRAZM <= ? and XRAZM2 >= ? order by XRAZM, XRAZM2");
    name.prepare("select TypeElemID, NameTypeElem, EdIzm from typeelem where (TypeElemID=?)");
    price.prepare("select CE.Cena from ColorElem CE join Razm R on CE.RecID=R.RecID where (CE.ColorName=?) "
                  "and (R.TypeElemID=?) and (CE.RecID=?)");
    color.prepare("select TYPECOLOR from COLORS where upper(COLORNAME) = upper(?) and OLDCOLOR is distinct from 'Y'");
    depth.prepare("select MAX(HRAZM) HRAZM, COUNT(*) RECCOUNT from RAZM where (TYPEELEMID=?) and (HRAZM<=?)");
    auto first = [](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        q.exec();
        QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        return v;
    };
    double sum = 0;
    Timed(state, "queries", [&] {
        for (const Part& p : parts) {
            const QVariant recId = first(size, {p.type, p.width, p.width});
            sum += first(name, {p.type}).toInt();
            sum += first(price, {QString::fromUtf8(*p.color ? p.color : "НЕТ"), p.type, recId.isValid() ? recId : -1})
                       .toDouble();
        }
        for (int s = 0; s < kSections; ++s) {
            sum += first(color, {s % 2 ? "ALU" : "GOLD"}).toInt() + first(color, {"W980"}).toInt();
            sum += first(depth, {3, 500}).toInt();
        }
    });
    benchmark::DoNotOptimize(sum);
}

// Reading the catalogue into memory: what the first recalculation after a refresh pays.
void BM_CatalogueRead(benchmark::State& state) {
    for (auto _ : state) {
        dm->Refresh();
        dm->GetNameTypeElem(2);
        dm->GetPrihCena(2, 201, "W980");
        dm->GetColorType("ALU");
    }
}

BENCHMARK(BM_RecalcLookupsFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecalcLookupsThroughQueries)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CatalogueRead)->Unit(benchmark::kMillisecond)->UseRealTime();


}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ScopedRecordingDialogs dialogs;
    StartFirmDedarSets(QString()).NonColor = QStringLiteral("НЕТ");
    SchemaDatabase database(QStringLiteral("dedar"), true);
    db = &database;
    GrowCatalogue();
    TdmDedar module(&database.connection(), &database.connection());
    dm = &module;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double memory = msPerRun["memory"];
    const double queries = msPerRun["queries"];
    if (memory > 0 && queries > 0)
        std::printf("\nLookups of a %d-section recalculation (%d part lines): from memory %.3f ms, "
                    "through queries %.1f ms, ratio %.4f (budget of the whole recalculation: 50 ms)\n",
                    kSections, kSections * kPartsPerSection, memory, queries, memory / queries);
    if (!dialogs->errors.isEmpty()) std::printf("messages: %s\n", qPrintable(dialogs->errors.join("; ")));
    benchmark::Shutdown();
    return 0;
}
