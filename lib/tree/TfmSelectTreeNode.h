#pragma once
// "Выбор ветви дерева": the modal chooser of a branch of a self-referencing tree, with which
// books move a row to another branch. The caller names the tree as its own tree component
// does, runs SelectBranch and, on mrOk, moves the row under the branch it gives.
//
//   TfmSelectTreeNode chooser(this);
//   chooser.CopyNames(DBTreeAvtomat);       // connection, table, columns, path procedure
//   int branch = -1;
//   if (chooser.SelectBranch(branch) == mrOk) moveRowTo(branch);
//
// "Выбрать" without a selected branch does nothing, so an accepted choice is always a branch
// of the tree.
#include "lib/MDIChildBase.h"
#include "lib/tree/TDBTreeAvtomat.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

class TfmSelectTreeNode : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QString IDName MEMBER IDName)
    Q_PROPERTY(QString ParentIDName MEMBER ParentIDName)
    Q_PROPERTY(QString Name_Name MEMBER Name_Name)
    Q_PROPERTY(QString CCountName MEMBER CCountName)
    Q_PROPERTY(QString Parent_ProcName MEMBER Parent_ProcName)
    Q_PROPERTY(QString WhereSQL MEMBER WhereSQL)

public:
    explicit TfmSelectTreeNode(QWidget* owner = nullptr);

    SqlConnection* Connect = nullptr;
    QString TableName;
    QString IDName;
    QString ParentIDName;
    QString Name_Name;
    QString CCountName;
    QString Parent_ProcName;
    QString WhereSQL;
    // Takes the connection and the names of a tree component (not its WhereSQL).
    void CopyNames(const TDBTreeAvtomat& tree);

    // Loads the root branches and shows the chooser modally. On mrOk `branchId` is the chosen
    // branch; on mrCancel it is left as it was.
    int SelectBranch(int& branchId);

    // The window's parts, for the owner's keys and for tests.
    QTreeWidget* tvTree;
    TDBTreeAvtomat* DBTreeAvtomat_Sel;
    QPushButton* bbVibor;
    QPushButton* bbCancel;

    // Configures the tree component and loads the roots (SelectBranch does it first).
    void OpenTree();
    // "Выбрать": closes with mrOk and the selected branch; nothing without a selection.
    void acOkExecute();
    void acCancelExecute() { done(mrCancel); }
    int ChosenID() const { return chosen_; }

private:
    int chosen_ = -1;
};
