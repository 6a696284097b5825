/*
 * Records the windows of a work area by recent activation, and which window opened which, to pick
 * the one that takes over when the active window closes. Qt's activation signal feeds the history
 * and SetOpener the map; ChildClosing reads both through Successor. It acts only while the closing
 * window is still the area's current one.
 */
#include "lib/ChildActivation.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

TChildActivation::TChildActivation(QMdiArea& area) : QObject(&area), area_(area) {
    setObjectName(QStringLiteral("ChildActivation"));
    connect(&area, &QMdiArea::subWindowActivated, this, &TChildActivation::activated);
    // A window activated before the watcher existed sends no further signal, so it is entered by
    // hand.
    if (QMdiSubWindow* active = area.activeSubWindow()) activated(active);
}

TChildActivation& TChildActivation::Of(QMdiArea& area) {
    if (auto* watcher = area.findChild<TChildActivation*>(QString(), Qt::FindDirectChildrenOnly)) return *watcher;
    return *new TChildActivation(area);
}

void TChildActivation::activated(QMdiSubWindow* child) {
    if (!child) return;
    // Removing the old place first keeps each window in the list once: from A, B, C, activating C
    // gives C, A, B.
    history_.removeIf([child](const QPointer<QMdiSubWindow>& w) { return !w || w == child; });
    history_.prepend(child);
}

void TChildActivation::SetOpener(QMdiSubWindow& child, const QWidget* opener) {
    QMdiSubWindow* from = ChildWindowOf(opener);
    if (from && from != &child && from->mdiArea() == &area_) openers_.insert(&child, from);
    // A window's entry goes with it: a new window may get its address.
    connect(&child, &QObject::destroyed, this, [this, key = &child] { openers_.remove(key); });
}

bool TChildActivation::usable(const QMdiSubWindow* child, const QMdiSubWindow& closing) {
    return child && child != &closing && child->isVisible() && !child->isMinimized();
}

QMdiSubWindow* TChildActivation::Successor(const QMdiSubWindow& child) const {
    const QPointer<QMdiSubWindow> opener = openers_.value(&child);
    if (usable(opener, child)) return opener;
    for (const QPointer<QMdiSubWindow>& w : history_)
        if (usable(w, child) && w->mdiArea() == &area_) return w;
    return nullptr;
}

void TChildActivation::ChildClosing(QMdiSubWindow& child) {
    // Unlike activeSubWindow, currentSubWindow still names the window while the whole application
    // is inactive.
    if (area_.currentSubWindow() != &child) return;
    if (QMdiSubWindow* next = Successor(child)) area_.setActiveSubWindow(next);
}

void TChildActivation::WatchClose(QMdiSubWindow& child) {
    if (QWidget* content = child.widget()) content->installEventFilter(this);
}

bool TChildActivation::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the close before the window does and lets it go on.
    if (event->type() == QEvent::Close)
        if (QMdiSubWindow* child = ChildWindowOf(qobject_cast<QWidget*>(watched))) ChildClosing(*child);
    return QObject::eventFilter(watched, event);
}

QMdiSubWindow* ChildWindowOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(w))) return sub;
        // A dialog may have a parent inside a child window without lying in it, so the climb ends
        // at a top-level window.
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}
