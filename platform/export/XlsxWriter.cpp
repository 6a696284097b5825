// The spreadsheet export through libxlsxwriter in its constant-memory mode: rows go to the
// file as they are written, so a large table costs no more memory than a small one.
#include "platform/export/ExportWriters.h"
#include "platform/export/FileReplace.h"

#include <QDate>
#include <QDateTime>
#include <xlsxwriter.h>

namespace {

// Limits of a worksheet: rows per sheet, characters per cell.
constexpr int kXlsxMaxRows = 1048576;
constexpr int kXlsxMaxCellChars = 32767;
// Column widths in characters: from the title, within reason; a width given is at most the
// sheet's limit.
constexpr int kMinColumnWidth = 8;
constexpr int kMaxColumnWidth = 50;
constexpr int kMaxGivenColumnWidth = 255;

lxw_datetime toLxw(const QDateTime& dt) {
    return {dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
            dt.time().second() + dt.time().msec() / 1000.0};
}

// The spreadsheet's serial number of a day, made from the day alone: a date-time in local
// time would look the time zone up for every cell. Days are counted from 30.12.1899; the
// spreadsheet also counts a 29 February 1900, so its numbers from 1 March 1900 on are plain
// day differences, and the library's conversion answers for the few days before.
double SerialDay(const QDate& d) {
    static const qint64 kDayZero = QDate(1899, 12, 30).toJulianDay();
    static const qint64 kFirstPlainDay = QDate(1900, 3, 1).toJulianDay();
    const qint64 day = d.toJulianDay();
    if (day >= kFirstPlainDay) return double(day - kDayZero);
    lxw_datetime early{d.year(), d.month(), d.day(), 0, 0, 0};
    return lxw_datetime_to_excel_datetime(&early);
}

class Workbook {
public:
    Workbook(const QString& path, const ExportOptions& look) : borders_(look.cellBorders) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        book_ = workbook_new_opt(path.toUtf8().constData(), &options);
        if (!book_) throw ExportError(QStringLiteral("Не удалось создать файл %1").arg(path));
        if (!look.title.isEmpty()) {
            const QByteArray title = look.title.toUtf8();
            lxw_doc_properties properties{};
            properties.title = const_cast<char*>(title.constData());
            workbook_set_properties(book_, &properties);  // copies the text
        }
        sheet_ = workbook_add_worksheet(book_, nullptr);
        bold_ = format();
        format_set_bold(bold_);
        plain_ = borders_ ? format() : nullptr;
        date_ = format("dd.mm.yyyy");
        time_ = format("hh:mm:ss");
        dateTime_ = format("dd.mm.yyyy hh:mm:ss");
    }
    ~Workbook() {
        if (book_) workbook_close(book_);
    }
    void close(const QString& path) {
        lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR)
            throw ExportError(QStringLiteral("Не удалось записать файл %1: %2")
                                  .arg(path, QString::fromUtf8(lxw_strerror(error))));
    }

    void text(int row, int col, const QString& s, lxw_format* format = nullptr) {
        if (s.size() > kXlsxMaxCellChars && cutCells_++ == 0) firstCut_ = {row, col};
        worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(col),
                               s.left(kXlsxMaxCellChars).toUtf8().constData(), format);
    }
    // Texts cut at the cell's limit, and the first of them (row and column from 0).
    int cutCells() const { return cutCells_; }
    std::pair<int, int> firstCut() const { return firstCut_; }
    void cell(int row, int col, FieldType type, const QVariant& v) {
        lxw_row_t r = lxw_row_t(row);
        lxw_col_t c = lxw_col_t(col);
        // An empty cell is written only to carry its border (a blank without a format is not).
        if (v.isNull() || type == FieldType::Blob) {
            worksheet_write_blank(sheet_, r, c, plain_);
            return;
        }
        switch (type) {
        case FieldType::Integer:
        case FieldType::LargeInt: worksheet_write_number(sheet_, r, c, double(v.toLongLong()), plain_); break;
        case FieldType::Float: worksheet_write_number(sheet_, r, c, v.toDouble(), plain_); break;
        case FieldType::Fixed: worksheet_write_number(sheet_, r, c, v.value<Fixed>().toDouble(), plain_); break;
        case FieldType::Boolean: worksheet_write_boolean(sheet_, r, c, v.toBool(), plain_); break;
        case FieldType::Date: worksheet_write_number(sheet_, r, c, SerialDay(v.toDate()), date_); break;
        case FieldType::Time: {
            QTime t = v.toTime();
            lxw_datetime d{0, 0, 0, t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
            worksheet_write_datetime(sheet_, r, c, &d, time_);
            break;
        }
        case FieldType::DateTime: {
            lxw_datetime d = toLxw(v.toDateTime());
            worksheet_write_datetime(sheet_, r, c, &d, dateTime_);
            break;
        }
        default: text(row, col, v.toString(), plain_); break;  // a string cell: never a formula
        }
    }
    void width(int col, int chars) {
        worksheet_set_column(sheet_, lxw_col_t(col), lxw_col_t(col), chars, nullptr);
    }
    lxw_format* bold() const { return bold_; }

private:
    // A cell format, with the table's border when it has one.
    lxw_format* format(const char* numberFormat = nullptr) {
        lxw_format* f = workbook_add_format(book_);
        if (borders_) format_set_border(f, LXW_BORDER_THIN);
        if (numberFormat) format_set_num_format(f, numberFormat);
        return f;
    }

    bool borders_;
    int cutCells_ = 0;
    std::pair<int, int> firstCut_{-1, -1};
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format *bold_, *plain_, *date_, *time_, *dateTime_;
};

// A column's width: the one given, else from its title.
int columnWidth(const ExportTable& t, const ExportOptions& options, int col) {
    if (size_t(col) < options.columnWidths.size())
        return std::clamp(options.columnWidths[size_t(col)], 1, kMaxGivenColumnWidth);
    return std::clamp(int(t.Columns()[size_t(col)].title.size()) + 2, kMinColumnWidth, kMaxColumnWidth);
}

}  // namespace

bool WriteXlsx(const ExportTable& t, const QString& path, const ExportOptions& options,
               const ExportProgress& progress, QStringList* notes) {
    if (t.RowCount() + 1 > kXlsxMaxRows)
        throw ExportError(QStringLiteral("Лист Excel вмещает не более %1 строк, а в таблице %2")
                              .arg(kXlsxMaxRows - 1)
                              .arg(t.RowCount()));
    ReplacedFile target(path);
    {
        Workbook book(target.TempPath(), options);
        for (int c = 0; c < t.ColumnCount(); ++c) book.width(c, columnWidth(t, options, c));
        for (int c = 0; c < t.ColumnCount(); ++c) book.text(0, c, t.Columns()[size_t(c)].title, book.bold());
        const qint64 total = t.RowCount();
        for (int r = 0; r < t.RowCount(); ++r) {
            if (progress && r % kProgressStep == 0 && !progress(r, total)) return false;
            for (int c = 0; c < t.ColumnCount(); ++c) book.cell(r + 1, c, t.Columns()[size_t(c)].type, t.Value(r, c));
        }
        if (progress && !progress(total, total)) return false;
        book.close(path);
        if (book.cutCells() > 0 && notes) {
            const auto [row, col] = book.firstCut();
            *notes << QStringLiteral("Ячейка Excel вмещает не более %1 знаков: текст обрезан в %2 ячейках "
                                     "(первая: строка %3, столбец «%4»).")
                          .arg(kXlsxMaxCellChars)
                          .arg(book.cutCells())
                          .arg(row + 1)
                          .arg(t.Columns()[size_t(col)].title);
        }
    }
    target.Commit();
    return true;
}
