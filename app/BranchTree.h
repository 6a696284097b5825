#pragma once
// The branch tree of the windows that show a tree of branches beside the rows of the selected
// branch: the panel with "+" (a branch beside the selected one) and "Child" (one under it)
// above the tree view, the tree component that fills it from its self-referencing table, and
// the steps on a row that the branch decides: finding a row's branch, moving a row to another.
//
//   const TBranchTreePanel tree = MakeBranchTreePanel(kChildHint);
//   DBTreeAvtomat = MakeBranchTree(*this, tree, connection, names);
#include <QString>
#include <QVariant>
#include <optional>

class DataSet;
class QObject;
class QToolButton;
class QTreeWidget;
class QWidget;
class SqlConnection;
class TDBTreeAvtomat;
struct TreeNames;

struct TBranchTreePanel {
    QWidget* panel;
    QTreeWidget* tree;  // sorted by its text, no header
    QToolButton* tbAdd;
    QToolButton* tbChild;
};

// The panel; `childHint` is the hint of "Child", which the windows word differently.
TBranchTreePanel MakeBranchTreePanel(const QString& childHint);

// The tree component over the panel's tree view, owned by `owner`, reading `names` (the child
// count column is CCount) through the connection; "+" and "Child" add branches and the view
// gets the shared tree pop-up menu. The window sets the scroll and show-all handlers.
TDBTreeAvtomat* MakeBranchTree(QObject& owner, const TBranchTreePanel& panel, SqlConnection* connection,
                               TreeNames names);

// The branch of the row with this key in `table`: no value when there is no such row (or the
// key is empty), a null value when the row has no branch.
std::optional<QVariant> RowBranch(SqlConnection* connection, const QString& table, const QString& branchField,
                                  const QString& keyField, const QVariant& key);

// "Переместить": the current row of `rows` to a branch chosen in the branch chooser (a child
// of `parent`), posted, and that branch selected with the row current again, so that it stays
// in sight. Nothing happens when the chooser is cancelled or there is no row.
void MoveRowToChosenBranch(QWidget* parent, TDBTreeAvtomat& tree, DataSet& rows, const QString& branchField,
                           const QString& keyField);
