#pragma once
// What the library's windows take from the program's shell, which registers it: the main
// window's MDI area (child windows live in it), and the shared actions module with its skin
// file and the grids' pop-up menu. The setup program registers nothing: its windows are
// plain top-level windows without skins.
#include <QString>

class QMdiArea;
class QMenu;

// The MDI area of the main window; null when the program has no main window (yet). The
// registration is dropped when the area is destroyed.
void SetMainMdiArea(QMdiArea* area);
QMdiArea* MainMdiArea();

// The shared actions module as the library sees it.
class TAppsServices {
public:
    virtual ~TAppsServices() = default;
    // The skin file (a Qt style sheet); relative names lie in the skin folder of the database
    // set. Blank: no skins.
    virtual QString SkinFile() const = 0;
    // The pop-up menu of the library's grids; may be null.
    virtual QMenu* GridPopupMenu() const = 0;
};

// Null until the shell made its module.
void SetAppsServices(TAppsServices* services);
TAppsServices* AppsServices();
