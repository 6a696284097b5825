#pragma once
// The program's main window on the main window base: its caption and work area, the login
// at start and for "Войти под другим именем", the about box, the version history and the
// window list; the menu of books, journals and administration as forwarding actions whose
// layout the user may change and "dedar.dfm" keeps.
#include "lib/ActionBars.h"
#include "app/Main.h"
#include "app/UserRights.h"

#include <QSet>

class TfmMainDedar : public TMainForm {
    Q_OBJECT
public:
    // The modules of the login are owned by moduleOwner (the application).
    explicit TfmMainDedar(QWidget* parent = nullptr, QObject* moduleOwner = nullptr);

    QAction* acFileExit;
    QAction* acWinList;
    QAction* acVerInfo;
    QAction* acInfoDedar;  // the session information window
    QAction* acKillProg;   // "Аварийное завершение": ends at once, saves nothing
    // The windows of the menu, checked against the rights where they open.
    TWindowRegistry Windows;
    // Hooks a window in under its handler action, governed by the right of the menu entry
    // that executes that action (none for ungoverned entries).
    void RegisterWindow(const QString& action, std::function<void()> open);

    // The handler actions (names beginning with "ac") and the menu's action manager.
    QList<QAction*> alDedar;
    TActionManager* amSklad;
    QAction* CustomizeActionBars1;
    // An action of this window, its handler list or the shared actions by name.
    QAction* NamedAction(const QString& name) const;
    // Rebuilds the menu bar and the tool bar from amSklad's layouts.
    void RenderBars();
    // The main window's layout file in the program's folder.
    static QString LayoutFile();
    // The background colour of the window.
    static constexpr unsigned kWindowColor = 3223857;  // 0x313131, a dark grey

    void acFileLoginExecute() override;
    void acInformAboutExecute();
    void acWinListExecute();
    void acVerInfoExecute();
    // Enables the governed entries (of this window and the shared actions) by the rights.
    void ApplyUserRights() override;
    // The shared actions follow the focus; the print entries the focused control of the
    // active child window: a grid.
    void UpdateActionStates() override;

protected:
    bool FormClose() override;

private:
    void CreateHandlers();
    void CreateMenuLayout();
    // Hooks in the windows of the program's libraries (MainDedarWindows.cpp).
    void RegisterWindows();
    void NeverEnabled(const QString& entry);
    // A governed entry's forwarding action follows the rights; a window handler whose window
    // is not hooked in stays disabled.
    void SyncWindowHandlers();

    QObject* moduleOwner_;
    QSet<QString> neverEnabled_;
    bool killed_ = false;
};

// The product's name: the application title and the main window's caption.
inline constexpr char kProductName[] = "Dedar";
