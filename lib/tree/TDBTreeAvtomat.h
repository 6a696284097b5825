#pragma once
// A tree view over a self-referencing table (rows point to their parent row, 0 for a root):
// it loads one level at a time, adds nodes beside or under the selected one or at the root,
// renames a node in place, moves a node by drag and drop or to the root, deletes a childless
// node, opens the path to a node and gives the keys of a node's branch. The table, its columns
// and its two procedures are named by properties; every statement is built from them (see
// TreeStatements.h), values travel as parameters.
//
//   TDBTreeAvtomat tree(window);
//   tree.SetTreeView(tvTree);
//   tree.SetSQLConnect(&connection);
//   tree.TableName = "TREECOLORS"; tree.IDName = "TREECOLORID"; ...
//   tree.AfterScroll = [&](TDBTreeAvtomat&, QTreeWidgetItem*) { refreshRows(); };
//   tree.InitTree();          // binds the view's events
//   tree.LoadChildren(nullptr);
//
// InitTree binds the view: a change of the current node runs ScrollTree, expanding a node
// loads its level, an edited text is written (TreeEdited), drags are checked and dropped
// (TreeDragOver, TreeDragDrop) and keys handled (TreeKeyDown). Each node keeps its record
// (key, parent key, child count) in its item.
#include "lib/tree/TValues_Array.h"
#include "lib/tree/TreeStatements.h"
#include "platform/data/SqlQuery.h"

#include <QObject>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QKeyEvent;
class SqlConnection;

// The tree's query module: one query per statement, their texts set before each use.
class TdmTreeUtils {
public:
    SqlConnection* SQLConnect() const { return connection_; }
    void SetSQLConnect(SqlConnection* connection);

    SqlQuery iqLevel{nullptr, QStringLiteral("iqLevel")};
    SqlQuery iqCount{nullptr, QStringLiteral("iqCount")};
    SqlQuery iqMaxID{nullptr, QStringLiteral("iqMaxID")};
    SqlQuery iqExec{nullptr, QStringLiteral("iqExec")};  // insert, rename, move, delete
    SqlQuery iqParents{nullptr, QStringLiteral("iqParents")};
    SqlQuery iqChilds{nullptr, QStringLiteral("iqChilds")};

private:
    SqlConnection* connection_ = nullptr;
};

// The record of a node.
struct TTreeNodeRecord {
    int ID = 0;
    int ParentID = 0;
    int CCount = 0;
};
// The record a node carries; all zero for an item the tree did not make.
TTreeNodeRecord NodeRecord(const QTreeWidgetItem* node);

class TDBTreeAvtomat : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString IDName MEMBER IDName)
    Q_PROPERTY(QString ParentIDName MEMBER ParentIDName)
    Q_PROPERTY(QString CCountName MEMBER CCountName)
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QString Name_Name MEMBER Name_Name)
    Q_PROPERTY(QString Parent_ProcName MEMBER Parent_ProcName)
    Q_PROPERTY(QString GetChild_ProcName MEMBER GetChild_ProcName)
    Q_PROPERTY(QString WhereSQL MEMBER WhereSQL)
    Q_PROPERTY(bool IsEnd MEMBER IsEnd)
    Q_PROPERTY(bool IsViewAllElems READ IsViewAllElems)

public:
    explicit TDBTreeAvtomat(QObject* owner = nullptr);
    ~TDBTreeAvtomat() override;

    QTreeWidget* TreeView() const { return tree_; }
    void SetTreeView(QTreeWidget* tree);
    SqlConnection* SQLConnect() const { return connection_; }
    // Also hands the connection to the query module when there is one.
    void SetSQLConnect(SqlConnection* connection);

    QString IDName;
    QString ParentIDName;
    QString CCountName;
    QString TableName;
    QString Name_Name;
    QString Parent_ProcName;
    QString GetChild_ProcName;
    QString WhereSQL;  // see TreeNames::WhereSQL
    bool IsEnd = false;  // a switch for the owner; the tree does not read it
    bool IsViewAllElems() const { return viewAll_; }

    // The selection moved (node may be null).
    std::function<void(TDBTreeAvtomat&, QTreeWidgetItem* node)> AfterScroll;
    // The user asked to see the selected branch with all its descendants (DoViewAllElems).
    std::function<void(TDBTreeAvtomat&)> ViewAllElems;
    // A node's row is about to be inserted: the owner may add column values to Values().
    std::function<void(TDBTreeAvtomat&)> BeforeInsertTree;
    // The extra values of the next insert; emptied after every insert.
    TValues_Array& Values() { return values_; }

    TreeNames Names() const;
    // The query module (made by InitTree); null before.
    TdmTreeUtils* Module() const { return dm_.get(); }

    // Makes the query module, hands it the connection and binds the view's events.
    void InitTree();

    // Replaces the children of `node` (the roots for null) with the rows whose parent is its
    // key. Does nothing while a load runs. After loading the roots into a tree without a
    // selection, the top node is selected.
    void LoadChildren(QTreeWidgetItem* node);
    int GetSelectedID() const;  // -1 when no node is selected
    // The selected key, else the key the selection last moved to (-1 at first).
    int GetCurrentID() const;
    // Among the children of `node` the first with the key; for null, the first node of the
    // whole tree in its order; null when none.
    QTreeWidgetItem* FindNode(QTreeWidgetItem* node, int id) const;
    int GetChildCount(int id);
    // Inserts a row "Новый узел" under `parentId` with the largest key plus one; returns the key.
    // A parent deleted on another workstation is reported, its level reloaded, and the
    // operation ends (the silent abort).
    int InsertNode(int parentId);
    void AddNode();       // beside the selected node
    void AddChildNode();  // under the selected node
    void AddRootNode();
    // Deletes a childless row; with children shows why and deletes nothing. Then the parent
    // of the node that was selected becomes selected. True when the row was deleted. A row
    // deleted on another workstation is reported and its level reloaded.
    bool DeleteNode(int id);
    // Asks, then deletes the selected node and reloads its parent's level.
    void DeleteBranch();
    void MoveToRoot();
    // Opens the path to the node with that key from the root down, expanding each level.
    void GotoNode(int id);
    // The selected key (-1 when none) and the keys of its descendants, joined by ",".
    QString GetChildIDs();
    void DoViewAllElems();

    // Handlers of the view's events (bound by InitTree).
    void ScrollTree(QTreeWidgetItem* node);
    void TreeEdited(QTreeWidgetItem* node, const QString& text);
    bool TreeDragOver(QObject* source, QTreeWidgetItem* target) const;
    void TreeDragDrop(QObject* source, QTreeWidgetItem* target);
    // True when the key was one of the tree's.
    bool TreeKeyDown(QKeyEvent* event);

    // The view's read-only state: a read-only tree neither edits nor drags.
    bool TreeReadOnly() const { return readOnly_; }
    void SetTreeReadOnly(bool on);
    // A node's text is being edited.
    bool IsEditing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TdmTreeUtils& module();
    // Replaces the children of `node` (the roots for null) with the rows of its level.
    void loadLevel(QTreeWidgetItem* node);
    QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const TTreeNodeRecord& record, const QString& text);
    void select(QTreeWidgetItem* node);
    // Expands a node without loading its level again.
    void expandLoaded(QTreeWidgetItem* node);
    void reloadLevelOf(int parentId, QTreeWidgetItem* parentNode, int selectId);
    // Runs the move statement for one row; the rows changed (0 when it is gone). Refuses a
    // negative parent.
    int moveRow(int id, int newId, int newParent);
    // Holds a row for the running transaction; false when it is gone.
    bool lockRow(int id);
    // The keys of a node's stored path, the node first; empty when it is gone.
    std::vector<int> storedPath(int id);
    // Moves a row under the target in the running transaction, after checking the stored tree;
    // the refusal when another workstation's change forbids it, else empty.
    QString moveUnder(int id, int targetId);
    // The stored name a node shows, else its key.
    QString nodeName(int id) const;
    // Reloads the level that shows the node with that key.
    void reloadLevelHolding(int id);
    // Another workstation changed what the view shows: says why the operation is refused,
    // reloads the levels showing these keys and ends the operation (the silent abort).
    [[noreturn]] void refuseStale(const QString& message, std::initializer_list<int> ids);
    bool isAncestor(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* node) const;
    void itemChanged(QTreeWidgetItem* node, int column);
    void applyReadOnly();

    QPointer<QTreeWidget> tree_;
    SqlConnection* connection_ = nullptr;
    std::unique_ptr<TdmTreeUtils> dm_;
    TValues_Array values_;
    bool viewAll_ = false;
    bool loading_ = false;   // a level is being loaded
    int updating_ = 0;       // the tree changes its own items: no edit is the user's
    int lastId_ = -1;
    bool readOnly_ = false;
    bool bound_ = false;
};
