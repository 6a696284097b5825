// The administration windows are an administrator's: a clerk reaches none of them by any path,
// the menu, the tool bar, the customise dialog or the window registry.
#include "app/MainDedar.h"
#include "app/dmApp.h"
#include "lib/CustomizeBars.h"
#include "tests/app/SessionFixture.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QToolBar>

namespace {

// Menu entry and handler of each administration window built here.
const std::pair<const char*, const char*> kAdminWindows[] = {{"aEnterPassword", "acEnterPassword"},
                                                             {"aRoles", "acRoles"},
                                                             {"aRusNameTables", "acRusNameTables"},
                                                             {"aRusNameProc", "acRusNameProc"},
                                                             {"aSProjects", "acSProjects"}};

TEST_F(SessionFixture, AClerkReachesNoAdministrationWindowByAnyPath) {
    ScopedRecordingDialogs rec;
    TdmApps apps;
    User_Sets().security.accessLevel = 50;  // the demo clerk's rights
    auto* main = new TfmMainDedar(nullptr, Owner());
    main->rteBoot->stop();
    main->show();
    main->ApplyUserRights();
    // The clerk puts every administration entry on the tool bar.
    {
        TCustomizeBarsDlg dialog(main->amSklad, "ActionMainMenuBar1");
        dialog.cbBars->setCurrentIndex(0);
        for (const auto& [entry, handler] : kAdminWindows)
            for (int i = 0; i < dialog.lbCommands->count(); ++i)
                if (dialog.lbCommands->item(i)->data(Qt::UserRole).toString() == QLatin1String(entry)) {
                    dialog.lbCommands->setCurrentRow(i);
                    dialog.btAdd->click();
                }
    }
    main->RenderBars();
    int onToolBar = 0;
    for (QAction* a : main->ActionToolBar4->actions())
        for (const auto& [entry, handler] : kAdminWindows)
            if (a->objectName() == QLatin1String(entry)) {
                ++onToolBar;
                EXPECT_FALSE(a->isEnabled()) << entry;
                a->trigger();
            }
    EXPECT_EQ(onToolBar, 5);
    for (const auto& [entry, handler] : kAdminWindows) {
        EXPECT_FALSE(main->amSklad->Find(entry)->isEnabled()) << entry;
        QAction* h = main->NamedAction(handler);
        // The rights govern the four server-account handlers themselves, "Проекты" by its entry.
        if (QLatin1String(handler) != QLatin1String("acSProjects")) {
            EXPECT_FALSE(h->isEnabled()) << handler;
        }
        EXPECT_TRUE(main->Windows.Has(handler)) << handler;
        EXPECT_FALSE(main->Windows.Allowed(handler)) << handler;
        EXPECT_FALSE(main->Windows.Open(handler)) << handler;
        h->setEnabled(true);  // a stale entry, a shortcut, a script: the entry point still refuses
        h->trigger();
    }
    EXPECT_TRUE(main->mdiArea->subWindowList().isEmpty());
    // The registry's refusals and the one of "Проекты"; the other entry points say nothing.
    EXPECT_EQ(rec->errors.size(), 6) << rec->errors.join(u'\n').toStdString();
    EXPECT_EQ(rec->errors.count("У Вас не хватает прав!"), 6);

    // The administrator has them.
    User_Sets().security.accessLevel = 0;
    User_Sets().security.adminAllModules = true;
    main->ApplyUserRights();
    for (const auto& [entry, handler] : kAdminWindows) {
        EXPECT_TRUE(main->amSklad->Find(entry)->isEnabled()) << entry;
        EXPECT_TRUE(main->NamedAction(handler)->isEnabled()) << handler;
    }
    main->mdiArea->closeAllSubWindows();
    MdiHost::FlushDeletes();
    delete main;
    User_Sets().security.ResetToDefaults();
}

}  // namespace
