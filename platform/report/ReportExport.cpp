/*
 * Turns a prepared report into a file. ExportReport picks a writer by format: PDF prints the
 * pages, ODT hands the body document to Qt, and HTML and text first build a string in ReportHtml
 * or ReportPlainText. Text and the grid formats share walk, which goes through the body's frames
 * in order, and tableOf, which copies a table into plain strings. An ExportError from the writers
 * leaves as ReportError, so callers have one type to catch.
 */
#include "platform/report/ReportExport.h"

#include "platform/data/DataSet.h"
#include "platform/export/ExportWriters.h"
#include "platform/export/FileReplace.h"
#include "platform/report/PreparedReport.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QTextTable>

namespace {

// The text of a cell or block without the picture placeholders, on one line.
QString cleanText(QString text) {
    // Qt puts U+FFFC in the text where a picture stands, and selectedText gives paragraph breaks
    // as U+2029. Tabs and newlines have to go too, since ReportPlainText separates cells and rows
    // with them.
    text.remove(QChar::ObjectReplacementCharacter);
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n' || c == u'\t') c = u' ';
    return text.trimmed();
}

QString cellText(const QTextTableCell& cell) {
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cleanText(cursor.selectedText());
}

// The first headerRows entries of rows are the heading; each row has one string per grid column.
struct Table {
    std::vector<QStringList> rows;
    int headerRows = 0;
};

Table tableOf(QTextTable* table) {
    Table t;
    t.headerRows = table->format().headerRowCount();
    for (int r = 0; r < table->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columns(); ++c) {
            // cellAt gives the same cell for each grid position it covers, across or down. The
            // positions after the first get an empty string, so "Total" over two columns reads as
            // "Total", "" and the columns to its right stay aligned.
            const QTextTableCell cell = table->cellAt(r, c);
            // A cell spanning several columns is read once, at its first column.
            row << (cell.row() == r && cell.column() == c ? cellText(cell) : QString());
        }
        t.rows.push_back(row);
    }
    return t;
}

// Walks the frames of the body in order: blocks outside tables and whole tables.
void walk(QTextFrame* frame, const std::function<void(const QString&)>& line,
          const std::function<void(QTextTable*)>& table) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            // A table is handed over whole and not entered, so a table nested in one of its cells
            // does not reach the callback on its own.
            if (auto* t = qobject_cast<QTextTable*>(child)) table(t);
            else walk(child, line, table);
        } else if (it.currentBlock().isValid()) {
            line(cleanText(it.currentBlock().text()));
        }
    }
}

[[noreturn]] void failWrite(const QString& path, const QString& why) {
    throw ReportError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, why));
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed open, a
    // short write or a failed commit leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        failWrite(path, file.errorString());
}

void writePdf(const PreparedReport& report, const QString& path) {
    ReplacedFile target(path);
    {
        // The inner scope ends the writer, and with it its hold on the temporary file, before
        // Commit.
        QPdfWriter writer(target.TempPath());
        writer.setTitle(report.Title());
        writer.setCreator(QStringLiteral("Dedar"));
        report.Print(writer);
    }
    target.Commit();
}

void writeOdt(const PreparedReport& report, const QString& path) {
    ReplacedFile target(path);
    // The format is named because otherwise Qt would take it from the ending of the temporary
    // path.
    QTextDocumentWriter writer(target.TempPath(), "odf");
    if (!writer.write(&report.Body())) failWrite(path, writer.device() ? writer.device()->errorString() : QString());
    target.Commit();
}

// The largest table as a dataset of text columns titled by its last header row.
void writeTable(const PreparedReport& report, ReportExportFormat format, const QString& path) {
    Table largest;
    walk(report.Body().rootFrame(), [](const QString&) {},
         [&](QTextTable* t) {
             // Strictly more rows, so of two tables of equal height the first in the body is kept.
             if (t->rows() > int(largest.rows.size())) largest = tableOf(t);
         });
    DataSet data;
    const int columns = largest.rows.empty() ? 0 : int(largest.rows.front().size());
    for (int c = 0; c < columns; ++c) {
        Field& f = data.AddField(QStringLiteral("C%1").arg(c + 1), FieldType::String);
        // With two header rows the titles come from row 1 and the data starts at row 2; with none
        // the titles are 1, 2, 3 and so on.
        f.SetDisplayLabel(largest.headerRows > 0 ? largest.rows[size_t(largest.headerRows - 1)][c]
                                                 : QString::number(c + 1));
    }
    data.Open();
    for (size_t r = size_t(largest.headerRows); r < largest.rows.size(); ++r) {
        data.Append();
        for (int c = 0; c < columns; ++c) data.FieldAt(c).SetValue(largest.rows[r][c]);
        data.Post();
    }
    try {
        ExportToFile(ExportTable(data), format == ReportExportFormat::Csv ? ExportFormat::Csv : ExportFormat::Xlsx, path);
    } catch (const ExportError& e) {
        throw ReportError(e.Message());
    }
}

}  // namespace

const std::vector<ReportExportInfo>& ReportExportFormats() {
    static const std::vector<ReportExportInfo> formats{
        {ReportExportFormat::Pdf, QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")},
        {ReportExportFormat::Odt, QStringLiteral("OpenDocument (*.odt)"), QStringLiteral("odt")},
        {ReportExportFormat::Html, QStringLiteral("HTML (*.htm)"), QStringLiteral("htm")},
        {ReportExportFormat::Text, QStringLiteral("Текст (*.txt)"), QStringLiteral("txt")},
        {ReportExportFormat::Csv, QStringLiteral("CSV (*.csv)"), QStringLiteral("csv")},
        {ReportExportFormat::Xlsx, QStringLiteral("Microsoft Excel (*.xlsx)"), QStringLiteral("xlsx")},
    };
    return formats;
}

const ReportExportInfo& ReportExportFormatOf(ReportExportFormat format) {
    for (const ReportExportInfo& info : ReportExportFormats())
        if (info.format == format) return info;
    // Reached only for a value that is not in the list; the first entry, PDF, is returned then.
    return ReportExportFormats().front();
}

QString ReportPlainText(const PreparedReport& report) {
    QStringList lines;
    walk(report.Body().rootFrame(), [&](const QString& line) { lines << line; },
         [&](QTextTable* t) {
             for (const QStringList& row : tableOf(t).rows) lines << row.join(u'\t');
         });
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    // Empty lines at the end are dropped above, so the text ends with one line break; an empty
    // body gives just that.
    return lines.join(u'\n') + u'\n';
}

QString ReportHtml(const PreparedReport& report) {
    QString html = report.Body().toHtml();
    for (const auto& [name, image] : report.Images()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The quotes are part of the match, so a picture named a1 does not touch one named a10.
        html.replace(QStringLiteral("src=\"%1\"").arg(name),
                     QStringLiteral("src=\"data:image/png;base64,%1\"").arg(QString::fromLatin1(png.toBase64())));
    }
    if (!report.Title().isEmpty())
        html.replace(QRegularExpression(QStringLiteral("<head>")),
                     QStringLiteral("<head><title>%1</title>").arg(report.Title().toHtmlEscaped()));
    return html;
}

void ExportReport(const PreparedReport& report, ReportExportFormat format, const QString& path) {
    try {
        switch (format) {
        case ReportExportFormat::Pdf: return writePdf(report, path);
        case ReportExportFormat::Odt: return writeOdt(report, path);
        case ReportExportFormat::Html: return writeBytes(path, ReportHtml(report).toUtf8());
        case ReportExportFormat::Text: return writeBytes(path, ReportPlainText(report).toUtf8());
        case ReportExportFormat::Csv:
        case ReportExportFormat::Xlsx: return writeTable(report, format, path);
        }
    } catch (const ExportError& e) {
        throw ReportError(e.Message());
    }
}
