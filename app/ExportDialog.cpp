/*
 * Lets the user choose how a grid's rows go into a file and writes them, and supplies the progress
 * callback for long work. The constructor fills the list from the grid's visible columns, Export
 * turns the checked ones and the row choice into a table for the writer, and accept closes the
 * window only when a file was written.
 */
#include "app/ExportDialog.h"

#include "platform/base/Abort.h"
#include "lib/VMess.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"
#include "platform/export/GridExport.h"
#include "platform/grid/DBGridEh.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>

// The callback shares ownership of the dialog, so the window lives until the last copy of the
// callback is gone.
ExportProgress ProgressDialog(const QString& label) {
    auto dialog = std::make_shared<QProgressDialog>(label, QStringLiteral("Отмена"), 0, 100, QApplication::activeWindow());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(500);
    dialog->setAutoClose(true);
    return [dialog](qint64 done, qint64 total) {
        // 50 of 200 gives 25. A total of zero counts as finished, which also avoids dividing by
        // it.
        dialog->setValue(total > 0 ? int(done * 100 / total) : 100);
        // False tells the caller that the user pressed cancel.
        return !dialog->wasCanceled();
    };
}

TExportDialog::TExportDialog(DBGridEh& grid, QWidget* parent) : QDialog(parent), grid_(grid) {
    setObjectName(QStringLiteral("QExportDialog"));
    setWindowTitle(QStringLiteral("Экспорт данных"));
    cbFormat = new QComboBox(this);
    for (const ExportFormatInfo& f : ExportFormats()) cbFormat->addItem(f.caption, int(f.format));
    edFile = new QLineEdit(this);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    connect(browse, &QPushButton::clicked, this, &TExportDialog::browse);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edFile);
    fileRow->addWidget(browse);
    lbColumns = new QListWidget(this);
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const GridColumn& col = grid.Column(c);
        if (!col.Visible() || !col.GetField()) continue;
        auto* item = new QListWidgetItem(GridTitleText(col.TitleCaption()), lbColumns);
        // The field name travels with the item, as the visible text is only the title that heads
        // the exported column.
        item->setData(Qt::UserRole, col.FieldName());
        item->setCheckState(Qt::Checked);
    }
    cbSelectedOnly = new QCheckBox(QStringLiteral("Только выделенные записи"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TExportDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Формат"), cbFormat);
    form->addRow(QStringLiteral("Файл"), fileRow);
    form->addRow(QStringLiteral("Столбцы"), lbColumns);
    form->addRow(cbSelectedOnly);
    form->addRow(buttons);
}

ExportFormat TExportDialog::Format() const { return ExportFormat(cbFormat->currentData().toInt()); }

// With the extension csv, "list" becomes "list.csv", "list.v2" becomes "list.v2.csv" and
// "LIST.CSV" stays. An empty name stays empty, so that Export can refuse it.
QString TExportDialog::FileName() const {
    QString name = edFile->text().trimmed();
    if (name.isEmpty()) return name;
    const QString ext = ExportFormatOf(Format()).extension;
    return QFileInfo(name).suffix().compare(ext, Qt::CaseInsensitive) == 0 ? name : name + u'.' + ext;
}

void TExportDialog::browse() {
    const ExportFormatInfo& f = ExportFormatOf(Format());
    QString name = QFileDialog::getSaveFileName(this, windowTitle(), edFile->text(), f.caption);
    // A cancelled dialog keeps the name already typed.
    if (!name.isEmpty()) edFile->setText(name);
}

bool TExportDialog::Export() {
    if (FileName().isEmpty()) {
        ShowError(QStringLiteral("Не указано имя файла"));
        return false;
    }
    std::vector<std::pair<QString, QString>> columns;
    for (int i = 0; i < lbColumns->count(); ++i) {
        QListWidgetItem* item = lbColumns->item(i);
        if (item->checkState() == Qt::Checked) columns.emplace_back(item->data(Qt::UserRole).toString(), item->text());
    }
    if (columns.empty()) {
        ShowError(QStringLiteral("Не выбрано ни одного столбца"));
        return false;
    }
    // The grid must have a dataset by now.
    DataSet& data = *grid_.GetDataSet();
    // Left unset when the box is not checked, which differs from a set but empty list of rows.
    std::optional<std::vector<int>> rows;
    if (cbSelectedOnly->isChecked()) {
        rows = grid_.SelectedRows();
        // With nothing selected the current row stands in for the selection; a negative number
        // means there is none.
        if (rows->empty() && data.RecNo() >= 0) rows->push_back(data.RecNo());
    }
    ExportTable table(data, columns, rows);
    ExportOptions options;
    if (QWidget* p = parentWidget()) options.title = p->windowTitle();
    QStringList notes;
    const bool written = ExportToFile(table, Format(), FileName(), options, ProgressDialog(QStringLiteral("Экспорт")), &notes);
    // The writer's notes are shown only for a file that was written.
    if (written && !notes.isEmpty()) ShowMessage(notes.join(u'\n'));
    return written;
}

void TExportDialog::accept() {
    // Stays false if Export does not reach its end, and the window then remains open for another
    // try.
    bool done = false;
    GuardEvent([&] { done = Export(); });
    if (done) QDialog::accept();
}
