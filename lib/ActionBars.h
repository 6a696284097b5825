#pragma once
// A window's action bars as a component that a layout file keeps: an action manager (the
// main window's amSklad, the sketch editor's amDrawDedar) holds the window's actions and, as
// named children, the layout of its menu bar and of each tool bar; a bar's layout lists
// action names ("-" a separator, the name of a child layout a submenu). The bars are rebuilt
// from the layouts, so that loading a layout file or moving an action in the customise dialog
// changes what the user sees.
#include <QAction>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QMenu;
class QMenuBar;
class QToolBar;

// A menu, a submenu or a tool bar: its caption and its entries.
class TActionBarLayout : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(QStringList Items MEMBER Items)
public:
    TActionBarLayout(const QString& name, const QString& caption, QObject* parent);
    QString Caption;
    QStringList Items;
    TActionBarLayout* Sub(const QString& name) const;
};

// A menu entry that executes another action. It is enabled while its own state allows it
// (the rights) and its target exists and is enabled; executing a disabled target does
// nothing. It carries the target's key unless given its own: a key belongs to the entry the
// menu shows it beside, never to the target as well.
class TForwardAction : public QAction {
    Q_OBJECT
public:
    TForwardAction(const QString& name, QAction* target, QObject* parent);
    QAction* Target() const { return target_; }
    void SetAllowed(bool allowed);
    bool Allowed() const { return allowed_; }
    void Sync();

private:
    QPointer<QAction> target_;
    bool allowed_ = true;
};

class TActionManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool StoredAsText MEMBER StoredAsText)
public:
    explicit TActionManager(const QString& name, QObject* parent);
    bool StoredAsText = false;

    // Adds a forwarding action; the caption and the key are the target's unless given.
    TForwardAction* Forward(const QString& name, QAction* target, const QString& caption = {},
                            const QKeySequence& shortcut = {});
    // Actions the layouts may name besides the forwarding actions (handler actions, say).
    void AddNamed(QAction* action);
    // The action a layout entry names; null when there is none.
    QAction* Find(const QString& name) const;
    QList<QAction*> Actions() const { return named_; }

    TActionBarLayout* Layout(const QString& barName) const;
    // The layouts of the tool bars: every direct child layout but the menu bar's, in order.
    QList<TActionBarLayout*> ToolBarLayouts(const QString& menuLayout) const;
    // Fills a menu bar, or a tool bar, from its layout; unknown names are left out (commands
    // that a later build adds appear once they exist).
    void RenderMenuBar(const QString& menuLayout, QMenuBar* menuBar) const;
    void RenderToolBar(const QString& toolLayout, QToolBar* toolBar) const;
    void Render(const QString& menuLayout, QMenuBar* menuBar, const QString& toolLayout, QToolBar* toolBar) const {
        RenderMenuBar(menuLayout, menuBar);
        RenderToolBar(toolLayout, toolBar);
    }

private:
    void fillMenu(QMenu* menu, const TActionBarLayout* layout) const;
    // The forwarding actions' owner: without a name, so that the layout file holds the bars
    // and not the actions' state (an action's enabled state follows the rights only).
    QObject* actionOwner_;
    QList<QAction*> named_;
};
