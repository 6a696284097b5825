/*
 * Builds the program's main window and ties its menu to the child windows, the user's rights and
 * the saved bar layout. Menu entries forward to handler actions, the window handlers open their
 * windows by name through the Windows registry, and the rights table decides which of them are
 * enabled. ApplyUserRights and RegisterWindow both end in SyncWindowHandlers, so a new login and a
 * later registration each bring the handlers up to date. An ordinary close writes the layout file
 * before the base class saves the desktop and closes the children.
 */
#include "app/MainDedar.h"

#include "app/InfoSklad.h"
#include "app/PasswDedar.h"
#include "app/dmApp.h"
#include "lib/AppConsts.h"
#include "platform/grid/DBGridEh.h"
#include "app/ViewHistoryVer.h"
#include "app/fmWinChilds.h"
#include "lib/UserProg.h"
#include "lib/ProgramFolder.h"
#include "lib/VMess.h"
#include "lib/dfmUtils.h"
#include "lib/tools/ActTal.h"
#include "platform/base/Abort.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPalette>
#include <QToolBar>

TfmMainDedar::TfmMainDedar(QWidget* parent, QObject* moduleOwner)
    : TMainForm(parent), moduleOwner_(moduleOwner ? moduleOwner : QCoreApplication::instance()) {
    setObjectName(QStringLiteral("fmMainDedar"));
    setWindowTitle(QString::fromLatin1(kProductName));
    resize(1024, 720);

    acFileExit = new QAction(QStringLiteral("В&ыход"), this);
    acWinList = new QAction(QStringLiteral("Список окон"), this);
    acVerInfo = new QAction(QStringLiteral("История"), this);
    acFileExit->setObjectName(QStringLiteral("acFileExit"));
    acVerInfo->setObjectName(QStringLiteral("acVerInfo"));
    connect(acFileExit, &QAction::triggered, this, &QWidget::close);
    connect(acWinList, &QAction::triggered, this, [this] { GuardEvent([this] { acWinListExecute(); }); });
    connect(acVerInfo, &QAction::triggered, this, [this] { GuardEvent([this] { acVerInfoExecute(); }); });
    connect(acInformAbout, &QAction::triggered, this, [this] { GuardEvent([this] { acInformAboutExecute(); }); });

    System_Sets().projectId = 8;  // the project the administration windows work under
    User_Sets().tipsFileName = QStringLiteral("dedar.txt");
    acInfoDedar = new QAction(QStringLiteral("&Информация о программе"), this);
    acInfoDedar->setObjectName(QStringLiteral("acInfoDedar"));
    // Registered directly, not through RegisterWindow, because that method walks amSklad and
    // alDedar, which are filled only further down by CreateHandlers and CreateMenuLayout.
    Windows.Register(QStringLiteral("acInfoDedar"), [this] { TMDIChildBase::Create<TfmInfoSklad>(this); });
    connect(acInfoDedar, &QAction::triggered, this, [this] { GuardEvent([this] { Windows.Open("acInfoDedar"); }); });
    acKillProg = new QAction(QStringLiteral("Аварийное завершение"), this);
    acKillProg->setObjectName(QStringLiteral("acKillProg"));
    connect(acKillProg, &QAction::triggered, this, [this] {
        killed_ = true;
        QCoreApplication::exit(0);
    });

    if (TdmApps* apps = dmApps()) {  // the window list serves the shared entry
        QAction* list = apps->Action(QStringLiteral("acSpisokWind"));
        list->setEnabled(true);
        connect(list, &QAction::triggered, this, [this] { GuardEvent([this] { acWinListExecute(); }); });
    }

    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(kWindowColor & 0xFF, (kWindowColor >> 8) & 0xFF, kWindowColor >> 16));
    setPalette(colors);

    // The order matters: the layout looks up the handlers by name, the file is read over the
    // finished built-in layout, and the bars are drawn from the result. RegisterWindows comes
    // after the layout because it searches amSklad for the governing entries.
    CreateHandlers();
    CreateMenuLayout();
    LoadComponentFromDfm(LayoutFile(), amSklad);  // silent: a missing or damaged file keeps the built-in layout
    RenderBars();
    RegisterWindows();
    SyncWindowHandlers();
    RestorePlacement();
}

QString TfmMainDedar::LayoutFile() { return ProgramFile(QStringLiteral("dedar.dfm")); }

// The right is looked up under the handler's own name first, then under the names of the entries
// that forward to it; a matching entry wins, and the last one if several match. For "acZakazFirm"
// a table holding "aZakazchik" makes that entry the governing name.
void TfmMainDedar::RegisterWindow(const QString& action, std::function<void()> open) {
    const auto table = UserRightsTable(User_Sets().security);
    QString governedBy = table.count(action) ? action : QString();
    QAction* handler = NamedAction(action);
    for (QAction* a : amSklad->Actions())
        if (auto* f = qobject_cast<TForwardAction*>(a); f && handler && f->Target() == handler && table.count(f->objectName()))
            governedBy = f->objectName();
    Windows.Register(action, std::move(open), governedBy);
    SyncWindowHandlers();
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
        if (auto* entry = qobject_cast<TForwardAction*>(amSklad->Find(name))) {
            entry->SetAllowed(enabled && !neverEnabled_.contains(name));
        } else if (QAction* a = NamedAction(name)) {
            a->setEnabled(enabled);
        }
    }
    // Must come last: the loop may have enabled a handler by its right alone, and this switches it
    // off again when its window is not registered.
    SyncWindowHandlers();
}

void TfmMainDedar::UpdateActionStates() {
    TMainForm::UpdateActionStates();
    TdmApps* apps = dmApps();
    if (!apps) return;
    UpdateTalActions(apps);
    bool onGrid = false;
    // Climbs from the child's focus widget through its parents, so a cell editor inside a grid
    // counts as the grid. QWidget::focusWidget remembers the widget while an open menu holds the
    // keyboard.
    if (QMdiSubWindow* sub = mdiArea->activeSubWindow())
        for (QWidget* w = sub->widget() ? sub->widget()->focusWidget() : nullptr; w && !onGrid; w = w->parentWidget())
            onGrid = qobject_cast<DBGridEh*>(w) != nullptr;
    apps->Action(QStringLiteral("acFileViewTable"))->setEnabled(onGrid);
    apps->Action(QStringLiteral("acFilePrintTable"))->setEnabled(onGrid);
}

bool TfmMainDedar::FormClose() {
    if (killed_) return true;  // the emergency end saves nothing
    try {
        // Saved before the children are asked to close, so the layout is kept even when one of
        // them refuses and the window stays open.
        SaveComponentToDfm(LayoutFile(), amSklad, 1);
    } catch (const std::exception& e) {
        // The window still closes: only the menu layout of this run is lost.
        ShowError(QString::fromUtf8(e.what()));
    }
    return TMainForm::FormClose();
}
