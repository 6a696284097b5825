/*
 * Writes an ExportTable in the chosen format, to a file or into memory. ExportToFile picks the
 * writer: CSV, text, HTML and SQL share a buffered Sink, while XML, ODT and PDF look after their
 * own target. These writers return false when the user cancels and throw ExportError on failure;
 * in both cases the commit is not reached, so a file already at that path keeps its content. The
 * in-memory exports run the same writers over a Sink that has no file.
 */
#include "platform/export/ExportWriters.h"

#include "platform/export/FileReplace.h"
#include "platform/export/ValueText.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QXmlStreamWriter>

namespace {

// Bytes gathered before they go to the file: large enough to keep writes few.
constexpr qsizetype kFlushBytes = 1 << 16;

// Text written through a buffer into a file saved whole at the end (or into the buffer only).
class Sink {
public:
    // Without a file nothing is flushed and the whole text gathers in the buffer. commit() must
    // not be called on such a Sink, as it uses file_ unchecked.
    Sink() = default;
    // QSaveFile writes to a temporary file and replaces the target only on commit; destroyed
    // without one, it leaves the target alone.
    explicit Sink(const QString& path) : file_(std::make_unique<QSaveFile>(path)) {
        if (!file_->open(QIODevice::WriteOnly))
            throw ExportError(QStringLiteral("Не удалось создать файл %1: %2").arg(path, file_->errorString()));
    }
    void put(const QString& text) { buf_ += text.toUtf8(); }
    void put(const char* text) { buf_ += text; }
    void put(char c) { buf_ += c; }
    void endLine() {
        buf_ += '\n';
        // Flushed at line ends only, so the buffer can pass 64 KiB by the length of one line.
        if (file_ && buf_.size() >= kFlushBytes) flush();
    }
    void commit() {
        // The tail that never reached the threshold is still in the buffer and has to go out
        // before the file is closed.
        flush();
        if (!file_->commit())
            throw ExportError(QStringLiteral("Не удалось записать файл %1: %2")
                                  .arg(file_->fileName(), file_->errorString()));
    }
    // The complete text only for a Sink without a file; otherwise just what came after the last
    // flush.
    QByteArray& bytes() { return buf_; }

private:
    void flush() {
        if (file_->write(buf_) != buf_.size())
            throw ExportError(QStringLiteral("Не удалось записать файл %1: %2")
                                  .arg(file_->fileName(), file_->errorString()));
        buf_.clear();
    }
    std::unique_ptr<QSaveFile> file_;
    QByteArray buf_;
};

// Reports every kProgressStep rows; false once the user cancelled.
class Steps {
public:
    Steps(const ExportProgress& progress, qint64 total) : progress_(progress), total_(total) {}
    // Calls back at rows 0, 500, 1000 and so on. The order of the tests keeps an empty callback
    // from being called.
    bool at(qint64 row) const { return !progress_ || row % kProgressStep != 0 || progress_(row, total_); }
    // The final report can cancel as well, so a writer must return this result and not simply
    // true.
    bool done() const { return !progress_ || progress_(total_, total_); }

private:
    // Held by reference: a Steps lives inside one writer call, and even the temporary made from {}
    // by the in-memory exports lasts until that call ends.
    const ExportProgress& progress_;
    qint64 total_;
};

bool isTextType(FieldType type) { return type == FieldType::String || type == FieldType::Memo; }

// ---- delimited text

// `alone`: the only cell of its line, which must not read as a blank line.
QString csvCell(const QString& raw, bool text, bool alone) {
    // Guarded before quoting, so the apostrophe lands inside the quotes: the text =1;2 becomes
    // "'=1;2". Numbers are not guarded, so -5 stays a number.
    QString s = text ? GuardFormula(raw) : raw;
    bool quote = s.contains(u';') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r') ||
                 (!s.isEmpty() && (s.front().isSpace() || s.back().isSpace()));
    if (!quote) return s.isEmpty() && alone ? QStringLiteral("\"\"") : s;
    // Inner quotes are doubled before the outer pair is added: a"b becomes "a""b".
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

bool writeCsv(const ExportTable& t, Sink& out, const ExportProgress& progress) {
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding.
    // ExportCsvText returns it too.
    out.put("\xEF\xBB\xBF");
    for (int c = 0; c < t.ColumnCount(); ++c) {
        if (c) out.put(';');
        // Titles count as text whatever the type of their column, so they are guarded like text
        // cells.
        out.put(csvCell(t.Columns()[size_t(c)].title, true, t.ColumnCount() == 1));
    }
    out.endLine();
    Steps steps(progress, t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        if (!steps.at(r)) return false;
        for (int c = 0; c < t.ColumnCount(); ++c) {
            if (c) out.put(';');
            out.put(csvCell(t.Text(r, c), isTextType(t.Columns()[size_t(c)].type), t.ColumnCount() == 1));
        }
        out.endLine();
    }
    return steps.done();
}

// Tab-separated lines have no quoting: tabs and line breaks inside a value become blanks.
QString plainCell(QString s) {
    // Replaced one for one: a CR LF pair becomes two blanks and the length stays the same.
    for (QChar& ch : s)
        if (ch == u'\t' || ch == u'\n' || ch == u'\r') ch = u' ';
    return s;
}

// Titles and cells both pass through plainCell, so a tab stands only between columns and a line
// break only at the end of a line.
bool writeText(const ExportTable& t, Sink& out, const ExportProgress& progress) {
    for (int c = 0; c < t.ColumnCount(); ++c) {
        if (c) out.put('\t');
        out.put(plainCell(t.Columns()[size_t(c)].title));
    }
    out.endLine();
    Steps steps(progress, t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        if (!steps.at(r)) return false;
        for (int c = 0; c < t.ColumnCount(); ++c) {
            if (c) out.put('\t');
            out.put(plainCell(t.Text(r, c)));
        }
        out.endLine();
    }
    return steps.done();
}

// ---- HTML (also the source of the ODT and PDF documents)

bool isNumberType(FieldType type) {
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float ||
           type == FieldType::Fixed;
}

bool writeHtml(const ExportTable& t, Sink& out, const QString& title, const ExportProgress& progress) {
    out.put("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>");
    // Titles and cells are escaped, so a value such as a<b shows as typed and cannot break the
    // table, also when QTextDocument parses this text for ODT and PDF.
    out.put(title.toHtmlEscaped());
    out.put("</title></head><body>");
    if (!title.isEmpty()) out.put(QStringLiteral("<h3>%1</h3>").arg(title.toHtmlEscaped()));
    out.put("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">");
    out.endLine();
    out.put("<tr>");
    for (const ExportColumn& col : t.Columns()) out.put(QStringLiteral("<th>%1</th>").arg(col.title.toHtmlEscaped()));
    out.put("</tr>");
    out.endLine();
    Steps steps(progress, t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        if (!steps.at(r)) return false;
        out.put("<tr>");
        for (int c = 0; c < t.ColumnCount(); ++c) {
            out.put(isNumberType(t.Columns()[size_t(c)].type) ? "<td align=\"right\">" : "<td>");
            out.put(t.Text(r, c).toHtmlEscaped());
            out.put("</td>");
        }
        out.put("</tr>");
        // Ending the line after each row also gives the Sink its chance to flush, so a large table
        // does not pile up in memory on its way to a file.
        out.endLine();
    }
    out.put("</table></body></html>");
    out.endLine();
    return steps.done();
}

// ODT and PDF: the HTML table laid out by a text document.
bool writeDocument(const ExportTable& t, ExportFormat format, const QString& path, const ExportOptions& options,
                   const ExportProgress& progress) {
    Sink html;
    // Progress covers only the building of the HTML. The layout and writing below report nothing
    // and cannot be cancelled. A cancel here returns before the target is touched.
    if (!writeHtml(t, html, options.title, progress)) return false;
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(html.bytes()));
    ReplacedFile target(path);
    // Each writer is local to its branch, so it is destroyed and has let go of the temporary file
    // before Commit.
    if (format == ExportFormat::Odt) {
        QTextDocumentWriter writer(target.TempPath(), "odf");
        if (!writer.write(&doc))
            throw ExportError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, writer.device()->errorString()));
    } else {
        QPdfWriter writer(target.TempPath());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        doc.print(&writer);
    }
    target.Commit();
    return true;
}

// ---- XML

bool writeXml(const ExportTable& t, const QString& path, const ExportProgress& progress) {
    // The stream writer needs a device, so this format has its own QSaveFile in place of a Sink.
    // Any return before commit() discards what was written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ExportError(QStringLiteral("Не удалось создать файл %1: %2").arg(path, file.errorString()));
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("dataset"));
    xml.writeAttribute(QStringLiteral("format"), kDataXmlFormat);
    xml.writeAttribute(QStringLiteral("version"), QString::number(kDataXmlVersion));
    xml.writeStartElement(QStringLiteral("fields"));
    for (const ExportColumn& col : t.Columns()) {
        // The attributes written next still belong to this empty element; QXmlStreamWriter closes
        // it at the following element.
        xml.writeEmptyElement(QStringLiteral("field"));
        xml.writeAttribute(QStringLiteral("name"), col.fieldName);
        xml.writeAttribute(QStringLiteral("title"), col.title);
        xml.writeAttribute(QStringLiteral("type"), FieldTypeName(col.type));
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("rows"));
    Steps steps(progress, t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        if (!steps.at(r)) return false;
        xml.writeStartElement(QStringLiteral("r"));
        for (int c = 0; c < t.ColumnCount(); ++c) {
            QVariant v = t.Value(r, c);
            // Null has its own element, which keeps it apart from an empty string, written as an
            // empty "v".
            if (v.isNull()) {
                xml.writeEmptyElement(QStringLiteral("n"));
                continue;
            }
            // InvariantText is used here, not the regional text of ExportTable::Text that the grid
            // shows.
            QString text = InvariantText(t.Columns()[size_t(c)].type, v);
            if (XmlSafe(text)) {
                xml.writeTextElement(QStringLiteral("v"), text);
            } else {  // characters XML cannot carry: the UTF-8 bytes in Base64
                // The element name tells a reader which form it has: the single character U+0001
                // goes out as "AQ==" in a "b", not in a "v".
                xml.writeTextElement(QStringLiteral("b"), QString::fromLatin1(text.toUtf8().toBase64()));
            }
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!steps.done()) return false;  // cancelled at the end: the file stays as it was
    // Stream errors are tested first, so a document that was cut short is not committed over the
    // old file.
    if (xml.hasError() || !file.commit())
        throw ExportError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
    return true;
}

// ---- SQL

bool writeSql(const ExportTable& t, const QString& tableName, Sink& out, const ExportProgress& progress) {
    // No rows give no text at all, not even the SET TERM line. To a file this still counts as
    // finished, and an empty file is saved.
    if (t.RowCount() == 0) return true;
    QStringList names;
    for (const ExportColumn& col : t.Columns()) names << col.fieldName;
    const QString head = QStringLiteral("INSERT INTO ") + tableName + QStringLiteral(" (");
    const QString nameLine = names.join(u',');
    // From here on "^" ends a statement, so a semicolon inside a value has no special meaning to
    // the script.
    out.put("SET TERM ^ ;");
    out.endLine();
    Steps steps(progress, t.RowCount());
    QStringList values;
    for (int r = 0; r < t.RowCount(); ++r) {
        if (!steps.at(r)) return false;
        values.clear();
        for (int c = 0; c < t.ColumnCount(); ++c) values << SqlLiteral(t.Columns()[size_t(c)].type, t.Value(r, c));
        // Each row is a complete statement. Columns A and B holding 1 and x give the lines "INSERT
        // INTO T (", "A,B", ") VALUES (", "1,'x'", ")" and "^".
        out.put(head);
        out.endLine();
        out.put(nameLine);
        out.endLine();
        out.put(") VALUES (");
        out.endLine();
        out.put(values.join(u','));
        out.endLine();
        out.put(")");
        out.endLine();
        out.put("^");
        out.endLine();
    }
    return steps.done();
}

}  // namespace

bool WriteXlsx(const ExportTable& t, const QString& path, const ExportOptions& options,
               const ExportProgress& progress, QStringList* notes);

const std::vector<ExportFormatInfo>& ExportFormats() {
    // Built once at first use and kept until the program ends, so references into it stay valid.
    // The order matters: ExportFormatOf falls back on the first entry.
    static const std::vector<ExportFormatInfo> formats{
        {ExportFormat::Xlsx, QStringLiteral("Microsoft Excel (*.xlsx)"), QStringLiteral("xlsx")},
        {ExportFormat::Csv, QStringLiteral("CSV (*.csv)"), QStringLiteral("csv")},
        {ExportFormat::Text, QStringLiteral("Текст (*.txt)"), QStringLiteral("txt")},
        {ExportFormat::Html, QStringLiteral("HTML (*.htm)"), QStringLiteral("htm")},
        {ExportFormat::Xml, QStringLiteral("XML (*.xml)"), QStringLiteral("xml")},
        {ExportFormat::Odt, QStringLiteral("OpenDocument (*.odt)"), QStringLiteral("odt")},
        {ExportFormat::Pdf, QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")},
        {ExportFormat::Sql, QStringLiteral("SQL (*.sql)"), QStringLiteral("sql")},
    };
    return formats;
}

const ExportFormatInfo& ExportFormatOf(ExportFormat format) {
    for (const ExportFormatInfo& info : ExportFormats())
        if (info.format == format) return info;
    // A format that is not in the list gets the Excel entry, so callers always have a valid
    // reference.
    return ExportFormats().front();
}

bool ExportToFile(const ExportTable& table, ExportFormat format, const QString& path, const ExportOptions& options,
                  const ExportProgress& progress, QStringList* notes) {
    // These formats open their target themselves and must return before the Sink below is created,
    // or a second save file would be opened for the same path.
    switch (format) {
    case ExportFormat::Xlsx: return WriteXlsx(table, path, options, progress, notes);
    case ExportFormat::Xml: return writeXml(table, path, progress);
    case ExportFormat::Odt:
    case ExportFormat::Pdf: return writeDocument(table, format, path, options, progress);
    default: break;
    }
    Sink out(path);
    bool finished = false;
    switch (format) {
    case ExportFormat::Csv: finished = writeCsv(table, out, progress); break;
    case ExportFormat::Text: finished = writeText(table, out, progress); break;
    case ExportFormat::Html: finished = writeHtml(table, out, options.title, progress); break;
    case ExportFormat::Sql: finished = writeSql(table, options.tableName, out, progress); break;
    default: break;
    }
    // When cancelled, the Sink goes out of scope uncommitted and its temporary file is dropped.
    if (finished) out.commit();
    return finished;
}

QByteArray ExportCsvText(const ExportTable& table) {
    Sink out;
    // With an empty callback the writer cannot be cancelled, so its result needs no check.
    writeCsv(table, out, {});
    return out.bytes();
}

QString ExportTabText(const ExportTable& table, bool titles) {
    Sink out;
    writeText(table, out, {});
    QString text = QString::fromUtf8(out.bytes());
    // The first line break is the end of the title line, since plainCell leaves none inside a
    // title: "A\tB\n1\t2\n" becomes "1\t2\n".
    if (!titles) text = text.mid(text.indexOf(u'\n') + 1);
    return text;
}

QByteArray ExportSqlText(const ExportTable& table, const QString& tableName) {
    Sink out;
    writeSql(table, tableName, out, {});
    return out.bytes();
}

bool NeedsFormulaGuard(const QString& text) {
    // Apostrophes before a formula sign are guarded as well, so that a reader taking one
    // apostrophe off gives back exactly the text: "'=1" goes out as "''=1".
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'') ++i;
    // Empty text and text made of apostrophes alone have no sign to guard and go out unchanged.
    if (i == text.size()) return false;
    const QChar c = text[i];
    // Only the first character after the apostrophes decides: the text "-5" goes out as "'-5",
    // while "'abc" and "a=b" stay as they are.
    return c == u'=' || c == u'+' || c == u'-' || c == u'@';
}

QString GuardFormula(const QString& text) { return NeedsFormulaGuard(text) ? u'\'' + text : text; }

QString SqlLiteral(FieldType type, const QVariant& value) {
    // Tested before the type, so a null number or flag does not turn into 0 or FALSE.
    if (value.isNull()) return QStringLiteral("NULL");
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Fixed: return InvariantText(type, value);
    case FieldType::Boolean: return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // Bytes go out as a hexadecimal literal: 01 AB becomes x'01ab', with no escaping needed.
    case FieldType::Blob: return QStringLiteral("x'%1'").arg(QString::fromLatin1(value.toByteArray().toHex()));
    default: break;
    }
    // Everything else, dates included, is written as a quoted string. Apostrophes are doubled
    // before the outer ones are added, so O'Brien becomes 'O''Brien'.
    QString text = InvariantText(type, value);
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}
