#pragma once
// The base of the program's main window: a multi-document frame (QMainWindow around a
// QMdiArea) with what is not specific to cabinets: the status bar (hint text, working period,
// clock, the buttons of a maximised child window), the boot timer that runs the login once
// the event loop runs, the 500 ms status timer, the desktop settings (menu colours, skin,
// background music), the exit question and the closing of every child window.
//
// The program's main window derives from it and fills the menu and the tool bar, performs
// the login (acFileLoginExecute) and enables the menu by the user's rights (ApplyUserRights).
#include "app/DesktopSettings.h"
#include "app/FoneMusic.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QToolButton;
class TKeyRouter;
class TSkinData;
struct TActionBarColorMap;

// A status-bar panel that reports clicks.
class TStatusPanel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- components
    QMdiArea* mdiArea;
    QMenuBar* ActionMainMenuBar1;  // main menu
    QToolBar* ActionToolBar4;      // tool bar
    QLabel* paHelp;                // the current hint
    QWidget* paChildButtons;       // buttons of a maximised child, in the status bar
    QToolButton* sbMinimizeChild;
    QToolButton* sbRestoreChild;
    QToolButton* sbCloseChild;
    TStatusPanel* paDatePeriod;    // working period; click: the period dialog
    TStatusPanel* Clock1;          // clock; click: the date dialog
    QWidget* captionButtons;       // buttons of a maximised child, right of the main menu
    QToolButton* cbMinimize;
    QToolButton* cbRestoreChild;
    QToolButton* cbCloseChild;
    QTimer* rteBoot;               // fires once when the event loop runs: the login
    QTimer* rteStat;               // every 500 ms: period text and child buttons
    QMenu* pmDeskTop;              // pop-up menu of the status bar
    QMenu* pmTray;
    TKeyRouter* KeyRouter;         // which control or entry a key goes to

    // --- actions of alMenu
    QAction* acFileLogin;
    QAction* acFileNew;
    QAction* acFileOpen;
    QAction* acDataSetExportToExcel;
    QAction* acInformSendMail;
    QAction* acInformInternet;
    QAction* acInformAbout;
    QAction* acKeyRU;
    QAction* acKeyEn;
    QAction* acKeyUk;
    QAction* acSetWorkDesk;
    QAction* acTranslateWin;
    QAction* acSelectLang;
    QAction* acSetsMenu;
    QList<QAction*> alMenu() const;

    // Contact addresses of the help menu (settings of the implementation).
    static inline QString ContactMail = QStringLiteral("mailto:support@dedar.example");
    static inline QString ContactPage = QStringLiteral("https://dedar.example/");

    // Reads the desktop settings from their file, then applies them.
    void LoadDesktop();
    void SaveDesktop() const;
    // Music, menu colours, skin and the work area's colour, then a repaint.
    void ApplyDesktop();
    // Gives every action bar of the window (main menu and tool bars) the one colour map.
    void SetColorMap(const TActionBarColorMap& map);
    // Shows the child buttons exactly while the active child window is maximised.
    void UpdateChildButtons();
    // The child windows in the window order (the order they were opened).
    QList<QMdiSubWindow*> ChildWindows() const;
    // Closes every child window from the last to the first; false when one of them refused
    // (an editor whose user cancelled saving), which then stays open with those before it.
    bool CloseChildWindows();
    // Closes the window the way "Выход" does, without the exit question; false when a child
    // window refused and the window stays.
    bool CloseWithoutQuestion();
    // The window's place, size and state between runs (the default ini file, in the section
    // of the window's name); restored once before it shows, saved as it closes.
    void RestorePlacement();
    void SavePlacement() const;
    // The colour of the work area behind the child windows.
    TColor WorkDeskColor() const { return workDeskColor_; }
    TFoneMusicPlay* MusicPlayer() const { return music_; }

    // Window events and handlers (the derived window extends them).
    virtual void acFileLoginExecute() {}
    virtual void ApplyUserRights() {}
    virtual void rteBootTimer();
    virtual void rteStatTimer();
    // Brings the enabled state of the actions that follow the focus up to date (the status
    // timer, a menu that opens and a key that is pressed run it).
    virtual void UpdateActionStates();
    // The keys of the menu and the tool bar belong to them alone: a child window's frame
    // (its system menu) gives up any of them it has.
    void TameChildFrames();
    void paDatePeriodClick();
    void Clock1Click();
    void acSetWorkDeskExecute();
    void cbCloseChildClick();
    void cbRestoreChildClick();
    void cbMinimizeClick();
    void ShowHint(const QString& hint);
    // A Ctrl+click on the work area: the next colour of the standard table.
    void NextWorkDeskColor();

protected:
    // An empty hook run when the window shows, before ApplyUserRights.
    virtual void FormShowHook() {}
    // After the exit question was answered Yes: saves the desktop and closes the children.
    // False keeps the window open.
    virtual bool FormClose();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateStatusBar();
    void CreateCaptionButtons();
    QToolButton* MakeChildButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& hint,
                                 void (TMainForm::*handler)());
    void ApplyMusic();
    void ApplyWorkDeskColor(TColor color);
    void RemoveQtChildControls();
    QMdiSubWindow* ActiveChild() const;

    std::unique_ptr<TSkinData> ownSkinData_;
    QPointer<TFoneMusicPlay> music_;
    TColor workDeskColor_ = 0;
    bool shown_ = false;
    bool askOnClose_ = true;
};

// The application's main window; null when there is none.
TMainForm* MainForm();
