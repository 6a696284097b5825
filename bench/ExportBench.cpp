// Exports of a 100,000-row table (six columns: integer, text, fixed-point, float, date, text)
// to XLSX and CSV, beside the reference: every cell's display text written to a file with no
// format at all, which is what any export must at least do. The ratios say what each format
// costs on top of reading and formatting the values. The XLSX export also beside a plain
// libxlsxwriter program writing the same cells from values it holds ready (numbers, UTF-8
// texts, dates), which is what the spreadsheet library itself costs.
#include "WallTimes.h"
#include "platform/data/DataSet.h"
#include "platform/export/ExportWriters.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>
#include <xlsxwriter.h>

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

// The same cells as plain values, made before the clock runs.
struct PlainRow {
    double id;
    std::string name;
    double price;
    double rate;
    lxw_datetime made;
    std::string note;
};

std::vector<PlainRow> plainRows(const ExportTable& t) {
    std::vector<PlainRow> rows;
    rows.reserve(size_t(t.RowCount()));
    for (int r = 0; r < t.RowCount(); ++r) {
        const QDate made = t.Value(r, 4).toDate();
        rows.push_back({double(t.Value(r, 0).toLongLong()), t.Value(r, 1).toString().toStdString(),
                        t.Value(r, 2).value<Fixed>().toDouble(), t.Value(r, 3).toDouble(),
                        lxw_datetime{made.year(), made.month(), made.day(), 0, 0, 0},
                        t.Value(r, 5).toString().toStdString()});
    }
    return rows;
}

// The plain writer of the same cells: what the spreadsheet library itself costs.
struct PlainXlsx {
    std::vector<PlainRow> rows;
    std::vector<std::string> titles;
    std::string path;

    explicit PlainXlsx(const ExportTable& t)
        : rows(plainRows(t)), path(folder().filePath(QStringLiteral("plain.xlsx")).toStdString()) {
        for (const ExportColumn& c : t.Columns()) titles.push_back(c.title.toStdString());
    }
    void write() {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "dd.mm.yyyy");
        for (lxw_col_t c = 0; c < titles.size(); ++c) {
            worksheet_set_column(sheet, c, c, 10, nullptr);
            worksheet_write_string(sheet, 0, c, titles[c].c_str(), bold);
        }
        lxw_row_t r = 1;
        for (PlainRow& row : rows) {
            worksheet_write_number(sheet, r, 0, row.id, nullptr);
            worksheet_write_string(sheet, r, 1, row.name.c_str(), nullptr);
            worksheet_write_number(sheet, r, 2, row.price, nullptr);
            worksheet_write_number(sheet, r, 3, row.rate, nullptr);
            worksheet_write_datetime(sheet, r, 4, &row.made, date);
            if (!row.note.empty()) worksheet_write_string(sheet, r, 5, row.note.c_str(), nullptr);
            ++r;
        }
        workbook_close(book);
    }
};

void BM_PlainXlsx(benchmark::State& state) {
    PlainXlsx plain{ExportTable(table())};
    for (auto _ : state) plain.write();
}

// The export and the plain writer in turns, so that both meet the same load.
void PrintPairedXlsx() {
    constexpr int kTurns = 7;
    ExportTable t(table());
    PlainXlsx plain(t);
    const QString path = folder().filePath(QStringLiteral("paired.xlsx"));
    PairedTimes::measure(kTurns, 1, [&] { ExportToFile(t, ExportFormat::Xlsx, path); }, [&] { plain.write(); })
        .print("export", "XLSX", "plain libxlsxwriter", "  (target: within 1.15x)");
}

BENCHMARK(BM_Xlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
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
    reporter.PrintRatio("export", "XLSX", "BM_Xlsx", "plain libxlsxwriter", "BM_PlainXlsx", " (100,000 rows, same cells)");
    PrintPairedXlsx();
    reporter.PrintRatio("export", "CSV ", "BM_Csv", "plain texts", "BM_PlainTexts", " (100,000 rows)");
    benchmark::Shutdown();
}
