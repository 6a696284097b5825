/*
 * Shows a grid's settings in a modal dialog and writes them back when the user accepts. ShowParams
 * copies the grid into the spin boxes, check boxes and an in-memory dataset with one row per
 * column, runs the dialog, and then copies everything back. The rows are matched to the grid's
 * columns by the index kept in ColN, so the columns must not be added, removed or moved between
 * Fill and Apply. The user's rights are looked at twice: the constructor locks cells, and Apply
 * decides whether the rows count at all.
 */
#include "lib/grid/TfmDBGridEhParam.h"

#include "lib/AppConsts.h"
#include "lib/VMess.h"
#include "lib/grid/GridHelpers.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

namespace {
// The column tag that marks a title as renamed by the user: Fill turns it into the ChangeTitleName
// tick, and Apply turns the tick back into the tag.
constexpr int kRenamedTitleTag = 1;

// A new QSpinBox runs from 0 to 99 and would clamp a larger value of the grid, which Apply would
// then write back; hence the wide range.
QSpinBox* unlimitedSpin(QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(0, std::numeric_limits<int>::max());
    return spin;
}

// Makes a dialog column read-only unless the user has the right; reports a missing column.
void guardColumn(DBGridEh& grid, const QString& field, bool allowed) {
    const int c = FindColumnIndexByFieldName(field, grid);
    if (c < 0) {
        ShowError(QStringLiteral("Столбец %1 не найден (DBGridEhParam)").arg(field));
        return;
    }
    grid.Column(c).SetReadOnly(!allowed);
}
}  // namespace

// The dataset gets its fields first, since the grid's columns refer to them by name. The first
// page and the grid are created without a parent; addTab hands them to the tab widget, which
// deletes them with the dialog.
TfmDBGridEhParam::TfmDBGridEhParam(QWidget* parent)
    : QDialog(parent), columns_(std::make_unique<DataSet>(QStringLiteral("mdColumns"))) {
    setWindowTitle(QStringLiteral("Свойства таблицы"));
    setModal(true);

    DataSet& md = *columns_;
    md.AddField("ColN", FieldType::Integer);
    md.AddField("TitleName", FieldType::String, 255);
    md.AddField("FieldName", FieldType::String, 150);
    md.AddField("Width", FieldType::Integer);
    md.AddField("VisibleCol", FieldType::Boolean);
    md.AddField("AvtoSize", FieldType::Boolean);
    md.AddField("ChangeTitleName", FieldType::Boolean);

    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    form->addRow(QStringLiteral("Количество строк"), seRowLines = unlimitedSpin(general));
    form->addRow(QStringLiteral("Замороженных строк"), seFrozenCols = unlimitedSpin(general));
    form->addRow(QStringLiteral("Суммарных строк"), seFooterRows = unlimitedSpin(general));
    form->addRow(cbAutoFit = new QCheckBox(QStringLiteral("Автоматический размер полей"), general));
    form->addRow(cbSums = new QCheckBox(QStringLiteral("Расчёт сумм"), general));
    form->addRow(cbFilterRow = new QCheckBox(QStringLiteral("Строка фильтра"), general));
    form->addRow(cbServerFilter = new QCheckBox(QStringLiteral("Фильтр на стороне сервера"), general));
    // Hidden, yet still filled and read, so the grid's own setting survives the dialog:
    // FilterLocal false ticks the box in Fill, and Apply turns the tick into FilterLocal false
    // again.
    cbServerFilter->hide();

    grid_ = new DBGridEh;
    grid_->SetDataSet(&md);
    // Read-only because Apply finds the grid's column by this number; an edited one would send the
    // row's settings to another column.
    grid_->AddColumn("ColN", QStringLiteral("№")).SetReadOnly(true);
    grid_->AddColumn("TitleName", QStringLiteral("Заглавие"));
    grid_->AddColumn("FieldName", QStringLiteral("Название поля")).SetReadOnly(true);
    grid_->AddColumn("Width", QStringLiteral("Ширина"));
    grid_->AddColumn("VisibleCol", QStringLiteral("Видит")).SetCheckboxes(true);
    grid_->AddColumn("AvtoSize", QStringLiteral("Авто - размер")).SetCheckboxes(true);
    grid_->AddColumn("ChangeTitleName", QStringLiteral("Изм. загл.")).SetCheckboxes(true);
    // Titles and names are short; the dialog opens wide enough for every column.
    const int widths[] = {36, 180, 150, 60, 50, 90, 80};
    // One width per column, in the order of the AddColumn calls above: a column added there needs
    // its entry here, or the loop reads past the array.
    for (int c = 0; c < grid_->ColumnCount(); ++c) grid_->Column(c).SetWidth(widths[c]);
    grid_->OnDrawColumnCell = DrawGridCurrentRow;
    grid_->OnDrawFooterCell = DrawGridFooterCell;
    const TSecurity& rights = User_Sets().security;
    // Must follow the AddColumn calls, as guardColumn looks the columns up by field name and
    // reports a missing one to the user.
    guardColumn(*grid_, QStringLiteral("VisibleCol"), rights.canChangeColumnVisibility);
    guardColumn(*grid_, QStringLiteral("TitleName"), rights.canRenameColumns);

    auto* pages = new QTabWidget(this);
    pages->addTab(general, QStringLiteral("Общие настройки таблицы"));
    pages->addTab(grid_, QStringLiteral("Настройка столбцов"));

    auto* ok = new QPushButton(QStringLiteral("Да"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    ok->setDefault(true);
    auto* choose = new QAction(QStringLiteral("Выбрать"), this);
    choose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    auto* quit = new QAction(QStringLiteral("Отмена"), this);
    quit->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    // A QAction's shortcut works once the action belongs to a widget; these two appear in no menu,
    // so the dialog itself takes them.
    addAction(choose);
    addAction(quit);
    connect(choose, &QAction::triggered, this, &QDialog::accept);
    connect(quit, &QAction::triggered, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    FitDialogToGrid(*this, *grid_, QSize(520, 400));
}

// The dataset is a member and is destroyed right after this body, while the grid is a child widget
// that lives until the QWidget base is destroyed. Detaching it here keeps the grid from holding a
// dataset that is gone.
TfmDBGridEhParam::~TfmDBGridEhParam() { grid_->SetDataSet(nullptr); }

void TfmDBGridEhParam::Fill(const DBGridEh& grid) {
    seRowLines->setValue(grid.RowLines());
    seFrozenCols->setValue(grid.FrozenCols());
    seFooterRows->setValue(grid.FooterRowCount());
    cbAutoFit->setChecked(grid.AutoFitColWidths());
    cbSums->setChecked(grid.SumListActive());
    cbFilterRow->setChecked(grid.FilterRowVisible());
    cbServerFilter->setChecked(!grid.FilterLocal());
    DataSet& md = *columns_;
    md.Close();
    md.Open();
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const GridColumn& column = grid.Column(c);
        md.Append();
        md.FieldByName("ColN").SetAsInteger(c);
        md.FieldByName("TitleName").SetAsString(column.TitleCaption());
        md.FieldByName("ChangeTitleName").SetValue(column.Tag == kRenamedTitleTag);
        md.FieldByName("FieldName").SetAsString(column.FieldName());
        md.FieldByName("VisibleCol").SetValue(column.Visible());
        md.FieldByName("Width").SetAsInteger(column.Width());
        md.FieldByName("AvtoSize").SetValue(column.AutoFitColWidth());
        md.Post();
    }
    md.First();
}

void TfmDBGridEhParam::Apply(DBGridEh& grid) {
    DataSet& md = *columns_;
    if (md.Active()) md.CheckBrowseMode();  // a cell still being edited counts
    grid.SetRowLines(seRowLines->value());
    grid.SetFrozenCols(seFrozenCols->value());
    grid.SetFooterRowCount(seFooterRows->value());
    grid.SetSumListActive(cbSums->isChecked());
    grid.SetFilterRowVisible(cbFilterRow->isChecked());
    grid.SetFilterLocal(!cbServerFilter->isChecked());
    // Fitting stays off while the loop below sets widths one by one; the user's choice is put in
    // force at the end, when all widths and per-column flags are in place.
    grid.SetAutoFitColWidths(false);
    // Sums and footer rows go together. Two footer rows with the sums unticked end as no rows;
    // sums ticked with 0 rows end as no sums.
    if (!grid.SumListActive()) grid.SetFooterRowCount(0);
    if (grid.FooterRowCount() == 0) grid.SetSumListActive(false);
    // Without the right the general settings above still apply, but the column rows are passed
    // over; so they are when Fill never opened the dataset.
    if (User_Sets().security.saveGridState && md.Active()) {
        for (md.First(); !md.Eof(); md.Next()) {
            const int c = md.FieldByName("ColN").AsInteger();
            if (c < 0 || c >= grid.ColumnCount()) continue;
            GridColumn& column = grid.Column(c);
            // A title typed without the tick is dropped. Taking the tick away clears the mark but
            // leaves the caption the grid has now.
            if (md.FieldByName("ChangeTitleName").AsBoolean()) {
                column.SetTitleCaption(md.FieldByName("TitleName").AsString());
                column.Tag = kRenamedTitleTag;
            } else {
                column.Tag = 0;
            }
            column.SetVisible(md.FieldByName("VisibleCol").AsBoolean());
            column.SetWidth(md.FieldByName("Width").AsInteger());
            column.SetAutoFitColWidth(md.FieldByName("AvtoSize").AsBoolean());
        }
    }
    grid.SetAutoFitColWidths(cbAutoFit->isChecked());
}

// Fill does not change the grid and Apply runs on acceptance alone, so cancelling leaves the grid
// as it was.
int TfmDBGridEhParam::ShowParams(DBGridEh& grid) {
    Fill(grid);
    const int result = exec();
    if (result == QDialog::Accepted) Apply(grid);
    return result;
}
