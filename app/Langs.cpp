/*
 * Configures the general catalogue list for the table LANGS and turns it into a chooser.
 * ChooseLang places the cursor and shows the window; choose or chooseNone then fills info_ and
 * ends it with mrOk, and only then is the caller's record overwritten.
 */
#include "app/Langs.h"

#include "lib/window/ChooserPanel.h"
#include "app/ScriptEdit.h"
#include "app/UserRights.h"
#include "lib/AppConsts.h"
#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QPushButton>

// LANGID is both key and name, and newId is false, so no number is generated for a new language.
TfmLangs::TfmLangs(QWidget* owner, SqlConnection* connection)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("itLangs"),
                               .table = QStringLiteral("LANGS"),
                               .keyField = QStringLiteral("LANGID"),
                               .nameField = QStringLiteral("LANGID"),
                               .fields = {QStringLiteral("LANGNAME"), QStringLiteral("LANGSETTINGS")},
                               .newId = false,
                               .connection = connection}) {
    setObjectName(QStringLiteral("fmLangs"));
    setWindowTitle(QStringLiteral("Справочник языков"));
    resize(420, 320);
    AddPages(QStringLiteral("Языки"));
    deBrows->AddColumn(QStringLiteral("LANGID"), QStringLiteral("Сокр"));
    deBrows->AddColumn(QStringLiteral("LANGNAME"), QStringLiteral("Название языка"));
    deBrows->SetSortMarker(0, smDownEh, 1);
    dseSettings = AddScriptPage(QStringLiteral("Скрипт"), QStringLiteral("dseSettings"), QStringLiteral("LANGSETTINGS"));

    // Only an administrator changes the languages.
    if (!IsAdministrator(User_Sets().security)) {
        itLangs.ReadOnly = true;
        deBrows->SetReadOnly(true);
        dseSettings->setReadOnly(true);
    }

    // "Выбрать" (Ctrl+Enter) checks that there is a row; "Пусто" chooses none.
    acOk->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    // Drops the base class's handling of this action in this window, so only the checked choice
    // below runs. It must come before the connect, or it could remove that connection too.
    disconnect(acOk, &QAction::triggered, this, nullptr);
    connect(acOk, &QAction::triggered, this, [this] {
        // With the chooser panel hidden the window is a plain catalogue, and the shortcut does
        // nothing.
        if (!paTool->isHidden()) GuardEvent([this] { choose(); });
    });
    bbEmpty = AddEmptyChoiceButton(*paTool, 2);
    connect(bbEmpty, &QPushButton::clicked, this, [this] { GuardEvent([this] { chooseNone(); }); });
}

int TfmLangs::ChooseLang(TLangsInfo& info) {
    info_ = info;
    itLangs.Locate(QStringLiteral("LANGID"), info_.LangID.trimmed());
    const int result = ShowChooser();
    if (result == mrOk) info = info_;
    return result;
}

void TfmLangs::choose() {
    // If a pending edit cannot be posted, nothing is chosen and the window stays open.
    if (!PostPending()) return;
    if (!itLangs.Active() || itLangs.IsEmpty()) {
        ShowError(kNoLang);
        return;
    }
    info_ = {itLangs.FieldByName(QStringLiteral("LANGID")).AsString(), itLangs.FieldByName(QStringLiteral("LANGNAME")).AsString()};
    SetModalResult(mrOk);
}

void TfmLangs::chooseNone() {
    if (!PostPending()) return;
    // Both strings become empty, yet the result is mrOk, so the caller can tell "no language" from
    // a cancelled choice.
    info_ = {};
    SetModalResult(mrOk);
}
