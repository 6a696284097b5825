/*
 * Builds the tree side of a window that shows branches beside rows, and answers or changes which
 * branch a row belongs to. MakeBranchTreePanel makes the bare widgets; MakeBranchTree then binds
 * them to a tree component, so the panel has to be made first. RowBranch asks the database
 * directly, while MoveRowToChosenBranch works on the open dataset and then brings tree and rows to
 * the result. No state is kept here between calls.
 */
#include "app/BranchTree.h"

#include "app/dmApp.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "lib/tree/TfmSelectTreeNode.h"
#include "lib/tree/TreeStatements.h"
#include "platform/base/Abort.h"
#include "platform/data/DataSet.h"
#include "platform/data/SqlQuery.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The panel is returned without a parent, so the caller has to place it in a window that will own
// it. The two buttons become its children once their layout is added to the panel's.
TBranchTreePanel MakeBranchTreePanel(const QString& childHint) {
    TBranchTreePanel p{};
    p.panel = new QWidget;
    p.tree = new QTreeWidget(p.panel);
    p.tree->setObjectName(QStringLiteral("tvTreeFirm"));
    p.tree->setHeaderHidden(true);
    p.tree->setSortingEnabled(true);
    p.tree->sortByColumn(0, Qt::AscendingOrder);
    p.tbAdd = new QToolButton;
    p.tbAdd->setText(QStringLiteral("+"));
    p.tbAdd->setToolTip(QStringLiteral("Добавить запись"));
    p.tbChild = new QToolButton;
    p.tbChild->setText(QStringLiteral("Child"));
    p.tbChild->setToolTip(childHint);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(p.tbAdd);
    buttons->addWidget(p.tbChild);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(p.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(p.tree);
    return p;
}

TDBTreeAvtomat* MakeBranchTree(QObject& owner, const TBranchTreePanel& panel, SqlConnection* connection,
                               TreeNames names) {
    auto* tree = new TDBTreeAvtomat(&owner);
    tree->setObjectName(QStringLiteral("DBTreeAvtomat"));
    tree->SetTreeView(panel.tree);
    tree->SetSQLConnect(connection);
    tree->TableName = names.TableName;
    tree->IDName = names.IDName;
    tree->ParentIDName = names.ParentIDName;
    tree->Name_Name = names.Name_Name;
    tree->CCountName = QStringLiteral("CCount");
    tree->Parent_ProcName = names.Parent_ProcName;
    tree->GetChild_ProcName = names.GetChild_ProcName;
    if (TdmApps* apps = dmApps()) apps->AttachTreePopup(panel.tree);
    // The tree component is the context of both connections, so they end with it even if the
    // buttons live longer.
    QObject::connect(panel.tbAdd, &QToolButton::clicked, tree, [tree] { GuardEvent([tree] { tree->AddNode(); }); });
    QObject::connect(panel.tbChild, &QToolButton::clicked, tree,
                     [tree] { GuardEvent([tree] { tree->AddChildNode(); }); });
    return tree;
}

std::optional<QVariant> RowBranch(SqlConnection* connection, const QString& table, const QString& branchField,
                                  const QString& keyField, const QVariant& key) {
    // An empty string counts as no key, just as null does; a numeric 0 passes and is looked up.
    if (key.isNull() || (key.userType() == QMetaType::QString && key.toString().isEmpty())) return std::nullopt;
    SqlQuery branchOf(connection);
    // Table and column names cannot be bound as parameters, so they go into the text; the key is
    // bound.
    branchOf.SetSQL(QStringLiteral("select %1 from %2 where %3=:KEY").arg(branchField, table, keyField));
    branchOf.ParamByName(QStringLiteral("KEY")).SetValue(key);
    branchOf.Open();
    std::optional<QVariant> branch;
    if (!branchOf.IsEmpty()) branch = branchOf.FieldAt(0).Value();
    branchOf.Close();
    return branch;
}

void MoveRowToChosenBranch(QWidget* parent, TDBTreeAvtomat& tree, DataSet& rows, const QString& branchField,
                           const QString& keyField) {
    TfmSelectTreeNode chooser(parent);
    chooser.CopyNames(tree);
    int branch = -1;
    // The chooser runs first, so the rows are tested as they stand after it has closed.
    if (chooser.SelectBranch(branch) != mrOk || !rows.Active() || rows.IsEmpty()) return;
    // The key is read before the branch changes: selecting the new branch may load other rows, and
    // Locate needs this value to find the moved one again.
    const QVariant key = rows.FieldByName(keyField).Value();
    rows.Edit();
    rows.FieldByName(branchField).SetAsInteger(branch);
    rows.Post();
    tree.GotoNode(branch);
    rows.Locate(keyField, key);
}
