/*
 * Keeps a QTreeWidget in step with a table whose rows name their parent, reading one level at a
 * time as nodes are expanded. Roots have parent 0. Inserts, deletes and moves go to the database
 * first and then reload the affected level, while a rename starts from the edited text and is
 * undone if refused. InitTree must run before any database work, and again after SetTreeView
 * changes the view. Two guards hold back the view's own signals: loading_ stops nested loads,
 * updating_ stops program changes from being taken for user edits.
 */
#include "lib/tree/TDBTreeAvtomat.h"

#include "lib/VMess.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/DbError.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlConnection.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <vector>

namespace {
// Where a node keeps its record and its stored name.
constexpr int kIdRole = Qt::UserRole;
constexpr int kParentRole = Qt::UserRole + 1;
// The child count as read with the row. It decides whether a node shows an expander before its
// children are loaded.
constexpr int kCountRole = Qt::UserRole + 2;
constexpr int kNameRole = Qt::UserRole + 3;  // the name as stored, to undo a refused rename

const QString kNoBranch = QStringLiteral("Не выбрана ветвь!");

// Sets a flag for the scope of a block and restores it.
class FlagScope {
public:
    // Remembers the earlier value, so a nested scope leaves the flag set for the outer one: true
    // on entry is true again on exit.
    explicit FlagScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = was_; }

private:
    bool& flag_;
    bool was_;
};

// A counter instead of a flag: edits stay ignored until the outermost scope has ended.
class CountScope {
public:
    explicit CountScope(int& count) : count_(count) { ++count_; }
    ~CountScope() { --count_; }

private:
    int& count_;
};

// A row of a level as read, before the view changes.
struct LevelRow {
    TTreeNodeRecord record;
    QString name;
};

// Another workstation changed the rows this view shows, so that an operation cannot be done as
// the user saw it.
struct StaleTree {
    // Thrown inside an insert to leave it at once; InsertNode catches it and turns it into a
    // message and a reload.
    QString message;
};

QString goneMessage(const QString& name) {
    return QStringLiteral("Ветвь «%1» удалена на другом рабочем месте.\nДерево перечитано.").arg(name);
}
}  // namespace

void TdmTreeUtils::SetSQLConnect(SqlConnection* connection) {
    connection_ = connection;
    // All the queries share one connection, so a row held by one of them and the statements that
    // follow belong to the same transaction.
    for (SqlQuery* q : {&iqLevel, &iqCount, &iqMaxID, &iqExec, &iqParents, &iqChilds})
        q->SetConnection(connection);
}

TTreeNodeRecord NodeRecord(const QTreeWidgetItem* node) {
    // No node gives a default record, so callers can ask without testing first.
    if (!node) return {};
    return {node->data(0, kIdRole).toInt(), node->data(0, kParentRole).toInt(),
            node->data(0, kCountRole).toInt()};
}

TDBTreeAvtomat::TDBTreeAvtomat(QObject* owner) : QObject(owner) {}

TDBTreeAvtomat::~TDBTreeAvtomat() = default;

void TDBTreeAvtomat::SetTreeView(QTreeWidget* tree) {
    if (tree_ == tree) return;
    // Filters and connections exist only after InitTree has bound the tree. Clearing bound_ makes
    // the next InitTree wire up the new one.
    if (tree_ && bound_) {
        tree_->removeEventFilter(this);
        tree_->viewport()->removeEventFilter(this);
        disconnect(tree_, nullptr, this, nullptr);
    }
    bound_ = false;
    tree_ = tree;
}

void TDBTreeAvtomat::SetSQLConnect(SqlConnection* connection) {
    connection_ = connection;
    if (dm_) dm_->SetSQLConnect(connection);
}

TreeNames TDBTreeAvtomat::Names() const {
    return {TableName, IDName, ParentIDName, Name_Name, CCountName, Parent_ProcName, GetChild_ProcName,
            WhereSQL};
}

TdmTreeUtils& TDBTreeAvtomat::module() {
    // Both parts are needed: InitTree creates the query module and SetSQLConnect supplies the
    // connection. They may come in either order.
    if (!dm_ || !connection_)
        throw DbError(DbError::Kind::Other, 0, QStringLiteral("Дерево не подключено к базе данных"),
                      QStringLiteral("TDBTreeAvtomat"));
    return *dm_;
}

void TDBTreeAvtomat::InitTree() {
    if (!dm_) dm_ = std::make_unique<TdmTreeUtils>();
    if (connection_) dm_->SetSQLConnect(connection_);
    // Repeated calls are allowed. Without this test a second call would connect the signals twice,
    // and every expansion would load its level twice.
    if (!tree_ || bound_) return;
    bound_ = true;
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { GuardEvent([&] { ScrollTree(current); }); });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        // Expansions made by expandLoaded arrive with loading_ set and are skipped here, since
        // their level has just been read.
        if (!loading_) GuardEvent([&] { LoadChildren(node); });
    });
    connect(tree_, &QTreeWidget::itemChanged, this, &TDBTreeAvtomat::itemChanged);
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    applyReadOnly();
}

void TDBTreeAvtomat::SetTreeReadOnly(bool on) {
    readOnly_ = on;
    applyReadOnly();
}

void TDBTreeAvtomat::applyReadOnly() {
    if (!tree_) return;
    // A click on the selected node starts editing (F2 is the tree's own key).
    tree_->setEditTriggers(readOnly_ ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::SelectedClicked);
    // Dragging and dropping are switched together with editing, so a read-only tree offers no way
    // to move a branch by mouse.
    tree_->setDragEnabled(!readOnly_);
    tree_->viewport()->setAcceptDrops(!readOnly_);
    tree_->setDragDropMode(readOnly_ ? QAbstractItemView::NoDragDrop : QAbstractItemView::DragDrop);
}

QTreeWidgetItem* TDBTreeAvtomat::addItem(QTreeWidgetItem* parent, const TTreeNodeRecord& record,
                                         const QString& text) {
    // The item is attached to the tree from the start, so the calls below raise itemChanged. The
    // callers must hold updating_ above zero.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_.data());
    item->setText(0, text);
    item->setData(0, kIdRole, record.ID);
    item->setData(0, kParentRole, record.ParentID);
    item->setData(0, kCountRole, record.CCount);
    // Starts equal to the visible text. A later difference between the two is how itemChanged
    // recognises a rename.
    item->setData(0, kNameRole, text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
                   | Qt::ItemIsDropEnabled);
    // A node with stored children shows an expander although none are loaded yet; without it the
    // user could not expand the node to load them.
    item->setChildIndicatorPolicy(record.CCount > 0 ? QTreeWidgetItem::ShowIndicator
                                                    : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return item;
}

void TDBTreeAvtomat::LoadChildren(QTreeWidgetItem* node) {
    // A load asked for while another is running is dropped, so the view isn't rebuilt underneath
    // the first one.
    if (loading_ || !tree_) return;
    loadLevel(node);
    // Selected once the load is over, so that the owner's handlers may load further levels.
    if (!node && !tree_->currentItem() && tree_->topLevelItemCount() > 0) select(tree_->topLevelItem(0));
}

void TDBTreeAvtomat::loadLevel(QTreeWidgetItem* node) {
    FlagScope loading(loading_);
    viewAll_ = false;
    TdmTreeUtils& dm = module();
    // Read the level first: a failing query leaves the view as it was.
    std::vector<LevelRow> rows;
    {
        SqlQuery& q = dm.iqLevel;
        q.SetSQL(LevelStatement(Names()));
        // A null node asks for the roots. For a node with ID 12 the query gets 12 and returns the
        // rows whose parent it is.
        q.ParamByName(QStringLiteral("Parent")).SetValue(node ? NodeRecord(node).ID : 0);
        q.Open();
        Field& id = q.FieldByName(IDName);
        Field& parent = q.FieldByName(ParentIDName);
        Field& count = q.FieldByName(CCountName);
        Field& name = q.FieldByName(Name_Name);
        for (q.First(); !q.Eof(); q.Next())
            rows.push_back({{id.AsInteger(), parent.AsInteger(), count.AsInteger()}, name.AsString()});
        q.Close();
    }
    CountScope updating(updating_);
    // Deletes the whole subtree below the node, deeper levels included. Item pointers from before
    // a load must not be used afterwards; find the node again by its key.
    if (node)
        qDeleteAll(node->takeChildren());
    else
        tree_->clear();
    for (const LevelRow& row : rows) addItem(node, row.record, row.name);
}

int TDBTreeAvtomat::GetSelectedID() const {
    QTreeWidgetItem* node = tree_ ? tree_->currentItem() : nullptr;
    // Returns -1 when nothing is selected. 0 could not serve, as it is the parent of the roots.
    return node ? NodeRecord(node).ID : -1;
}

int TDBTreeAvtomat::GetCurrentID() const {
    QTreeWidgetItem* node = tree_ ? tree_->currentItem() : nullptr;
    // Falls back to the last node visited, which bridges the moments when a reload has left the
    // tree without a current item.
    return node ? NodeRecord(node).ID : lastId_;
}

QTreeWidgetItem* TDBTreeAvtomat::FindNode(QTreeWidgetItem* node, int id) const {
    if (!tree_) return nullptr;
    // With a node only its direct children are searched; with null the whole tree is, but just the
    // levels loaded so far.
    if (node) {
        for (int i = 0; i < node->childCount(); ++i)
            if (NodeRecord(node->child(i)).ID == id) return node->child(i);
        return nullptr;
    }
    for (QTreeWidgetItemIterator it(tree_.data()); *it; ++it)
        if (NodeRecord(*it).ID == id) return *it;
    return nullptr;
}

// Counts in the database and not in the view, because the children may not be loaded or may have
// been added elsewhere.
int TDBTreeAvtomat::GetChildCount(int id) {
    SqlQuery& q = module().iqCount;
    q.SetSQL(ChildCountStatement(Names()));
    q.ParamByName(QStringLiteral("ID")).SetValue(id);
    q.Open();
    const int count = q.FieldAt(0).AsInteger();
    q.Close();
    return count;
}

int TDBTreeAvtomat::InsertNode(int parentId) {
    TdmTreeUtils& dm = module();
    // The owner's values serve this insert only, whatever becomes of it.
    struct ClearValues {
        // Declared before BeforeInsertTree is called, so the values are cleared even if that
        // handler or a later step throws.
        TValues_Array& values;
        ~ClearValues() { values.Clear(); }
    } clearValues{values_};
    if (BeforeInsertTree) BeforeInsertTree(*this);
    // Checked before any statement runs, so an unsupported value leaves the table untouched.
    for (int k = 0; k < values_.Count(); ++k) {
        const QString kind = UnsupportedValueKind(values_[k].Value);
        if (!kind.isEmpty()) {
            ShowError(QStringLiteral("Не поддерживается тип ") + kind);
            Abort();
        }
    }
    const QString insert = InsertStatement(Names(), values_.GetNames());
    const QString maxKey = MaxKeyStatement(Names());
    const QVariantList extra = values_.GetValues();
    int newId = 0;
    // Holds all the steps that must be repeated together. Another run reads the maximum afresh: if
    // 41 was the highest key and another workstation took 42 in the meantime, the next attempt
    // uses 43.
    auto insertOnce = [&] {
        // A parent deleted on another workstation takes no child (the child would take the
        // freed key and be its own parent); held, it is not deleted before the child is in.
        if (parentId != 0 && !lockRow(parentId)) throw StaleTree{goneMessage(nodeName(parentId))};
        dm.iqMaxID.SetSQL(maxKey);
        dm.iqMaxID.Open();
        newId = dm.iqMaxID.FieldAt(0).AsInteger() + 1;  // a null maximum (no rows) gives 1
        dm.iqMaxID.Close();
        SqlQuery& q = dm.iqExec;
        // The statement is set here and not earlier, because lockRow uses the same iqExec query
        // and would overwrite it.
        q.SetSQL(insert);
        q.ParamByName(QStringLiteral("ID")).SetValue(newId);
        q.ParamByName(QStringLiteral("Parent")).SetValue(parentId);
        // Values are bound by position. Names and values come from the same array, so parameter k
        // belongs to the k-th extra column of the statement.
        for (int k = 0; k < extra.size(); ++k) q.ParamByName(ExtraValueParam(k)).SetValue(extra[k]);
        q.ExecSQL();
    };
    try {
        RetryOnKeyCollision(*connection_, TableName, IDName, insertOnce);
    } catch (const StaleTree& stale) {
        // Ends in Abort, so newId is returned only after a successful insert.
        refuseStale(stale.message, {parentId});
    }
    return newId;
}

void TDBTreeAvtomat::select(QTreeWidgetItem* node) {
    if (!tree_ || !node) return;
    tree_->setCurrentItem(node);
    tree_->scrollToItem(node);
}

void TDBTreeAvtomat::expandLoaded(QTreeWidgetItem* node) {
    // The level is already in the view. With loading_ set, the expansion signal doesn't read it a
    // second time.
    FlagScope loading(loading_);
    node->setExpanded(true);
}

void TDBTreeAvtomat::reloadLevelOf(int /*parentId*/, QTreeWidgetItem* parentNode, int selectId) {
    // The level has to be loaded before the search, since the new row isn't in the view until
    // then. The load replaces the children of parentNode but leaves parentNode itself valid.
    LoadChildren(parentNode);
    if (parentNode) expandLoaded(parentNode);
    select(FindNode(parentNode, selectId));
}

void TDBTreeAvtomat::AddNode() {
    QTreeWidgetItem* node = tree_ ? tree_->currentItem() : nullptr;
    if (!node) return ShowError(kNoBranch);
    const TTreeNodeRecord record = NodeRecord(node);
    QTreeWidgetItem* parentNode = node->parent();
    // The new node becomes a sibling: with the current node at ID 12 and parent 5, the row is
    // stored under 5. AddChildNode would store it under 12.
    const int newId = InsertNode(record.ParentID);
    reloadLevelOf(record.ParentID, parentNode, newId);
}

void TDBTreeAvtomat::AddChildNode() {
    QTreeWidgetItem* node = tree_ ? tree_->currentItem() : nullptr;
    if (!node) return ShowError(kNoBranch);
    const int id = NodeRecord(node).ID;
    const int newId = InsertNode(id);
    reloadLevelOf(id, node, newId);
}

void TDBTreeAvtomat::AddRootNode() {
    const int newId = InsertNode(0);
    reloadLevelOf(0, nullptr, newId);
}

bool TDBTreeAvtomat::DeleteNode(int id) {
    TdmTreeUtils& dm = module();
    enum class Outcome { Deleted, HasChildren, Gone } outcome = Outcome::Gone;
    {
        // The row is held first: a child added meanwhile on another workstation makes one of
        // the two wait and fail instead of leaving a child without its parent.
        SqlTransaction transaction(*connection_);
        // Holds the row through iqExec, so the delete statement further down must be set after
        // this call. The count runs in its own query and doesn't disturb it.
        if (!lockRow(id)) {
            outcome = Outcome::Gone;
        } else if (GetChildCount(id) > 0) {
            outcome = Outcome::HasChildren;
        } else {
            dm.iqExec.SetSQL(DeleteStatement(Names()));
            dm.iqExec.ParamByName(QStringLiteral("ID")).SetValue(id);
            dm.iqExec.ExecSQL();
            outcome = Outcome::Deleted;
        }
        // Committed for all three outcomes, which also releases the row when nothing was deleted.
        // The messages come after the block, so no row stays held while a dialog waits for the
        // user.
        transaction.commit();
    }
    if (outcome == Outcome::Gone) {
        ShowError(goneMessage(nodeName(id)));
        reloadLevelHolding(id);
        return false;
    }
    if (outcome == Outcome::HasChildren)
        ShowError(QStringLiteral("Есть зависимые элементы!\nУдаление не будет проводиться."));
    if (QTreeWidgetItem* node = tree_ ? tree_->currentItem() : nullptr)
        if (node->parent()) select(node->parent());
    return outcome == Outcome::Deleted;
}

void TDBTreeAvtomat::DeleteBranch() {
    QTreeWidgetItem* node = tree_ ? tree_->currentItem() : nullptr;
    if (!node) return;
    if (!AskYesNo(QStringLiteral("Вы уверены, что хотите удалить ветвь ?"), QStringLiteral("Удаление"),
                  DialogIcon::Warning))
        return;
    // Taken before the deletion, as the node may be gone afterwards. Its parent survives, because
    // only the level below it is rebuilt.
    QTreeWidgetItem* parentNode = node->parent();
    DeleteNode(NodeRecord(node).ID);
    // Runs whatever DeleteNode returned, so a refused deletion also shows the stored state of the
    // level.
    LoadChildren(parentNode);
    QTreeWidgetItem* now = tree_->currentItem();
    if (now && NodeRecord(now).CCount > 0) now->setExpanded(true);
}

int TDBTreeAvtomat::moveRow(int id, int newId, int newParent) {
    // Parent 0 is allowed and makes the row a root. Negative numbers are refused, among them the
    // -1 that GetSelectedID gives for no selection.
    if (newParent < 0 || newId <= 0)
        throw DbError(DbError::Kind::Other, 0,
                      QStringLiteral("Ветвь %1 не может получить родителя %2").arg(id).arg(newParent),
                      QStringLiteral("TDBTreeAvtomat"));
    SqlQuery& q = module().iqExec;
    q.SetSQL(MoveStatement(Names()));
    q.ParamByName(QStringLiteral("NewID")).SetValue(newId);
    q.ParamByName(QStringLiteral("NewParent")).SetValue(newParent);
    q.ParamByName(QStringLiteral("ID")).SetValue(id);
    // Returns the number of rows changed. 0 means that the row no longer exists, and callers treat
    // it as deleted elsewhere.
    return q.ExecSQL();
}

// Executes a statement on the row and judges by the affected count whether it still exists. The
// hold is useful only inside a transaction that also covers the change it protects.
bool TDBTreeAvtomat::lockRow(int id) {
    SqlQuery& q = module().iqExec;
    q.SetSQL(LockStatement(Names()));
    q.ParamByName(QStringLiteral("ID")).SetValue(id);
    return q.ExecSQL() > 0;
}

std::vector<int> TDBTreeAvtomat::storedPath(int id) {
    SqlQuery& q = module().iqParents;
    q.SetSQL(PathStatement(Names()));
    q.ParamByName(QStringLiteral("ID")).SetValue(id);
    q.Open();
    std::vector<int> path;
    for (q.First(); !q.Eof(); q.Next()) path.push_back(q.FieldByName(QStringLiteral("DID")).AsInteger());
    q.Close();
    return path;
}

QString TDBTreeAvtomat::nodeName(int id) const {
    QTreeWidgetItem* node = FindNode(nullptr, id);
    // Uses the stored name, not the visible text, which may be an unsaved edit. A node that isn't
    // loaded is named by its number.
    return node ? node->data(0, kNameRole).toString() : QString::number(id);
}

void TDBTreeAvtomat::reloadLevelHolding(int id) {
    QTreeWidgetItem* node = FindNode(nullptr, id);
    // A key that isn't in the view needs no reload. For a root the parent is null, and the whole
    // tree is read again.
    if (!node) return;
    QTreeWidgetItem* parent = node->parent();
    LoadChildren(parent);
    if (parent) expandLoaded(parent);
}

void TDBTreeAvtomat::refuseStale(const QString& message, std::initializer_list<int> ids) {
    // The message comes first because it was built from names still in the view. The levels are
    // then reloaded, and Abort ends the operation, so callers don't continue past this call.
    ShowError(message);
    for (int id : ids) reloadLevelHolding(id);
    Abort();
}

QString TDBTreeAvtomat::moveUnder(int id, int targetId) {
    // The target's stored path is held, so that no other workstation moves any of it before
    // this move is done, and read again: the moved node on it would close a cycle.
    for (int key : storedPath(targetId)) lockRow(key);
    const std::vector<int> path = storedPath(targetId);
    if (path.empty()) return goneMessage(nodeName(targetId));
    // If 7 lies under 3 and 3 under 1, the path of 7 is 7, 3, 1. Moving 3 under 7 finds 3 on it
    // and is refused; moving 5 there is allowed.
    if (std::find(path.begin(), path.end(), id) != path.end())
        return QStringLiteral("Ветвь «%1» нельзя перенести в «%2»: «%2» теперь лежит внутри неё (дерево "
                              "изменено на другом рабочем месте).\nДерево перечитано.")
            .arg(nodeName(id), nodeName(targetId));
    // The key is passed as its own new key, so only the parent changes. An empty result means
    // success, and the caller does the commit.
    if (moveRow(id, id, targetId) == 0) return goneMessage(nodeName(id));
    return {};
}

void TDBTreeAvtomat::MoveToRoot() {
    QTreeWidgetItem* node = tree_ ? tree_->currentItem() : nullptr;
    if (!node) return ShowError(kNoBranch);
    const int id = NodeRecord(node).ID;
    // No path check is needed: a root has no ancestors, so this move cannot close a cycle.
    if (moveRow(id, id, 0) == 0) refuseStale(goneMessage(nodeName(id)), {id});
    LoadChildren(nullptr);
    select(FindNode(nullptr, id));
}

void TDBTreeAvtomat::GotoNode(int id) {
    viewAll_ = false;
    if (!tree_) return;
    // Nothing to walk in an empty tree: said once, whatever the path holds.
    if (tree_->topLevelItemCount() == 0) return ShowError(QStringLiteral("Нет элементов в дереве!"));
    const std::vector<int> path = storedPath(id);  // the node first, its root last
    // Goes from the root downwards, because a node can be found only after its parent's level is
    // loaded. For the path 9, 4, 1 it opens 1, then 4, and ends with 9 selected. A key not found
    // in the view is skipped.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (QTreeWidgetItem* node = FindNode(nullptr, *it)) {
            select(node);
            node->setExpanded(true);  // loads the next level
        }
    }
}

QString TDBTreeAvtomat::GetChildIDs() {
    // Without a connection the result is an empty string, unlike the "-1" returned when nothing is
    // selected.
    if (!dm_ || !connection_) return {};
    const int id = GetSelectedID();
    QStringList ids{QString::number(id)};
    if (id != -1) {
        SqlQuery& q = dm_->iqChilds;
        q.SetSQL(BranchStatement(Names()));
        q.ParamByName(QStringLiteral("ID")).SetValue(id);
        q.Open();
        // The selected key comes first, followed by the keys of the query: 12 with rows 15 and 16
        // gives "12,15,16".
        for (q.First(); !q.Eof(); q.Next()) ids << QString::number(q.FieldByName(QStringLiteral("DID")).AsInteger());
        q.Close();
    }
    return ids.join(u',');
}

void TDBTreeAvtomat::DoViewAllElems() {
    // The flag is set only while the owner's handler runs; a level loaded by that handler clears
    // it early.
    FlagScope viewAll(viewAll_);
    if (ViewAllElems) ViewAllElems(*this);
}

void TDBTreeAvtomat::ScrollTree(QTreeWidgetItem* node) {
    // A null node leaves lastId_ alone, so GetCurrentID still has an answer. The owner's handler
    // is called in both cases and must accept null.
    if (node) lastId_ = NodeRecord(node).ID;
    if (AfterScroll) AfterScroll(*this, node);
}

void TDBTreeAvtomat::TreeEdited(QTreeWidgetItem* node, const QString& text) {
    if (!node) return;
    SqlQuery& q = module().iqExec;
    q.SetSQL(RenameStatement(Names()));
    q.ParamByName(QStringLiteral("NAME")).SetValue(text);
    const int id = NodeRecord(node).ID;
    q.ParamByName(QStringLiteral("ID")).SetValue(id);
    // No changed row means that the node is gone. Abort then leaves before the new name is noted,
    // and itemChanged puts the old text back.
    if (q.ExecSQL() == 0) {
        // Deleted on another workstation. The edited item is still in use here, so its level
        // is reloaded once the edit has ended.
        ShowError(goneMessage(node->data(0, kNameRole).toString()));
        QTimer::singleShot(0, this, [this, id] { GuardEvent([&] { reloadLevelHolding(id); }); });
        Abort();
    }
    CountScope updating(updating_);
    // Noted only after the database took the name, so kNameRole always holds a value to fall back
    // on.
    node->setData(0, kNameRole, text);
}

void TDBTreeAvtomat::itemChanged(QTreeWidgetItem* node, int column) {
    // The signal also comes for data set by the program, such as the roles filled in addItem. Only
    // changes outside a CountScope count as edits.
    if (updating_ > 0 || column != 0) return;
    const QString text = node->text(0);
    // An edit that ends with the same text sends no statement.
    if (text == node->data(0, kNameRole).toString()) return;
    if (!GuardEvent([&] { TreeEdited(node, text); })) {
        // Refused: the node shows what is stored.
        CountScope updating(updating_);
        node->setText(0, node->data(0, kNameRole).toString());
    }
}

bool TDBTreeAvtomat::isAncestor(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* node) const {
    // Starts at the parent, so a node isn't its own ancestor. TreeDragOver tests that case
    // separately.
    for (const QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

bool TDBTreeAvtomat::TreeDragOver(QObject* source, QTreeWidgetItem* target) const {
    QTreeWidgetItem* selected = tree_ ? tree_->currentItem() : nullptr;
    // Accepts drags that start in this same tree and carry the current node. The target may be
    // neither that node nor anything below it, which would cut the branch off from the root.
    return source && source == tree_ && target && selected && target != selected
           && !isAncestor(selected, target);
}

void TDBTreeAvtomat::TreeDragDrop(QObject* source, QTreeWidgetItem* target) {
    // The drop is checked again: a node never lands on itself or inside its own branch.
    if (!TreeDragOver(source, target)) return;
    QTreeWidgetItem* selected = tree_->currentItem();
    const TTreeNodeRecord moved = NodeRecord(selected);
    const int targetId = NodeRecord(target).ID;
    // Filled inside the transaction but shown after it, so the held rows are released before the
    // message waits for the user.
    QString refusal;
    {
        // Only the moved row changes: the view's parents of other rows may be out of date.
        SqlTransaction transaction(*connection_);
        refusal = moveUnder(moved.ID, targetId);
        if (refusal.isEmpty()) transaction.commit();
    }
    if (!refusal.isEmpty()) refuseStale(refusal, {moved.ID, targetId});
    {
        CountScope updating(updating_);
        // The old level isn't reloaded, so the moved item is removed by hand, along with its
        // loaded children. The target stays valid because TreeDragOver has ruled out that it lies
        // inside this branch.
        delete selected;
    }
    LoadChildren(target);
    expandLoaded(target);
    // The load has created a new item for the moved row, so it is looked up by its key.
    select(FindNode(target, moved.ID));
}

bool TDBTreeAvtomat::IsEditing() const {
    // The view's editors live in its viewport.
    if (!tree_) return false;
    for (QWidget* child : tree_->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) return true;
    return false;
}

bool TDBTreeAvtomat::TreeKeyDown(QKeyEvent* event) {
    // The keypad flag is removed so that Insert on the numeric keypad works like the main key.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    const bool altOnly = mods == Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Insert:
        if (readOnly_ || !(plain || altOnly)) return false;
        // Insert alone adds a sibling and Alt+Insert a child; other modifiers are left to the
        // view.
        plain ? AddNode() : AddChildNode();
        return true;
    case Qt::Key_Delete:
        // While a name is being edited, Delete must remove text and not the branch.
        if (readOnly_ || IsEditing()) return false;
        DeleteBranch();
        return true;
    case Qt::Key_R:
        if (!altOnly) return false;
        // Clears the tree and reads the roots again, so expanded branches close. This is also
        // allowed in a read-only tree.
        LoadChildren(nullptr);
        return true;
    case Qt::Key_F2:
        if (readOnly_ || !tree_ || !tree_->currentItem()) return false;
        tree_->editItem(tree_->currentItem(), 0);
        return true;
    default:
        return false;
    }
}

bool TDBTreeAvtomat::eventFilter(QObject* watched, QEvent* event) {
    // Only keys and drags are handled; the others also come while the tree and its viewport
    // are being destroyed, when the tree may no longer be used as one.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: break;
    default: return false;
    }
    if (!tree_) return false;
    if (watched == tree_.data() && event->type() == QEvent::KeyPress) {
        // Stays false if the guarded call ends early; the key then goes on to the tree itself.
        bool handled = false;
        GuardEvent([&] { handled = TreeKeyDown(static_cast<QKeyEvent*>(event)); });
        return handled;
    }
    if (watched != tree_->viewport()) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt's drag-enter and drag-move events both derive from QDropEvent, so one cast serves
        // both.
        auto* drag = static_cast<QDropEvent*>(event);
        QTreeWidgetItem* target = tree_->itemAt(drag->position().toPoint());
        // Entering is always accepted, because Qt sends no move events after a refused entry. The
        // target is judged on each move instead.
        if (event->type() == QEvent::DragEnter || TreeDragOver(drag->source(), target))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        QTreeWidgetItem* target = tree_->itemAt(drop->position().toPoint());
        // The view must not move or remove items itself: the move is made from the database
        // once the drag has ended.
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        if (TreeDragOver(drop->source(), target)) {
            // The key is carried and not the pointer, because the item may be rebuilt before the
            // timer fires. If the node is gone by then, FindNode gives null and TreeDragDrop does
            // nothing.
            const int targetId = NodeRecord(target).ID;
            QTimer::singleShot(0, this, [this, targetId] {
                GuardEvent([&] { TreeDragDrop(tree_, FindNode(nullptr, targetId)); });
            });
        }
        // Reported as handled even for a refused target, so the view never carries out its own
        // drop.
        return true;
    }
    default:
        return false;
    }
}
