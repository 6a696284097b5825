// Report templates (database blobs and template files): read, and when they read, built with
// a three-row band source and a drawing, and laid out in pages with their header and footer.
#include "fuzz/FuzzSupport.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"

#include <QImage>
#include <QTextDocument>

namespace {

// Templates larger than this are only read: laying out megabytes of text tells nothing new.
constexpr qsizetype kLayoutLimit = 64 * 1024;

}  // namespace

void FuzzOne(QByteArrayView data) {
    const QByteArray bytes = data.toByteArray();
    try {
        ReportTemplate::Parse(bytes);
    } catch (const ReportError& e) {
        FUZZ_CHECK(!e.Message().isEmpty(), QStringLiteral("an error without a message"));
        return;
    }
    if (bytes.size() > kLayoutLimit) return;
    int row = 0;
    UserDataSource lines(QStringLiteral("udReport"));
    lines.OnFirst = [&] { row = 0; };
    lines.OnNext = [&] { ++row; };
    lines.OnCheckEOF = [&] { return row >= 3; };
    lines.OnGetField = [&](const QString&) { return QVariant(QStringLiteral("[x] <b>%1</b>").arg(row)); };
    Report report;
    report.AddDataSource(&lines);
    report.OnGetValue = [&](const QString& name, QVariant& value) { value = name + QString::number(row); };
    report.OnBeforePrint = [](ReportView& view) {
        if (view.Memo.value(0) == QStringLiteral("[Чертеж]")) view.Picture = QImage(40, 30, QImage::Format_RGB32);
    };
    try {
        report.LoadFromBytes(bytes);
        auto prepared = report.Prepare();
        FUZZ_CHECK(prepared->PageCount() >= 1, QStringLiteral("a report without pages"));
        prepared->HeaderText(prepared->PageCount() - 1);
    } catch (const ReportError&) {
        // a band over a source that is not there, headers that leave no room
    }
}

void FuzzSeeds(FuzzSeedWriter& out) {
    out.add(QStringLiteral("blank.frf"), ReportTemplate::BlankText(QStringLiteral("Пустой")));
    out.add(QStringLiteral("band-picture.frf"),
            "<report format=\"dedar-report\" version=\"1\"><page size=\"A5\" margins=\"5 5 5 5\"/>"
            "<header><p>[Фирма] [Page]/[Pages]</p></header><body><p><img text=\"[Чертеж]\" width=\"50mm\"/></p>"
            "<table border=\"1\"><thead><tr><th>№</th></tr></thead><tbody><tr data-band=\"udReport\">"
            "<td>[№] [udReport.NAME:0.00] [[</td></tr></tbody></table></body><footer><p>[Page]</p></footer></report>");
    out.addFiles(QStringLiteral("db/demo/report"), QStringLiteral("*.frf"));
}

bool FuzzNeedsGuiApplication() { return true; }
