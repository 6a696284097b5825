/*
 * Exports small in-memory datasets to xlsx files and reads the files back. Values are checked
 * through the import reader, while fonts, borders, widths and document properties are taken from
 * the raw XML inside the archive. Two tests call the writer directly. The third goes through the
 * action, with the opener replaced by a function that notes the path and reports whether the file
 * could be opened.
 */
#include "lib/tools/ActTal.h"
#include "lib/tools/DataSetExcel.h"

#include "platform/data/DataSet.h"
#include "platform/export/ImportReaders.h"
#include "platform/export/ZipReader.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ID (hidden), NAME "Название" (text of 20), PRICE, MADE (date).
class Orders : public DataSet {
public:
    // With ID hidden, the sheet's columns are NAME in A, PRICE in B and MADE in C. PRICE gets no
    // label, so its header falls back to the field name.
    Orders() {
        AddField("ID", FieldType::Integer).SetVisible(false);
        AddField("NAME", FieldType::String, 20).SetDisplayLabel("Название");
        AddField("PRICE", FieldType::Float);
        AddField("MADE", FieldType::Date).SetDisplayLabel("Дата");
        Open();
    }
    void add(int id, const QVariant& name, const QVariant& price, const QVariant& made) {
        Append();
        FieldByName("ID").SetValue(id);
        FieldByName("NAME").SetValue(name);
        FieldByName("PRICE").SetValue(price);
        FieldByName("MADE").SetValue(made);
        Post();
    }
};

// What a workbook's first sheet says of one cell: its font is bold, it has a thin border.
struct CellLook {
    bool bold = false;
    bool border = false;
};

// Holds the file's bytes and the XML pieces the checks need. bytes_ must stay declared before
// zip_, because members are initialised in that order and zip_ is built from bytes_. A part that
// the archive does not contain is read as empty text, so a check on it fails instead of crashing.
class Workbook {
public:
    explicit Workbook(const QString& path) : bytes_(ReadImportFile(path)), zip_(bytes_) {
        sheet_ = QString::fromUtf8(zip_.Read("xl/worksheets/sheet1.xml").value_or(QByteArray()));
        const QString styles = QString::fromUtf8(zip_.Read("xl/styles.xml").value_or(QByteArray()));
        fonts_ = elements(section(styles, "fonts"), "font");
        borders_ = elements(section(styles, "borders"), "border");
        xfs_ = elements(section(styles, "cellXfs"), "xf");
        core_ = QString::fromUtf8(zip_.Read("docProps/core.xml").value_or(QByteArray()));
    }
    ImportTable Cells() const { return ReadXlsx(bytes_); }
    // Follows the style chain: the cell's s number picks an entry of cellXfs, and that entry's
    // fontId and borderId pick the font and the border. With s 2 and fontId 1 in the third xf, the
    // second font decides whether the cell is bold. A cell that is absent or has no style gives
    // false for both.
    CellLook Look(const QString& cell) const {
        const auto m = QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]* s=\"(\\d+)\"").arg(cell)).match(sheet_);
        if (!m.hasMatch()) return {};
        const QString xf = xfs_.value(m.captured(1).toInt());
        return {fonts_.value(attribute(xf, "fontId")).contains("<b/>"),
                borders_.value(attribute(xf, "borderId")).contains("style=\"thin\"")};
    }
    bool HasCell(const QString& cell) const { return sheet_.contains(QStringLiteral("<c r=\"%1\"").arg(cell)); }
    // Finds only a col entry that covers this single column, with min and max equal; for a column
    // described as part of a range the result is empty.
    QString Width(int column) const {  // 1-based
        const auto m = QRegularExpression(QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"([0-9.]+)\"").arg(column))
                           .match(sheet_);
        return m.captured(1);
    }
    const QString& Core() const { return core_; }

private:
    static QString section(const QString& xml, const char* name) {
        const int from = xml.indexOf(QStringLiteral("<%1").arg(name));
        return from < 0 ? QString() : xml.mid(from, xml.indexOf(QStringLiteral("</%1>").arg(name), from) - from);
    }
    // The character required after the name keeps "font" from matching the enclosing "fonts". An
    // entry ends at its closing tag or at the first self-closed tag, whichever comes first, so a
    // font may be kept only up to its first child. There is still one entry for each element,
    // which keeps list positions equal to the ids used in Look().
    static QStringList elements(const QString& xml, const char* name) {
        QStringList out;
        const QRegularExpression re(QStringLiteral("<%1[ >/].*?(</%1>|/>)").arg(name),
                                    QRegularExpression::DotMatchesEverythingOption);
        for (auto it = re.globalMatch(xml); it.hasNext();) out << it.next().captured(0);
        return out;
    }
    // A missing attribute reads as 0, since toInt() of an empty capture is 0, and so selects the
    // first font or border.
    static int attribute(const QString& element, const char* name) {
        return QRegularExpression(QStringLiteral("%1=\"(\\d+)\"").arg(name)).match(element).captured(1).toInt();
    }

    QByteArray bytes_;
    ZipReader zip_;
    QString sheet_, core_;
    QStringList fonts_, borders_, xfs_;
};

TEST(DataSetExcel, VisibleFieldsUnderABoldHeaderWithTypedValues) {
    Orders orders;
    orders.add(1, "O'Brien \"Ltd\"", 12.5, QDate(2024, 3, 1));
    orders.add(2, QVariant(), QVariant(), QVariant());
    orders.add(3, "=1+1", 7, QDate(2024, 12, 31));
    // Record numbers start at 0, so this is the middle row: an export that left the cursor on the
    // first or the last row would be noticed.
    orders.SetRecNo(1);
    QTemporaryDir dir;
    const QString path = dir.filePath("orders.xlsx");
    ASSERT_TRUE(WriteDataSetXlsx(orders, path));
    EXPECT_EQ(orders.RecNo(), 1);  // the cursor stays

    const Workbook book(path);
    const ImportTable cells = book.Cells();
    EXPECT_EQ(cells.names, (QStringList{"Название", "PRICE", "Дата"}));  // no column for the hidden ID
    ASSERT_EQ(cells.rows.size(), 3u);
    EXPECT_EQ(cells.rows[0][0].toString(), "O'Brien \"Ltd\"");
    EXPECT_EQ(cells.rows[0][1].toDouble(), 12.5);
    // Excel stores a date as the number of days since 30 December 1899, so 1 March 2024 comes back
    // as 45352.
    EXPECT_EQ(cells.rows[0][2].toDouble(), QDate(1899, 12, 30).daysTo(QDate(2024, 3, 1)));  // a date cell
    EXPECT_TRUE(cells.rows[1][0].isNull() || cells.rows[1][0].toString().isEmpty());
    EXPECT_EQ(cells.rows[2][0].toString(), "=1+1");  // a text, never a formula
    EXPECT_EQ(cells.rows[2][1].toDouble(), 7.0);

    for (const char* header : {"A1", "B1", "C1"}) {
        EXPECT_TRUE(book.Look(header).bold) << header;
        EXPECT_TRUE(book.Look(header).border) << header;
    }
    for (const char* value : {"A2", "B2", "C2", "A3", "B3", "C3"}) {
        EXPECT_FALSE(book.Look(value).bold) << value;
        EXPECT_TRUE(book.Look(value).border) << value;  // empty cells too
    }
    EXPECT_FALSE(book.HasCell("D1"));
    EXPECT_TRUE(book.Width(1).startsWith("20"));  // the text's size
    EXPECT_TRUE(book.Width(3).startsWith("10"));
    EXPECT_TRUE(book.Core().contains("Импорт из Velmora"));
}

TEST(DataSetExcel, AnEmptyDatasetGivesTheHeaderRowOnly) {
    Orders orders;
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.xlsx");
    ASSERT_TRUE(WriteDataSetXlsx(orders, path));
    const Workbook book(path);
    EXPECT_EQ(book.Cells().names, (QStringList{"Название", "PRICE", "Дата"}));
    EXPECT_TRUE(book.Cells().rows.empty());
    EXPECT_FALSE(book.HasCell("A2"));
}

TEST(DataSetExcel, TheActionOpensTheFileOrShowsWhereItIs) {
    ScopedRecordingDialogs rec;
    Orders orders;
    orders.add(1, "Alfa", 1, QDate(2024, 1, 2));
    TDataSetImportExcel action;
    action.SetDataSet(&orders);
    action.Update();
    ASSERT_TRUE(action.isEnabled());

    QString opened;
    // The opener writes to a local variable, so it is cleared below before the test ends. The
    // action leaves its file on disk after a successful opening, and the test removes it.
    SetExcelOpener([&](const QString& path) {
        opened = path;
        return true;
    });
    action.trigger();
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_TRUE(opened.endsWith(".xlsx"));
    EXPECT_EQ(Workbook(opened).Cells().rows.size(), 1u);
    EXPECT_TRUE(rec->messages.isEmpty());
    QFile::remove(opened);

    SetExcelOpener([&](const QString& path) {
        opened = path;
        return false;  // nothing could open it
    });
    action.trigger();
    ASSERT_EQ(rec->messages.size(), 1);
    EXPECT_TRUE(rec->messages[0].endsWith(opened));
    QFile::remove(opened);
    SetExcelOpener({});

    orders.Close();
    action.Update();
    EXPECT_FALSE(action.isEnabled());
}

}  // namespace
