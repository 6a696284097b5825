/*
 * Edits rows held in memory, with a grid for the element and quantity and a combo box for the type
 * of the current row. Changes in the rows refresh the box through a subscription, and a choice in
 * the box is written back to the row. The yes button runs Check and then Apply, and RunDopElems
 * redraws the model after an OK.
 */
#include "app/DopElems.h"

#include "app/RefLookups.h"
#include "editor/DrawDedar.h"
#include "lib/VMess.h"
#include "lib/window/AnswerButtons.h"
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/Field.h"
#include "platform/grid/DBGridEh.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHeight = 300;
const QString kDopType = QStringLiteral("DopTypeElem");

}  // namespace

TfmDopElems::TfmDopElems(QWidget* owner, TfmDrawDedar& editor)
    : TfmChildEhBrows(owner), editor_(&editor), data_(editor.Model()) {
    setObjectName(QStringLiteral("fmDopElems"));
    setWindowTitle(QStringLiteral("Дополнительные элементы"));
    setFixedWidth(kWidth);
    resize(kWidth, kHeight);
    // The rows live in memory: the grid sorts them there.
    deBrows->SetDataFeatures(nullptr);
    deBrows->SetDataSet(&data_.rmdDopElem);
    deBrows->AddColumn(QStringLiteral("TypeElemLook"), QStringLiteral("Элемент"))
        .SetLookup({QStringLiteral("TypeElemID"), [] {
                        return LookupItems(dmDedar().itTypeElem, QStringLiteral("TYPEELEMID"), QStringLiteral("NAMETYPEELEM"));
                    }});
    deBrows->AddColumn(QStringLiteral("Kol"), QStringLiteral("Количество"));

    auto* paDopType = new QWidget(this);
    dlcDopType = new QComboBox(paDopType);
    dlcDopType->setObjectName(QStringLiteral("dlcDopType"));
    auto* caption = new QLabel(QStringLiteral("Тип элемента"), paDopType);
    caption->setBuddy(dlcDopType);
    btYes = new QPushButton(QStringLiteral("Да"), paDopType);
    btNo = new QPushButton(QStringLiteral("Отмена"), paDopType);
    auto* dopType = new QHBoxLayout;
    dopType->addWidget(caption);
    dopType->addWidget(dlcDopType, 1);
    auto* panel = new QVBoxLayout(paDopType);
    panel->addLayout(dopType);
    panel->addLayout(AnswerButtons({btYes, btNo}));
    // Index 1 puts the panel right after the first item of the base window's layout.
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout())) layout->insertWidget(1, paDopType);

    connect(btYes, &QPushButton::clicked, this, [this] { GuardEvent([this] { btYesClick(); }); });
    connect(btNo, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // activated is sent for the user's choices and not for setCurrentIndex, so refilling the box
    // does not write to the row.
    connect(dlcDopType, &QComboBox::activated, this, [this](int index) { GuardEvent([&] { dopTypeChosen(index); }); });
    token_ = data_.rmdDopElem.Subscribe([this](const DataSetChange&) { showDopType(); });
}

TfmDopElems::~TfmDopElems() {
    // The callback holds this window, so it is removed first. The grid belongs to the base class
    // and outlives data_, so it must let go of the rows here.
    data_.rmdDopElem.Unsubscribe(token_);
    deBrows->SetDataSet(nullptr);
}

int TfmDopElems::ShowDopElems() {
    data_.Fill();
    // Called directly so that the box fits the rows even if Fill sent no notice.
    showDopType();
    return ShowModal();
}

void TfmDopElems::showDopType() {
    // A notice that arrives while the box is being rebuilt is ignored.
    if (showing_) return;
    showing_ = true;
    DataSet& rows = data_.rmdDopElem;
    const bool row = rows.Active() && !rows.IsEmpty();
    const QString current = row ? rows.FieldByName(kDopType).AsString() : QString();
    QStringList choices = {QString()};  // none
    choices << data_.DopTypes();
    // With types A and B in the catalogue and C stored, the choices are blank, A, B, C and index 3
    // is selected.
    if (!choices.contains(current)) choices << current;  // a stored one the catalogue lacks stays
    dlcDopType->clear();
    dlcDopType->addItems(choices);
    dlcDopType->setCurrentIndex(int(choices.indexOf(current)));
    dlcDopType->setEnabled(row);
    showing_ = false;
}

void TfmDopElems::dopTypeChosen(int index) {
    DataSet& rows = data_.rmdDopElem;
    if (!rows.Active() || rows.IsEmpty()) return;
    // A row already being edited or inserted keeps its state and its other unposted changes.
    if (rows.State() == DataSetState::Browse) rows.Edit();
    rows.FieldByName(kDopType).SetValue(dlcDopType->itemText(index));
}

void TfmDopElems::btYesClick() {
    // Check returns the reason as text, and an empty text means the rows may be applied. On an
    // error the window stays open with the rows as entered.
    if (const QString why = data_.Check(); !why.isEmpty()) {
        ShowError(why);
        return;
    }
    data_.Apply();
    SetModalResult(mrOk);
}

void RunDopElems(TfmDrawDedar& editor) {
    auto* window = TMDIChildBase::CreateManiWin<TfmDopElems>(&editor, true, editor);
    if (window->ShowDopElems() != mrOk) return;
    editor.Model().RedrawAll();
    editor.UpdateCaption();
}
