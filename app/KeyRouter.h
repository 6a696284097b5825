#pragma once
// Who gets a key. Every key does one thing, chosen in this order, before the main window's
// menu and tool bar are asked:
//   1. the focused control's own editing keys: a text control keeps select all, copy, cut,
//      paste and undo; a grid keeps select all and copy;
//   2. the actions placed on the focused control and on the controls around it up to its
//      child window (the grid pop-up's keys, a tool window's help keys, an editor's keys);
//   3. the entries of the main window's menu and tool bar, each key once (Qt's shortcuts).
// A key that the first two take never reaches the menu, so a child window's key and a menu
// key alike are never ambiguous. Before the menu is asked, the actions that follow the focus
// are brought up to date, so a key that has just become possible works at once.
//
//   auto* router = new TKeyRouter(mainWindow);   // watches the whole application
//   router->BeforeShortcut = [] { UpdateTalActions(dmApps()); };
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QKeyEvent;
class QWidget;

class TKeyRouter : public QObject {
    Q_OBJECT
public:
    explicit TKeyRouter(QObject* owner);
    ~TKeyRouter() override;

    // Run before a key is looked up: brings the enabled states up to date.
    std::function<void()> BeforeShortcut;

    // The enabled action with this key on the control or around it up to its child window
    // (or its window); null when there is none.
    static QAction* ControlAction(QWidget* focus, const QKeySequence& key);
    // A line, plain-text or rich-text edit: the controls that keep their own editing keys.
    static bool IsTextControl(const QWidget* w);
    // Whether the focused control uses the key itself.
    static bool ControlKeepsKey(QWidget* focus, QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QAction> pending_;  // the control's action that the next key press runs
    QKeySequence pendingKey_;
    bool asking_ = false;
};
