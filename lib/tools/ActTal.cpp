/*
 * Runs menu and tool bar actions that enable themselves by asking their target, a dataset or an
 * MDI area, what it allows at the moment. The base class does this on focus changes and again on a
 * trigger, then hands over to the subclass's work. Dataset actions take the dataset set on them or
 * else search from the focused widget upwards, helped by a shared tracker that remembers the last
 * data control focused in a window. Window actions use their own area or the main one, and their
 * work relies on the preceding check having found it.
 */
#include "lib/tools/ActTal.h"

#include "lib/AppConsts.h"
#include "lib/AppShell.h"
#include "lib/MDIChildBase.h"
#include "lib/UserSets.h"
#include "lib/tools/DataSetExcel.h"
#include "lib/tools/TfmSpisFields.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"
#include "platform/data/FieldBinder.h"
#include "platform/grid/DBGridEh.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

// The first Update is queued because CanExecute is pure virtual here: a direct call from this
// constructor could not reach the subclass. The enabled state is therefore settled only once the
// event loop runs.
TTalAction::TTalAction(QObject* owner) : QAction(owner) {
    connect(this, &QAction::triggered, this, [this] {
        GuardEvent([this] {
            // The enabled state may date from the last focus change, and the target may have
            // changed since, so it is recomputed before it decides whether Execute runs.
            Update();
            if (isEnabled()) Execute();
        });
    });
    if (qApp) connect(qApp, &QApplication::focusChanged, this, &TTalAction::Update);
    QMetaObject::invokeMethod(this, &TTalAction::Update, Qt::QueuedConnection);  // once it is whole
}

void TTalAction::Update() { setEnabled(CanExecute()); }

// Both functions must be non-empty, since calling an empty std::function throws. Whatever they
// capture must live as long as the action, because canExecute is also called on focus changes.
TFuncAction::TFuncAction(std::function<bool()> canExecute, std::function<void()> execute, QObject* owner)
    : TTalAction(owner), canExecute_(std::move(canExecute)), execute_(std::move(execute)) {}

// The search goes through all levels below the owner; the owner itself is not updated.
void UpdateTalActions(QObject* owner) {
    if (!owner) return;
    for (TTalAction* action : owner->findChildren<TTalAction*>()) action->Update();
}

// ---- dataset actions

namespace {

// The window a control belongs to: its child window of the work area, else its own window.
QWidget* WorkWindowOf(QWidget* control) {
    // The child window has to be tested by type: embedded in an MDI area it is no top-level
    // window, and the walk would otherwise run on to the main window. A null control gives null.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (qobject_cast<TMDIChildBase*>(w) || w->isWindow()) return w;
    return nullptr;
}

// The dataset a control shows: its grid's, or the one it is bound to as a field editor.
DataSet* DataSetOfControl(QWidget* control) {
    // The walk upwards covers a focus on an inner widget, such as a cell editor inside a grid. It
    // ends at the window's border, after testing the window itself, so no dataset of an enclosing
    // window is picked up.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        // The nearest grid decides, even when it has no dataset: null is returned and the search
        // goes no further.
        if (auto* grid = qobject_cast<DBGridEh*>(w)) return grid->GetDataSet();
        if (DataSet* bound = FieldBinder::BoundDataSet(w)) return bound;
        if (qobject_cast<TMDIChildBase*>(w) || w->isWindow()) break;
    }
    return nullptr;
}

// Per window, the data control that last had the focus: the window's current dataset while
// the focus is on a control that shows none (a check box, a button) or outside the window
// (the menu, the tool bar, a message box).
class TDataControls : public QObject {
public:
    static TDataControls& Instance() {
        static TDataControls* tracker = new TDataControls;
        return *tracker;
    }
    QWidget* Of(QWidget* window) {
        auto it = controls_.find(window);
        if (it == controls_.end()) return nullptr;
        // The QPointer has become null because the control was destroyed, so the entry is dropped.
        // The window key is only compared and never dereferenced, so it may outlive its window.
        if (!it.value()) {
            controls_.erase(it);
            return nullptr;
        }
        return it.value();
    }

private:
    TDataControls() : QObject(qApp) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // Only controls that show a dataset are recorded. Moving on to a button, or losing the
            // focus altogether, leaves the window's earlier entry in place.
            if (now && DataSetOfControl(now))
                if (QWidget* window = WorkWindowOf(now)) controls_.insert(window, now);
        });
    }
    QHash<QWidget*, QPointer<QWidget>> controls_;
};

}  // namespace

// Tries the focused control, then the last data control of its window, then the same two for the
// active child window. Controls are remembered rather than datasets, so a grid given another
// dataset meanwhile yields the new one.
DataSet* CurrentDataSet() {
    TDataControls& controls = TDataControls::Instance();
    QWidget* focus = QApplication::focusWidget();
    if (DataSet* shown = DataSetOfControl(focus)) return shown;
    QWidget* window = WorkWindowOf(focus);
    if (DataSet* last = DataSetOfControl(controls.Of(window))) return last;
    // Outside the windows the user works in (the main window's menu and tool bar, a message
    // box), the active child window of the work area counts.
    if (qobject_cast<TMDIChildBase*>(window)) return nullptr;
    QMdiArea* area = MainMdiArea();
    QMdiSubWindow* active = area ? area->currentSubWindow() : nullptr;  // also while a message box is up
    if (!active || !active->widget()) return nullptr;
    window = active->widget();
    // The child window's own focusWidget still names its last focused control while the
    // application's focus is elsewhere, for instance in the menu.
    if (DataSet* shown = DataSetOfControl(window->focusWidget())) return shown;
    return DataSetOfControl(controls.Of(window));
}

// A dataset that was set wins even while it is closed; the action is then disabled rather than
// turned to the current dataset.
DataSet* TDataSetAction::Target() const {
    if (dataSet_) return dataSet_;
    return CurrentDataSet();
}

bool TDataSetAction::CanExecute() const {
    const DataSet* dataSet = Target();
    return dataSet && CanExecuteOn(*dataSet);
}

void TDataSetAction::Execute() {
    if (DataSet* dataSet = Target()) ExecuteOn(*dataSet);
}

bool TDataSetAction::CanExecuteOn(const DataSet& dataSet) const { return dataSet.Active(); }

TDataSetStepAction::TDataSetStepAction(TDataSetStep step, QObject* owner) : TDataSetAction(owner), step_(step) {}

// For example, while a row in the middle is being edited, Post and Cancel are offered and Edit is
// not, but the four moves, Insert (if modifiable) and Refresh stay available.
bool TDataSetStepAction::CanExecuteOn(const DataSet& d) const {
    if (!d.Active()) return false;
    const bool editing = d.State() == DataSetState::Edit || d.State() == DataSetState::Insert;
    switch (step_) {
    case TDataSetStep::Cancel:
    case TDataSetStep::Post: return editing;
    case TDataSetStep::Edit: return d.CanModify() && !editing;
    case TDataSetStep::First:
    case TDataSetStep::Prior: return !d.Bof();
    case TDataSetStep::Next:
    case TDataSetStep::Last: return !d.Eof();
    case TDataSetStep::Insert: return d.CanModify();
    case TDataSetStep::Refresh: return true;
    }
    return false;
}

void TDataSetStepAction::ExecuteOn(DataSet& d) {
    switch (step_) {
    case TDataSetStep::Cancel: d.Cancel(); break;
    case TDataSetStep::Edit: d.Edit(); break;
    case TDataSetStep::First: d.First(); break;
    case TDataSetStep::Prior: d.Prior(); break;
    case TDataSetStep::Next: d.Next(); break;
    case TDataSetStep::Last: d.Last(); break;
    case TDataSetStep::Insert: d.Insert(); break;
    case TDataSetStep::Post: d.Post(); break;
    case TDataSetStep::Refresh: d.Refresh(); break;
    }
}

TDataSetAppend::TDataSetAppend(QObject* owner) : TDataSetAction(owner) {
    setText(QStringLiteral("Добавить"));
}

bool TDataSetAppend::CanExecuteOn(const DataSet& dataSet) const {
    return dataSet.Active() && dataSet.CanModify();
}

void TDataSetAppend::ExecuteOn(DataSet& dataSet) { dataSet.Append(); }

TDataSetDelete_Quest::TDataSetDelete_Quest(QObject* owner) : TDataSetAction(owner) {
    setText(QStringLiteral("Удалить"));
}

bool TDataSetDelete_Quest::CanExecuteOn(const DataSet& dataSet) const {
    return dataSet.Active() && dataSet.CanModify() && !dataSet.IsEmpty();
}

// The dataset is already chosen when the question appears, so the focus moving to the message box
// cannot change which dataset loses its row.
void TDataSetDelete_Quest::ExecuteOn(DataSet& dataSet) {
    if (AskYesNo(QStringLiteral("Удалить запись?"), QStringLiteral("Удаление"), DialogIcon::Warning))
        dataSet.Delete();
}

TDataSetViewField::TDataSetViewField(QObject* owner) : TDataSetAction(owner) {
    setText(QStringLiteral("Список полей"));
}

// Either right is enough. They are tested here and not in CanExecuteOn, so the enabled state
// depends only on the dataset being open.
void TDataSetViewField::ExecuteOn(DataSet& dataSet) {
    const TSecurity& rights = User_Sets().security;
    if (!rights.adminSklad && !rights.adminAllModules) return;
    auto* window = TMDIChildBase::CreateManiWin<TfmSpisFields>(nullptr, true);
    window->ShowFields(dataSet);
}

// The base constructor has already set its own caption; this one replaces it, as in the sibling
// classes below.
TDataSetFind::TDataSetFind(QObject* owner) : TDataSetViewField(owner) { setText(QStringLiteral("Найти")); }

TDataSetFilter::TDataSetFilter(QObject* owner) : TDataSetViewField(owner) {
    setText(QStringLiteral("Фильтр"));
}

TDataSetImportWord::TDataSetImportWord(QObject* owner) : TDataSetViewField(owner) {
    setText(QStringLiteral("В Word"));
}

TDataSetImportExcel::TDataSetImportExcel(QObject* owner) : TDataSetViewField(owner) {
    setText(QStringLiteral("В Excel"));
}

// Replaces the field list together with its test of rights: exporting needs only an open dataset.
void TDataSetImportExcel::ExecuteOn(DataSet& dataSet) { ExportDataSetToExcel(dataSet); }

// ---- window actions

QMdiArea* TWindowAction::Target() const { return area_ ? area_.data() : MainMdiArea(); }

bool TWindowAction::CanExecute() const {
    const QMdiArea* area = Target();
    return area && !area->subWindowList().isEmpty();
}

TWindowClose::TWindowClose(QObject* owner) : TWindowAction(owner) { setText(QStringLiteral("Закрыть")); }

bool TWindowClose::CanExecute() const {
    const QMdiArea* area = Target();
    return area && area->currentSubWindow();
}

// Target is used without a null test because the trigger runs CanExecute just before. The window
// may refuse to close.
void TWindowClose::Execute() {
    if (QMdiSubWindow* w = Target()->currentSubWindow()) w->close();
}

TWindowLayoutAction::TWindowLayoutAction(TWindowLayout layout, QObject* owner)
    : TWindowAction(owner), layout_(layout) {}

void TWindowLayoutAction::Execute() {
    QMdiArea& area = *Target();
    switch (layout_) {
    case TWindowLayout::Cascade: area.cascadeSubWindows(); break;
    case TWindowLayout::TileHorizontal: TileChildWindows(area, Qt::Horizontal); break;
    case TWindowLayout::TileVertical: TileChildWindows(area, Qt::Vertical); break;
    case TWindowLayout::Arrange: ArrangeMinimizedWindows(area); break;
    case TWindowLayout::MinimizeAll:
        for (QMdiSubWindow* w : area.subWindowList()) w->showMinimized();
        break;
    }
}

void TileChildWindows(QMdiArea& area, Qt::Orientation stripes) {
    QList<QMdiSubWindow*> windows;
    // StackingOrder lists the windows from the back to the front, so prepending reverses it.
    for (QMdiSubWindow* w : area.subWindowList(QMdiArea::StackingOrder))
        if (!w->isMinimized() && !w->isHidden()) windows.prepend(w);  // the front one first
    if (windows.isEmpty()) return;
    const QRect room = area.viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[i];
        // A maximised window has to leave that state before it can take the geometry of a stripe.
        if (w->isMaximized()) w->showNormal();
        if (stripes == Qt::Horizontal) {
            // Multiplying before dividing spreads the remainder, and each stripe starts where the
            // previous one ends. A height of 100 for 3 windows gives edges 0, 33, 66 and 100, so
            // no gap is left.
            const int top = room.height() * i / n, bottom = room.height() * (i + 1) / n;
            w->setGeometry(0, top, room.width(), bottom - top);
        } else {
            const int left = room.width() * i / n, right = room.width() * (i + 1) / n;
            w->setGeometry(left, 0, right - left, room.height());
        }
    }
}

// Fills rows from the bottom up, with y as the lower edge of the current row. In a 500x400 room,
// three windows of 200x30 go to (0,370), (200,370) and, as 400+200 exceeds 500, (0,340).
void ArrangeMinimizedWindows(QMdiArea& area) {
    const QRect room = area.viewport()->rect();
    int x = 0, y = room.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* w : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized()) continue;
        const QSize size = w->size();
        // Requiring x > 0 keeps a window wider than the room in the row it would start, instead of
        // leaving an empty row below it.
        if (x > 0 && x + size.width() > room.width()) {  // the row is full: the next one above it
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        // Subtracting the window's own height aligns windows of different heights along their
        // lower edge.
        w->move(x, y - size.height());
        x += size.width();
    }
}

TWindowNormal::TWindowNormal(QObject* owner) : TWindowAction(owner) {
    setText(QStringLiteral("Восстановить"));
}

// Minimise and maximise inherit this condition and replace only the work.
bool TWindowNormal::CanExecute() const {
    const QMdiArea* area = Target();
    return area && area->currentSubWindow();
}

void TWindowNormal::Execute() {
    if (QMdiSubWindow* w = Target()->currentSubWindow()) w->showNormal();
}

TWindowMinimize::TWindowMinimize(QObject* owner) : TWindowNormal(owner) { setText(QStringLiteral("Свернуть")); }

void TWindowMinimize::Execute() {
    if (QMdiSubWindow* w = Target()->currentSubWindow()) w->showMinimized();
}

TWindowMaximize::TWindowMaximize(QObject* owner) : TWindowNormal(owner) {
    setText(QStringLiteral("Развернуть"));
}

void TWindowMaximize::Execute() {
    if (QMdiSubWindow* w = Target()->currentSubWindow()) w->showMaximized();
}

TWindowCloseAll::TWindowCloseAll(QObject* owner) : TWindowAction(owner) {
    setText(QStringLiteral("Закрыть все"));
}

void TWindowCloseAll::Execute() {
    // The list is a copy, so windows leaving the area do not disturb the loop. One that refuses to
    // close stays open and the rest are still asked.
    const QList<QMdiSubWindow*> windows = Target()->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->close();
}
