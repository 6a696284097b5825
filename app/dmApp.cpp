/*
 * Holds the application's shared actions and the pop-up menus that grids and trees have in common,
 * and works out at the moment of a click which control they apply to. Opening a pop-up records its
 * grid or tree as the target; the chosen item then looks that target up, or the focused control if
 * there is none, and runs inside GuardEvent. The target is dropped one event loop turn after the
 * menu hides. Actions are found by object name, so they have to be built before the menus and
 * window hooks that refer to them.
 */
#include "app/dmApp.h"

#include "lib/ActionBars.h"

#include "lib/MDIChildBase.h"
#include "lib/tools/TfmCalendar.h"
#include "lib/tools/TfmClipBoard.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The instance handed out by dmApps(). The first one constructed registers itself and clears the
// pointer when destroyed.
TdmApps* g_dmApps = nullptr;

// "Caption (*.x)|*.x|..." as a Qt file dialog filter list.
QStringList qtFilters(const QString& filter) {
    // Captions and patterns alternate, and Qt takes the patterns from the parentheses in the
    // caption, so only the even parts are kept. "A (*.x)|*.x|B (*.y)|*.y" gives four parts and the
    // result "A (*.x)", "B (*.y)"; a last caption without its pattern is dropped.
    QStringList parts = filter.split(u'|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) result << parts[i];
    return result;
}

// The default for AskFile. Cancelling gives no value. The filter number in the result counts from
// 1, so the second filter gives 2, and 0 means that the selected filter is not in the list.
std::optional<FileChoice> askFileWithQt(bool save, const QString& filter, const QString& name) {
    QFileDialog dialog(TdmApps::ActiveForm());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = qtFilters(filter);
    dialog.setNameFilters(filters);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FileChoice{dialog.selectedFiles().front(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace

// Null before the first instance is created and after it is destroyed.
TdmApps* dmApps() { return g_dmApps; }

// The owner counts only on the call that creates the object; later calls return the existing one
// and ignore it.
TdmApps& CreateDmApps(QObject* owner) {
    if (!g_dmApps) g_dmApps = new TdmApps(owner);
    return *g_dmApps;
}

// The order matters: the pop-ups and the window hooks look actions up by name, so buildActions
// comes before them. The menus have no parent because the owner need not be a widget, and the
// destructor deletes them.
TdmApps::TdmApps(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("dmApps"));
    pmGridEh = new QMenu;
    pmGridEh->setObjectName(QStringLiteral("pmGridEh"));
    pmTree = new QMenu;
    pmTree->setObjectName(QStringLiteral("pmTree"));
    pmSetupDesktop = new QMenu;
    pmSetupDesktop->setObjectName(QStringLiteral("pmSetupDesktop"));
    pmSetupDesktop->addAction(QStringLiteral("Настройка рабочего стола"));
    AskFile = askFileWithQt;
    buildActions();
    buildGridPopup();
    buildTreePopup();
    SetWindowHook(QStringLiteral("acDopolnCalendar"), [] { TMDIChildBase::Create<TfmCalendar>(nullptr); });
    SetWindowHook(QStringLiteral("acDopolnBufer"), [] { TMDIChildBase::Create<TfmClipBoard>(nullptr); });
    // A further instance leaves the registered one in place.
    if (!g_dmApps) g_dmApps = this;
    SkinData.SetGridPopupMenu(pmGridEh);
    SetAppsServices(&SkinData);
}

// Withdraws the services first, since SkinData was given the grid menu that is deleted below. Both
// pointers are cleared only if they still refer to this object, so another instance's registration
// survives.
TdmApps::~TdmApps() {
    if (AppsServices() == &SkinData) SetAppsServices(nullptr);
    if (g_dmApps == this) g_dmApps = nullptr;
    delete pmGridEh;
    delete pmTree;
    delete pmSetupDesktop;
}

// An exact, case-sensitive search, null for an unknown name. onGrid and the grid menu builder use
// the result unchecked, so the names they pass must have been registered through add.
QAction* TdmApps::Action(const QString& name) const {
    for (QAction* a : actions_)
        if (a->objectName() == name) return a;
    return nullptr;
}

QStringList TdmApps::Categories() const { return categories_; }

// Registers an action under its name and category. A caller may hand in a ready-made action, which
// then belongs to this object; otherwise a plain one is created. Categories keep the order of
// their first use.
QAction* TdmApps::add(const QString& category, const char* name, const QString& caption,
                      const QKeySequence& shortcut, QAction* made) {
    QAction* a = made ? made : new QAction(this);
    a->setParent(this);
    a->setText(caption);
    // The ampersand marks the mnemonic letter in a menu and would show up literally in the status
    // bar.
    a->setStatusTip(QString(caption).remove(u'&'));
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("Category", category);
    // The key is shown here; it works through the menu entry or the grid pop-up item that
    // carries it (see KeyRouter.h), never on this action as well.
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    if (!categories_.contains(category)) categories_ << category;
    actions_ << a;
    return a;
}

// ---- what the actions work on

QWidget* TdmApps::ActiveForm() {
    // A modal window comes first, as it blocks the rest. Next comes the MDI child: activeSubWindow
    // is null while the application itself is inactive, and currentSubWindow still names the child
    // the user was in. The active top-level window is the last resort.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QMdiArea* area = MainMdiArea())
        if (QMdiSubWindow* sub = area->activeSubWindow() ? area->activeSubWindow() : area->currentSubWindow())
            if (sub->widget()) return sub->widget();
    return QApplication::activeWindow();
}

// The recorded pop-up target wins over the focus, because a right click need not move the focus to
// the control it hits. Otherwise it is the form's own focus widget, which Qt remembers even while
// the form is inactive, or the form itself if nothing in it has had the focus.
QWidget* TdmApps::ActiveControl() const {
    if (popupTarget_) return popupTarget_;
    QWidget* form = ActiveForm();
    if (!form) return QApplication::focusWidget();
    QWidget* focus = form->focusWidget();
    return focus ? focus : form;
}

namespace {

// Climbs from a widget to the nearest one of type W, itself included. The focus is often on an
// inner widget, such as a cell editor, while the caller wants the grid around it. The climb ends
// at the first window, so a control in a dialog never resolves to a grid of the form that owns the
// dialog.
template <class W>
W* selfOrAncestor(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* found = qobject_cast<W*>(w)) return found;
        if (w->isWindow()) break;
    }
    return nullptr;
}

}  // namespace

DBGridEh* TdmApps::ActiveGrid() const { return selfOrAncestor<DBGridEh>(ActiveControl()); }

QTreeWidget* TdmApps::ActiveTree() const { return selfOrAncestor<QTreeWidget>(ActiveControl()); }

// Looks for the MDI child within the control's own window first, then goes on past window borders,
// so a control in a dialog parented to an MDI child still yields that child. With no such ancestor
// the result is the control's window.
QWidget* TdmApps::FormOf(QWidget* control) {
    if (!control) return nullptr;
    if (auto* child = selfOrAncestor<TMDIChildBase>(control)) return child;
    for (QWidget* w = control; w; w = w->parentWidget())
        if (qobject_cast<TMDIChildBase*>(w)) return w;
    return control->window();
}

void TdmApps::setPopupTarget(QWidget* target) { popupTarget_ = target; }

// Connects a registered action to work on a grid. The grid is looked up at each trigger, not now,
// so one action serves all grids; with no grid active the trigger does nothing.
void TdmApps::onGrid(const char* name, const std::function<void(DBGridEh&)>& run) {
    connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, [this, run] {
        GuardEvent([&] {
            if (DBGridEh* grid = ActiveGrid()) run(*grid);
        });
    });
}

// ---- pop-up menus

void TdmApps::AttachGridPopup(DBGridEh* grid) {
    // All attached grids share one menu, so the grid about to show it records itself as the target
    // and sets the mode caption for its own state. Attach a grid once: a second call would connect
    // the handler again.
    grid->SetPopupMenu(pmGridEh);
    connect(grid, &DBGridEh::popupAboutToShow, this, [this, grid] {
        setPopupTarget(grid);
        UpdateGridPopup(grid);
    });
}

void TdmApps::UpdateGridPopup(DBGridEh* grid) {
    // The caption names the mode a click switches to, not the current one. The item is null until
    // buildGridPopup has made it.
    if (grid && miSearchMode_)
        miSearchMode_->setText(grid->IncSearch() ? QStringLiteral("Режим редактирования") : QStringLiteral("Режим поиска"));
}

void TdmApps::buildGridPopup() {
    // The target stays while the chosen item runs: triggered comes after the menu hides.
    connect(pmGridEh, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] { setPopupTarget(nullptr); });
    });
    // Without a caption the shared action itself goes into the menu, so changing the returned item
    // changes it everywhere. With a caption a separate forwarding action is made, named "mi" plus
    // the action's name, for example "miacSelectAll".
    auto item = [this](QMenu* menu, const char* name, const QString& caption = {}) {
        QAction* a = Action(QString::fromLatin1(name));
        if (caption.isEmpty()) {
            menu->addAction(a);
            return a;
        }
        // An item with its own caption forwards to the action (and shows its key).
        auto* forward = new TForwardAction(QStringLiteral("mi") + QString::fromLatin1(name), a, menu);
        forward->setText(caption);
        menu->addAction(forward);
        return static_cast<QAction*>(forward);
    };
    QMenu* clip = pmGridEh->addMenu(QStringLiteral("Операции с буфером обмена"));
    for (const char* n : {"EditCopy", "EditCut", "EditPaste", "EditSelectAll", "EditUndo", "EditDelete"}) item(clip, n);
    QMenu* tables = pmGridEh->addMenu(QStringLiteral("Операции с таблицами"));
    item(tables, "acSelectAll", QStringLiteral("Выделить &все записи в таблице "));
    tables->addSeparator();
    item(tables, "acCopyGrid", QStringLiteral("&Копировать  информацию в таблице"));
    item(tables, "acPasteGrid");
    item(tables, "acCutGrid");
    tables->addSeparator();
    item(tables, "acDeleteGrid");
    tables->addSeparator();
    item(tables, "acPreviewGrid");
    pmGridEh->addSeparator();
    QMenu* io = pmGridEh->addMenu(QStringLiteral("Экспорт/Импорт"));
    item(io, "acSaveSelectAs");
    item(io, "acSaveToSQL");
    io->addSeparator();
    item(io, "acLoadFromFile");
    io->addSeparator();
    item(io, "acEMSExport");
    item(io, "acEMSImport");
    pmGridEh->addSeparator();
    item(pmGridEh, "acViewSQL");
    item(pmGridEh, "acViewTextFilter");
    pmGridEh->addSeparator();
    item(pmGridEh, "acPropTable");
    QAction* save = pmGridEh->addAction(QStringLiteral("Сохранить состояние таблицы"));
    save->setObjectName(QStringLiteral("miSaveGrid"));
    QAction* load = pmGridEh->addAction(QStringLiteral("Восстановить состояние таблицы"));
    load->setObjectName(QStringLiteral("miLoadGrid"));
    // A form can hold several keepers, one for each grid, so the match is made on the grid and not
    // on the form. For a grid without a keeper, saving and restoring do nothing.
    auto keeperOf = [](DBGridEh& grid) {
        return FindBound<TSaveDBGridEh>(&grid, [&](TSaveDBGridEh* k) { return k->GetDBGridEh() == &grid; });
    };
    connect(save, &QAction::triggered, this, [this, keeperOf] {
        GuardEvent([&] {
            if (DBGridEh* g = ActiveGrid())
                if (auto* k = keeperOf(*g)) k->SaveGrid();
        });
    });
    connect(load, &QAction::triggered, this, [this, keeperOf] {
        GuardEvent([&] {
            if (DBGridEh* g = ActiveGrid())
                if (auto* k = keeperOf(*g)) k->LoadGrid();
        });
    });
    pmGridEh->addSeparator();
    miSearchMode_ = item(pmGridEh, "acRegFind", QStringLiteral("Режим поиска"));
    QAction* byPosition = pmGridEh->addAction(QStringLiteral("Фильтрация по текущей позиции"));
    byPosition->setObjectName(QStringLiteral("miFilterByPosition"));
    byPosition->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    connect(byPosition, &QAction::triggered, this, [this] {
        GuardEvent([&] {
            if (DBGridEh* g = ActiveGrid()) FilterByCurrentPosition(*g);
        });
    });
    QAction* clear = pmGridEh->addAction(QStringLiteral("Очистить фильтр"));
    clear->setObjectName(QStringLiteral("miClearFilter"));
    clear->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Delete));
    connect(clear, &QAction::triggered, this, [this] {
        GuardEvent([&] {
            if (DBGridEh* g = ActiveGrid()) ClearGridFilter(*g);
        });
    });
    QAction* filterItem = item(pmGridEh, "acFilterEhGrid", QStringLiteral("Фильтрация таблицы"));
    // Hides this menu's forwarding item only; the shared action stays visible wherever else it is
    // used.
    filterItem->setVisible(false);
    filterItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    QAction* clearItem = item(pmGridEh, "acClearFilterEhLib", QStringLiteral("Очистить фильтр таблицы"));
    clearItem->setVisible(false);
    // The cast holds because item was given a caption and so returned a TForwardAction; without
    // one it would return the plain shared action.
    static_cast<TForwardAction*>(clearItem)->SetAllowed(false);
    pmGridEh->addSeparator();
    item(pmGridEh, "acReconnected");
}

void TdmApps::AttachTreePopup(QTreeWidget* tree) {
    // Qt emits customContextMenuRequested only under this policy.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& at) {
        setPopupTarget(tree);
        UpdateTreePopup(tree);
        // For a scroll area such as a tree the position arrives in viewport coordinates, so it is
        // mapped from the viewport; mapping from the tree would shift the menu by the frame and
        // header. popup returns at once, which is why the target stays set until the menu hides.
        pmTree->popup(tree->viewport()->mapToGlobal(at));
    });
}

namespace {

// Finds the component that drives this tree, comparing by tree because a form may have more than
// one. Null for no tree or a tree without a component.
TDBTreeAvtomat* treeComponent(QTreeWidget* tree) {
    return tree ? TdmApps::FindBound<TDBTreeAvtomat>(tree, [&](TDBTreeAvtomat* t) { return t->TreeView() == tree; })
                : nullptr;
}

}  // namespace

void TdmApps::buildTreePopup() {
    // Each item finds the tree and its component when it is triggered and does nothing if either
    // is missing, so the handlers receive valid references.
    auto add = [this](const QString& caption, const QString& hint, std::function<void(TDBTreeAvtomat&, QTreeWidget&)> run) {
        QAction* a = pmTree->addAction(caption);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, [this, run] {
            GuardEvent([&] {
                QTreeWidget* tree = ActiveTree();
                if (TDBTreeAvtomat* t = treeComponent(tree)) run(*t, *tree);
            });
        });
        return a;
    };
    add(QStringLiteral("Просмотреть все элементы"), QStringLiteral("Просмотреть все элементы, в том числе и в зависимых ветвях"),
        [](TDBTreeAvtomat& t, QTreeWidget&) { t.DoViewAllElems(); });
    pmTree->addSeparator();
    // Items gathered in treeEditItems_ change the tree and are disabled while it is read-only.
    // Viewing, reloading and the mode switch are left out of the list, or there would be no way
    // back to editing from this menu.
    treeEditItems_ << add(QStringLiteral("Создать корневую ветвь"), {}, [](TDBTreeAvtomat& t, QTreeWidget&) { t.AddRootNode(); })
                   << add(QStringLiteral("Сделать ветвь корневой"), {}, [](TDBTreeAvtomat& t, QTreeWidget&) { t.MoveToRoot(); });
    pmTree->addSeparator();
    treeEditItems_ << add(QStringLiteral("Вставить ветвь"), QStringLiteral("Вставить ветвь (Ins)"),
                          [](TDBTreeAvtomat& t, QTreeWidget&) { t.AddNode(); })
                   << add(QStringLiteral("Вставить дочернюю ветвь"), QStringLiteral("Вставить дочернюю ветвь (Shift+Ins)"),
                          [](TDBTreeAvtomat& t, QTreeWidget&) { t.AddChildNode(); });
    pmTree->addSeparator();
    treeEditItems_ << add(QStringLiteral("Удалить ветвь"), QStringLiteral("Удалить ветвь (Del)"), [](TDBTreeAvtomat& t, QTreeWidget&) {
        // While a branch's text is being edited the command is ignored, so the branch is not
        // deleted from under its editor.
        if (!t.IsEditing()) t.DeleteBranch();
    });
    pmTree->addSeparator();
    treeEditItems_ << add(QStringLiteral("Редактировать ветвь"), QStringLiteral("Редактировать ветвь (F2)"),
                          [](TDBTreeAvtomat&, QTreeWidget& tree) {
                              if (QTreeWidgetItem* node = tree.currentItem()) tree.editItem(node);
                          });
    pmTree->addSeparator();
    add(QStringLiteral("Обновить информацию"), {}, [](TDBTreeAvtomat& t, QTreeWidget&) { t.LoadChildren(nullptr); });
    miRegRed_ = add(QStringLiteral("Режим редактирования"), QStringLiteral("Режим редактирования (Ctrl+R)"),
                    [](TDBTreeAvtomat& t, QTreeWidget&) { t.SetTreeReadOnly(!t.TreeReadOnly()); });
    miRegRed_->setObjectName(QStringLiteral("miRegRed"));
    connect(pmTree, &QMenu::aboutToHide, this, [this] {
        // Qt hides the menu before it emits triggered, so clearing the target at once would leave
        // the chosen item to work on whatever has the focus.
        QTimer::singleShot(0, this, [this] { setPopupTarget(nullptr); });
    });
}

// Runs before each showing, since the trees share the menu and each has its own mode. A tree
// without a component counts as read-only, which disables the editing items.
void TdmApps::UpdateTreePopup(QTreeWidget* tree) {
    TDBTreeAvtomat* t = treeComponent(tree);
    const bool readOnly = !t || t->TreeReadOnly();
    miRegRed_->setText(readOnly ? QStringLiteral("Режим редактирования") : QStringLiteral("Только для чтение"));
    for (QAction* a : treeEditItems_) a->setEnabled(!readOnly);
}

// ---- services

void TdmApps::ShowTips() {
    if (ShowTipsHook) ShowTipsHook(false);
}

// Sets what a window-opening action does; an unknown name is ignored. An empty function disables
// the action.
void TdmApps::SetWindowHook(const QString& actionName, std::function<void()> open) {
    QAction* a = Action(actionName);
    if (!a) return;
    // Drops the connections from this action to this object, so a second call replaces the handler
    // instead of opening two windows per click.
    a->disconnect(this);
    a->setEnabled(bool(open));
    if (open) connect(a, &QAction::triggered, this, [open] { GuardEvent(open); });
}
