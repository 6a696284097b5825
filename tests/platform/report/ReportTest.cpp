// The report engine: templates read and refused, bands and placeholders expanded, pictures,
// pagination with repeated table headers (checked in the PDF through pdftotext), exports,
// the preview's commands and the designer.
#include "platform/data/DataSet.h"
#include "platform/export/ImportReaders.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPreview.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

// Runs small templates built in memory through the engine and compares what comes out: body text,
// painted pixels, exported files and the state of the preview and designer windows. The usual path
// is templateText for a valid envelope, LoadFromBytes to parse it, Lines or a DataSet for the
// rows, then Prepare, which calls back into the test for values and pictures. Reports get plain
// pointers to their sources, so a source has to stay alive while its report is prepared. The
// fixture collects dialog messages, which tests count, and gives a folder for written files.
// PrintTo makes googletest print a QString as readable text in failures.
void PrintTo(const QString& value, std::ostream* os) { *os << '"' << value.toStdString() << '"'; }

namespace {

// The body goes in as raw markup, so callers escape their own text. Only the literal's own %1 is
// replaced, which lets a body with a width of 100% pass unchanged. Header and footer elements are
// left out when empty. The 10 mm margins matter to the test that checks a painted pixel.
QByteArray templateText(const QString& body, const QString& header = {}, const QString& footer = {}) {
    QString t = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<report format=\"dedar-report\" version=\"1\" name=\"Тест\">\n"
        "<page size=\"A4\" orientation=\"portrait\" margins=\"10 10 10 10\" font=\"Arial\" font-size=\"9\"/>\n");
    if (!header.isEmpty()) t += QStringLiteral("<header>%1</header>\n").arg(header);
    t += QStringLiteral("<body>%1</body>\n").arg(body);
    if (!footer.isEmpty()) t += QStringLiteral("<footer>%1</footer>\n").arg(footer);
    return (t + QStringLiteral("</report>\n")).toUtf8();
}

// Lines of a document: a row cursor and its values, as a caller's user dataset has them.
struct Lines {
    QStringList names;
    // Read by tests from OnGetValue while the band runs: row 0 prints as number 1.
    int row = 0;
    UserDataSource source{QStringLiteral("udReport")};

    // The callbacks capture this, so the object must stay where it was built; a copy's source
    // would still move the first object's row.
    explicit Lines(int count) {
        for (int i = 0; i < count; ++i) names << QStringLiteral("Деталь %1").arg(i + 1);
        source.OnFirst = [this] { row = 0; };
        source.OnNext = [this] { ++row; };
        // Reached once row equals the number of names, at once for a count of 0. OnGetField
        // indexes names unchecked, so it may be asked only before this turns true.
        source.OnCheckEOF = [this] { return row >= names.size(); };
        source.OnGetField = [this](const QString& f) {
            return f.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0 ? QVariant(names[row]) : QVariant();
        };
        // Declares the field for the designer, which lists it as udReport.NAME.
        source.Fields = {QStringLiteral("NAME")};
    }
};

// Returns the text of the whole PDF, each page ended by a form feed that callers split on or
// count. A program that does not start, fails or runs over 30 seconds yields a marker text
// instead, so a check for page content fails and does not hang.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// googletest builds a new fixture for each test, so dialog counts start from zero and the files of
// one test do not reach another.
class ReportTest : public ::testing::Test {
protected:
    ScopedRecordingDialogs dialogs;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ReportTest, RefusesWhatIsNoTemplateOfThisFormatWithItsPlace) {
    // One level more than the limit allows, so the depth check has to refuse it.
    const QString deep = QStringLiteral("<div>").repeated(kMaxTemplateDepth + 1) + QStringLiteral("</div>").repeated(kMaxTemplateDepth + 1);
    const struct {
        QByteArray text;
        const char* says;
    } cases[] = {
        {"not xml at all", "XML"},
        {"<report format=\"other\" version=\"1\"><body/></report>", "format"},
        {"<report format=\"dedar-report\" version=\"9\"><body/></report>", "версии 9"},
        {"<report format=\"dedar-report\"><body/></report>", "версии"},
        {templateText(QStringLiteral("<script>x</script>")), "<script>"},
        {templateText(QStringLiteral("<p onclick=\"x\">a</p>")), "onclick"},
        {templateText(QStringLiteral("<img src=\"/etc/passwd\"/>")), "data:image"},
        {templateText(QStringLiteral("<p style=\"background: url(file:///x)\">a</p>")), "url()"},
        {"<!DOCTYPE r [<!ENTITY a \"b\">]><report format=\"dedar-report\" version=\"1\"/>", "DTD"},
        {templateText(deep), "вложенность"},
        {templateText(QStringLiteral("<table cellpadding=\"25555555555555\"><tr><td>a</td></tr></table>")), "cellpadding"},
        {templateText(QStringLiteral("<table><tr><td colspan=\"1000000\">a</td></tr></table>")), "colspan"},
        {templateText(QStringLiteral("<p style=\"margin-top: 2e58px\">a</p>")), "порядком"},
        {templateText(QStringLiteral("<p style=\"padding: 90000px; color: #112233\">a</p>")), "2000"},
        {templateText(QStringLiteral("<img width=\"600mm\"/>")), "500mm"},
        {templateText(QStringLiteral("<p>a</b>")), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(80).toStdString());
        // Caught by hand, not with EXPECT_THROW, because the message and the line are checked too.
        // An exception of another type leaves the loop and fails the test.
        try {
            ReportTemplate::Parse(c.text);
            ADD_FAILURE() << "read without error";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.says))) << e.Message().toStdString();
            // A refusal has to give a place in the text, even when the input is not XML at all.
            EXPECT_GT(e.Line(), 0);
        }
    }
}

TEST_F(ReportTest, LoadingKeepsTheTemplateWhenTheNewOneDoesNotRead) {
    Report report;
    report.LoadFromBytes(templateText(QStringLiteral("<p>первый</p>")));
    report.LoadFromBytes({});  // an empty blob loads nothing
    EXPECT_THROW(report.LoadFromBytes("<report/>"), ReportError);
    const QString broken = dir.filePath(QStringLiteral("broken.frf"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>");
    f.close();
    EXPECT_THROW(report.LoadFromFile(broken), ReportError);
    EXPECT_THROW(report.LoadFromFile(dir.filePath(QStringLiteral("missing.frf"))), ReportError);
    // A failed load from a file must not leave its name behind, or the report would claim a file
    // it does not hold.
    EXPECT_TRUE(report.FileName().isEmpty());
    // The first template survives the empty blob and the three failed loads.
    EXPECT_EQ(report.Prepare()->Body().toPlainText(), QStringLiteral("первый"));
}

TEST_F(ReportTest, BandRepeatsPerRowAndPlaceholdersTakeVariablesFieldsAndFormats) {
    Lines lines(3);
    lines.names[1] = QStringLiteral("<b>[Итого]</b> & ко");  // data is text, never markup or a placeholder
    Report report;
    report.AddDataSource(&lines.source);
    report.SetVariable(QStringLiteral("Заказчик"), QStringLiteral("Иванов"));
    double total = 0;
    // Runs before the placeholders are filled; otherwise the total would still print as 0,00.
    report.OnBeginDoc = [&] { total = 12.5; };
    QStringList asked;
    // The name arrives without its format: both [ИТОГО:0.00] and [Итого:#,##0.000] match here and
    // get 12.5. A name left unanswered, such as Неизвестно, prints empty.
    report.OnGetValue = [&](const QString& name, QVariant& value) {
        asked << name;
        if (name.compare(QStringLiteral("№"), Qt::CaseInsensitive) == 0) value = lines.row + 1;
        if (name.compare(QStringLiteral("итого"), Qt::CaseInsensitive) == 0) value = total;
        if (name == QStringLiteral("Дата")) value = QDate(2024, 3, 5);
    };
    // Band and variable names match in any case: UDREPORT finds udReport, and заказчик finds the
    // variable Заказчик.
    report.LoadFromBytes(templateText(QStringLiteral(
        "<p>[заказчик] [Неизвестно]|[[x] [Дата] [ИТОГО:0.00] [Итого:#,##0.000] [нет конца</p>"
        "<table><tbody><tr data-band=\"UDREPORT\"><td>[№]</td><td>[udReport.NAME]</td></tr></tbody></table>")));
    const QString text = report.Prepare()->Body().toPlainText();
    // Traced: a doubled bracket gives one literal bracket, so [[x] prints [x]; an unclosed one
    // stays as written. 12.5 prints as 12,50 and 12,500 by its two formats. Plain text puts each
    // table cell on its own line, hence the number and the name below each other.
    EXPECT_EQ(text, QStringLiteral("Иванов |[x] 05.03.2024 12,50 12,500 [нет конца\n"
                                   "1\nДеталь 1\n2\n<b>[Итого]</b> & ко\n3\nДеталь 3\n"));
    EXPECT_TRUE(asked.contains(QStringLiteral("Неизвестно")));
    EXPECT_FALSE(asked.contains(QStringLiteral("заказчик")));  // the report's own variable answers first
}

TEST_F(ReportTest, BuildErrorsNameWhatIsMissing) {
    Report report;
    EXPECT_THROW(report.Prepare(), ReportError);  // no template
    // Loading succeeds, since a band's source is looked up only by Prepare; sources may be added
    // after the template.
    report.LoadFromBytes(templateText(QStringLiteral("<table><tr data-band=\"nothing\"><td>a</td></tr></table>")));
    try {
        report.Prepare();
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("«nothing»"))) << e.Message().toStdString();
    }
    // The same error does not leave ShowReport as an exception: it returns false and reports
    // through one error dialog.
    EXPECT_FALSE(report.ShowReport());
    EXPECT_EQ(dialogs->errors.size(), 1);
}

TEST_F(ReportTest, DrawingPictureTakesTheImageFittedToItsBox) {
    Report report;
    QStringList seen;
    report.OnBeforePrint = [&](ReportView& view) {
        seen << view.Name;
        // The callback sees the placeholder as written in the template, not expanded, and can
        // choose the picture by it. value(0) gives an empty string for an empty memo.
        if (view.Memo.value(0) == QStringLiteral("[Чертеж]")) {
            view.Picture = QImage(400, 100, QImage::Format_RGB32);
            view.Picture.fill(Qt::blue);
        }
    };
    report.LoadFromBytes(templateText(QStringLiteral(
        "<p><img name=\"Picture1\" text=\"[Чертеж]\" width=\"100mm\" height=\"100mm\"/></p>"
        "<p><img name=\"Picture2\" text=\"Другое\" width=\"10mm\"/></p>")));
    auto prepared = report.Prepare();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Picture1"), QStringLiteral("Picture2")}));
    ASSERT_EQ(prepared->Images().size(), 1u);  // a picture nobody filled shows nothing
    // The image keeps its own pixels; only the size written to the HTML is fitted to the box.
    EXPECT_EQ(prepared->Images()[0].second.size(), QSize(400, 100));
    // 100 mm are 378 pixels of 96 per inch; the picture keeps its 4:1 proportions.
    const QString html = prepared->BodyHtml();
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("width=\"378(\\.0)?\" height=\"94\\.5\""))))
        << html.toStdString();

    // Painting at one sixth turns the page's units into 100 pixels per inch, which keeps the test
    // image small.
    QImage page(int(prepared->PageSize().width() / 6), int(prepared->PageSize().height() / 6), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&page);
        painter.scale(1.0 / 6, 1.0 / 6);
        prepared->PaintPage(painter, 0);
    }
    // The drawing is painted below the top margin (10 mm: 39 pixels of 100 per inch).
    EXPECT_EQ(page.pixelColor(60, 50), QColor(Qt::blue));
}

TEST_F(ReportTest, ThousandRowsRepeatTheTableHeaderOnEveryPageAndLoseNoRow) {
    Lines lines(1000);
    Report report;
    report.AddDataSource(&lines.source);
    report.LoadFromBytes(templateText(
        QStringLiteral("<p>Список деталей</p><table border=\"1\" width=\"100%\"><thead><tr><th>Номер</th><th>Название</th></tr></thead>"
                       "<tbody><tr data-band=\"udReport\"><td>[udReport.NAME]</td><td>строка</td></tr></tbody></table>"),
        QStringLiteral("<p>Шапка страницы</p>"), QStringLiteral("<p>Страница [Page] из [Pages]</p>")));
    auto prepared = report.Prepare();
    const int pages = prepared->PageCount();
    // Enough pages to have several full ones between the first and the last, which the
    // rows-per-page check needs.
    ASSERT_GT(pages, 10);

    const QString pdf = dir.filePath(QStringLiteral("rows.pdf"));
    ExportReport(*prepared, ReportExportFormat::Pdf, pdf);
    // The last page ends with a form feed as well; skipping empty parts keeps that from counting
    // as one page more.
    const QStringList texts = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(texts.size(), pages);
    const QRegularExpression rowName(QStringLiteral("Деталь (\\d+)"));
    // Runs on across the pages, so a row lost, repeated or out of order at a page break shows as a
    // wrong number.
    int next = 1;
    int perPage = 0, onFirst = 0;
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(texts[p].contains(QStringLiteral("Шапка страницы")));
        EXPECT_TRUE(texts[p].contains(QStringLiteral("Номер")));
        EXPECT_TRUE(texts[p].contains(QStringLiteral("Страница %1 из %2").arg(p + 1).arg(pages)));
        int onPage = 0;
        // Calling next() moves the match on, so the loop's own step only counts the rows found.
        for (auto it = rowName.globalMatch(texts[p]); it.hasNext(); ++onPage) EXPECT_EQ(it.next().captured(1).toInt(), next++);
        if (p == 0) onFirst = onPage;  // the first page also holds the title line
        if (p == 1) perPage = onPage;
        // Middle pages must all hold as many rows as the second one; the last page may be short.
        if (p > 1 && p + 1 < pages) {
            EXPECT_EQ(onPage, perPage);
        }
    }
    EXPECT_EQ(next, 1001);
    // Also guards the division below.
    ASSERT_GT(perPage, 0);
    // The first page plus the remaining rows divided by perPage, rounded up. With 48 rows on the
    // first page and 50 on the others: 952 rows left, (952 + 49) / 50 = 20, so 21 pages.
    EXPECT_EQ(pages, 1 + (1000 - onFirst + perPage - 1) / perPage) << "rows per page " << perPage;
}

TEST_F(ReportTest, HeaderKeepsPageNumbersApartFromValuesThatLookLikeThem) {
    Report report;
    // If page numbers were filled in by searching the finished text, this value would turn into "1
    // & [1".
    report.SetVariable(QStringLiteral("Фирма"), QStringLiteral("[Page] & [[Pages]"));
    report.LoadFromBytes(templateText(QStringLiteral("<p>тело</p>"), QStringLiteral("<p>[Фирма] — [Page]/[Pages]</p>")));
    auto prepared = report.Prepare();
    QTextDocument header;
    // HeaderText counts pages from 0 while [Page] prints from 1. It returns HTML, so a document
    // turns it back into plain text.
    header.setHtml(prepared->HeaderText(0));
    EXPECT_EQ(header.toPlainText(), QStringLiteral("[Page] & [[Pages] — 1/1"));
}

TEST_F(ReportTest, DataSetBandWalksTheCursorAndPutsItBack) {
    DataSet data;
    data.AddField(QStringLiteral("NZAKAZ"), FieldType::Integer);
    data.AddField(QStringLiteral("ESKIZN"), FieldType::Integer);
    data.Open();
    // A sketch of 0 means the field is not set at all, which leaves it null in the third row.
    for (auto [order, sketch] : {std::pair{15, 1}, {15, 2}, {16, 0}}) {
        data.Append();
        data.FieldAt(0).SetValue(order);
        if (sketch) data.FieldAt(1).SetValue(sketch);
        data.Post();
    }
    // Appending leaves the cursor on the last row, where the band's walk would also end. Starting
    // from row 1 makes a missing restore visible.
    data.SetRecNo(1);
    DataSetSource source(QStringLiteral("frdRashPer"), data);
    Report report;
    report.AddDataSource(&source);
    report.OnGetValue = [&](const QString& name, QVariant& value) {
        if (name != QStringLiteral("Заказ№")) return;
        // Reads the data set directly, not through the source, so it is right only because the
        // band moves the real cursor row by row.
        QString text = data.FieldByName(QStringLiteral("NZAKAZ")).AsString();
        if (!data.FieldByName(QStringLiteral("ESKIZN")).IsNull()) text += u'.' + data.FieldByName(QStringLiteral("ESKIZN")).AsString();
        value = text;
    };
    report.LoadFromBytes(templateText(QStringLiteral("<p data-band=\"frdRashPer\">[Заказ№] [frdRashPer.nzakaz]</p>")));
    // Rows one and two join order and sketch as 15.1 and 15.2; the third has a null sketch and
    // prints 16 alone. The field name in lower case still finds NZAKAZ.
    EXPECT_EQ(report.Prepare()->Body().toPlainText(), QStringLiteral("15.1 15\n15.2 15\n16 16"));
    EXPECT_EQ(data.RecNo(), 1);
    EXPECT_FALSE(data.ControlsDisabled());
}

TEST_F(ReportTest, ExportsCarryTheBodyInEveryFormat) {
    Lines lines(3);
    Report report;
    report.AddDataSource(&lines.source);
    // Fills whatever picture is asked for, as this template has just one.
    report.OnBeforePrint = [](ReportView& view) {
        view.Picture = QImage(20, 10, QImage::Format_RGB32);
        view.Picture.fill(Qt::red);
    };
    report.LoadFromBytes(templateText(QStringLiteral(
        "<p>Заголовок; \"отчёта\"</p><p><img text=\"[Чертеж]\" width=\"20mm\"/></p>"
        "<table><thead><tr><th>Название</th><th>Кол.</th></tr></thead>"
        "<tbody><tr data-band=\"udReport\"><td>[udReport.NAME]</td><td>=1+1</td></tr></tbody></table>")));
    auto prepared = report.Prepare();
    auto read = [&](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const ReportExportInfo& info : ReportExportFormats()) {
        SCOPED_TRACE(info.extension.toStdString());
        const QString path = dir.filePath(QStringLiteral("out.") + info.extension);
        ExportReport(*prepared, info.format, path);
        const QByteArray bytes = read(path);
        switch (info.format) {
        case ReportExportFormat::Pdf: EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Деталь 3"))); break;
        // An ODT file is a ZIP archive, which begins with these two letters.
        case ReportExportFormat::Odt: EXPECT_TRUE(bytes.startsWith("PK")); break;
        case ReportExportFormat::Html:
            // The picture travels inside the HTML, so the exported page needs no file beside it.
            EXPECT_TRUE(bytes.contains("data:image/png;base64,"));
            EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("Деталь 2")));
            break;
        case ReportExportFormat::Text:
            // Table cells are parted by tabs, and the paragraph that holds only the picture leaves
            // an empty line.
            EXPECT_EQ(QString::fromUtf8(bytes), QStringLiteral("Заголовок; \"отчёта\"\n\nНазвание\tКол.\nДеталь 1\t=1+1\n"
                                                               "Деталь 2\t=1+1\nДеталь 3\t=1+1\n"));
            break;
        case ReportExportFormat::Csv:
            // The UTF-8 byte order mark tells spreadsheet programs the encoding; without it
            // Cyrillic text may be read in the system code page.
            EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
            // Only the table is exported, without the title paragraph. The apostrophe before =1+1
            // keeps a spreadsheet from computing it.
            EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), QStringLiteral("Название;Кол.\nДеталь 1;'=1+1\nДеталь 2;'=1+1\nДеталь 3;'=1+1\n"));
            break;
        case ReportExportFormat::Xlsx: {
            // Read back with the program's own importer, which takes the header row as column
            // names and so leaves three data rows.
            ImportTable table = ReadXlsx(bytes);
            EXPECT_EQ(table.names, (QStringList{QStringLiteral("Название"), QStringLiteral("Кол.")}));
            ASSERT_EQ(table.rows.size(), 3u);
            EXPECT_EQ(table.rows[2][0].toString(), QStringLiteral("Деталь 3"));
            EXPECT_EQ(table.rows[2][1].toString(), QStringLiteral("=1+1"));  // a text cell, never a formula
            break;
        }
        }
    }
    // A path in a folder that does not exist has to raise an error, not pass as a finished export.
    EXPECT_THROW(ExportReport(*prepared, ReportExportFormat::Text, dir.filePath(QStringLiteral("no/such/folder.txt"))),
                 ReportError);
}

TEST_F(ReportTest, PreviewFindsTextOnItsPagePrintsAndEditsWhenAllowed) {
    Lines lines(400);
    Report report;
    report.AddDataSource(&lines.source);
    report.LoadFromBytes(templateText(QStringLiteral("<table><tr data-band=\"udReport\"><td>[udReport.NAME]</td></tr></table>")));
    auto* preview = new ReportPreview(report.Prepare(), true);
    preview->resize(800, 600);
    preview->show();
    const int pages = preview->Prepared().PageCount();
    ASSERT_GT(pages, 3);

    // Typed in lower case, so the search has to ignore case; row 399 is the last but one and
    // stands on the last page.
    EXPECT_TRUE(preview->FindNext(QStringLiteral("деталь 399")));
    EXPECT_EQ(preview->CurrentPage(), pages - 1);
    EXPECT_TRUE(preview->FindNext(QStringLiteral("Деталь 1")));  // from the start again: "Деталь 1" itself
    EXPECT_EQ(preview->CurrentPage(), 0);
    EXPECT_FALSE(preview->FindNext(QStringLiteral("нет такого")));
    // One message in all, so the two successful searches, the wrapped one included, said nothing.
    EXPECT_EQ(dialogs->messages.size(), 1);

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    printer.setFromTo(2, 2);
    // The hook takes the place of the print dialog and is shared by all previews, so it is cleared
    // again right after printing.
    ReportPreview::AskPrinter = [](QPrinter&, QWidget*) { return true; };
    preview->Print(printer);
    ReportPreview::AskPrinter = nullptr;
    const QString printed = pdfText(printer.outputFileName());
    // One form feed is one page: the range 2 to 2 was kept.
    EXPECT_EQ(printed.count(u'\f'), 1);
    // Row 1 stands on the first page. The word boundary is needed because names such as "Деталь
    // 12" begin the same way and may be on page 2.
    EXPECT_FALSE(printed.contains(QRegularExpression(QStringLiteral("Деталь 1\\b"))));

    preview->SetEditing(true);
    ASSERT_NE(preview->Editor(), nullptr);
    preview->Editor()->setHtml(QStringLiteral("<p>Исправлено вручную</p>"));
    // Leaving edit mode puts the editor's text into the prepared report and counts its pages anew,
    // so hundreds of rows shrink to one page.
    preview->SetEditing(false);
    EXPECT_EQ(preview->Prepared().Body().toPlainText(), QStringLiteral("Исправлено вручную"));
    EXPECT_EQ(preview->Prepared().PageCount(), 1);
    delete preview;

    auto* readOnly = new ReportPreview(report.Prepare(), false);
    // Without permission to edit the call is ignored, with no error.
    readOnly->SetEditing(true);
    EXPECT_FALSE(readOnly->Editing());
    delete readOnly;
}

TEST_F(ReportTest, PreviewKeepsTheApplicationsColoursInADarkHost) {
    QWidget host;  // the main window's work area: dark grey, as the program paints it
    QPalette dark = host.palette();
    dark.setColor(QPalette::Window, QColor(0x31, 0x31, 0x31));
    host.setPalette(dark);
    Report report;
    report.LoadFromBytes(templateText(QStringLiteral("<p>a</p>")));
    // A child widget takes its parent's palette unless it sets its own, so the dark host would
    // show through here. The host owns the preview and deletes it.
    auto* preview = new ReportPreview(report.Prepare(), false, &host);
    EXPECT_EQ(preview->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(preview->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
}

// A template designed away from its module (the report books) has no data for its bands: the
// designer shows it with those bands once and empty, and names their sources in a note, not
// as an error. Printing still refuses a band without its source.
TEST_F(ReportTest, DesignerWithoutTheModulesDataShowsTheTemplateAndNamesTheAbsentSources) {
    Report report;
    report.LoadFromBytes(templateText(QStringLiteral(
        "<p>Заказ</p><table><tbody><tr data-band=\"udReport\"><td>[udReport.NAME]</td><td>строка</td></tr></tbody></table>")));
    ReportDesigner designer(report);
    // The constructor already builds a preview; no call to RefreshPreview is needed first.
    ASSERT_NE(designer.LivePreview(), nullptr);
    EXPECT_TRUE(designer.PreviewError().isEmpty()) << designer.PreviewError().toStdString();
    EXPECT_EQ(designer.PreviewNote(),
              QStringLiteral("Здесь нет данных источника «udReport»: его строки показаны одной пустой строкой."));
    const QString shown = designer.LivePreview()->Body().toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Заказ")) && shown.contains(QStringLiteral("строка"))) << shown.toStdString();
    // Two names call for the plural wording, which the single source above does not reach.
    EXPECT_EQ(ReportDesigner::AbsentSourcesNote({QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("Здесь нет данных источников «a», «b»: их строки показаны одной пустой строкой."));

    // With its data the note goes.
    Lines lines(2);
    // The source is added while the designer is open and counts from the next refresh on.
    report.AddDataSource(&lines.source);
    designer.RefreshPreview();
    EXPECT_TRUE(designer.PreviewNote().isEmpty());
    designer.accept();
    EXPECT_EQ(designer.result(), QDialog::Accepted);

    // A fresh report is needed because the first one now has its source; only the template's bytes
    // are carried over.
    Report printed;
    printed.LoadFromBytes(report.TemplateBytes());
    EXPECT_THROW(printed.Prepare(), ReportError);
}

TEST_F(ReportTest, DesignerTakesOnlyATemplateThatReads) {
    Lines lines(2);
    Report report;
    report.Name = QStringLiteral("Эскиз");
    report.AddDataSource(&lines.source);
    report.DeclaredVariables = {QStringLiteral("Элемент")};
    const QByteArray original = templateText(QStringLiteral("<p>было</p>"));
    report.LoadFromBytes(original);
    {
        ReportDesigner designer(report);
        ASSERT_NE(designer.LivePreview(), nullptr);
        EXPECT_EQ(designer.Names()->count(), 2);  // the variable and udReport.NAME
        EXPECT_EQ(designer.Names()->item(1)->text(), QStringLiteral("udReport.NAME"));

        designer.Source()->setPlainText(QString::fromUtf8(templateText(QStringLiteral("<p>стало </p>"))));
        QTextCursor cursor = designer.Source()->document()->find(QStringLiteral("стало "));
        // Clearing the selection leaves the caret after the found text, so the name is inserted
        // inside the paragraph and replaces nothing.
        cursor.clearSelection();
        designer.Source()->setTextCursor(cursor);
        designer.InsertName(QStringLiteral("Элемент"));
        designer.RefreshPreview();
        ASSERT_NE(designer.LivePreview(), nullptr);
        EXPECT_EQ(designer.LivePreview()->Body().toPlainText(), QStringLiteral("стало "));  // unknown value: empty

        designer.Source()->setPlainText(QStringLiteral("<report>"));
        designer.RefreshPreview();
        // A text that does not read drops the earlier preview, so an outdated page is never shown
        // beside an error.
        EXPECT_EQ(designer.LivePreview(), nullptr);
        EXPECT_FALSE(designer.PreviewError().isEmpty());
        designer.accept();
        EXPECT_EQ(designer.result(), QDialog::Rejected);  // stays open
        EXPECT_EQ(dialogs->errors.size(), 1);
        // The refused text must not reach the report, which still holds the bytes it was loaded
        // with.
        EXPECT_EQ(report.TemplateBytes(), original);
    }
    {
        // A second designer starts from the untouched report; this time the text reads, so
        // accepting writes it into the report.
        ReportDesigner designer(report);
        designer.Source()->setPlainText(QString::fromUtf8(templateText(QStringLiteral("<p>[Элемент]</p>"))));
        designer.accept();
        EXPECT_EQ(designer.result(), QDialog::Accepted);
        EXPECT_TRUE(report.TemplateBytes().contains("[Элемент]"));
    }
}
