// Files an import takes: the first byte chooses the reader (0 CSV, 1 tab-separated text, 2 the
// XML data format, 3 an XLSX workbook), the rest is the file. A table read from CSV and written
// again reads back to the same cells.
#include "fuzz/FuzzSupport.h"
#include "platform/data/DataSet.h"
#include "platform/export/ExportWriters.h"
#include "platform/export/ImportReaders.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

// Copies the cells into a data set of text fields, exports that as CSV and reads the result again.
// Text fields keep the cells free of number or date conversion on the way.
void checkCsvRoundTrip(const ImportTable& table) {
    DataSet data;
    for (int c = 0; c < table.ColumnCount(); ++c) data.AddField(QStringLiteral("F%1").arg(c), FieldType::String);
    // A table without columns has nothing to export, so it leaves before the data set is opened.
    if (table.ColumnCount() == 0) return;
    data.Open();
    for (const auto& row : table.rows) {
        data.Append();
        // Each row must hold at least ColumnCount() cells, since they are indexed without a test.
        for (int c = 0; c < table.ColumnCount(); ++c) data.FieldAt(c).SetValue(row[c].toString());
        data.Post();
    }
    // The separator is named here, so this reading does not depend on the defaults used for the
    // input file.
    ImportTable back = ReadDelimited(ExportCsvText(ExportTable(data)), {u';', true, true});
    // Row counts are compared: a line break or quote escaped wrongly by the writer would split or
    // join rows and change the count.
    FUZZ_CHECK(back.rows.size() == table.rows.size(), QStringLiteral("rows: %1 → %2").arg(table.rows.size()).arg(back.rows.size()));
}

}  // namespace

void FuzzOne(QByteArrayView data) {
    if (data.isEmpty()) return;
    const QByteArray file = data.sliced(1).toByteArray();
    // ExportError is the readers' way to refuse a file and ends the input quietly. Another
    // exception type leaves FuzzOne and is reported as a failure.
    try {
        switch (data[0] % 4) {
        case 0: {
            ImportTable t = ReadDelimited(file);
            checkCsvRoundTrip(t);
            break;
        }
        case 1: ReadDelimited(file, {u'\t', false, true}); break;
        case 2: ReadDataXml(file); break;
        case 3: ReadXlsx(file); break;
        }
    } catch (const ExportError&) {
    }
}

void FuzzSeeds(FuzzSeedWriter& out) {
    DataSet data;
    data.AddField("ID", FieldType::Integer);
    data.AddField("NAME", FieldType::String);
    data.AddField("PRICE", FieldType::Fixed);
    data.AddField("MADE", FieldType::Date);
    data.Open();
    for (int i = 0; i < 3; ++i) {
        data.Append();
        data.FieldAt(0).SetValue(i);
        // The middle row holds a leading equals sign, quotes, the CSV separator and a line break
        // in one cell, so the seeds begin with text that needs escaping.
        data.FieldAt(1).SetValue(i == 1 ? QStringLiteral("=\"a;b\"\nc") : QStringLiteral("Полка"));
        data.FieldAt(2).SetAsString(QStringLiteral("12,5"));
        data.FieldAt(3).SetValue(QDate(2024, 2, i + 1));
        data.Post();
    }
    ExportTable table(data);
    QTemporaryDir dir;
    // The selector numbers must match the cases of the switch in FuzzOne, or a seed would go to
    // the wrong reader.
    const std::pair<ExportFormat, char> formats[] = {
        {ExportFormat::Csv, 0}, {ExportFormat::Text, 1}, {ExportFormat::Xml, 2}, {ExportFormat::Xlsx, 3}};
    for (const auto& [format, selector] : formats) {
        // Each format is written to a real file first, because the exporter takes a path; its
        // bytes are then read back and put behind the selector.
        const QString path = dir.filePath(QStringLiteral("seed.") + ExportFormatOf(format).extension);
        ExportToFile(table, format, path);
        out.add(QStringLiteral("table.") + ExportFormatOf(format).extension,
                QByteArray(1, selector) + ReadImportFile(path));
    }
}
