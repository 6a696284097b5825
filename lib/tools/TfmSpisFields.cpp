/*
 * Lists the fields of a dataset's current record in a modal window. ShowFields keeps a pointer to
 * the dataset, and FillFields copies each field into the in-memory table mtFields, which the grid
 * displays. The refresh button and the name checkbox run FillFields again, so the list is a
 * snapshot until one of them is used. The grid's layout is restored in OpenData and saved in
 * FormClose.
 */
#include "lib/tools/TfmSpisFields.h"

#include "lib/AppShell.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Sizes of the table's text columns: a field name, and the text of a value as shown.
constexpr int kFieldNameSize = 255;
// FillFields cuts values to this length, so a long text always fits the column.
constexpr int kValueSize = 1024;
}  // namespace

TfmSpisFields::TfmSpisFields(QWidget* owner)
    : TMDIChild(owner),
      dgeWins(new DBGridEh(this)),
      svFields(new TSaveDBGridEh(this)),
      sbRefresh(new QToolButton(this)),
      bbCancel(new QPushButton(QStringLiteral("Закрыть"), this)),
      cbPhysNames(new QCheckBox(QStringLiteral("Физические названия"), this)) {
    setWindowTitle(QStringLiteral("Список полей"));
    mtFields.AddField(QStringLiteral("N"), FieldType::Integer);
    mtFields.AddField(QStringLiteral("FieldName"), FieldType::String, kFieldNameSize);
    mtFields.AddField(QStringLiteral("Value"), FieldType::String, kValueSize);
    // The columns have to be defined before the table is opened, and the grid is attached to it
    // only afterwards.
    mtFields.Open();

    dgeWins->setObjectName(QStringLiteral("dgeWins"));
    dgeWins->SetDataSet(&mtFields);
    dgeWins->AddColumn(QStringLiteral("N"), QStringLiteral("№")).SetVisible(false);
    dgeWins->AddColumn(QStringLiteral("FieldName"), QStringLiteral("Название поля"));
    dgeWins->AddColumn(QStringLiteral("Value"), QStringLiteral("Значение"));
    dgeWins->SetReadOnly(true);
    dgeWins->OnDrawColumnCell = DrawGridCurrentRow;
    dgeWins->OnDrawFooterCell = DrawGridFooterCell;
    // The shared grid menu comes from the application's services; without them the grid simply
    // gets no menu from here.
    if (AppsServices()) dgeWins->SetPopupMenu(AppsServices()->GridPopupMenu());
    svFields->setObjectName(QStringLiteral("svFields"));
    svFields->SetDBGridEh(dgeWins);

    sbRefresh->setText(QStringLiteral("↻"));
    sbRefresh->setToolTip(QStringLiteral("Обновить"));
    auto* acCancel = new QAction(QStringLiteral("Закрыть"), this);
    acCancel->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    acCancel->setShortcutContext(Qt::WindowShortcut);
    addAction(acCancel);
    connect(acCancel, &QAction::triggered, this, [this] { SetModalResult(mrCancel); });
    // The button triggers the action, so a click and Shift+Esc end the window by the same path.
    connect(bbCancel, &QPushButton::clicked, acCancel, &QAction::trigger);
    connect(sbRefresh, &QToolButton::clicked, this, [this] { GuardEvent([this] { FillFields(); }); });
    // A change of name style refills the whole table, because the names are stored in its rows and
    // not worked out while drawing.
    connect(cbPhysNames, &QCheckBox::clicked, this, [this] { GuardEvent([this] { FillFields(); }); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sbRefresh);
    bottom->addWidget(cbPhysNames);
    bottom->addStretch();
    bottom->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dgeWins);
    layout->addLayout(bottom);
    resize(520, 420);
}

// The member mtFields is destroyed before the base class deletes its child widgets. Detaching the
// grid here keeps it from holding a table that no longer exists.
TfmSpisFields::~TfmSpisFields() { dgeWins->SetDataSet(nullptr); }

void TfmSpisFields::OpenData() {
    TMDIChild::OpenData();
    svFields->RestoreGrid();
}

void TfmSpisFields::FormClose() {
    // The layout is saved before the base class closes the form, while the grid is still in its
    // final state.
    svFields->AutoSaveGrid();
    TMDIChild::FormClose();
}

int TfmSpisFields::ShowFields(DataSet& dataSet) {
    // Only the address is kept, so the dataset must live as long as the window can still refresh.
    source_ = &dataSet;
    FillFields();
    return ShowModal();
}

void TfmSpisFields::FillFields() {
    // Emptied before the check, so that without a source the list is blank and shows no old rows.
    mtFields.EmptyDataSet();
    if (!source_) return;
    const bool physical = cbPhysNames->isChecked();
    // The grid is held still while the rows are appended, and it is redrawn after EnableControls
    // instead of once per row.
    mtFields.DisableControls();
    for (int i = 0; i < source_->FieldCount(); ++i) {
        const Field& field = source_->FieldAt(i);
        mtFields.Append();
        // N is the field's zero-based index: three fields give 0, 1 and 2. Hidden fields are
        // listed too, since no visibility test is made.
        mtFields.FieldByName(QStringLiteral("N")).SetValue(i);
        mtFields.FieldByName(QStringLiteral("FieldName")).SetValue(physical ? field.FieldName() : field.DisplayLabel());
        mtFields.FieldByName(QStringLiteral("Value")).SetValue(field.AsString().left(kValueSize));
        mtFields.Post();
    }
    mtFields.EnableControls();
    // Appending leaves the cursor on the last row; the list should open at its top.
    mtFields.First();
}
