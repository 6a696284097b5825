/*
 * Turns delimited text, the program's data XML and xlsx workbooks into an ImportTable, and throws
 * ExportError for input it refuses. ReadImportFile fetches the bytes under a size limit, and the
 * readers work on bytes alone. ReadDelimited and ReadXlsx gather rows of uneven length and hand
 * them to finish, which names the columns and pads the rows; ReadDataXml fills the table directly,
 * because its file carries names and types. Each reader charges a CellBudget before it stores
 * cells, so a small file cannot claim a huge table.
 */
#include "platform/export/ImportReaders.h"

#include "platform/base/Win1251.h"
#include "platform/export/ExportWriters.h"
#include "platform/export/ValueText.h"
#include "platform/export/ZipReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

// Limits of what a spreadsheet cell reference may name (those of the spreadsheet format).
constexpr int kMaxSheetColumns = 16384;
constexpr int kMaxSheetRows = 1048576;
[[noreturn]] void tooManyCells() {
    throw ExportError(QStringLiteral("В файле больше %1 ячеек: он слишком велик для загрузки").arg(kMaxImportCells));
}

// Counts the cells of a table as they are read, and each row as one more (a row costs about
// what a cell does), and refuses the file at the limit.
class CellBudget {
public:
    // Reaching the limit exactly is still accepted. Callers charge before they allocate, so the
    // exception comes before the memory is taken.
    void take(qint64 cells) {
        used_ += cells;
        if (used_ > kMaxImportCells) tooManyCells();
    }

private:
    qint64 used_ = 0;
};

// The UTF-8 sequences of a text: well-formed multi-byte ones, and bytes that begin none.
struct Utf8Count {
    qsizetype multiByte = 0;
    qsizetype bad = 0;
    qsizetype firstBad = -1;  // offset of the first bad byte
};

// The length of the well-formed UTF-8 sequence at `i` (which begins with a byte above 127);
// 0 when there is none.
int utf8SequenceAt(QByteArrayView v, qsizetype i) {
    const auto byte = [&](qsizetype k) { return k < v.size() ? quint8(v[k]) : 0; };
    const quint8 b = byte(i);
    // Bytes 80 to BF only continue a sequence, C0 and C1 could only begin overlong forms, and F5
    // upwards would pass U+10FFFF; all of these get length 0.
    const int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > v.size()) return 0;
    // The second byte's range excludes overlong forms, surrogates and code points beyond U+10FFFF.
    const quint8 second = byte(i + 1);
    // For example, E0 80 80 is overlong and fails because 80 is below A0; ED A0 80 would be the
    // surrogate U+D800 and fails because A0 is above 9F.
    const quint8 low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    const quint8 high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return 0;
    for (int k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

Utf8Count countUtf8(QByteArrayView v) {
    Utf8Count count;
    for (qsizetype i = 0; i < v.size();) {
        if (quint8(v[i]) < 0x80) {
            ++i;
        } else if (int length = utf8SequenceAt(v, i)) {
            ++count.multiByte;
            i += length;
        } else {
            // Only one byte is skipped after a failure, so a valid sequence right behind a bad
            // byte is still recognised. In C3 28 the C3 is counted as bad and 28 is then read as
            // plain ASCII.
            if (count.firstBad < 0) count.firstBad = i;
            ++count.bad;
            ++i;
        }
    }
    return count;
}

// The text of a delimited file. A UTF-8 file with a few bad bytes (a value pasted from
// elsewhere) keeps its UTF-8 text, the bad bytes replaced and noted; only a file that is not
// UTF-8 at all is the workshop's older 1251.
QString decodeText(const QByteArray& bytes, QStringList& notes) {
    QByteArrayView view(bytes);
    const bool marked = view.startsWith("\xEF\xBB\xBF");
    if (marked) view = view.sliced(3);
    const Utf8Count count = countUtf8(view);
    if (count.bad == 0) return QString::fromUtf8(view);
    // A byte-order mark settles the matter for UTF-8; without one the majority decides, and a tie
    // stays UTF-8. The 1251 bytes C4 E0 ("Да") give two bad bytes and no sequence, so they are
    // decoded as 1251. Five Cyrillic letters in UTF-8 with one stray byte give 1 against 5 and
    // stay UTF-8 with a note.
    if (!marked && count.bad > count.multiByte) return win1251::decode(view);
    const qsizetype line = view.first(count.firstBad).count('\n') + 1;
    notes << QStringLiteral("В файле %1 байт не в кодировке UTF-8 (первый в строке %2): они заменены знаком «%3».")
                 .arg(count.bad)
                 .arg(line)
                 .arg(QChar(QChar::ReplacementCharacter));
    return QString::fromUtf8(view);
}

// A text the export guarded against formulas gets its own value back.
QString unguard(const QString& s) { return s.size() > 1 && NeedsFormulaGuard(s) && s.front() == u'\'' ? s.mid(1) : s; }

QStringList numberedNames(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) names << QString::number(i);
    return names;
}

// Makes every row as wide as the widest and names the columns.
ImportTable finish(std::vector<QVector<QVariant>> lines, bool titles) {
    // The width is taken over all rows, the title row included, so a data row longer than the
    // titles loses nothing.
    ImportTable table;
    int width = 0;
    for (const auto& line : lines) width = std::max(width, int(line.size()));
    // The budget counted only cells that were read, but padding can multiply them: one row of
    // 10000 cells among 10000 short ones would grow to 100 million. The product is taken in 64
    // bits and checked before the rows are resized.
    if (qint64(width) * qint64(lines.size()) > kMaxImportCells) tooManyCells();
    if (titles && !lines.empty()) {
        for (int i = 0; i < width; ++i) {
            // Blank or absent titles become the column's position: "Name;;Price" over four-column
            // data gives "Name", "2", "Price", "4".
            QString name = i < lines.front().size() ? lines.front()[i].toString().trimmed() : QString();
            table.names << (name.isEmpty() ? QString::number(i + 1) : name);
        }
        lines.erase(lines.begin());
    } else {
        table.names = numberedNames(width);
    }
    for (auto& line : lines) line.resize(width);
    // Neither format read through here declares field types, so every column is left Unknown.
    table.types.assign(size_t(width), FieldType::Unknown);
    table.rows = std::move(lines);
    return table;
}

[[noreturn]] void badXml(const QXmlStreamReader& xml, const QString& what) {
    throw ExportError(QStringLiteral("Файл XML не читается (строка %1): %2")
                          .arg(xml.lineNumber())
                          .arg(what.isEmpty() ? xml.errorString() : what));
}

// ---- spreadsheets

// The column of a cell reference ("B7" → 1); -1 when it names none.
int referenceColumn(QStringView ref) {
    // Reads the letters as a base-26 number with A as 1, and stops at the first character that is
    // not a capital letter. "AB12" gives 1 * 26 + 2 = 28, so index 27. The limit of three letters
    // keeps the sum far from overflow; "XFD" is the last column accepted, index 16383.
    int col = 0, letters = 0;
    for (QChar c : ref) {
        if (c < u'A' || c > u'Z') break;
        col = col * 26 + (c.unicode() - 'A' + 1);
        if (++letters > 3) return -1;
    }
    return letters == 0 || col > kMaxSheetColumns ? -1 : col - 1;
}

// The text of every <t> inside the current element (rich text runs joined).
QString innerText(QXmlStreamReader& xml) {
    // The reader must stand on the start of the element; on well-formed input it is left on that
    // element's end, so callers must not count that end themselves.
    QString text;
    const QString end = xml.name().toString();
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == u"t") {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // readElementText has already consumed the closing tag, so the loop will not see
                // it and the level is taken back here.
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

QStringList sharedStrings(const ZipReader& zip) {
    QStringList strings;
    auto bytes = zip.Read(QStringLiteral("xl/sharedStrings.xml"));
    // A workbook without this part yields an empty list, and then every cell of type "s" is
    // refused by cellValue.
    if (!bytes) return strings;
    QXmlStreamReader xml(*bytes);
    qint64 chars = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si") continue;
        // Cells refer to these strings by position, so an empty entry must be added as well or all
        // later references would shift.
        strings << innerText(xml);
        chars += strings.back().size();
        if (strings.size() > kMaxSharedStrings || chars > kMaxSharedStringChars)
            throw ExportError(QStringLiteral("В книге больше %1 строк или %2 знаков в них: она слишком велика для "
                                             "загрузки")
                                  .arg(kMaxSharedStrings)
                                  .arg(kMaxSharedStringChars));
    }
    // atEnd is also true after a parse error, so only this check tells a broken file from a
    // finished one.
    if (xml.hasError()) badXml(xml, {});
    return strings;
}

// The part of the first worksheet: through the workbook and its relations, else the usual name.
QString firstSheetPart(const ZipReader& zip) {
    QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    auto book = zip.Read(QStringLiteral("xl/workbook.xml"));
    auto rels = zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!book || !rels) return fallback;
    // Takes the relation id of the first sheet in workbook order, whose file need not be
    // sheet1.xml. Attributes are compared by local name, so the namespace prefix does not matter
    // and "sheetId" is not mistaken for it.
    QString id;
    QXmlStreamReader xml(*book);
    while (!xml.atEnd() && id.isEmpty())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet")
            for (const auto& a : xml.attributes())
                if (a.name() == u"id") id = a.value().toString();
    QXmlStreamReader rx(*rels);
    while (!rx.atEnd())
        if (rx.readNext() == QXmlStreamReader::StartElement && rx.name() == u"Relationship" &&
            rx.attributes().value(QLatin1String("Id")) == id) {
            QString target = rx.attributes().value(QLatin1String("Target")).toString();
            // A target with a leading slash counts from the archive's root, others from "xl/":
            // "/xl/worksheets/sheet2.xml" and "worksheets/sheet2.xml" both give
            // "xl/worksheets/sheet2.xml".
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    return fallback;
}

QVariant cellValue(const QString& type, const QString& v, const QStringList& strings) {
    // For type "s" the value is an index into the shared strings, not text; one that is no number
    // or lies outside the list refuses the file.
    if (type == u"s") {
        bool ok = false;
        int i = v.toInt(&ok);
        if (!ok || i < 0 || i >= strings.size()) throw ExportError(QStringLiteral("Неверная ссылка на строку книги: %1").arg(v));
        return strings[i];
    }
    if (type == u"b") return v.trimmed() == u"1";
    if (type == u"str" || type == u"e" || type == u"inlineStr") return v;
    // Cells of other types, or of none, are tried as numbers with a decimal point: "12.5" becomes
    // the double 12.5, and what does not parse stays text. A date stored as a serial number
    // therefore arrives as that number. A cell without a value holds an empty text, while cells
    // added by padding hold an invalid QVariant.
    bool ok = false;
    double d = v.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(v);
}

}  // namespace

ImportTable ReadDelimited(const QByteArray& bytes, const DelimitedOptions& options) {
    QStringList notes;
    const QString text = decodeText(bytes, notes);
    std::vector<QVector<QVariant>> lines;
    QVector<QVariant> line;
    QString cell;
    // `any` records that the line held a character, delimiter or quote. A line with only "" is
    // therefore a row with one empty cell, though its cell text is as empty as that of a blank
    // line.
    bool inQuotes = false, any = false;
    CellBudget budget;
    auto endCell = [&] {
        budget.take(1);
        // The formula guard is taken off only in quoted formats such as CSV, where '=A1 becomes
        // =A1; in plain tab-separated text the apostrophe stays.
        line << QVariant(options.quoted ? unguard(cell) : cell);
        cell.clear();
    };
    auto endLine = [&] {
        // Has to be worked out before endCell, which appends to the line and clears the cell.
        const bool blank = !any && cell.isEmpty() && line.isEmpty();  // holds no row
        endCell();
        if (!blank) {
            budget.take(1);
            lines.push_back(std::move(line));
        }
        // Starts the next row afresh, whether the old one was moved into `lines` or was blank and
        // is dropped.
        line = {};
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (inQuotes) {
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one, so "a""b" reads as a"b; a single
                // one closes the quoted part. Delimiters and line ends are plain text until then.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        // A quote opens a quoted part only while the cell is empty, so 5" pipe keeps its quote as
        // a character.
        if (options.quoted && c == u'"' && cell.isEmpty()) {
            inQuotes = any = true;
        } else if (c == options.delimiter) {
            endCell();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one line end; a lone CR or LF ends a line too.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            endLine();
        } else {
            cell += c;
            any = true;
        }
    }
    // An unclosed quote would have swallowed all following lines into one cell, so the file is
    // refused instead of loaded wrongly.
    if (inQuotes) throw ExportError(QStringLiteral("Незакрытые кавычки в конце файла"));
    // Stores a last line that has no line end. "a;b" and "1;" load the same with or without a
    // final newline: two rows, the second being "1" and an empty text.
    if (any || !cell.isEmpty() || !line.isEmpty()) endLine();
    ImportTable table = finish(std::move(lines), options.titles);
    table.notes = std::move(notes);
    return table;
}

ImportTable ReadDataXml(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    ImportTable table;
    if (!xml.readNextStartElement() || xml.name() != u"dataset" ||
        xml.attributes().value(QLatin1String("format")) != kDataXmlFormat)
        badXml(xml, QStringLiteral("это не файл данных программы"));
    // Older versions are accepted, and a missing version reads as 0 and passes too.
    if (xml.attributes().value(QLatin1String("version")).toInt() > kDataXmlVersion)
        badXml(xml, QStringLiteral("файл записан более новой версией программы"));
    while (xml.readNextStartElement()) {
        // The fields have to come before the rows, since each value below is parsed by the type of
        // its column.
        if (xml.name() == u"fields") {
            while (xml.readNextStartElement()) {
                if (xml.name() != u"field") badXml(xml, QStringLiteral("неизвестный элемент"));
                QString name = xml.attributes().value(QLatin1String("name")).toString();
                table.names << name;
                table.types.push_back(FieldTypeFromName(xml.attributes().value(QLatin1String("type")).toString()));
                xml.skipCurrentElement();
            }
        } else if (xml.name() == u"rows") {
            CellBudget budget;
            while (xml.readNextStartElement()) {
                if (xml.name() != u"r") badXml(xml, QStringLiteral("неизвестный элемент"));
                // Charges the full width plus one for the row, even if the row then lists fewer
                // values.
                budget.take(table.ColumnCount() + 1);
                QVector<QVariant> row(table.ColumnCount());
                int c = 0;
                while (xml.readNextStartElement()) {
                    // Too many values are refused; with too few, the remaining columns keep an
                    // invalid QVariant.
                    if (c >= table.ColumnCount()) badXml(xml, QStringLiteral("в строке больше значений, чем полей"));
                    auto kind = xml.name().toString();
                    QString text = xml.readElementText();
                    // A "b" element carries its text as Base64 of UTF-8, so "QUI=" becomes "AB";
                    // after that it is parsed like a "v" element.
                    if (kind == u"b") text = QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
                    else if (kind != u"v" && kind != u"n") badXml(xml, QStringLiteral("неизвестный элемент"));
                    if (kind != u"n") {
                        auto value = ParseInvariant(table.types[size_t(c)], text);
                        if (!value) badXml(xml, QStringLiteral("значение «%1» поля %2").arg(text, table.names[c]));
                        row[c] = *value;
                    }
                    // An "n" element (null) stores nothing but still moves on, so that the values
                    // after it land in their own columns.
                    ++c;
                }
                table.rows.push_back(std::move(row));
            }
        } else {
            // Unknown elements beside the fields and rows are passed over, whereas unknown ones
            // inside them refuse the file.
            xml.skipCurrentElement();
        }
    }
    // readNextStartElement returns false both at the end of an element and on a parse error, so a
    // truncated file is noticed only here.
    if (xml.hasError()) badXml(xml, {});
    return table;
}

ImportTable ReadXlsx(const QByteArray& bytes, bool titles) {
    ZipReader zip(bytes);
    // Loaded before the sheet, because cells are resolved against the list as they are read.
    const QStringList strings = sharedStrings(zip);
    const QString part = firstSheetPart(zip);
    auto sheet = zip.Read(part);
    if (!sheet) throw ExportError(QStringLiteral("В книге нет листа %1").arg(part));
    std::vector<QVector<QVariant>> lines;
    CellBudget budget;
    QXmlStreamReader xml(*sheet);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"row") {
            bool ok = false;
            int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // A row without a number follows the previous one. Numbers must rise, since a repeated
            // or smaller one would put cells into a row already passed.
            if (!ok) r = int(lines.size()) + 1;
            if (r < 1 || r > kMaxSheetRows || r <= int(lines.size()))
                badXml(xml, QStringLiteral("неверный номер строки листа"));
            // Skipped rows are charged and created as empty ones: after two rows, r="5" takes 3
            // from the budget and makes rows 3 to 5.
            budget.take(r - int(lines.size()));
            lines.resize(size_t(r));
        } else if (xml.name() == u"c") {
            if (lines.empty()) badXml(xml, QStringLiteral("ячейка вне строки"));
            auto& line = lines.back();
            auto ref = xml.attributes().value(QLatin1String("r"));
            // A cell without a reference goes right after the last cell of its row.
            int col = ref.isEmpty() ? int(line.size()) : referenceColumn(ref);
            if (col < 0) badXml(xml, QStringLiteral("неверная ссылка на ячейку"));
            QString type = xml.attributes().value(QLatin1String("t")).toString();
            QString value;
            int depth = 1;
            // Walks to the end of the cell. The "v" and "is" branches consume their own closing
            // tags and leave the depth alone; other children, such as a formula, are stepped
            // through and their text ignored. A cell with formula A1*2 and value 6 gives 6.
            while (depth > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == u"v") {
                        value = xml.readElementText();
                    } else if (xml.name() == u"is") {
                        value = innerText(xml);
                    } else {
                        ++depth;
                    }
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            // Columns left out before this cell are filled and charged too: a row that starts at C
            // takes 3. A cell inside the present width is simply written, so references may come
            // in any order.
            if (line.size() <= col) {
                budget.take(col + 1 - line.size());
                line.resize(col + 1);
            }
            line[col] = cellValue(type, value, strings);
        }
    }
    if (xml.hasError()) badXml(xml, {});
    // With titles, the names come from sheet row 1 even when it is empty; the columns are then
    // numbered.
    return finish(std::move(lines), titles);
}

QByteArray ReadImportFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ExportError(QStringLiteral("Не удалось открыть файл %1: %2").arg(path, file.errorString()));
    // Checked before reading, so that an oversized file is never brought into memory.
    if (file.size() > kMaxImportBytes)
        throw ExportError(QStringLiteral("Файл %1 слишком велик для загрузки").arg(path));
    return file.readAll();
}
