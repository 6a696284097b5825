#pragma once
// Context help: a control carries a help context number; the help key opens the page of that
// number from the help folder of the database set (ProgDir of DBInfo + "Help/HTML/"). The
// companion help browser "tal_webbrows.exe" shows it when that program lies in the program's
// folder; otherwise the desktop's browser opens the page.
#include <QString>
#include <functional>

class QWidget;

// The help contexts of the windows that have one.
constexpr int kHelpCalendar = 52;
constexpr int kHelpClipBoard = 53;

// The page of a help context ("calendar.htm"); empty for a context without one.
QString HelpPageOf(int context);
// The help folder of the current database set, ended by a separator; a relative root is taken
// in the program's folder.
QString HelpFolder();

// The help context of a control: its own, else its nearest parent's (a window's context serves
// the controls in it); 0 for none.
void SetHelpContext(QWidget& control, int context);
int HelpContextOf(const QWidget* control);

// Opens the page of the focused control's help context; nothing without a focused control or
// without a page for its context.
void ShowContextHelp();
void ShowContextHelpFor(const QWidget* control);
// Opens the start page of the help, "index_sklad.htm".
void ShowHelpIndex();

// How a page is opened: with the companion program (its full path), or, when `program` is
// empty, by the desktop. Tests install their own; an empty function restores the default.
using HelpLauncher = std::function<void(const QString& program, const QString& page)>;
void SetHelpLauncher(HelpLauncher launcher);
