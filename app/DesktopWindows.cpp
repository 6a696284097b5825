#include "app/DesktopWindows.h"

#include "app/FoneMusicPlay.h"
#include "app/MainDedar.h"
#include "app/PasswDedar.h"
#include "app/SetDesktop.h"
#include "app/TipDay.h"
#include "app/dmApp.h"
#include "app/fmUpdateDatas.h"
#include "app/fmVDirect.h"

#include <QAction>
#include <QPointer>

namespace {

void showNews(QWidget* owner, bool editor) {
    auto* news = TMDIChildBase::Create<TfmVDirects>(owner);
    editor ? news->ShowNewsEditor(NewsAddress()) : news->ShowNewsReadOnly(NewsAddress());
}

// Loads the tips file (a file that cannot be read leaves the tips as they were) and shows a
// tip: always from the help menu, after login only when the start-up switch says so.
void showTips(bool force) {
    TTip_Day& tips = Tip_Day();
    try {
        tips.LoadTips(TipsFileName());
    } catch (const std::exception&) {
    }
    if (force)
        tips.Execute(true);
    else
        tips.ExecuteOnStart();
}

}  // namespace

void RegisterDesktopWindows(TfmMainDedar& main) {
    SetDesktopDialog(ShowDesktopDialog);
    Tip_Day().Caption = QString::fromLatin1(kProductName);
    main.acSetWorkDesk->setEnabled(true);
    RegisterFoneMusicPlayer();
    main.RegisterWindow(QStringLiteral("acNews"), [&main] { showNews(&main, false); });
    main.RegisterWindow(QStringLiteral("acNews_Edit"), [&main] { showNews(&main, true); });
    main.RegisterWindow(QStringLiteral("acUpdateDatas"), [&main] { TMDIChildBase::Create<TfmUpdate_Data>(&main); });
    QPointer<TfmMainDedar> owner(&main);
    TSessionHooks::ShowNews = [owner] {
        if (owner) showNews(owner, false);
    };
    TSessionHooks::ShowTips = [] {
        if (TdmApps* apps = dmApps()) apps->ShowTips();
    };
    if (TdmApps* apps = dmApps()) {
        apps->ShowTipsHook = showTips;
        if (QAction* tip = apps->Action(QStringLiteral("acHelpTip"))) tip->setEnabled(true);
    }
}
