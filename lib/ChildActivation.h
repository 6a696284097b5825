#pragma once
// Which child window of the work area becomes active when the active one closes: the window
// that opened it while that one is open, else the one that was active before it. Qt would
// take the next one in the order the windows were opened (the news, a book opened long ago),
// and the user would have to look for the editor through "Окна".
//
//   TChildActivation::Of(*area).SetOpener(*sub, owner);   // as the child window opens
//   TChildActivation::Of(*area).ChildClosing(*sub);       // as it closes, before it goes
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

class TChildActivation : public QObject {
    Q_OBJECT
public:
    // The watcher of an area, made on first use; it goes with the area.
    static TChildActivation& Of(QMdiArea& area);

    // `child` was opened from the child window that `opener` lies in; an opener outside the
    // work area (the main window's menu) or none leaves the choice to the order of activation.
    void SetOpener(QMdiSubWindow& child, const QWidget* opener);
    // `child` closes (or leaves the work area): when it is the active one, its successor is
    // activated now, while the closing window is still whole.
    void ChildClosing(QMdiSubWindow& child);
    // Calls ChildClosing when the window in `child` accepts a close (for windows that never
    // refuse one, such as a print preview).
    void WatchClose(QMdiSubWindow& child);
    // The window to activate after `child`: its opener, else the last active other one.
    QMdiSubWindow* Successor(const QMdiSubWindow& child) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TChildActivation(QMdiArea& area);
    void activated(QMdiSubWindow* child);
    static bool usable(const QMdiSubWindow* child, const QMdiSubWindow& closing);

    QMdiArea& area_;
    QList<QPointer<QMdiSubWindow>> history_;  // the most recently active first
    QHash<const QMdiSubWindow*, QPointer<QMdiSubWindow>> openers_;
};

// The child window of a work area that `widget` lies in (or is); null for none.
QMdiSubWindow* ChildWindowOf(const QWidget* widget);
