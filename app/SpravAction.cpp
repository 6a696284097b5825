/*
 * Shows the ACTIONREP rows as an editable list and, when run as a chooser, hands one of them back.
 * ChooseAction copies the caller's record into info_, looks up its row and runs the chooser;
 * choose or chooseNone then rewrites info_ and closes with mrOk. Only on that result is info_
 * copied out, so a cancelled choice leaves the caller's record as it was.
 */
#include "app/SpravAction.h"

#include "lib/window/ChooserPanel.h"
#include "app/dmMetaData.h"
#include "lib/VMess.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QCoreApplication>
#include <QPushButton>

TfmSpravAction::TfmSpravAction(QWidget* owner)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("itActions"),
                               .table = QStringLiteral("ACTIONREP"),
                               .keyField = QStringLiteral("ACTIONID"),
                               .nameField = QStringLiteral("ACTIONNAME"),
                               .fields = {QStringLiteral("ACTIONNAME"), QStringLiteral("ACTIONCOMMENT")},
                               .connection = &CreateDmMetaDatas(QCoreApplication::instance()).cnMetaData}) {
    setObjectName(QStringLiteral("fmSpravAction"));
    setWindowTitle(QStringLiteral("Справочник действий"));
    resize(520, 360);
    deBrows->AddColumn(QStringLiteral("ACTIONID"), QStringLiteral("ID")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("ACTIONNAME"), QStringLiteral("Название действия"));
    deBrows->AddColumn(QStringLiteral("ACTIONCOMMENT"), QStringLiteral("Комментарий"));
    deBrows->SetFilterRowVisible(true);

    // "Выбрать" checks that there is a row; "Пусто" chooses none.
    disconnect(acOk, &QAction::triggered, this, nullptr);
    // Replaces the handler cut just above, which would otherwise run beside this one. While paTool
    // is hidden, acOk does nothing.
    connect(acOk, &QAction::triggered, this, [this] {
        if (!paTool->isHidden()) GuardEvent([this] { choose(); });
    });
    bbEmpty = AddEmptyChoiceButton(*paTool, 2);
    bbEmpty->setToolTip(QStringLiteral("Выбрать"));
    connect(bbEmpty, &QPushButton::clicked, this, [this] { GuardEvent([this] { chooseNone(); }); });
}

int TfmSpravAction::ChooseAction(TSpravActionID& info) {
    info_ = info;
    // The result is not checked: an action no longer in the list does not keep the chooser from
    // opening.
    itActions.Locate(QStringLiteral("ACTIONID"), info_.ActionID);
    const int result = ShowChooser();
    if (result == mrOk) info = info_;
    return result;
}

void TfmSpravAction::choose() {
    if (!PostPending()) return;
    // Without a row there is no key or name to read, so the window stays open after the message.
    if (!itActions.Active() || itActions.IsEmpty()) {
        ShowError(kNoAction);
        return;
    }
    info_ = {itActions.FieldByName(QStringLiteral("ACTIONID")).AsInteger(),
             itActions.FieldByName(QStringLiteral("ACTIONNAME")).AsString()};
    SetModalResult(mrOk);
}

void TfmSpravAction::chooseNone() {
    if (!PostPending()) return;
    // Reads no row, so it also works on an empty list.
    info_ = {-1, QString()};
    SetModalResult(mrOk);
}
