/*
 * Lists the actions in an editable grid and, as a chooser, returns one of them to the caller.
 * SelectAction copies the caller's record into the shared ActionInfo(), runs the chooser, and
 * copies the record back on mrOk; the two button handlers fill that shared record before they
 * close the window. Since the record is one static for the program, two choosers must not run at
 * the same time.
 */
#include "app/ActionElems.h"

#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "platform/base/Abort.h"

#include <QHBoxLayout>
#include <QPushButton>

TActionInfo& ActionInfo() {
    static TActionInfo info;
    return info;
}

TfmActionElems::TfmActionElems(QWidget* owner)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("iqActElem"),
                               .table = QStringLiteral("ACTELEM"),
                               .keyField = QStringLiteral("ACTELEMID"),
                               .nameField = QStringLiteral("ACTELEMNAME"),
                               .fields = {QStringLiteral("ACTELEMNAME"), QStringLiteral("ACTELEMCOMMENT")}}) {
    setObjectName(QStringLiteral("fmActionElems"));
    setWindowTitle(QStringLiteral("Действия элементов"));
    resize(520, 360);
    deBrows->AddColumn(QStringLiteral("ACTELEMID"), QStringLiteral("ID")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("ACTELEMNAME"), QStringLiteral("Название действия"));
    deBrows->AddColumn(QStringLiteral("ACTELEMCOMMENT"), QStringLiteral("Комментарий"));

    // "Выбрать" chooses instead of closing at once; "Пусто" beside it.
    disconnect(acOk, &QAction::triggered, this, nullptr);
    // With the tool panel hidden the window is no chooser, and the action does nothing.
    connect(acOk, &QAction::triggered, this, [this] {
        if (!paTool->isHidden()) GuardEvent([this] { acOkExecute(); });
    });
    bbClear = new QPushButton(QStringLiteral("Пусто"), paTool);
    bbClear->setObjectName(QStringLiteral("bbClear"));
    static_cast<QHBoxLayout*>(paTool->layout())->insertWidget(1, bbClear);
    connect(bbClear, &QPushButton::clicked, this, [this] { GuardEvent([this] { bbClearClick(); }); });
}

int TfmActionElems::SelectAction(TActionInfo& info) {
    ActionInfo() = info;
    // An id that is not in the list, such as the default -1, puts the cursor on the first row.
    if (!itList.Locate(QStringLiteral("ACTELEMID"), ActionInfo().ActElemID)) itList.First();
    const int result = ShowChooser();
    if (result == mrOk) info = ActionInfo();
    return result;
}

bool TfmActionElems::readyToChoose(const QString& emptyMessage) {
    // The list is tested again after this line, because cancelling a newly added row can leave it
    // empty.
    if (!itList.IsEmpty()) PostOrCancelDataSet(itList, itList.FieldByName(QStringLiteral("ACTELEMNAME")));
    if (!itList.IsEmpty()) return true;
    ShowError(emptyMessage);
    return false;
}

void TfmActionElems::acOkExecute() {
    if (!readyToChoose(kNoAction)) return;
    ActionInfo() = {itList.FieldByName(QStringLiteral("ACTELEMID")).AsInteger(),
                    itList.FieldByName(QStringLiteral("ACTELEMNAME")).AsString()};
    SetModalResult(mrOk);
}

void TfmActionElems::bbClearClick() {
    if (!readyToChoose(kNoActionToClear)) return;
    // -1 with an empty name means "no action". It still closes with mrOk, so SelectAction hands it
    // to the caller, while a cancelled chooser leaves the caller's record as it was.
    ActionInfo() = {-1, QString()};
    SetModalResult(mrOk);
}
