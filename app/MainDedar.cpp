#include "app/MainDedar.h"

#include "app/PasswDedar.h"
#include "app/ViewHistoryVer.h"
#include "app/fmWinChilds.h"
#include "lib/UserProg.h"
#include "platform/base/Abort.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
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

    QMenu* file = ActionMainMenuBar1->addMenu(QStringLiteral("Файл"));
    file->addAction(acFileLogin);
    file->addSeparator();
    file->addAction(acSetWorkDesk);
    file->addSeparator();
    file->addAction(acFileExit);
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
