/*
 * Watches the application's events and settles each key in two steps. On ShortcutOverride it
 * decides whether the focused control or an action near it takes the key; accepting that event
 * makes Qt deliver an ordinary key press instead of trying its shortcuts. On the following
 * KeyPress it runs the action remembered in pending_, provided the key is the same one.
 */
#include "app/KeyRouter.h"

#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Depth-first search: a submenu's entries are tried before the action that opens it, and the first
// match wins. Disabled actions are passed over, so a later enabled one with the same key can still
// be found.
QAction* KeyedAction(const QList<QAction*>& actions, const QKeySequence& key) {
    for (QAction* a : actions) {
        if (a->menu())
            if (QAction* inner = KeyedAction(a->menu()->actions(), key)) return inner;
        if (!a->isSeparator() && a->isEnabled() && a->shortcuts().contains(key)) return a;
    }
    return nullptr;
}

}  // namespace

bool TKeyRouter::IsTextControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

TKeyRouter::TKeyRouter(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

TKeyRouter::~TKeyRouter() {
    // qApp is null when the router outlives the application object.
    if (qApp) qApp->removeEventFilter(this);
}

bool TKeyRouter::ControlKeepsKey(QWidget* focus, QKeyEvent& event) {
    if (IsTextControl(focus)) {
        // The text control says itself which keys it uses: ask it with a copy.
        QKeyEvent ask(QEvent::ShortcutOverride, event.key(), event.modifiers(), event.text());
        // A new event starts out accepted, so the flag is cleared first; afterwards it tells
        // whether the control claimed the key.
        ask.setAccepted(false);
        QCoreApplication::sendEvent(focus, &ask);
        return ask.isAccepted();
    }
    if (qobject_cast<QAbstractItemView*>(focus))
        return event.matches(QKeySequence::SelectAll) || event.matches(QKeySequence::Copy);
    return false;
}

QAction* TKeyRouter::ControlAction(QWidget* focus, const QKeySequence& key) {
    for (QWidget* w = focus; w && !qobject_cast<QMdiSubWindow*>(w); w = w->parentWidget()) {
        if (QAction* a = KeyedAction(w->actions(), key)) return a;
        // A grid's pop-up menu holds the grid's keys.
        if (auto* grid = qobject_cast<DBGridEh*>(w); grid && grid->PopupMenu())
            if (QAction* a = KeyedAction(grid->PopupMenu()->actions(), key)) return a;
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) break;  // its child window
    }
    return nullptr;
}

bool TKeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !asking_) {
        QWidget* focus = QApplication::focusWidget();
        // Qt offers an unaccepted override to the parents as well; only the offer to the focus
        // widget is handled.
        if (focus ? watched != focus : !watched->isWidgetType()) return false;  // once, at the focus
        auto& key = static_cast<QKeyEvent&>(*event);
        // Forgets an action whose key press never came.
        pending_ = nullptr;
        if (BeforeShortcut) GuardEvent(BeforeShortcut);
        if (!focus) return false;
        // The question is itself a ShortcutOverride sent through this filter; the flag lets it
        // pass instead of asking again without end.
        asking_ = true;
        const bool kept = ControlKeepsKey(focus, key);
        asking_ = false;
        if (kept) {
            key.accept();  // the control gets it as a key press
            return true;
        }
        if (QAction* a = ControlAction(focus, QKeySequence(key.keyCombination()))) {
            pending_ = a;
            pendingKey_ = QKeySequence(key.keyCombination());
            key.accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && pending_) {
        auto& key = static_cast<QKeyEvent&>(*event);
        QPointer<QAction> action = pending_;
        // Cleared before the trigger, so keys handled while the action runs, for example in a
        // dialog it opens, cannot start it again.
        pending_ = nullptr;
        if (QKeySequence(key.keyCombination()) == pendingKey_ && action) {
            if (action->isEnabled()) action->trigger();
            key.accept();
            return true;
        }
    }
    return false;
}
