// The printed sketch with 1,000 parts-list lines written to PDF (the demo template: drawing,
// customer, the lines, the totals; page header and footer), beside the reference: Qt's text
// document printing the same HTML (the expanded body, pictures included) to PDF. Where the
// time goes: expanding the template, laying the pages out, painting them into the PDF; and
// one page of the preview painted on the screen.
#include "WallTimes.h"
#include "editor/SketchReport.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBuilder.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportTemplate.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

namespace {

constexpr int kLines = 1000;

struct Sketch {
    TModelDedar_ListCollection model;
    QImage drawing{1100, 700, QImage::Format_RGB32};
    TSketchReport data{model, [this] { return drawing; }};
    Report report;

    Sketch() {
        drawing.fill(Qt::white);
        for (int i = 0; i < kLines; ++i) {
            TComplDoc_CollectionItem* l = model.ItemDedar()->ComplDoc()->Add();
            l->SetGroupName(i % 2 ? QStringLiteral("Корпус") : QStringLiteral("Фурнитура"));
            l->SetNameElem(QStringLiteral("Полка ДСП 16 мм, кромка 0,4 № %1").arg(i + 1));
            l->SetRazm(QStringLiteral("%1x500").arg(400 + i % 600));
            l->SetColor(QStringLiteral("Дуб молочный"));
            l->SetKol(Fixed(1 + i % 4));
            l->SetCenaSum(120.5 + i);
            l->SetSumSkidka(6.03);
            l->SetVsego(114.47 + i);
        }
        data.Row = {.docN = 7, .eskizN = 2, .docDate = QDateTime(QDate(2024, 3, 1), QTime()), .nZakaz = 15,
                    .city = QStringLiteral("Киев"), .address = QStringLiteral("ул. Лесная, 3"),
                    .phones = QStringLiteral("044 123 45 67"), .firm = QStringLiteral("ООО Дом"),
                    .fio = QStringLiteral("Иванов Иван Иванович")};
        data.Attach(report);
        report.LoadFromFile(SourceFile(QStringLiteral("db/demo/report/Eskiz.frf")));
    }
};

Sketch& sketch() {
    static Sketch* s = new Sketch;
    return *s;
}

QString pdfPath(const char* name) {
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void BM_SketchExpand(benchmark::State& state) {
    const ReportTemplate t = ReportTemplate::Parse(sketch().report.TemplateBytes());
    for (auto _ : state) {
        sketch().data.BeginDoc();
        benchmark::DoNotOptimize(BuildReport(sketch().report, t));
    }
}

void BM_SketchLayout(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) pages = sketch().report.Prepare()->PageCount();
    state.counters["pages"] = pages;
}

void BM_SketchPdf(benchmark::State& state) {
    const QString path = pdfPath("sketch.pdf");
    for (auto _ : state) ExportReport(*sketch().report.Prepare(), ReportExportFormat::Pdf, path);
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
}

// One page of the preview at 100 % (the last one: the text engine must find its rows).
void BM_SketchPreviewPage(benchmark::State& state) {
    auto prepared = sketch().report.Prepare();
    const double scale = 96.0 / PreparedReport::kLayoutDpi;
    QImage page((prepared->PageSize() * scale).toSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(scale, scale);
        prepared->PaintPage(painter, prepared->PageCount() - 1);
    }
}

// The reference: the same expanded HTML with its pictures, printed by the text document.
void BM_TextDocumentPdf(benchmark::State& state) {
    Sketch& s = sketch();
    s.data.BeginDoc();
    const BuiltReport built = BuildReport(s.report, ReportTemplate::Parse(s.report.TemplateBytes()));
    const QString path = pdfPath("reference.pdf");
    for (auto _ : state) {
        QTextDocument doc;
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8.5);
        doc.setDefaultFont(font);
        for (const auto& [name, image] : built.images) doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        doc.setHtml(built.bodyHtml);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 12, 10, 10), QPageLayout::Millimeter);
        doc.print(&writer);  // lays out a copy of the document in the writer's pages
    }
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
}

BENCHMARK(BM_SketchExpand)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SketchLayout)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SketchPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SketchPreviewPage)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TextDocumentPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    StartFirmDedarSets(QString());
    benchmark::Initialize(&argc, argv);
    sketch();
    WallTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* note = " (1,000 lines)";
    reporter.PrintRatio("sketch report", "to PDF     ", "BM_SketchPdf", "text document", "BM_TextDocumentPdf", note);
    reporter.PrintRatio("sketch report", "expanding  ", "BM_SketchExpand", "text document", "BM_TextDocumentPdf", note);
    reporter.PrintRatio("sketch report", "laid out   ", "BM_SketchLayout", "text document", "BM_TextDocumentPdf", note);
    benchmark::Shutdown();
}
