/*
 * Edits a list of database sets in memory and shows it twice, as grid rows and as the edits of the
 * current set. A user's change goes into Sets first, through SetField or a button's method, and
 * the widgets are brought in line afterwards. Methods that add, remove or re-mark sets call
 * FillGrid and then SetCurrent, because FillGrid leaves current_ alone. While code fills the
 * widgets, filling_ is true and the grid's signals are ignored. The list file changes only in
 * SaveSpisok.
 */
#include "app/DataBases.h"

#include "lib/ProgramFolder.h"
#include "lib/Skin.h"
#include "lib/VMess.h"
#include "lib/WholeFile.h"
#include "platform/base/DialogService.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These are both field indices of a set and column numbers of the grid, which lets the grid's
// handler pass a column to SetField as a field. Reordering the columns would break that.
constexpr int kNameField = 0, kPathField = 1, kDefaultField = 2;

// Labels of the edits by field, and the page they stand on (0 "Главное", 1 "Дополнительное").
struct EditSpec {
    // Index into the set's fields and into the array edits.
    int field;
    const char* label;
    int page;
    // True: the browse button asks for a folder; false: for a file.
    bool folder;
};
// The order here is the order of rows on each page, not that of the fields. Fields 0 and 2 have no
// edit: the name is typed in the grid and the default mark is a check box.
constexpr EditSpec kEdits[] = {
    {1, "Путь к базе данных", 0, false},
    {3, "Root - каталог", 0, true},
    {4, "Путь к файлу isc4.gdb IBase-серв.", 0, false},
    {5, "Ini - база данных", 0, false},
    {10, "Путь к базе метаданных печати", 0, false},
    {12, "Путь к базе метаданных системы", 0, false},
    {6, "Путь к фоновой музыке", 1, true},
    {7, "Путь к помощи", 1, true},
    {8, "Главный файл помощи", 1, false},
    {9, "Каталог для скинов", 1, true},
    {11, "Название сервера", 1, false},
};

// Offered for every field that names a file, so the second entry is needed to pick, for example,
// the ini file of field 5.
const char kDbFilter[] = "Базы данных Firebird (*.fdb *.gdb);;Все файлы (*)";

QString FieldOf(const TDataBaseSet& set, int field) { return set.Fields()[size_t(field)]; }

// Replaces one field by taking the set apart into its list of fields and building it anew.
// DefaultDB is carried over separately, so a change of a path cannot alter the mark.
void SetFieldOf(TDataBaseSet& set, int field, const QString& value) {
    auto fields = set.Fields();
    fields[size_t(field)] = value;
    const bool isDefault = set.DefaultDB;
    set = TDataBaseSet::FromFields(QStringList(fields.begin(), fields.end()));
    set.DefaultDB = isDefault;
}

}  // namespace

TfmDataBases::TfmDataBases(const QString& listFileName, QWidget* parent)
    : QDialog(parent), listFileName_(listFileName) {
    setObjectName(QStringLiteral("fmDataBases"));
    setWindowTitle(QStringLiteral("Базы данных"));

    deBrows = new QTableWidget(0, 3, this);
    deBrows->setHorizontalHeaderLabels(
        {QStringLiteral("Название базы данных"), QStringLiteral("Путь"), QStringLiteral("По умолчанию")});
    deBrows->horizontalHeader()->setStretchLastSection(true);
    deBrows->setSelectionBehavior(QAbstractItemView::SelectRows);
    deBrows->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rebuilding the grid moves its current cell too; without the filling_ test that would change
    // the current set halfway through.
    connect(deBrows, &QTableWidget::currentCellChanged, this, [this](int row) { if (!filling_) SetCurrent(row); });
    connect(deBrows, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // SetField and sbDefaultClick work on the current set, so a change in another row must not
        // reach them.
        if (filling_ || item->row() != current_) return;
        if (item->column() == 2) sbDefaultClick(item->checkState() == Qt::Checked);
        else SetField(item->column(), item->text());
    });
    // A double click on a row works like "Выбрать": it saves the list and closes the dialog.
    connect(deBrows, &QTableWidget::cellDoubleClicked, this, &TfmDataBases::acOkExecute);

    auto* pages = new QTabWidget(this);
    QFormLayout* forms[2];
    for (int page = 0; page < 2; ++page) {
        auto* w = new QWidget(pages);
        forms[page] = new QFormLayout(w);
        pages->addTab(w, page == 0 ? QStringLiteral("Главное") : QStringLiteral("Дополнительное"));
    }
    for (const EditSpec& spec : kEdits) {
        auto* edit = new QLineEdit(this);
        edits[size_t(spec.field)] = edit;
        // textEdited comes only from the user's typing, not from setText, so ShowCurrent can fill
        // the edits without writing back into the set.
        connect(edit, &QLineEdit::textEdited, this, [this, field = spec.field](const QString& t) { SetField(field, t); });
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        // Field 11 is a server name, with nothing to browse for.
        if (spec.field != 11) {
            auto* browse = new QToolButton(this);
            browse->setText(QStringLiteral("..."));
            // spec is copied into the handler, which runs long after the loop is over.
            connect(browse, &QToolButton::clicked, this, [this, edit, spec] {
                const QString chosen = spec.folder ? QFileDialog::getExistingDirectory(this, QString(), edit->text())
                                                   : QFileDialog::getOpenFileName(this, QString(), edit->text(),
                                                                                  QString::fromUtf8(kDbFilter));
                if (chosen.isEmpty()) return;
                edit->setText(chosen);
                // setText does not emit textEdited, so the chosen path has to be stored
                // explicitly.
                SetField(spec.field, chosen);
            });
            row->addWidget(browse);
        }
        forms[spec.page]->addRow(QString::fromUtf8(spec.label), row);
    }
    cbDefault = new QCheckBox(QStringLiteral("По умолчанию"), this);
    // clicked, unlike toggled, is not emitted by setChecked, so showing another set does not
    // change its mark.
    connect(cbDefault, &QCheckBox::clicked, this, &TfmDataBases::sbDefaultClick);
    auto* sbCopy = new QPushButton(QStringLiteral("Копия"), this);
    sbCopy->setToolTip(QStringLiteral("Создать копию"));
    connect(sbCopy, &QPushButton::clicked, this, &TfmDataBases::sbCopyClick);
    auto* marks = new QHBoxLayout;
    marks->addWidget(cbDefault);
    marks->addStretch();
    marks->addWidget(sbCopy);
    forms[0]->addRow(marks);

    auto* sbAppend = new QPushButton(QStringLiteral("Добавить"), this);
    auto* sbDelete = new QPushButton(QStringLiteral("Удалить"), this);
    auto* sbSave = new QPushButton(QStringLiteral("Сохранить"), this);
    auto* ok = new QPushButton(QStringLiteral("Выбрать"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    ok->setShortcut(QKeySequence(QStringLiteral("Alt+Return")));
    cancel->setShortcut(QKeySequence(QStringLiteral("Shift+Esc")));
    connect(sbAppend, &QPushButton::clicked, this, &TfmDataBases::AppendSet);
    connect(sbDelete, &QPushButton::clicked, this, &TfmDataBases::sbDeleteClick);
    connect(sbSave, &QPushButton::clicked, this, &TfmDataBases::SaveSpisok);
    connect(ok, &QPushButton::clicked, this, &TfmDataBases::acOkExecute);
    connect(cancel, &QPushButton::clicked, this, &TfmDataBases::acCancelExecute);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {sbAppend, sbDelete, sbSave}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* top = new QHBoxLayout;
    top->addWidget(deBrows, 1);
    top->addWidget(pages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(900, 420);
    ApplySkin(*this);
    // Comes last because it fills the grid, the edits and the check box, which must exist by then.
    LoadSpisok();
}

QString TfmDataBases::Path() const { return ProgramFile(listFileName_); }

void TfmDataBases::LoadSpisok() {
    Sets.clear();
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Не найден файл с списком баз данных"));
    } else {
        Sets = ParseDataBaseList(file.readAll());
    }
    FillGrid();
    // With an empty list the current set is -1, and ShowCurrent clears and disables the edits.
    SetCurrent(Sets.empty() ? -1 : 0);
}

bool TfmDataBases::SaveSpisok() {
    // Remembered to select the set again by name after the write.
    const QString name = current_ >= 0 ? Sets[size_t(current_)].NameDB : QString();
    if (!QFile::exists(Path()) &&
        !AskYesNo(QStringLiteral("Файла со списком путей не найдено!\rСоздать новый ?"), QStringLiteral("Внимание"),
                  DialogIcon::Warning))
        return true;  // declined: nothing written, nothing failed
    // Checked before the file is touched, so a character outside the code page leaves the old list
    // as it was.
    const TDataBaseListProblem problem = FindUnwritableField(Sets);
    if (problem.row >= 0) {
        // Fields count from 0 in the code and from 1 in the message: field 3 is shown as 4.
        ShowError(QStringLiteral("Набор «%1»: знаки поля %2 нельзя записать в кодировке Windows-1251")
                      .arg(Sets[size_t(problem.row)].NameDB)
                      .arg(problem.field + 1));
        // Brings up the faulty set so that the user can correct it.
        SetCurrent(problem.row);
        return false;
    }
    if (QString why; !WriteWholeFile(Path(), FormatDataBaseList(Sets), &why)) {
        ShowError(QStringLiteral("Не удалось записать файл ") + Path() + QStringLiteral(": ") + why);
        return false;
    }
    // The first set with the remembered name becomes current; for an empty list the loop does
    // nothing.
    for (size_t i = 0; i < Sets.size(); ++i)
        if (Sets[i].NameDB == name) {
            SetCurrent(int(i));
            break;
        }
    return true;
}

// A row out of range falls back to the first set, or to -1 when there is none. Sets must therefore
// be up to date before the call.
void TfmDataBases::SetCurrent(int row) {
    current_ = (row >= 0 && row < int(Sets.size())) ? row : (Sets.empty() ? -1 : 0);
    ShowCurrent();
}

void TfmDataBases::ShowCurrent() {
    filling_ = true;
    const bool has = current_ >= 0;
    // Entries 0 and 2 of edits are null and are passed over.
    for (size_t field = 0; field < edits.size(); ++field)
        if (edits[field]) {
            edits[field]->setEnabled(has);
            edits[field]->setText(has ? FieldOf(Sets[size_t(current_)], int(field)) : QString());
        }
    cbDefault->setEnabled(has);
    cbDefault->setChecked(has && Sets[size_t(current_)].DefaultDB);
    // Moved only when the row differs, so a user who clicked a cell in another column of this row
    // stays in it.
    if (has && deBrows->currentRow() != current_) deBrows->setCurrentCell(current_, 0);
    filling_ = false;
}

// Rebuilds all rows from Sets. filling_ is a plain flag, not a counter: this method and
// ShowCurrent each clear it at the end, so they have to run one after the other, not one inside
// the other.
void TfmDataBases::FillGrid() {
    filling_ = true;
    deBrows->setRowCount(int(Sets.size()));
    for (int row = 0; row < int(Sets.size()); ++row) {
        const TDataBaseSet& set = Sets[size_t(row)];
        deBrows->setItem(row, kNameField, new QTableWidgetItem(set.NameDB));
        deBrows->setItem(row, kPathField, new QTableWidgetItem(set.PathDB));
        auto* mark = new QTableWidgetItem;
        // Without the editable flag the cell can be ticked but takes no text.
        mark->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        mark->setCheckState(set.DefaultDB ? Qt::Checked : Qt::Unchecked);
        deBrows->setItem(row, kDefaultField, mark);
    }
    filling_ = false;
}

// Called from an edit and from a grid cell, and updates the other side. The default mark is
// refused here because setting it affects the other sets; sbDefaultClick does that.
void TfmDataBases::SetField(int field, const QString& value) {
    if (current_ < 0 || field == kDefaultField) return;
    SetFieldOf(Sets[size_t(current_)], field, value);
    if (field == kNameField || field == kPathField) {
        filling_ = true;
        deBrows->item(current_, field)->setText(value);
        filling_ = false;
    }
    // The comparison leaves the edit being typed in untouched; setting its text again would move
    // the cursor to the end.
    if (edits[size_t(field)] && edits[size_t(field)]->text() != value) edits[size_t(field)]->setText(value);
}

void TfmDataBases::sbDefaultClick(bool checked) {
    if (current_ < 0) return;
    // Marking clears the others, unmarking leaves them. With sets 0 and 2 marked in the file,
    // marking set 1 leaves only 1 marked, while unmarking set 0 leaves 2 marked.
    for (size_t i = 0; i < Sets.size(); ++i)
        if (int(i) == current_) Sets[i].DefaultDB = checked;
        else if (checked) Sets[i].DefaultDB = false;
    const int row = current_;
    FillGrid();
    SetCurrent(row);
}

void TfmDataBases::sbDeleteClick() {
    if (current_ < 0) return;
    if (!AskYesNo(QStringLiteral("Удалить из списка эту базу данных?"), QStringLiteral("Удаление"),
                  DialogIcon::Information))
        return;
    const int row = current_;
    Sets.erase(Sets.begin() + row);
    FillGrid();
    // The next set moves into the freed row. Of three sets, deleting row 2 selects min(2, 1) = 1;
    // deleting the only one gives -1.
    SetCurrent(std::min(row, int(Sets.size()) - 1));
}

void TfmDataBases::sbCopyClick() {
    if (current_ < 0) return;
    TDataBaseSet copy = Sets[size_t(current_)];
    // The copy must not bring a second default mark into the list.
    copy.DefaultDB = false;
    Sets.push_back(copy);
    FillGrid();
    SetCurrent(int(Sets.size()) - 1);
}

// The new set becomes current at once, so its paths can be typed right away and its name in the
// grid.
void TfmDataBases::AppendSet() {
    Sets.emplace_back();
    FillGrid();
    SetCurrent(int(Sets.size()) - 1);
}

void TfmDataBases::acOkExecute() {
    // After a shown error the dialog stays open with the edits. Declining to create the file
    // counts as success and closes it.
    if (SaveSpisok()) accept();
}

// Drops the changes in Sets; what "Сохранить" wrote earlier stays in the file.
void TfmDataBases::acCancelExecute() { reject(); }
