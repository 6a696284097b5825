/*
 * Runs the login of a session: a password dialog whose "&Готово" performs the login, and the
 * set-up that follows a success. RunSessionLogin first closes the child windows of an open
 * session, then shows the dialog modally. The base class supplies the fields and the closing; the
 * handler here adds the login itself. Only an Accepted result leads on to the news, the tip, the
 * desktop and the rights; another result asks the application to exit.
 */
#include "app/PasswDedar.h"

#include "app/DataBases.h"
#include "app/EndSignals.h"
#include "app/LoginSession.h"
#include "app/Main.h"
#include "app/dmDedarConnect.h"
#include "editor/SketchRecovery.h"
#include "lib/DataBaseList.h"
#include "lib/Xbase.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "script/host/ScriptRunWatch.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

TfmDedarPassw::TfmDedarPassw(QWidget* parent, QObject* moduleOwner)
    : TfmPassword(parent), moduleOwner_(moduleOwner ? moduleOwner : QCoreApplication::instance()) {
    setObjectName(QStringLiteral("fmDedarPassw"));
    setWindowTitle(QStringLiteral("Введите пароль"));
    BitBtn1 = new QPushButton(QStringLiteral("&Базы данных"), paBottom);
    BitBtn1->setToolTip(QStringLiteral("Настройка базы\r\nданных"));
    BitBtn1->setAutoDefault(false);
    // Index 0 puts the button before the stretch that the base constructor added, so it stands at
    // the left, apart from the other two. The cast relies on the base giving paBottom a
    // QHBoxLayout.
    static_cast<QHBoxLayout*>(paBottom->layout())->insertWidget(0, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TfmDedarPassw::BitBtn1Click);
    // "Выход" while the login runs (a firm script handles the window's events as it goes)
    // stops its scripts, so that the program can end.
    connect(bbCancelBtn, &QPushButton::clicked, this, [this] {
        // The base class connected its own handler to this button first, so the dialog is already
        // closed with Rejected when this runs; without a login under way nothing is left to do.
        if (!loggingIn_) return;
        exitAsked_ = true;
        TScriptRunWatch::StopAll();
    });
}

void TfmDedarPassw::bbOkBtnClick() {
    bool loggedIn = false;
    loggingIn_ = true;
    GuardEvent([&] {
        // loggedIn is set only when Run returns, so a login that ends in an error leaves it false
        // and the dialog open.
        loggedIn = TDedarLogin(moduleOwner_).Run({edUserName->text(), edPassword->text(), edPravs->text()});
    });
    loggingIn_ = false;
    // "Выход" pressed meanwhile has ended the dialog.
    if (loggedIn && !exitAsked_) done(QDialog::Accepted);
}

void TfmDedarPassw::BitBtn1Click() {
    TfmDataBases editor(QString::fromLatin1(kDataBaseListFile), this);
    editor.exec();
}

bool RunSessionLogin(TMainForm& main, QObject* moduleOwner) {
    // A window that refuses to close ends the call before a dialog exists, so the open session
    // stays untouched.
    if (dmDedarConn() && !main.CloseChildWindows()) return false;
    int result = QDialog::Rejected;
    {
        TfmDedarPassw dialog(&main, moduleOwner);
        result = dialog.exec();
    }
    TEndSignals::Reinstall();  // the database engine put its own in place as it attached
    if (result != QDialog::Accepted) {
        QCoreApplication::exit(0);
        return false;
    }
    // A missing News/Show key reads as "Y", so the news shows unless the file switches it off.
    QSettings defaults(TIni_SaveLoad_DB::DefaultIniFile(), QSettings::IniFormat);
    if (YNToBool(defaults.value(QStringLiteral("News/Show"), QStringLiteral("Y")).toString()) && TSessionHooks::ShowNews)
        TSessionHooks::ShowNews();
    if (TSessionHooks::ShowTips) TSessionHooks::ShowTips();
    main.LoadDesktop();
    main.ApplyUserRights();
    if (const QStringList kept = TakeUntoldRecoveryFiles(); !kept.isEmpty()) ShowMessage(RecoveryNotice(kept));
    return true;
}
