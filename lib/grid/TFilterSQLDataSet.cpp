/*
 * Copies a grid's columns into a dataset of its own and shows that list in a modal dialog.
 * ShowFilterDialog fills the rows first and then passes them by reference to the form, whose grid
 * reads them in place, so the rows have to outlive the form. Kind codes are stored when the rows
 * are filled, and their texts are worked out from the codes through a calculated field. Only the
 * dialog's result code goes back to the caller.
 */
#include "lib/grid/TFilterSQLDataSet.h"

#include "lib/grid/GridHelpers.h"
#include "platform/base/Abort.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Texts of the kind codes 0..5 in the dialog's "Тип" column.
const char* const kTypeNames[] = {"", "строка", "целое", "число с плавающей запятой", "Blob", "дата"};
}  // namespace

// A new row starts with status "N", the unchecked value of the dialog's checkbox column.
// FieldTypeName is calculated from FieldType, so fillRows never writes it.
TFilterSQLDataSet::TFilterSQLDataSet() : rows_(std::make_unique<DataSet>(QStringLiteral("mdFilter"))) {
    DataSet& md = *rows_;
    md.AddField("FieldStatus", FieldType::String, 1);
    md.AddField("DisplayNameField", FieldType::String, 256);
    md.AddField("FieldName", FieldType::String, 100);
    md.AddField("FieldType", FieldType::Integer);
    md.AddField("FieldOt", FieldType::String, 100);
    md.AddField("FieldDo", FieldType::String, 100);
    md.AddField("FieldValue", FieldType::String, 256);
    md.AddField("FieldZnak", FieldType::String, 5);
    md.AddField("FieldMask", FieldType::String, 256);
    md.AddField("TypeFilter", FieldType::Integer);
    md.AddField("FieldTypeName", FieldType::String, 30, FieldKind::Calculated);
    md.OnNewRecord = [](DataSet& d) { d.FieldByName("FieldStatus").SetAsString("N"); };
    md.OnCalcFields = [](DataSet& d) {
        // A null code gives an empty text; any other value indexes kTypeNames directly, so 2 shows
        // "целое". A new code in FieldTypeCode needs a text there too.
        const QVariant code = d.FieldByName("FieldType").Value();
        d.FieldByName("FieldTypeName").SetValue(code.isNull() ? QString() : QString(kTypeNames[code.toInt()]));
    };
}

TFilterSQLDataSet::~TFilterSQLDataSet() = default;

QVariant TFilterSQLDataSet::FieldTypeCode(FieldType type) {
    switch (type) {
    case FieldType::String: return 1;
    case FieldType::Integer:
    case FieldType::LargeInt: return 2;
    case FieldType::Float:
    case FieldType::Fixed: return 3;
    case FieldType::Blob:
    case FieldType::Memo: return 4;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: return 5;
    case FieldType::Unknown:
    case FieldType::Boolean: return QVariant();
    }
    // Reached only by types the switch does not list. In the dialog 0 looks the same as null,
    // because its text is empty.
    return 0;
}

void TFilterSQLDataSet::fillRows() {
    DataSet& md = *rows_;
    if (!md.Active()) md.Open();
    // Without a grid the list stays empty, so a later call with a grid can still fill it.
    if (!md.IsEmpty() || !grid_) return;
    for (int c = 0; c < grid_->ColumnCount(); ++c) {
        const GridColumn& column = grid_->Column(c);
        md.Append();
        md.FieldByName("DisplayNameField").SetAsString(column.TitleCaption());
        md.FieldByName("FieldName").SetAsString(column.FieldName());
        // A column without a field keeps a null FieldType, which the calculated name allows for.
        if (Field* f = column.GetField()) md.FieldByName("FieldType").SetValue(FieldTypeCode(f->DataType()));
        md.Post();
    }
    // Appending leaves the cursor on the last row, so it is moved back for the dialog.
    md.First();
}

int TFilterSQLDataSet::ShowFilterDialog() {
    fillRows();
    TfmFilter_Form dialog(*rows_, grid_ ? grid_->window() : nullptr);
    return dialog.exec();
}

TfmFilter_Form::TfmFilter_Form(DataSet& rows, QWidget* parent) : QDialog(parent), grid_(new DBGridEh(this)) {
    setWindowTitle(QStringLiteral("Фильтр"));
    setModal(true);
    grid_->SetDataSet(&rows);
    grid_->SetReadOnly(true);
    grid_->AddColumn("FieldStatus", QStringLiteral("Ф")).SetCheckboxes(true, QStringLiteral("Y"), QStringLiteral("N"));
    grid_->AddColumn("DisplayNameField", QStringLiteral("Поле (столбец)"));
    grid_->AddColumn("FieldName", QStringLiteral("Название поля"));
    grid_->AddColumn("FieldTypeName", QStringLiteral("Тип"));
    // One width per AddColumn call above, in the same order; a fifth column without a fifth width
    // would make the loop read past the array.
    const int widths[] = {24, 200, 160, 160};
    for (int c = 0; c < grid_->ColumnCount(); ++c) grid_->Column(c).SetWidth(widths[c]);
    grid_->OnDrawColumnCell = DrawGridCurrentRow;
    grid_->OnDrawFooterCell = DrawGridFooterCell;

    auto* toggle = new QToolButton(this);
    toggle->setAutoRaise(true);
    toggle->setCheckable(true);
    toggle->setToolTip(QStringLiteral("Показать/скрыть\nне видимые столбцы"));
    toggle->setText(QStringLiteral("…"));
    auto* ok = new QPushButton(QStringLiteral("Профильтровать"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    auto* clear = new QPushButton(QStringLiteral("Очистить"), this);
    ok->setDefault(true);
    // Gives QDialog::Accepted, the result on which TOrderSQLDataSet::ShowFilter rebuilds the
    // query.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(toggle);
    buttons->addStretch();
    buttons->addWidget(clear);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    FitDialogToGrid(*this, *grid_, QSize(480, 360));
}
