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
// Column widths in characters: from the title, within reason.
constexpr int kMinColumnWidth = 8;
constexpr int kMaxColumnWidth = 50;

lxw_datetime toLxw(const QDateTime& dt) {
    return {dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
            dt.time().second() + dt.time().msec() / 1000.0};
}

class Workbook {
public:
    explicit Workbook(const QString& path) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        book_ = workbook_new_opt(path.toUtf8().constData(), &options);
        if (!book_) throw ExportError(QStringLiteral("Не удалось создать файл %1").arg(path));
        sheet_ = workbook_add_worksheet(book_, nullptr);
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        date_ = workbook_add_format(book_);
        format_set_num_format(date_, "dd.mm.yyyy");
        time_ = workbook_add_format(book_);
        format_set_num_format(time_, "hh:mm:ss");
        dateTime_ = workbook_add_format(book_);
        format_set_num_format(dateTime_, "dd.mm.yyyy hh:mm:ss");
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
        worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(col),
                               s.left(kXlsxMaxCellChars).toUtf8().constData(), format);
    }
    void cell(int row, int col, FieldType type, const QVariant& v) {
        if (v.isNull()) return;
        lxw_row_t r = lxw_row_t(row);
        lxw_col_t c = lxw_col_t(col);
        switch (type) {
        case FieldType::Integer:
        case FieldType::LargeInt: worksheet_write_number(sheet_, r, c, double(v.toLongLong()), nullptr); break;
        case FieldType::Float: worksheet_write_number(sheet_, r, c, v.toDouble(), nullptr); break;
        case FieldType::Fixed: worksheet_write_number(sheet_, r, c, v.value<Fixed>().toDouble(), nullptr); break;
        case FieldType::Boolean: worksheet_write_boolean(sheet_, r, c, v.toBool(), nullptr); break;
        case FieldType::Date: {
            lxw_datetime d = toLxw(QDateTime(v.toDate(), QTime(0, 0)));
            worksheet_write_datetime(sheet_, r, c, &d, date_);
            break;
        }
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
        case FieldType::Blob: break;  // binary data has no cell form
        default: text(row, col, v.toString()); break;  // a string cell: never a formula
        }
    }
    void width(int col, int chars) {
        worksheet_set_column(sheet_, lxw_col_t(col), lxw_col_t(col), std::clamp(chars, kMinColumnWidth, kMaxColumnWidth),
                             nullptr);
    }
    lxw_format* bold() const { return bold_; }

private:
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format *bold_, *date_, *time_, *dateTime_;
};

}  // namespace

bool WriteXlsx(const ExportTable& t, const QString& path, const ExportProgress& progress) {
    if (t.RowCount() + 1 > kXlsxMaxRows)
        throw ExportError(QStringLiteral("Лист Excel вмещает не более %1 строк, а в таблице %2")
                              .arg(kXlsxMaxRows - 1)
                              .arg(t.RowCount()));
    ReplacedFile target(path);
    {
        Workbook book(target.TempPath());
        for (int c = 0; c < t.ColumnCount(); ++c) book.width(c, int(t.Columns()[size_t(c)].title.size()) + 2);
        for (int c = 0; c < t.ColumnCount(); ++c) book.text(0, c, t.Columns()[size_t(c)].title, book.bold());
        const qint64 total = t.RowCount();
        for (int r = 0; r < t.RowCount(); ++r) {
            if (progress && r % kProgressStep == 0 && !progress(r, total)) return false;
            for (int c = 0; c < t.ColumnCount(); ++c) book.cell(r + 1, c, t.Columns()[size_t(c)].type, t.Value(r, c));
        }
        if (progress && !progress(total, total)) return false;
        book.close(path);
    }
    target.Commit();
    return true;
}
