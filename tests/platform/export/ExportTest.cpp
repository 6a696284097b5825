// Exports written from a small dataset and read back, the SQL script run into an empty copy of
// its table, and an import with a column mapping.
#include "platform/data/DataSet.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/SqlScript.h"
#include "platform/export/DataSetImport.h"
#include "platform/export/ExportWriters.h"
#include "platform/export/ImportReaders.h"
#include "platform/export/ZipReader.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Wraps the text as a Fixed in a QVariant, so that prices are compared as exact decimals and not
// as rounded doubles.
QVariant fixedValue(const char* text) { return QVariant::fromValue(Fixed::parse(QString::fromLatin1(text)).value()); }

// ID, NAME, PRICE (four decimals), D (date), NOTE (hidden): three rows, one with nulls.
class SmallTable : public ::testing::Test {
protected:
    // The rows are picked for what breaks exports: quotes and a semicolon inside a text, a text
    // that looks like a formula, the smallest negative price at four decimals, a leap day, and a
    // row with nothing but its ID. PRICE and D get no label, so the tests can see what heading is
    // used then.
    void SetUp() override {
        data.AddField("ID", FieldType::Integer).SetDisplayLabel("Номер");
        data.AddField("NAME", FieldType::String, 40).SetDisplayLabel("Наименование");
        data.AddField("PRICE", FieldType::Fixed);
        data.AddField("D", FieldType::Date);
        data.AddField("NOTE", FieldType::String, 20).SetVisible(false);
        data.Open();
        add(1, "Шкаф \"Купе\"; 2 двери", fixedValue("1234.5"), QDate(2024, 2, 29), "x");
        add(2, "=SUM(A1:A9)", fixedValue("-0.0001"), QDate(1999, 12, 31), "y");
        add(3, QVariant(), QVariant(), QVariant(), QVariant());
    }
    // Appends one record and posts it; the values have to be set between Append() and Post(),
    // which completes the record.
    void add(const QVariant& id, const QVariant& name, const QVariant& price, const QVariant& d, const QVariant& note) {
        data.Append();
        data.FieldByName("ID").SetValue(id);
        data.FieldByName("NAME").SetValue(name);
        data.FieldByName("PRICE").SetValue(price);
        data.FieldByName("D").SetValue(d);
        data.FieldByName("NOTE").SetValue(note);
        data.Post();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    DataSet data;
    // Each test gets its own fixture and so its own folder, which is removed with its files when
    // the fixture goes.
    QTemporaryDir dir;
};

TEST_F(SmallTable, CsvReadsBackTheVisibleColumnsAndGuardsFormulas) {
    ExportTable table(data);
    ASSERT_TRUE(ExportToFile(table, ExportFormat::Csv, path("t.csv")));
    QByteArray bytes = ReadImportFile(path("t.csv"));
    // The file starts with the UTF-8 byte order mark, which must not end up in the first column
    // name when it is read back.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("'=SUM(A1:A9)"));  // a spreadsheet program reads it as text
    ImportTable back = ReadDelimited(bytes);
    // Headings are the display labels, or the field name where no label is set. NOTE is hidden and
    // therefore missing.
    ASSERT_EQ(back.names, QStringList({"Номер", "Наименование", "PRICE", "D"}));
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.rows[0][1].toString(), "Шкаф \"Купе\"; 2 двери");
    // CSV carries text in the local notation: a decimal comma without padding zeros, and
    // day.month.year for dates.
    EXPECT_EQ(back.rows[0][2].toString(), "1234,5");
    EXPECT_EQ(back.rows[0][3].toString(), "29.02.2024");
    // The apostrophe that was put before the formula on writing is taken off on reading, so the
    // text comes back as it was.
    EXPECT_EQ(back.rows[1][1].toString(), "=SUM(A1:A9)");
    // A null is written as an empty value, so CSV cannot tell it from an empty text, unlike XML
    // below.
    EXPECT_EQ(back.rows[2][1].toString(), "");
}

TEST_F(SmallTable, TextIsTabSeparatedWithoutQuoting) {
    ExportTable table(data);
    ASSERT_TRUE(ExportToFile(table, ExportFormat::Text, path("t.txt")));
    // The reader is told to split at tabs; the quotes and the semicolon in the name then come back
    // as plain characters.
    ImportTable back = ReadDelimited(ReadImportFile(path("t.txt")), {u'\t', false, true});
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.rows[0][1].toString(), "Шкаф \"Купе\"; 2 двери");
}

TEST_F(SmallTable, XmlKeepsTypesAndNulls) {
    ExportTable table(data);
    ASSERT_TRUE(ExportToFile(table, ExportFormat::Xml, path("t.xml")));
    ImportTable back = ReadDataXml(ReadImportFile(path("t.xml")));
    // XML uses the field names, not the labels, and records each type, so values come back typed
    // instead of as text.
    ASSERT_EQ(back.names, QStringList({"ID", "NAME", "PRICE", "D"}));
    EXPECT_EQ(back.types[2], FieldType::Fixed);
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.rows[0][0], QVariant(1));
    EXPECT_EQ(back.rows[1][2], fixedValue("-0.0001"));
    EXPECT_EQ(back.rows[0][3], QVariant(QDate(2024, 2, 29)));
    // Starts at column 1 because the ID of the third row is set; the other three columns must be
    // null and not empty.
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(back.rows[2][c].isNull()) << c;
}

TEST_F(SmallTable, XlsxUnpacksToTypedCellsWithFormulasAsText) {
    ExportTable table(data);
    ASSERT_TRUE(ExportToFile(table, ExportFormat::Xlsx, path("t.xlsx")));
    QByteArray bytes = ReadImportFile(path("t.xlsx"));
    ZipReader zip(bytes);
    auto sheet = zip.Read("xl/worksheets/sheet1.xml");
    ASSERT_TRUE(sheet);
    // The f element holds a cell's formula in a worksheet. None may be there, although one name
    // starts with an equals sign.
    EXPECT_FALSE(sheet->contains("<f>"));
    ImportTable back = ReadXlsx(bytes);
    ASSERT_EQ(back.names, QStringList({"Номер", "Наименование", "PRICE", "D"}));
    ASSERT_EQ(back.rows.size(), 3u);
    // Numbers in a sheet come back as doubles, so the integer ID 1 is compared with 1.0 and the
    // price with 1234.5.
    EXPECT_EQ(back.rows[0][0], QVariant(1.0));
    EXPECT_EQ(back.rows[0][2], QVariant(1234.5));
    // A date cell holds only a day number, and the reader leaves it as a number; the caller has to
    // convert it.
    EXPECT_EQ(SpreadsheetDateTime(back.rows[0][3].toDouble()).date(), QDate(2024, 2, 29));
    EXPECT_EQ(back.rows[1][1].toString(), "=SUM(A1:A9)");
    EXPECT_TRUE(back.rows[2][1].isNull());
}

// Date cells carry the spreadsheet's own day numbers, its 29 February 1900 included, and read
// back as the days they were.
TEST(XlsxDates, AreTheSpreadsheetsDayNumbers) {
    // The step from 59 on 28 February 1900 to 61 on 1 March shows the extra day: 60 is left for a
    // 29 February that the calendar does not have. Later dates therefore carry one day more than a
    // plain count would give.
    const std::pair<QDate, double> days[] = {
        {QDate(1900, 1, 1), 1},         {QDate(1900, 2, 28), 59},       {QDate(1900, 3, 1), 61},
        {QDate(2024, 2, 29), 45351},    {QDate(9999, 12, 31), 2958465},
    };
    DataSet data;
    data.AddField("D", FieldType::Date);
    data.Open();
    for (const auto& [day, serial] : days) {
        data.Append();
        data.FieldAt(0).SetValue(day);
        data.Post();
    }
    QTemporaryDir dir;
    ExportTable table(data);
    ASSERT_TRUE(ExportToFile(table, ExportFormat::Xlsx, dir.filePath("d.xlsx")));
    const ImportTable back = ReadXlsx(ReadImportFile(dir.filePath("d.xlsx")));
    ASSERT_EQ(back.rows.size(), std::size(days));
    for (size_t i = 0; i < std::size(days); ++i) {
        EXPECT_EQ(back.rows[i][0].toDouble(), days[i].second) << days[i].first.toString().toStdString();
        // The two dates before 1 March 1900 are compared by number only; from that day on the
        // number is also turned back into the date.
        if (days[i].first >= QDate(1900, 3, 1)) {
            EXPECT_EQ(SpreadsheetDateTime(back.rows[i][0].toDouble()).date(), days[i].first);
        }
    }
}

TEST_F(SmallTable, DocumentsAreWritten) {
    ExportTable table(data);
    // Each format is recognized by the first bytes of its file; an ODT document is a ZIP archive,
    // hence "PK".
    const std::pair<ExportFormat, QByteArray> cases[] = {
        {ExportFormat::Html, "<!DOCTYPE html>"}, {ExportFormat::Odt, "PK"}, {ExportFormat::Pdf, "%PDF"}};
    for (const auto& [format, magic] : cases) {
        QString file = path("t." + ExportFormatOf(format).extension);
        ASSERT_TRUE(ExportToFile(table, format, file, {"", "Заказы"}));
        EXPECT_TRUE(ReadImportFile(file).startsWith(magic)) << file.toStdString();
    }
    // Quotes in the data have to be escaped in HTML, so the name is looked for with its entities.
    EXPECT_TRUE(ReadImportFile(path("t.htm")).contains("Шкаф &quot;Купе&quot;; 2 двери"));
    ZipReader odt(ReadImportFile(path("t.odt")));
    // The text of the document sits in content.xml inside the archive, with the decimal comma as
    // in CSV.
    EXPECT_TRUE(odt.Read("content.xml")->contains("1234,5"));
}

TEST_F(SmallTable, SelectedRowsOnly) {
    // Explicit columns replace the default choice: an empty title falls back to the label, and the
    // hidden NOTE can be exported when it is named. The rows are zero-based indexes, here the
    // third record and then the first.
    ExportTable table(data, {{"NAME", ""}, {"NOTE", "Примечание"}}, std::vector<int>{2, 0});
    ImportTable back = ReadDelimited(ExportCsvText(table));
    EXPECT_EQ(back.names, QStringList({"Наименование", "Примечание"}));
    ASSERT_EQ(back.rows.size(), 2u);
    // The value "x" belongs to the first record, which was asked for second: the rows keep the
    // order of the list and are not sorted.
    EXPECT_EQ(back.rows[1][1].toString(), "x");
    // An unknown field is refused when the table is built, before any file is touched.
    EXPECT_THROW(ExportTable(data, {{"MISSING", ""}}), ExportError);
}

TEST_F(SmallTable, CancelledExportLeavesTheOldFile) {
    // Adds enough rows for progress to be reported at least twice, without which the cancel at the
    // second report would not happen.
    for (int i = 0; i < 2000; ++i) add(10 + i, "n", fixedValue("1"), QDate(2024, 1, 1), "z");
    ExportTable table(data);
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Xlsx, ExportFormat::Xml}) {
        QString file = path("old." + ExportFormatOf(format).extension);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        // Cancelled at the second report, and at the very last one.
        for (bool atTheEnd : {false, true}) {
            int calls = 0;
            bool written = ExportToFile(table, format, file, {}, [&](qint64 done, qint64 total) {
                EXPECT_LE(done, total);
                // Returning false cancels. In the first round the counter reaches 2 at the second
                // call and stops the export; in the second round it goes on until done equals
                // total, so the cancel comes when all the work is reported as done.
                return atTheEnd ? done < total : ++calls < 2;
            });
            EXPECT_FALSE(written);
            // Even a cancel at the last report must leave the old content, so the target may be
            // replaced only after that report is accepted.
            EXPECT_EQ(ReadImportFile(file), "old") << ExportFormatOf(format).extension.toStdString() << atTheEnd;
        }
    }
    // One file for each of the three formats; a temporary file left by any of the six cancelled
    // exports would raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // no temporary files left
}

TEST_F(SmallTable, AReplacedFileKeepsItsPermissions) {
    // Both the owner and the user flags are listed because permissions() is compared for equality
    // and reports the two kinds separately.
    const QFile::Permissions mine = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Xlsx, ExportFormat::Xml, ExportFormat::Pdf}) {
        const QString file = path("kept." + ExportFormatOf(format).extension);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The rights are narrowed before the export: a newly created file put in its place would
        // otherwise bring its own default rights.
        ASSERT_TRUE(QFile::setPermissions(file, mine));
        ASSERT_TRUE(ExportToFile(ExportTable(data), format, file));
        EXPECT_EQ(QFileInfo(file).permissions(), mine) << ExportFormatOf(format).extension.toStdString();
    }
}

// A spreadsheet cell holds 32,767 characters: a longer text is cut there, and the export says
// so instead of passing it over.
TEST_F(SmallTable, ATextCutAtTheSpreadsheetsCellLimitIsReported) {
    DataSet wide;
    wide.AddField("MEMO", FieldType::Memo).SetDisplayLabel("Примечание");
    wide.Open();
    // Two lengths fit, 10 and exactly 32767, and two are too long, so the limit itself is shown to
    // be allowed.
    for (int size : {10, 40000, 32767, 50000}) {
        wide.Append();
        wide.FieldAt(0).SetAsString(QString(size, 'x'));
        wide.Post();
    }
    QStringList notes;
    // The empty arguments stand for the options and the progress callback; the notes are collected
    // through the last one.
    ASSERT_TRUE(ExportToFile(ExportTable(wide), ExportFormat::Xlsx, path("wide.xlsx"), {}, {}, &notes));
    ASSERT_EQ(notes.size(), 1);
    // One note covers all cut cells: 40000 and 50000 make two. The first is the second record,
    // which is row 3 of the sheet because the headings take row 1.
    EXPECT_EQ(notes[0], "Ячейка Excel вмещает не более 32767 знаков: текст обрезан в 2 ячейках (первая: строка 3, "
                        "столбец «Примечание»).");
    // Emptied so that the check below sees only what the second export adds, where no text comes
    // near the limit.
    notes.clear();
    ASSERT_TRUE(ExportToFile(ExportTable(data), ExportFormat::Xlsx, path("narrow.xlsx"), {}, {}, &notes));
    EXPECT_TRUE(notes.isEmpty());
}

// A quote, a NULL, a decimal and a date go through the script into an empty copy of the table.
TEST(SqlScriptExport, RunsIntoAnEmptyCopyOfTheTable) {
    const QString ddl = QStringLiteral(
        "CREATE TABLE GOODS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), NOTE VARCHAR(20),"
        " PRICE NUMERIC(18,4), RATE DOUBLE PRECISION, MADE DATE, STAMP TIMESTAMP, DONE BOOLEAN);");
    TestDatabase source("source.fdb"), copy("copy.fdb");
    source.runScript(ddl);
    copy.runScript(ddl);
    // The values test the literals: doubled quotes, the script's own terminator ^ inside a text,
    // an empty text beside a NULL, all four decimals, an exponent, the year 1 and milliseconds.
    source.runScript(QStringLiteral(
        "INSERT INTO GOODS VALUES (1, 'O''Brien''s ^ shelf', NULL, 1234.5678, 0.1, '2024-02-29',"
        " '2024-03-01 13:45:07.250', TRUE);"
        "INSERT INTO GOODS VALUES (2, '', 'n', -0.0001, -1e-300, '0001-01-01', NULL, FALSE);"));
    // The order by ID makes row r the same record in both databases, which the comparison at the
    // end relies on.
    const QString select = QStringLiteral("SELECT * FROM GOODS ORDER BY ID");
    SqlQuery rows(&source.connection());
    rows.SetSQL(select);
    rows.Open();
    // The table name is put into the statement as given, so its trailing blank shows up as the two
    // blanks before the parenthesis in the expected text.
    QByteArray script = ExportSqlText(ExportTable::AllFields(rows), "GOODS ");
    EXPECT_TRUE(script.startsWith("SET TERM ^ ;\nINSERT INTO GOODS  (\nID,NAME,NOTE,PRICE,RATE,MADE,STAMP,DONE\n"
                                  ") VALUES (\n1,'O''Brien''s ^ shelf',NULL,1234.5678,0.1,'2024-02-29',"));
    // The script sets ^ as terminator, and the first row has one inside quotes; the run succeeds
    // only if the splitter passes over it.
    RunSqlScript(copy.connection(), QString::fromUtf8(script), "goods.sql");

    SqlQuery copied(&copy.connection());
    copied.SetSQL(select);
    copied.Open();
    // Stops the test when the counts differ, so that the loop does not read rows that the copy
    // lacks.
    ASSERT_EQ(copied.RecordCount(), rows.RecordCount());
    for (int r = 0; r < rows.RecordCount(); ++r)
        for (int f = 0; f < rows.FieldCount(); ++f)
            EXPECT_EQ(copied.rowValue(r, f), rows.rowValue(r, f)) << "row " << r << " field " << f;
}

TEST(SqlScriptExport, EmptyTableGivesAnEmptyScript) {
    DataSet empty;
    empty.AddField("ID", FieldType::Integer);
    empty.Open();
    // Without rows not even the SET TERM line is written.
    EXPECT_TRUE(ExportSqlText(ExportTable::AllFields(empty), "T ").isEmpty());
}

TEST(SqlLiterals, Table) {
    // A null gives NULL whatever the type. Trailing zeros of a Fixed are dropped, so 12.3400
    // becomes 12.34, while times keep three digits of milliseconds even when these are zero.
    const std::tuple<FieldType, QVariant, const char*> cases[] = {
        {FieldType::String, QVariant(), "NULL"},
        {FieldType::String, "it's", "'it''s'"},
        {FieldType::Integer, -7, "-7"},
        {FieldType::Float, 2.5, "2.5"},
        {FieldType::Fixed, fixedValue("12.3400"), "12.34"},
        {FieldType::Date, QDate(2024, 1, 2), "'2024-01-02'"},
        {FieldType::Time, QTime(9, 5, 7), "'09:05:07.000'"},
        {FieldType::DateTime, QDateTime(QDate(2024, 1, 2), QTime(9, 5)), "'2024-01-02 09:05:00.000'"},
        {FieldType::Boolean, true, "TRUE"},
        {FieldType::Blob, QByteArray("\x01\xff", 2), "x'01ff'"},
    };
    for (const auto& [type, value, literal] : cases) EXPECT_EQ(SqlLiteral(type, value), literal) << literal;
}

// The CSV's columns in another order under other titles, mapped onto the dataset's fields; a
// row that does not fit is refused with its number and the others go in.
TEST(Import, CsvWithAColumnMapping) {
    DataSet target;
    target.AddField("ID", FieldType::Integer);
    target.AddField("NAME", FieldType::String, 40).SetDisplayLabel("Название");
    target.AddField("PRICE", FieldType::Fixed);
    target.AddField("MADE", FieldType::Date);
    target.Open();
    // Row 1 has a separator inside quotes and a decimal comma, row 2 a price that is no number,
    // row 3 a decimal point, an empty date and an apostrophe before the text.
    ImportTable t = ReadDelimited("Цена;Дата;Код;Название\n"
                                  "12,5;01.02.2024;1;\"Полка; верхняя\"\n"
                                  "x;01.02.2024;2;Дверь\n"
                                  "7.25;;3;'+380\n");
    ASSERT_EQ(t.rows.size(), 3u);
    // Each pair is a zero-based column of the file and the field it fills: column 2, the third
    // title, goes to ID.
    std::vector<ImportMapping> mapping{{2, "ID"}, {3, "NAME"}, {0, "PRICE"}, {1, "MADE"}};
    int reports = 0;
    // The callback counts its calls and returns true each time, so the import runs to the end.
    ImportResult r = ImportIntoDataSet(target, t, mapping, [&](qint64, qint64) { return ++reports > 0; });
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.failed, 1);
    ASSERT_EQ(r.errors.size(), 1);
    // Rows are counted from 1 without the title line, so the bad price on the third line of the
    // file is reported as row 2.
    EXPECT_TRUE(r.errors[0].startsWith("Строка 2: ")) << r.errors[0].toStdString();
    EXPECT_GT(reports, 0);
    // The refused row leaves no half-filled record behind, so the third row of the file becomes
    // record 1 here.
    ASSERT_EQ(target.RecordCount(), 2);
    EXPECT_EQ(target.rowValue(0, 1), QVariant("Полка; верхняя"));
    EXPECT_EQ(target.rowValue(0, 2), fixedValue("12.5"));
    // The import takes off the leading apostrophe, the same guard that the CSV export puts before
    // a formula.
    EXPECT_EQ(target.rowValue(1, 1), QVariant("+380"));
    EXPECT_EQ(target.rowValue(1, 2), fixedValue("7.25"));
    // An empty date is stored as null and does not count as an error.
    EXPECT_TRUE(target.rowValue(1, 3).isNull());

    auto suggested = SuggestMapping(t, target);
    ASSERT_EQ(suggested.size(), 1u);  // "Название" is NAME's label; the others match nothing
    EXPECT_EQ(suggested[0].sourceColumn, 3);
    EXPECT_EQ(suggested[0].fieldName, "NAME");
}

TEST(Import, DamagedFilesAreRefused) {
    // The text begins like a ZIP archive but has no valid content, so the signature alone must not
    // be enough.
    EXPECT_THROW(ReadXlsx("PK\x03\x04 not really"), ExportError);
    EXPECT_THROW(ReadDataXml("<dataset format=\"other\"/>"), ExportError);
    // The format name is right this time, but "x" cannot be read as the Integer that the field
    // declares.
    EXPECT_THROW(ReadDataXml("<dataset format=\"dedar-data\"><fields><field name=\"A\" type=\"Integer\"/>"
                             "</fields><rows><r><v>x</v></r></rows></dataset>"),
                 ExportError);
    // A quoted value that is still open at the end of the text is an error and is not taken as it
    // stands.
    EXPECT_THROW(ReadDelimited("a;\"open"), ExportError);
}

}  // namespace
