/*
 * Shows a month calendar with a small context menu, and holds two helpers shared with the
 * clipboard window. The constructor does all the wiring: it sets the help context, selects today,
 * builds the menu, binds the help keys and then calls ReadToolWindowDataBase. That last step reads
 * a database set only when there is no main MDI area.
 */
#include "lib/tools/TfmCalendar.h"

#include "lib/AppShell.h"
#include "lib/DataBaseList.h"
#include "lib/tools/ContextHelp.h"
#include "platform/base/Abort.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QMdiArea>
#include <QMenu>
#include <QVBoxLayout>

namespace {
const QString kToolDataBaseList = QStringLiteral("Velm.ini");
}

void BindToolWindowHelpKeys(QWidget& window) {
    auto* index = new QAction(&window);
    index->setShortcut(QKeySequence(Qt::Key_F1));
    auto* context = new QAction(&window);
    context->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    for (QAction* a : {index, context}) {
        // The keys work while the focus is in this window or in a child of it, so several windows
        // can bind F1 side by side without making the shortcut ambiguous.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window.addAction(a);
    }
    QObject::connect(index, &QAction::triggered, &window, [] { GuardEvent(ShowHelpIndex); });
    QObject::connect(context, &QAction::triggered, &window, [] { GuardEvent([] { ShowContextHelp(); }); });
}

void ReadToolWindowDataBase() {
    // Inside the main program the current database set is left alone; reading the default here
    // would replace what the program works with.
    if (!MainMdiArea()) ReadDefaultDataBase(kToolDataBaseList);
}

TfmCalendar::TfmCalendar(QWidget* owner)
    : TMDIChild(owner), Calendar(new QCalendarWidget(this)), pmCalendar(new QMenu(this)) {
    setWindowTitle(QStringLiteral("Календарь"));
    SetHelpContext(*this, kHelpCalendar);
    setFixedSize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Calendar);
    Calendar->setSelectedDate(QDate::currentDate());

    miRestore = pmCalendar->addAction(QStringLiteral("Развернуть"));
    miExit = pmCalendar->addAction(QStringLiteral("Выход"));
    pmCalendar->setDefaultAction(miRestore);
    connect(miRestore, &QAction::triggered, this, [] {
        // Minimised top-level windows are brought back first, and then the main window, if there
        // is one, is raised and activated. Without an MDI area only the first step has an effect.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isWindow() && w->isMinimized()) w->showNormal();
        if (QWidget* main = MainMdiArea() ? MainMdiArea()->window() : nullptr) {
            main->raise();
            main->activateWindow();
        }
    });
    connect(miExit, &QAction::triggered, this, [this] { Frame()->close(); });
    // The calendar covers the whole window, so the menu request is taken from it and its position
    // is mapped from the calendar's coordinates to the screen's.
    Calendar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Calendar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmCalendar->popup(Calendar->mapToGlobal(at)); });
    BindToolWindowHelpKeys(*this);
    ReadToolWindowDataBase();
}
