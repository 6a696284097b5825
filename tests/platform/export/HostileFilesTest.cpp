// Import files as they come from outside: UTF-8 with a stray byte, the workshop's older 1251
// text, texts that look like formulas, and files made to exhaust the memory (a CSV of nothing
// but separators, a workbook whose shared strings unpack far beyond its size). The limits are
// checked by the refusal and by the growth of the process's peak memory, never by time.
#include "platform/base/Win1251.h"
#include "platform/data/DataSet.h"
#include "platform/export/ExportWriters.h"
#include "platform/export/ImportReaders.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

constexpr qint64 kMb = 1024 * 1024;

// A value of /proc/self/status in kB; -1 when there is none.
qint64 statusKb(const char* key) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// How far this process's peak resident memory grew while `body` ran, in bytes; -1 when the
// system cannot say (the peak is reset through /proc/self/clear_refs first).
qint64 peakGrowth(const std::function<void()>& body) {
    QFile clear("/proc/self/clear_refs");
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) return -1;
    clear.close();
    const qint64 before = statusKb("VmHWM");
    body();
    const qint64 after = statusKb("VmHWM");
    return before < 0 || after < 0 ? -1 : (after - before) * 1024;
}

// A zip archive of deflated members, as workbooks are packed.
QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>>& members) {
    QByteArray out, central;
    auto u16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray& b, quint32 v) { u16(b, quint16(v & 0xFFFF)); u16(b, quint16(v >> 16)); };
    for (const auto& member : members) {
        const QString& name = member.first;  // named references, not bindings: lambdas capture them
        const QByteArray& data = member.second;
        QByteArray packed(int(compressBound(uLong(data.size()))) + 64, Qt::Uninitialized);
        z_stream z{};
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        z.avail_in = uInt(data.size());
        z.next_out = reinterpret_cast<Bytef*>(packed.data());
        z.avail_out = uInt(packed.size());
        deflate(&z, Z_FINISH);
        packed.resize(qsizetype(z.total_out));
        deflateEnd(&z);
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
        const QByteArray n = name.toUtf8();
        const quint32 offset = quint32(out.size());
        auto header = [&](QByteArray& b, bool inCentral) {
            u32(b, inCentral ? 0x02014b50 : 0x04034b50);
            if (inCentral) u16(b, 20);
            u16(b, 20), u16(b, 0), u16(b, Z_DEFLATED), u16(b, 0), u16(b, 0);
            u32(b, crc), u32(b, quint32(packed.size())), u32(b, quint32(data.size()));
            u16(b, quint16(n.size())), u16(b, 0);
            if (inCentral) u16(b, 0), u16(b, 0), u16(b, 0), u32(b, 0), u32(b, offset);
            b.append(n);
        };
        header(out, false);
        out.append(packed);
        header(central, true);
    }
    const quint32 centralAt = quint32(out.size());
    out.append(central);
    u32(out, 0x06054b50), u16(out, 0), u16(out, 0), u16(out, quint16(members.size())),
        u16(out, quint16(members.size())), u32(out, quint32(central.size())), u32(out, centralAt), u16(out, 0);
    return out;
}

QByteArray workbookWithSharedStrings(const QByteArray& strings) {
    return zipOf({{"xl/sharedStrings.xml", "<sst>" + strings + "</sst>"},
                  {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                               "</row></sheetData></worksheet>"}});
}

TEST(HostileImports, AUtf8FileWithAStrayByteStaysUtf8AndOnlyAFileThatIsNoUtf8AtAllIs1251) {
    const QString text = QStringLiteral("Код;Название\n1;Полка\n2;Вінниця\n");
    const QByteArray utf8 = text.toUtf8();
    QByteArray strayByte = utf8;
    strayByte.insert(strayByte.indexOf("2;") + 2, '\xFF');
    const struct {
        const char* what;
        QByteArray file;
        QString second;  // the value of the second row
        int notes;
    } cases[] = {
        {"UTF-8", utf8, "Вінниця", 0},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, "Вінниця", 0},
        {"UTF-8 with a stray byte", strayByte, QChar(QChar::ReplacementCharacter) + QStringLiteral("Вінниця"), 1},
        {"1251 (\"Ві\" is a well-formed UTF-8 pair)", win1251::encode(text), "Вінниця", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImportTable t = ReadDelimited(c.file);
        EXPECT_EQ(t.names, QStringList({"Код", "Название"}));
        ASSERT_EQ(t.rows.size(), 2u);
        EXPECT_EQ(t.rows[0][1].toString(), "Полка");
        EXPECT_EQ(t.rows[1][1].toString(), c.second);
        ASSERT_EQ(t.notes.size(), c.notes);
        if (c.notes) {
            EXPECT_TRUE(t.notes[0].contains("1 байт") && t.notes[0].contains("строке 3")) << t.notes[0].toStdString();
        }
    }
}

// Each text goes out and comes back as typed, apostrophes and formula signs included.
TEST(HostileImports, TextsComeBackAsTypedThroughCsvAndTabSeparatedText) {
    const QStringList typed = {"'=1", "''=1", "=1", "'abc", "'", "-5", "'-", "@x", "a'=b"};
    DataSet data;
    data.AddField("T", FieldType::String, 20);
    data.Open();
    for (const QString& s : typed) {
        data.Append();
        data.FieldAt(0).SetAsString(s);
        data.Post();
    }
    ExportTable table(data);
    const ImportTable csv = ReadDelimited(ExportCsvText(table));
    const ImportTable tab = ReadDelimited(ExportTabText(table, true).toUtf8(), {u'\t', false, true});
    for (const ImportTable* t : {&csv, &tab}) {
        ASSERT_EQ(t->rows.size(), size_t(typed.size()));
        for (int i = 0; i < typed.size(); ++i) EXPECT_EQ(t->rows[size_t(i)][0].toString(), typed[i]);
    }
}

// A file is refused as soon as it holds more cells than any table may, long before it could
// fill the memory.
TEST(HostileImports, FilesMadeToExhaustMemoryAreRefusedWithinBoundedMemory) {
    const QByteArray manyStrings = QByteArray("<si/>").repeated(kMaxSharedStrings + 1000);
    const QByteArray oneLongString = "<si><t>" + QByteArray(kMaxSharedStringChars + 1000, 'a') + "</t></si>";
    const struct {
        const char* what;
        QByteArray file;
        std::function<void(const QByteArray&)> read;
    } cases[] = {
        {"a CSV of separators", QByteArray(16 * kMb, ';'), [](const QByteArray& f) { ReadDelimited(f); }},
        {"a CSV of empty lines of one cell", QByteArray("\"\"\n").repeated(kMaxImportCells + 1000),
         [](const QByteArray& f) { ReadDelimited(f); }},
        {"shared strings beyond the count", workbookWithSharedStrings(manyStrings),
         [](const QByteArray& f) { ReadXlsx(f); }},
        {"shared strings beyond the length", workbookWithSharedStrings(oneLongString),
         [](const QByteArray& f) { ReadXlsx(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool refused = false;
        const qint64 growth = peakGrowth([&] {
            try {
                c.read(c.file);
            } catch (const ExportError&) {
                refused = true;
            }
        });
        EXPECT_TRUE(refused);
        if (growth >= 0) {
            EXPECT_LT(growth, 400 * kMb);
        }
    }
    EXPECT_LT(workbookWithSharedStrings(manyStrings).size(), 256 * 1024);  // the workbook itself is small
}

}  // namespace
