/*
 * Loads a delimited, Excel or XML file into a dataset in three steps: choose the file, match its
 * columns to fields, see the result. The work happens when a page is left: validateCurrentPage
 * runs ReadFile after the first page and Import after the second. ReadFile leaves the parsed rows
 * in table_ and one row per loadable field in tbMapping, and Import takes both from there, so it
 * needs a ReadFile before it.
 */
#include "app/ImportWizard.h"

#include "app/ExportDialog.h"
#include "platform/base/Abort.h"
#include "lib/VMess.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// QWizard by default walks the pages in ascending id, so the order here is the order the user
// sees.
enum Page { kFilePage, kMappingPage, kResultPage };

// The result is used directly as an index into cbKind, so the Kind values must match the order of
// the items there. Case is ignored, and an unknown or absent suffix counts as CSV.
TImportWizard::Kind kindOfFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx") return TImportWizard::kXlsx;
    if (suffix == u"xml") return TImportWizard::kXml;
    if (suffix == u"txt") return TImportWizard::kText;
    return TImportWizard::kCsv;
}

}  // namespace

TImportWizard::TImportWizard(DataSet& dataSet, QWidget* parent) : QWizard(parent), dataSet_(dataSet) {
    setObjectName(QStringLiteral("QImport2Wizard"));
    setWindowTitle(QStringLiteral("Импорт данных"));

    auto* filePage = new QWizardPage;
    filePage->setTitle(QStringLiteral("Файл"));
    edFile = new QLineEdit;
    auto* browse = new QPushButton(QStringLiteral("..."));
    cbKind = new QComboBox;
    cbKind->addItems({QStringLiteral("CSV (*.csv)"), QStringLiteral("Текст (*.txt)"), QStringLiteral("Microsoft Excel (*.xlsx)"),
                      QStringLiteral("XML (*.xml)")});
    cbTitles = new QCheckBox(QStringLiteral("Первая строка — заголовки столбцов"));
    cbTitles->setChecked(true);
    connect(browse, &QPushButton::clicked, this, [this] {
        QString name = QFileDialog::getOpenFileName(this, windowTitle(), edFile->text(),
                                                    QStringLiteral("Данные (*.csv *.txt *.xlsx *.xml);;Все файлы (*)"));
        if (!name.isEmpty()) edFile->setText(name);
    });
    // Every change of the path sets the format again, so a format picked by hand lasts only until
    // the path is next edited.
    connect(edFile, &QLineEdit::textChanged, this, [this](const QString& path) { cbKind->setCurrentIndex(kindOfFile(path)); });
    auto* row = new QHBoxLayout;
    row->addWidget(edFile);
    row->addWidget(browse);
    auto* fileForm = new QFormLayout(filePage);
    fileForm->addRow(QStringLiteral("Файл"), row);
    fileForm->addRow(QStringLiteral("Формат"), cbKind);
    fileForm->addRow(cbTitles);
    setPage(kFilePage, filePage);

    auto* mappingPage = new QWizardPage;
    mappingPage->setTitle(QStringLiteral("Соответствие столбцов"));
    tbMapping = new QTableWidget(0, 2);
    tbMapping->setHorizontalHeaderLabels({QStringLiteral("Поле"), QStringLiteral("Столбец файла")});
    tbMapping->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(mappingPage))->addWidget(tbMapping);
    setPage(kMappingPage, mappingPage);

    auto* resultPage = new QWizardPage;
    resultPage->setTitle(QStringLiteral("Результат"));
    lbResult = new QLabel;
    lbResult->setWordWrap(true);
    (new QVBoxLayout(resultPage))->addWidget(lbResult);
    resultPage->setFinalPage(true);
    setPage(kResultPage, resultPage);
}

// Parses by the format chosen in cbKind, not by the suffix, then rebuilds the mapping rows. The
// titles check box has no effect on XML.
bool TImportWizard::ReadFile() {
    const QByteArray bytes = ReadImportFile(edFile->text().trimmed());
    switch (cbKind->currentIndex()) {
    case kText: table_ = ReadDelimited(bytes, {u'\t', false, cbTitles->isChecked()}); break;
    case kXlsx: table_ = ReadXlsx(bytes, cbTitles->isChecked()); break;
    case kXml: table_ = ReadDataXml(bytes); break;
    default: table_ = ReadDelimited(bytes, {u';', true, cbTitles->isChecked()}); break;
    }
    if (!table_.notes.isEmpty()) ShowMessage(table_.notes.join(u'\n'));
    const std::vector<ImportMapping> suggested = SuggestMapping(table_, dataSet_);
    // Removes the rows of an earlier pass with their combo boxes; choices made there are lost,
    // since the column numbers may now belong to another file.
    tbMapping->setRowCount(0);
    for (int i = 0; i < dataSet_.FieldCount(); ++i) {
        const Field& f = dataSet_.FieldAt(i);
        // Read-only and non-data fields get no row, so no file column can be mapped to them.
        if (f.ReadOnly() || f.Kind() != FieldKind::Data) continue;
        int r = tbMapping->rowCount();
        tbMapping->insertRow(r);
        auto* name = new QTableWidgetItem(f.DisplayLabel());
        // The cell shows the display label, so the field name travels in the user role, where
        // Mapping reads it back.
        name->setData(Qt::UserRole, f.FieldName());
        name->setFlags(Qt::ItemIsEnabled);
        tbMapping->setItem(r, 0, name);
        auto* combo = new QComboBox;
        // This entry means the field is not loaded. It takes index 0, which puts file column c at
        // index c + 1: a suggested column 2 selects index 3.
        combo->addItem(QStringLiteral("—"), -1);
        for (int c = 0; c < table_.ColumnCount(); ++c) combo->addItem(table_.names[c], c);
        for (const ImportMapping& m : suggested)
            if (m.fieldName == f.FieldName()) combo->setCurrentIndex(m.sourceColumn + 1);
        tbMapping->setCellWidget(r, 1, combo);
    }
    return true;
}

// Gives one pair per field with a chosen column; fields left at -1 are dropped. Nothing stops two
// fields from sharing a file column.
std::vector<ImportMapping> TImportWizard::Mapping() const {
    std::vector<ImportMapping> mapping;
    for (int r = 0; r < tbMapping->rowCount(); ++r) {
        auto* combo = qobject_cast<QComboBox*>(tbMapping->cellWidget(r, 1));
        int column = combo ? combo->currentData().toInt() : -1;
        if (column >= 0) mapping.push_back({column, tbMapping->item(r, 0)->data(Qt::UserRole).toString()});
    }
    return mapping;
}

// The failure, cancel and stop lines are added only when they apply, and the count of loaded rows
// is shown in all cases.
ImportResult TImportWizard::Import() {
    ImportResult r = ImportIntoDataSet(dataSet_, table_, Mapping(), ProgressDialog(QStringLiteral("Импорт")));
    QString text = QStringLiteral("Загружено строк: %1").arg(r.imported);
    if (r.failed) text += QStringLiteral("\nНе загружено строк: %1\n%2").arg(r.failed).arg(r.errors.join(u'\n'));
    if (r.cancelled) text += QStringLiteral("\nЗагрузка прервана пользователем");
    if (r.aborted) text += QStringLiteral("\nЗагрузка остановлена");
    lbResult->setText(text);
    return r;
}

// Returning false keeps the wizard on the current page. The result page has no work to do and
// passes at once.
bool TImportWizard::validateCurrentPage() {
    bool ok = true;
    if (currentId() == kFilePage) {
        ok = GuardEvent([this] { ReadFile(); });
    } else if (currentId() == kMappingPage) {
        if (Mapping().empty()) {
            ShowError(QStringLiteral("Не выбрано ни одного столбца файла"));
            return false;
        }
        // The ImportResult is dropped here, so rows that failed don't by themselves hold the
        // wizard back; the user reads about them on the result page.
        ok = GuardEvent([this] { Import(); });
    }
    return ok;
}
