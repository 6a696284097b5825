// Every enabled entry of the main menu, opened one by one on a fresh demo set as the
// administrator and as the clerk: no error box, no escaping exception, each entry shows
// something (a window in the work area, a dialog, a message), and no window shows a text cut
// or hidden (CutCaptions). Modal windows are closed as soon as they are up; each window is
// pictured when DEDAR_SCREENSHOTS names a folder.
#include "WorkshopDayFixture.h"

#include "tests/fixtures/CutCaptions.h"
#include "tests/fixtures/Screenshots.h"

#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <set>

namespace {

// Entries that leave the program, log in anew, start another program or open the browser,
// and the window arrangement entries, which change nothing that a window could show.
const std::set<QString> kNotSwept = {
    "aFileLogin", "aExit",        "acKillProg", "aReconnect", "aCalc",     "aSendEMail",   "aInternetSite",
    "aHelpContext", "aHelpOnHelp", "aHelp",     "aCascadeWin", "aTileHor", "aTileVert",    "aMinimizeAll",
    "aArrangeAll", "aWinMaximize", "aNormalWin", "aWinMinimize", "aCloseWin", "aCloseAll", "aUpdateDatas"};

// The keyboard layout entries, which answer that this platform has no layout switching.
const std::set<QString> kNotSupported = {"aKeuRu", "aEngl", "aUkr"};

// The smallest window a user can work in (the units book is one narrow column).
constexpr int kMinWidth = 150, kMinHeight = 100;

class MenuSweep : public WorkshopDayFixture {
protected:
    // The enabled leaf entries of the main menu bar, in menu order.
    std::vector<QAction*> Entries() {
        main->UpdateActionStates();  // as the status timer leaves them
        std::vector<QAction*> out;
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu()) walk(a->menu());
                else if (!a->isSeparator() && a->isVisible() && a->isEnabled() && !kNotSwept.count(a->objectName()))
                    out.push_back(a);
            }
        };
        for (QAction* title : main->ActionMainMenuBar1->actions())
            if (title->menu() && title->isVisible()) walk(title->menu());
        return out;
    }

    // Runs each entry and checks what it shows.
    void Sweep(const QString& who) {
        const std::vector<QAction*> entries = Entries();
        EXPECT_GT(entries.size(), 10u) << who.toStdString();
        QStringList cut;
        for (QAction* entry : entries) {
            if (!entry->isEnabled()) continue;  // follows a window that is closed now
            const std::string name = (who + u'/' + entry->objectName()).toStdString();
            SCOPED_TRACE(name + " \"" + entry->text().toStdString() + "\"");
            const qsizetype errors = rec->errors.size(), said = Said();
            const int before = main->mdiArea->subWindowList().size();
            QStringList modals;
            ModalAnswers close([&](QWidget& modal) {
                modals << QString::fromLatin1(modal.metaObject()->className());
                SaveScreenshot(modal, who + u'-' + entry->objectName() + QStringLiteral("-modal"));
                CheckSize(modal);
                cut << CutCaptions(modal);
                if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->reject();
                else modal.close();
            });
            try {
                entry->trigger();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "escaped: " << e.what();
            }
            for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
            close.stop();
            if (kNotSupported.count(entry->objectName())) {
                EXPECT_EQ(rec->errors.mid(errors), QStringList{QStringLiteral("В этой версии эта функция не поддерживается!")});
            } else {
                EXPECT_EQ(rec->errors.size(), errors) << rec->errors.mid(errors).join(u'\n').toStdString();
            }
            const QList<QMdiSubWindow*> subs = main->mdiArea->subWindowList(QMdiArea::CreationOrder);
            for (int i = before; i < subs.size(); ++i) {
                SaveScreenshot(*subs[i], who + u'-' + entry->objectName());
                CheckSize(*subs[i]);
                if (subs[i]->widget()) cut << CutCaptionsOnEveryPage(*subs[i]->widget());
                EXPECT_TRUE(main->mdiArea->viewport()->rect().intersects(subs[i]->geometry()))
                    << "off the work area at " << subs[i]->x() << "," << subs[i]->y();
            }
            EXPECT_TRUE(subs.size() > before || !modals.isEmpty() || Said() > said || rec->errors.size() > errors)
                << "showed nothing";
            main->mdiArea->closeAllSubWindows();
            MdiHost::FlushDeletes();
            main->UpdateActionStates();
        }
        cut.removeDuplicates();
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    }

private:
    qsizetype Said() { return rec->messages.size() + rec->questions.size() + rec->boxes.size(); }
    static void CheckSize(const QWidget& w) {
        EXPECT_GE(w.width(), kMinWidth) << w.metaObject()->className();
        EXPECT_GE(w.height(), kMinHeight) << w.metaObject()->className();
    }
};

TEST_F(MenuSweep, EveryEnabledEntryOfTheAdministrator) {
    ASSERT_TRUE(LogIn("admin", DemoSet::kAdminPassword)) << rec->errors.join(u'\n').toStdString();
    Sweep(QStringLiteral("admin"));
}

// A small screen: the orders journal and the order search keep their captions whole and apart
// in a main window of 800 by 600 pixels.
TEST_F(MenuSweep, TheOrderWindowsShowTheirCaptionsWholeOnASmallScreen) {
    ASSERT_TRUE(LogIn("admin", DemoSet::kAdminPassword)) << rec->errors.join(u'\n').toStdString();
    main->resize(800, 600);
    QStringList cut;
    for (const char* entry : {"aZakaz", "aSearchZakaz"}) {
        ModalAnswers close([&](QWidget& modal) {
            cut << CutCaptions(modal);
            if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->accept();
            else modal.close();
        });
        ASSERT_TRUE(Menu(entry)) << entry;
        for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
        close.stop();
        for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
            if (sub->widget()) cut << CutCaptions(*sub->widget());
        main->mdiArea->closeAllSubWindows();
        MdiHost::FlushDeletes();
    }
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(MenuSweep, EveryEnabledEntryOfTheClerk) {
    ASSERT_TRUE(LogIn("clerk", DemoSet::kClerkPassword)) << rec->errors.join(u'\n').toStdString();
    Sweep(QStringLiteral("clerk"));
}

}  // namespace
