/*
 * Keeps named actions and the layouts that list them by name, and rebuilds Qt menus and tool bars
 * from those lists. Layouts are found as direct QObject children by object name, while actions sit
 * in a list searched in the order they were added. A changed layout shows nothing until its bar is
 * rendered again. In a menu an entry is tried as a separator, then as a submenu, then as an
 * action, and a name that matches none is skipped.
 */
#include "lib/ActionBars.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {
const QString kSeparator = QStringLiteral("-");
}

TActionBarLayout::TActionBarLayout(const QString& name, const QString& caption, QObject* parent)
    : QObject(parent), Caption(caption) {
    setObjectName(name);
}

TActionBarLayout* TActionBarLayout::Sub(const QString& name) const {
    return findChild<TActionBarLayout*>(name, Qt::FindDirectChildrenOnly);
}

// Text, icon, key and status tip are copied once, here. When the target changes later, Sync passes
// on its enabled state and nothing else.
TForwardAction::TForwardAction(const QString& name, QAction* target, QObject* parent)
    : QAction(target ? target->text() : QString(), parent), target_(target) {
    setObjectName(name);
    if (target) {
        setIcon(target->icon());
        setShortcut(target->shortcut());
        setStatusTip(target->statusTip());
        connect(target, &QAction::changed, this, &TForwardAction::Sync);
    }
    connect(this, &QAction::triggered, this, [this] {
        // target_ turns null when the target is destroyed, so an entry that outlives it triggers
        // nothing.
        if (target_ && target_->isEnabled()) target_->trigger();
    });
    Sync();
}

void TForwardAction::SetAllowed(bool allowed) {
    allowed_ = allowed;
    Sync();
}

// An entry without a target leads nowhere: it is never offered.
void TForwardAction::Sync() { setEnabled(allowed_ && target_ && target_->isEnabled()); }

TActionManager::TActionManager(const QString& name, QObject* parent)
    : QObject(parent), actionOwner_(new QObject(this)) {
    setObjectName(name);
}

TForwardAction* TActionManager::Forward(const QString& name, QAction* target, const QString& caption,
                                        const QKeySequence& shortcut) {
    auto* a = new TForwardAction(name, target, actionOwner_);
    if (!caption.isEmpty()) a->setText(caption);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    // The hint in the status bar: the target's, else the caption.
    if (a->statusTip().isEmpty()) a->setStatusTip(QString(a->text()).remove(u'&'));
    named_.append(a);
    return a;
}

void TActionManager::AddNamed(QAction* action) {
    if (!action) return;
    if (action->statusTip().isEmpty()) action->setStatusTip(QString(action->text()).remove(u'&'));
    named_.append(action);
}

// With duplicate names the action added first wins.
QAction* TActionManager::Find(const QString& name) const {
    for (QAction* a : named_)
        if (a->objectName() == name) return a;
    return nullptr;
}

TActionBarLayout* TActionManager::Layout(const QString& barName) const {
    return findChild<TActionBarLayout*>(barName, Qt::FindDirectChildrenOnly);
}

void TActionManager::fillMenu(QMenu* menu, const TActionBarLayout* layout) const {
    for (const QString& item : layout->Items) {
        if (item == kSeparator) {
            menu->addSeparator();
        } else if (const TActionBarLayout* sub = layout->Sub(item)) {
            // A submenu's own children are looked up in it, not in the manager, so the same
            // submenu name may occur under different menus.
            fillMenu(menu->addMenu(sub->Caption), sub);
        } else if (QAction* a = Find(item)) {
            menu->addAction(a);
        }
    }
}

QList<TActionBarLayout*> TActionManager::ToolBarLayouts(const QString& menuLayout) const {
    QList<TActionBarLayout*> bars;
    for (TActionBarLayout* layout : findChildren<TActionBarLayout*>(QString(), Qt::FindDirectChildrenOnly))
        if (layout->objectName() != menuLayout) bars << layout;
    return bars;
}

void TActionManager::RenderMenuBar(const QString& menuLayout, QMenuBar* menuBar) const {
    const TActionBarLayout* bar = Layout(menuLayout);
    if (!bar || !menuBar) return;
    // clear() takes the entries off the bar but leaves the menus made by the last rendering alive
    // as its children, so they are deleted here. deleteLater waits for the event loop, because
    // this may run from an action of one of those menus.
    for (QAction* a : menuBar->actions())
        if (QMenu* m = a->menu()) m->deleteLater();
    menuBar->clear();
    // The top level takes submenus only: a separator or plain action listed there is left out.
    for (const QString& item : bar->Items)
        if (const TActionBarLayout* sub = bar->Sub(item)) fillMenu(menuBar->addMenu(sub->Caption), sub);
}

void TActionManager::RenderToolBar(const QString& toolLayout, QToolBar* toolBar) const {
    const TActionBarLayout* bar = Layout(toolLayout);
    if (!bar || !toolBar) return;
    toolBar->clear();
    for (const QString& item : bar->Items) {
        if (item == kSeparator) toolBar->addSeparator();
        else if (QAction* a = Find(item)) toolBar->addAction(a);
    }
}
