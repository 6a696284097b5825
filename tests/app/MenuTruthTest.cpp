// The main window's menu and tool bar tell the truth: a disabled entry looks disabled under
// every colour map, every enabled entry reaches a target that does something, the record
// buttons follow the focused grid's dataset, and the entries of the extras, help and window
// menus do what they say. The shared dataset and window actions are the library's.
#include "app/ActionBarColors.h"
#include "lib/tools/ActTal.h"
#include "lib/tools/ContextHelp.h"
#include "lib/tools/TfmSpisFields.h"
#include "tests/app/DrawnContrast.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/fixtures/Screenshots.h"

#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

namespace {

// How many slots the action's triggered signal reaches.
int Receivers(const QAction* action) {
    struct Peek : QAction {
        static int Of(const QAction* a) { return (a->*(&Peek::receivers))(SIGNAL(triggered(bool))); }
    };
    return Peek::Of(action);
}

// Every enabled entry of the menu's action manager (the bars' entries and those the
// customisation offers) leads to an enabled target that something listens to.
void ExpectEveryEnabledEntryIsLive(TfmMainDedar& main, const char* state) {
    int enabled = 0;
    for (QAction* a : main.amSklad->Actions()) {
        if (auto* f = qobject_cast<TForwardAction*>(a)) {
            EXPECT_NE(f->Target(), nullptr) << state << ": " << a->objectName().toStdString() << " has no target";
        }
        if (!a->isEnabled() || !a->isVisible()) continue;
        ++enabled;
        const QAction* target = a;
        if (auto* f = qobject_cast<TForwardAction*>(a)) {
            target = f->Target();
            ASSERT_NE(target, nullptr) << state << ": " << a->objectName().toStdString() << " leads nowhere";
            EXPECT_TRUE(target->isEnabled()) << state << ": " << a->objectName().toStdString();
        }
        EXPECT_GT(Receivers(target), 0) << state << ": " << a->objectName().toStdString() << " -> "
                                        << target->objectName().toStdString() << " is wired to nothing";
    }
    EXPECT_GT(enabled, 10) << state;
}

class MenuTruth : public MainWindowFixture {};

}  // namespace

TEST_F(MenuTruth, EveryEnabledEntryReachesALiveTarget) {
    User_Sets().security.ResetToDefaults();  // nobody logged in
    main->ApplyUserRights();
    ExpectEveryEnabledEntryIsLive(*main, "before the login");

    User_Sets().security.accessLevel = 0;
    User_Sets().security.adminAllModules = true;
    main->ApplyUserRights();
    DBInfo.HelpFile = QStringLiteral("index.htm");
    OpenBook();
    ExpectEveryEnabledEntryIsLive(*main, "an administrator on a grid");
    EXPECT_TRUE(main->amSklad->Find("aHistory")->isEnabled());
}

// A disabled entry is drawn differently from an enabled one with the same caption.
TEST(MenuColours, DisabledEntriesLookDisabledUnderEveryMap) {
    for (int type : {0, 1, 2}) {
        const TActionBarColorMap& map = *ColorMapOfMenuType(type);
        QMenuBar bar;
        ApplyColorMap(bar, map);
        QMenu* menu = bar.addMenu(QStringLiteral("Файл"));
        QAction* on = menu->addAction(QStringLiteral("Запись"));
        QAction* off = menu->addAction(QStringLiteral("Запись"));
        off->setEnabled(false);
        menu->ensurePolished();
        menu->adjustSize();
        const QImage image = menu->grab().toImage();
        const QRect a = menu->actionGeometry(on), b = menu->actionGeometry(off);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_NE(image.copy(a), image.copy(b)) << map.Name.toStdString();
    }
}

// In the program's own menu, open over the main window, a disabled entry is drawn fainter than
// an enabled one: its text has less contrast on the menu's background.
TEST_F(MenuTruth, ADisabledEntryLooksDisabledInTheOpenMenu) {
    main->resize(1000, 700);
    main->UpdateActionStates();  // what an opening menu does first: the entries as they will show
    QMenuBar* bar = main->ActionMainMenuBar1;
    QMenu* menu = nullptr;
    QAction *on = nullptr, *off = nullptr;
    for (QAction* title : bar->actions()) {
        if (!title->menu() || !title->isVisible()) continue;
        on = off = nullptr;
        for (QAction* a : title->menu()->actions()) {
            if (a->isSeparator() || a->menu() || !a->isVisible()) continue;
            QAction*& first = a->isEnabled() ? on : off;
            if (!first) first = a;
        }
        if (on && off) {
            menu = title->menu();
            break;
        }
    }
    ASSERT_NE(menu, nullptr) << "no menu with a disabled and an enabled entry";
    menu->popup(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    const QImage drawn = menu->grab().toImage();
    QImage picture = main->grab().toImage();
    QPainter(&picture).drawImage(main->mapFromGlobal(menu->pos()), drawn);
    SaveScreenshot(picture, QStringLiteral("main-window-menu"));
    EXPECT_GT(DrawnContrast(drawn.copy(menu->actionGeometry(on))), DrawnContrast(drawn.copy(menu->actionGeometry(off))) + 1)
        << on->text().toStdString() << " / " << off->text().toStdString();
    menu->hide();
}

// The record buttons follow the current dataset of the window worked in: nothing to act on,
// nothing offered.
TEST_F(MenuTruth, RecordButtonsFollowTheFocusedDataSet) {
    auto enabled = [&](const char* name) { return main->amSklad->Find(name)->isEnabled(); };
    main->UpdateActionStates();
    for (const char* name : {"aDelRec", "aSaveRec", "aRefreshData", "aCancelRec", "aViewFields"})
        EXPECT_FALSE(enabled(name)) << name << " with no grid";

    TfmBook* book = OpenBook();
    EXPECT_TRUE(enabled("aDelRec"));
    EXPECT_TRUE(enabled("aRefreshData"));
    EXPECT_TRUE(enabled("aViewFields"));
    EXPECT_FALSE(enabled("aSaveRec"));  // nothing being edited
    EXPECT_FALSE(enabled("aCancelRec"));

    book->book.Edit();
    book->book.FieldByName("NAME").SetValue(QStringLiteral("Новая"));
    main->UpdateActionStates();
    ASSERT_TRUE(enabled("aSaveRec"));
    main->amSklad->Find("aSaveRec")->trigger();
    EXPECT_EQ(book->book.State(), DataSetState::Browse);
    EXPECT_EQ(book->book.FieldByName("NAME").AsString(), "Новая");

    rec->answers = {true};
    main->amSklad->Find("aDelRec")->trigger();
    EXPECT_EQ(book->book.RecordCount(), 2);
    ASSERT_EQ(rec->asked.size(), 1u);
    EXPECT_EQ(rec->asked[0].icon, DialogIcon::Warning);

    // Away from the grid, on a control of the same window that shows no data: the window's
    // dataset is still the one acted on.
    book->edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == book->edit; }));
    main->UpdateActionStates();
    EXPECT_TRUE(enabled("aDelRec"));

    book->close();
    MdiHost::FlushDeletes();
    main->UpdateActionStates();
    EXPECT_FALSE(enabled("aDelRec")) << "with the window closed";
}

// "Показать все поля" lists the fields of the focused grid's dataset.
TEST_F(MenuTruth, ViewFieldsOpensTheFieldList) {
    OpenBook();
    int rows = -1;
    QTimer close;  // the list is modal: read and close it once it shows
    QObject::connect(&close, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* list = qobject_cast<TfmSpisFields*>(w); list && list->isVisible()) {
                rows = list->mtFields.RecordCount();
                list->close();
            }
    });
    close.start(20);
    main->amSklad->Find("aViewFields")->trigger();
    EXPECT_EQ(rows, 2);
}

// The calculator is the desktop's when one is installed; without one the entry says why.
TEST_F(MenuTruth, CalculatorIsTheDesktopsOrSaysItIsMissing) {
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    qputenv("PATH", bin.path().toUtf8());
    {
        TdmApps none;
        QAction* calc = none.Action("acDopolnCalc");
        UpdateTalActions(&none);
        EXPECT_FALSE(calc->isEnabled());
        EXPECT_TRUE(calc->toolTip().contains("не установлен")) << calc->toolTip().toStdString();
    }
    const QString marker = bin.filePath("ran");
    QFile script(bin.filePath("galculator"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(marker).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    main->UpdateActionStates();
    QAction* entry = main->amSklad->Find("aCalc");
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
    qputenv("PATH", path);
}

// Context help opens the page of the focused control; without a page it is not offered.
TEST_F(MenuTruth, ContextHelpOpensTheFocusedControlsPage) {
    QStringList pages;
    SetHelpLauncher([&](const QString&, const QString& page) { pages << page; });
    TfmBook* book = OpenBook();
    QAction* entry = main->amSklad->Find("aHelpContext");
    EXPECT_FALSE(entry->isEnabled());
    SetHelpContext(*book, kHelpCalendar);
    main->UpdateActionStates();
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].endsWith("calendar.htm")) << pages[0].toStdString();
    SetHelpLauncher({});
}

// Tile horizontal stacks the windows across the whole width, tile vertical sets them side by
// side over the whole height, arrange lines the minimised ones up along the bottom.
TEST_F(MenuTruth, TileEntriesDoWhatTheySay) {
    QList<QMdiSubWindow*> subs;
    for (int i = 0; i < 3; ++i) {
        auto* w = TMDIChildBase::CreateManiWin<TfmBook>(main, false);
        subs << w->SubWindow();
    }
    main->UpdateActionStates();
    const QRect room = main->mdiArea->viewport()->rect();
    main->amSklad->Find("aTileHor")->trigger();
    for (QMdiSubWindow* s : subs) {
        EXPECT_EQ(s->x(), 0);
        EXPECT_EQ(s->width(), room.width());
        EXPECT_NEAR(s->height(), room.height() / 3, 1);
    }
    EXPECT_EQ(std::set<int>({subs[0]->y(), subs[1]->y(), subs[2]->y()}).size(), 3u);

    main->amSklad->Find("aTileVert")->trigger();
    for (QMdiSubWindow* s : subs) {
        EXPECT_EQ(s->y(), 0);
        EXPECT_EQ(s->height(), room.height());
        EXPECT_NEAR(s->width(), room.width() / 3, 1);
    }
    EXPECT_EQ(std::set<int>({subs[0]->x(), subs[1]->x(), subs[2]->x()}).size(), 3u);

    subs[0]->showMinimized();
    subs[2]->showMinimized();
    subs[0]->move(300, 40);
    main->amSklad->Find("aArrangeAll")->trigger();
    EXPECT_EQ(subs[0]->geometry().bottom(), room.bottom());
    EXPECT_EQ(subs[2]->geometry().bottom(), room.bottom());
    EXPECT_EQ(subs[0]->x(), 0);
    EXPECT_EQ(subs[2]->x(), subs[0]->width());
}

// The shared dataset and window actions are the library's classes, with the module's names
// and captions.
TEST_F(MenuTruth, SharedActionsAreTheLibrarysClasses) {
    for (const char* name : {"acDataSetCancel", "acDataSetEdit", "acDataSetFirst", "acDataSetPrior", "acDataSetNext",
                             "acDataSetLast", "acDataSetInsert", "acDataSetAppend", "acDataSetPost", "acDataSetRefresh",
                             "acDataSetDelete", "acDataSetViewField", "acDataSetFind", "acDataSetFilter",
                             "acDataSetImportExcel", "acDataSetImportWord"})
        EXPECT_NE(qobject_cast<TDataSetAction*>(apps->Action(name)), nullptr) << name;
    for (const char* name : {"acWindowArrange", "acWindowCascade", "acWindowClose", "acWindowMinimizeAll",
                             "acWindowTileHorizontal", "acWindowTileVertical", "acWindowCloseAll", "acWindowNormal",
                             "acWindowMaximize", "acWindowMinimize"})
        EXPECT_NE(qobject_cast<TWindowAction*>(apps->Action(name)), nullptr) << name;
    EXPECT_NE(qobject_cast<TDataSetDelete_Quest*>(apps->Action("acDataSetDelete")), nullptr);
    EXPECT_EQ(apps->Action("acDataSetDelete")->text(), "&Удалить запись");
}
