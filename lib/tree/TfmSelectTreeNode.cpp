/*
 * Shows a tree in a modal window and gives back the key of the branch the user accepts.
 * SelectBranch resets the choice, fills the tree through OpenTree and runs the dialog; acOkExecute
 * stores the selected key and closes with mrOk, which lets SelectBranch pass the key on. The
 * connection and the names must be set before that, because OpenTree hands them to the tree
 * component.
 */
#include "lib/tree/TfmSelectTreeNode.h"

#include "lib/AppShell.h"
#include "lib/Skin.h"
#include "platform/base/Abort.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfmSelectTreeNode::TfmSelectTreeNode(QWidget* owner)
    : QDialog(owner),
      tvTree(new QTreeWidget(this)),
      DBTreeAvtomat_Sel(new TDBTreeAvtomat(this)),
      bbVibor(new QPushButton(QStringLiteral("Выбрать"), this)),
      bbCancel(new QPushButton(QStringLiteral("Отмена"), this)) {
    setObjectName(QStringLiteral("fmSelectTreeNode"));
    setWindowTitle(QStringLiteral("Выбор ветви дерева"));
    tvTree->setObjectName(QStringLiteral("tvTree"));
    tvTree->setHeaderHidden(true);
    tvTree->setSortingEnabled(true);
    tvTree->sortByColumn(0, Qt::AscendingOrder);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbVibor);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tvTree);
    layout->addLayout(buttons);
    resize(360, 420);

    auto* acOk = new QAction(QStringLiteral("Выбрать"), this);
    acOk->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    auto* acCancel = new QAction(QStringLiteral("Отмена"), this);
    acCancel->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    addAction(acOk);
    addAction(acCancel);
    connect(acOk, &QAction::triggered, this, [this] { GuardEvent([this] { acOkExecute(); }); });
    connect(acCancel, &QAction::triggered, this, &TfmSelectTreeNode::acCancelExecute);
    // The buttons fire the actions, so a click and a shortcut run the same handler.
    connect(bbVibor, &QPushButton::clicked, acOk, &QAction::trigger);
    connect(bbCancel, &QPushButton::clicked, acCancel, &QAction::trigger);
    // The chosen branch opens as it is selected.
    connect(tvTree, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* node) {
        // The current item is null when the view loses its selection, for instance as it is
        // emptied.
        if (node) node->setExpanded(true);
    });
    if (AppsServices()) ApplySkin(*this);
}

// GetChild_ProcName is not copied either: nothing in the chooser asks for a branch's descendants.
void TfmSelectTreeNode::CopyNames(const TDBTreeAvtomat& tree) {
    Connect = tree.SQLConnect();
    TableName = tree.TableName;
    IDName = tree.IDName;
    ParentIDName = tree.ParentIDName;
    Name_Name = tree.Name_Name;
    CCountName = tree.CCountName;
    Parent_ProcName = tree.Parent_ProcName;
}

void TfmSelectTreeNode::OpenTree() {
    TDBTreeAvtomat& t = *DBTreeAvtomat_Sel;
    t.SetTreeView(tvTree);
    t.SetSQLConnect(Connect);
    t.TableName = TableName;
    t.IDName = IDName;
    t.ParentIDName = ParentIDName;
    t.Name_Name = Name_Name;
    t.CCountName = CCountName;
    t.Parent_ProcName = Parent_ProcName;
    t.WhereSQL = WhereSQL;
    t.SetTreeReadOnly(true);
    // Comes after the assignments and before the load: it makes the query module, gives it the
    // connection and binds the events that load deeper levels.
    t.InitTree();
    t.LoadChildren(nullptr);
}

int TfmSelectTreeNode::SelectBranch(int& branchId) {
    // Cleared first, so after a cancel ChosenID gives -1 and not the key of an earlier run.
    chosen_ = -1;
    OpenTree();
    const int result = exec();
    if (result == mrOk) branchId = chosen_;
    return result;
}

void TfmSelectTreeNode::acOkExecute() {
    const int id = DBTreeAvtomat_Sel->GetSelectedID();
    if (id < 0) return;  // no branch chosen: no move to a branch that is not there
    // Stored before done, which ends exec and lets SelectBranch read it.
    chosen_ = id;
    done(mrOk);
}
