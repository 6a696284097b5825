/*
 * Writes a dataset's visible fields to an xlsx workbook and opens the result. ExportDataSetToExcel
 * reserves a temporary file, has WriteDataSetXlsx fill it under a progress window, and then passes
 * the path to the installed opener or to the desktop. A cancelled or failed export removes the
 * file, while a finished one stays on disk even when no program opens it.
 */
#include "lib/tools/DataSetExcel.h"

#include "lib/VMess.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"
#include "platform/export/ExportWriters.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryFile>
#include <QUrl>

namespace {
// Display widths of the kinds without a size, as fields show them by default.
constexpr int kIntegerWidth = 10;
constexpr int kLargeIntWidth = 15;
constexpr int kNumberWidth = 10;
constexpr int kDateWidth = 10;
constexpr int kDateTimeWidth = 18;
constexpr int kBooleanWidth = 5;
constexpr int kOtherWidth = 10;

ExcelOpener& opener() {
    static ExcelOpener current;
    return current;
}

bool openWithDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

// A new file in the temporary folder, kept after the export for the program that opens it.
QString newTempXlsx() {
    // Opening the QTemporaryFile creates it on disk and fixes its unique name. The object closes
    // the file on return, and without setAutoRemove(false) it would delete it too.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("dedar-XXXXXX.xlsx")));
    file.setAutoRemove(false);
    if (!file.open())
        throw ExportError(QStringLiteral("Не удалось создать файл во временном каталоге ") + QDir::tempPath());
    return file.fileName();
}
}  // namespace

int DisplayWidthOf(const Field& field) {
    switch (field.DataType()) {
    // A text of size 40 gets 40 characters; a text without a size falls back to 10, so its column
    // never has zero width.
    case FieldType::String: return field.Size() > 0 ? field.Size() : kOtherWidth;
    case FieldType::Integer: return kIntegerWidth;
    case FieldType::LargeInt: return kLargeIntWidth;
    case FieldType::Float:
    case FieldType::Fixed: return kNumberWidth;
    case FieldType::Date:
    case FieldType::Time: return kDateWidth;
    case FieldType::DateTime: return kDateTimeWidth;
    case FieldType::Boolean: return kBooleanWidth;
    default: return kOtherWidth;
    }
}

bool WriteDataSetXlsx(DataSet& dataSet, const QString& path, const ExportProgress& progress) {
    const ExportTable table(dataSet);  // the visible fields under their display labels
    ExportOptions look;
    look.title = kExcelTitle;
    look.cellBorders = true;
    // Widths are matched to columns by position, so one is pushed for each table column in order.
    // The table skips hidden fields, hence the lookup through column.field and not through the
    // loop's position.
    for (const ExportColumn& column : table.Columns())
        look.columnWidths.push_back(DisplayWidthOf(dataSet.FieldAt(column.field)));
    return ExportToFile(table, ExportFormat::Xlsx, path, look, progress);
}

QString ExportDataSetToExcel(DataSet& dataSet) {
    QString path;
    try {
        path = newTempXlsx();
        // A range of 0 to 0 shows a busy bar until the first callback brings the real total. The
        // dialog lives inside the try block, so it is gone before an error is shown or the file is
        // opened.
        QProgressDialog progress(QStringLiteral("Запись в Excel..."), QStringLiteral("Отмена"), 0, 0,
                                 QApplication::activeWindow());
        progress.setWindowModality(Qt::WindowModal);
        const bool written = WriteDataSetXlsx(dataSet, path, [&](qint64 done, qint64 total) {
            progress.setMaximum(int(total));
            // For a modal dialog setValue also processes pending events, which is how a click on
            // the cancel button gets noticed. Returning false then stops the export.
            progress.setValue(int(done));
            return !progress.wasCanceled();
        });
        if (!written) {
            QFile::remove(path);
            return {};
        }
    } catch (const ExportError& e) {
        // The path is still empty when creating the temporary file was itself what failed, and
        // then there is nothing to remove.
        if (!path.isEmpty()) QFile::remove(path);
        ShowError(QString::fromUtf8(e.what()));
        Abort();
    }
    const bool opened = opener() ? opener()(path) : openWithDesktop(path);
    if (!opened) ShowMessage(QStringLiteral("Нет программы, чтобы открыть таблицу. Она записана в файл ") + path);
    return path;
}

void SetExcelOpener(ExcelOpener o) { opener() = std::move(o); }
