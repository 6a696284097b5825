#pragma once
// The shared skin data of the program: the skin file every window takes its style sheet from
// (the desktop settings name it) and the grids' pop-up menu, as the library asks for them
// (lib/AppShell.h). The shared actions module owns one and registers it; until it does, the
// main window makes one of its own.
#include "lib/AppShell.h"

#include <QPointer>
#include <QString>
#include <QMenu>

class TSkinData : public TAppsServices {
public:
    QString SkinFile() const override { return skinFile_; }
    QMenu* GridPopupMenu() const override { return gridPopup_; }
    // A blank name switches skins off.
    void SetSkinFile(const QString& file) { skinFile_ = file.trimmed(); }
    void SetGridPopupMenu(QMenu* menu) { gridPopup_ = menu; }

private:
    QString skinFile_;
    QPointer<QMenu> gridPopup_;
};
