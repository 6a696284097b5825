#pragma once
// The program's main window on the main window base: its caption and work area, the login
// at start and for "Войти под другим именем", the about box, the version history and the
// window list. The full menu of books, journals and administration hooks in here.
#include "app/Main.h"
#include "app/UserRights.h"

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

    void acFileLoginExecute() override;
    void acInformAboutExecute();
    void acWinListExecute();
    void acVerInfoExecute();
    // Enables the governed entries (of this window and the shared actions) by the rights.
    void ApplyUserRights() override;
    // The print entries follow the focused control of the active child window: a grid.
    void rteStatTimer() override;

protected:
    bool FormClose() override;

private:
    QObject* moduleOwner_;
    bool killed_ = false;
};

// The product's name: the application title and the main window's caption.
inline constexpr char kProductName[] = "Dedar";
