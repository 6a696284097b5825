// Exports of a 100,000-row table (six columns: integer, text, fixed-point, float, date, text)
// to XLSX and CSV, beside the reference: every cell's display text written to a file with no
// format at all, which is what any export must at least do. The ratios say what each format
// costs on top of reading and formatting the values.
#include "WallTimes.h"
#include "platform/data/DataSet.h"
#include "platform/export/ExportWriters.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 100000;

DataSet& table() {
    static DataSet* data = [] {
        auto* d = new DataSet;
        d->AddField("ID", FieldType::Integer);
        d->AddField("NAME", FieldType::String, 60);
        d->AddField("PRICE", FieldType::Fixed);
        d->AddField("RATE", FieldType::Float);
        d->AddField("MADE", FieldType::Date);
        d->AddField("NOTE", FieldType::String, 60);
        d->Open();
        for (int i = 0; i < kRows; ++i) {
            d->Append();
            d->FieldAt(0).SetValue(i);
            d->FieldAt(1).SetValue(QStringLiteral("Шкаф-купе %1 двери").arg(i % 4 + 2));
            d->FieldAt(2).SetValue(QVariant::fromValue(Fixed::fromInt64(i) / Fixed::fromInt64(7)));
            d->FieldAt(3).SetValue(i * 0.37);
            d->FieldAt(4).SetValue(QDate(2024, 1, 1).addDays(i % 365));
            d->FieldAt(5).SetValue(i % 3 ? QString() : QStringLiteral("доставка; подъём на этаж"));
            d->Post();
        }
        return d;
    }();
    return *data;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void exportTo(benchmark::State& state, ExportFormat format) {
    ExportTable t(table());
    const QString path = folder().filePath(QStringLiteral("bench.") + ExportFormatOf(format).extension);
    for (auto _ : state) ExportToFile(t, format, path);
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
}

void BM_Xlsx(benchmark::State& state) { exportTo(state, ExportFormat::Xlsx); }
void BM_Csv(benchmark::State& state) { exportTo(state, ExportFormat::Csv); }

void BM_PlainTexts(benchmark::State& state) {
    ExportTable t(table());
    const QString path = folder().filePath(QStringLiteral("bench.plain"));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray buf;
        for (int r = 0; r < t.RowCount(); ++r) {
            for (int c = 0; c < t.ColumnCount(); ++c) buf += t.Text(r, c).toUtf8();
            if (buf.size() > (1 << 16)) {
                file.write(buf);
                buf.clear();
            }
        }
        file.write(buf);
    }
}

BENCHMARK(BM_Xlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    table();
    WallTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("export", "XLSX", "BM_Xlsx", "plain texts", "BM_PlainTexts", " (100,000 rows)");
    reporter.PrintRatio("export", "CSV ", "BM_Csv", "plain texts", "BM_PlainTexts", " (100,000 rows)");
    benchmark::Shutdown();
}
