#include "app/MainDedar.h"

#include "app/InfoSklad.h"
#include "app/PasswDedar.h"
#include "app/dmApp.h"
#include "lib/AppConsts.h"
#include "platform/grid/DBGridEh.h"
#include "app/ViewHistoryVer.h"
#include "app/fmWinChilds.h"
#include "lib/UserProg.h"
#include "platform/base/Abort.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

TfmMainDedar::TfmMainDedar(QWidget* parent, QObject* moduleOwner)
    : TMainForm(parent), moduleOwner_(moduleOwner ? moduleOwner : QCoreApplication::instance()) {
    setObjectName(QStringLiteral("fmMainDedar"));
    setWindowTitle(QString::fromLatin1(kProductName));
    resize(1024, 720);

    acFileExit = new QAction(QStringLiteral("В&ыход"), this);
    acWinList = new QAction(QStringLiteral("Список окон"), this);
    acVerInfo = new QAction(QStringLiteral("История"), this);
    connect(acFileExit, &QAction::triggered, this, &QWidget::close);
    connect(acWinList, &QAction::triggered, this, [this] { GuardEvent([this] { acWinListExecute(); }); });
    connect(acVerInfo, &QAction::triggered, this, [this] { GuardEvent([this] { acVerInfoExecute(); }); });
    connect(acInformAbout, &QAction::triggered, this, [this] { GuardEvent([this] { acInformAboutExecute(); }); });

    System_Sets().projectId = 8;  // the project the administration windows work under
    User_Sets().tipsFileName = QStringLiteral("dedar.txt");
    acInfoDedar = new QAction(QStringLiteral("&Информация о программе"), this);
    acInfoDedar->setObjectName(QStringLiteral("acInfoDedar"));
    Windows.Register(QStringLiteral("acInfoDedar"), [this] { TMDIChildBase::Create<TfmInfoSklad>(this); });
    connect(acInfoDedar, &QAction::triggered, this, [this] { GuardEvent([this] { Windows.Open("acInfoDedar"); }); });
    acKillProg = new QAction(QStringLiteral("Аварийное завершение"), this);
    acKillProg->setObjectName(QStringLiteral("acKillProg"));
    connect(acKillProg, &QAction::triggered, this, [this] {
        killed_ = true;
        QCoreApplication::exit(0);
    });

    QMenu* file = ActionMainMenuBar1->addMenu(QStringLiteral("Файл"));
    file->addAction(acFileLogin);
    file->addSeparator();
    if (TdmApps* apps = dmApps()) {
        file->addAction(apps->Action(QStringLiteral("acFileViewTable")));
        file->addAction(apps->Action(QStringLiteral("acFilePrintTable")));
        file->addSeparator();
    }
    file->addAction(acInfoDedar);
    file->addAction(acSetWorkDesk);
    file->addSeparator();
    file->addAction(acFileExit);
    file->addSeparator();
    file->addAction(acKillProg);
    QMenu* windows = ActionMainMenuBar1->addMenu(QStringLiteral("Окна"));
    windows->addAction(acWinList);
    QMenu* keys = ActionMainMenuBar1->addMenu(QStringLiteral("Дополнительно"));
    for (QAction* a : {acKeyRU, acKeyEn, acKeyUk}) keys->addAction(a);
    QMenu* help = ActionMainMenuBar1->addMenu(QStringLiteral("Помощь"));
    help->addAction(acInformSendMail);
    help->addAction(acInformInternet);
    help->addSeparator();
    help->addAction(acVerInfo);
    help->addAction(acInformAbout);
}

void TfmMainDedar::acFileLoginExecute() {
    TMainForm::acFileLoginExecute();
    RunSessionLogin(*this, moduleOwner_);
}

void TfmMainDedar::acInformAboutExecute() {
    TfmDedarPassw about(this, moduleOwner_);
    about.AboutDialog();
}

void TfmMainDedar::acWinListExecute() { TMDIChildBase::CreateManiWin<TfmWinChild>(this, true)->ShowModal(); }

void TfmMainDedar::acVerInfoExecute() {
    ShowHistoryFile(this, QDir(DBInfo.ProgDir).filePath(QStringLiteral("History/HistryDedar.txt")));
}

void TfmMainDedar::ApplyUserRights() {
    TMainForm::ApplyUserRights();
    for (const auto& [name, enabled] : UserRightsTable(User_Sets().security)) {
        for (QAction* a : findChildren<QAction*>(name)) a->setEnabled(enabled);
        if (TdmApps* apps = dmApps())
            if (QAction* a = apps->Action(name)) a->setEnabled(enabled);
    }
}

void TfmMainDedar::rteStatTimer() {
    TMainForm::rteStatTimer();
    TdmApps* apps = dmApps();
    if (!apps) return;
    bool onGrid = false;
    if (QMdiSubWindow* sub = mdiArea->activeSubWindow())
        for (QWidget* w = sub->widget() ? sub->widget()->focusWidget() : nullptr; w && !onGrid; w = w->parentWidget())
            onGrid = qobject_cast<DBGridEh*>(w) != nullptr;
    apps->Action(QStringLiteral("acFileViewTable"))->setEnabled(onGrid);
    apps->Action(QStringLiteral("acFilePrintTable"))->setEnabled(onGrid);
}

bool TfmMainDedar::FormClose() {
    if (killed_) return true;  // the emergency end saves nothing
    return TMainForm::FormClose();
}
