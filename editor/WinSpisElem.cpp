/*
 * Builds the modal list window and keeps its two tool buttons in step with the rows. A button
 * handler lets data_ do the work and then calls RefreshSpisok, which rereads the rows and sets
 * both buttons from CanEdit and CanDelete. The grid shows a data set that lives inside data_, so
 * it is bound in the constructor before the first refresh and unbound in the destructor.
 */
#include "editor/WinSpisElem.h"

#include "editor/DrawDedar.h"
#include "lib/grid/GridHelpers.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kHeight = 320;

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

}  // namespace

TfmWinSpisElem::TfmWinSpisElem(QWidget* owner, TModelDedar_ListCollection& model, TEditorOps& ops, int sect)
    : TMDIChild(owner), data_(model, ops, sect) {
    setObjectName(QStringLiteral("fmWinSpisElem"));
    setWindowTitle(QStringLiteral("Список элементов"));
    setFixedWidth(kWidth);
    resize(kWidth, kHeight);

    tbEdit = ToolButton(this, "tbEdit", QStringLiteral("Редактирование"), QStringLiteral("Редактирование\nэлементов"));
    tbDelElem = ToolButton(this, "tbDelElem", QStringLiteral("Удалить"), QStringLiteral("Удалить элемент"));
    connect(tbEdit, &QToolButton::clicked, this, [this] { GuardEvent([this] { tbEditClick(); }); });
    connect(tbDelElem, &QToolButton::clicked, this, [this] { GuardEvent([this] { tbDelElemClick(); }); });

    DBGridEh1 = new DBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetReadOnly(true);
    DBGridEh1->SetDataSet(&data_.rmdSpisElem);
    DBGridEh1->OnDrawColumnCell = [](DBGridEh& grid, GridCellDraw& cell) { DrawGridCurrentRow(grid, cell); };
    // A double click on the grid does not go through the button, so the button's enabled state is
    // checked by hand here; without that, a row that CanEdit refuses could still be opened.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] {
        if (tbEdit->isEnabled()) GuardEvent([this] { tbEditClick(); });
    });

    btOk = new QPushButton(QStringLiteral("Да"), this);
    btOk->setDefault(true);
    connect(btOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });

    auto* tools = new QHBoxLayout;
    tools->addWidget(tbEdit);
    tools->addWidget(tbDelElem);
    tools->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bottom);
    // Comes last because it touches both tool buttons; it also gives them their first enabled
    // state.
    RefreshSpisok();
}

// The grid, a child widget, goes after the rows it shows: it lets go of them first.
TfmWinSpisElem::~TfmWinSpisElem() { DBGridEh1->SetDataSet(nullptr); }

// "Да" applies nothing by itself: edits and deletions reach the model at their own clicks, so the
// modal result only tells how the window was closed.
int TfmWinSpisElem::SpisElem(TfmDrawDedar& editor, TEditorOps& ops, int sect) {
    auto* window = TMDIChildBase::Create<TfmWinSpisElem>(&editor, editor.Model(), ops, sect);
    return window->ShowModal();
}

// The rows are reread first, so that CanEdit and CanDelete answer for the new list and not for the
// one before the change.
void TfmWinSpisElem::RefreshSpisok() {
    data_.Refresh();
    tbEdit->setEnabled(data_.CanEdit());
    tbDelElem->setEnabled(data_.CanDelete());
}

void TfmWinSpisElem::tbEditClick() {
    data_.EditCurrent();
    RefreshSpisok();
}

void TfmWinSpisElem::tbDelElemClick() {
    data_.DeleteCurrent();
    RefreshSpisok();
}
