#pragma once
// "Календарь": a month calendar set to today, in a window of fixed size. F1 opens the help's
// start page, Ctrl+F1 the page of the focused control.
#include "lib/window/MDIChild.h"

class QCalendarWidget;
class QMenu;

class TfmCalendar : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmCalendar(QWidget* owner = nullptr);

    static constexpr int kWidth = 590;
    static constexpr int kHeight = 608;

    QCalendarWidget* Calendar;
    QMenu* pmCalendar;  // "Развернуть" (default), "Выход"
    QAction* miRestore;
    QAction* miExit;
};

// What the clipboard and calendar windows share: the help keys, and the database set read
// from "Velm.ini" when the program has no main window.
void BindToolWindowHelpKeys(QWidget& window);
void ReadToolWindowDataBase();
