/*
 * Opens the branch chooser modally on the test table and acts on it from inside its own event
 * loop, as a user would. It covers two ways out: a chosen branch comes back through the int
 * argument, while a cancel leaves that argument as it was.
 */
#include "lib/tree/TfmSelectTreeNode.h"

#include "tests/lib/tree/TreeTestDatabase.h"

#include <QPushButton>
#include <QTimer>

namespace {

using SelectTreeNodeTest = TreeDatabaseTest;

// Runs the chooser, acting on it once it shows; gives the modal result.
int choose(TfmSelectTreeNode& chooser, int& branch, const std::function<void()>& act) {
    // Both timers are set before SelectBranch, because that call does not return until the chooser
    // closes; they fire in its event loop.
    QTimer::singleShot(0, &chooser, act);
    QTimer::singleShot(5000, &chooser, [&] { chooser.done(-1); });  // never hang a test
    return chooser.SelectBranch(branch);
}

TEST_F(SelectTreeNodeTest, ChoosesTheSelectedBranch) {
    addRow(1, 0, "A");
    addRow(2, 1, "B");
    TfmSelectTreeNode chooser;
    chooser.CopyNames(avtomat);
    EXPECT_EQ(chooser.windowTitle(), "Выбор ветви дерева");
    int branch = 7;
    const int result = choose(chooser, branch, [&] {
        chooser.tvTree->setCurrentItem(chooser.DBTreeAvtomat_Sel->FindNode(nullptr, 1));  // opens "A"
        chooser.tvTree->setCurrentItem(chooser.DBTreeAvtomat_Sel->FindNode(nullptr, 2));
        chooser.bbVibor->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(branch, 2);
    EXPECT_TRUE(chooser.DBTreeAvtomat_Sel->TreeReadOnly());
}

TEST_F(SelectTreeNodeTest, ChoosingWithoutABranchDoesNothing) {
    TfmSelectTreeNode chooser;  // an empty table: nothing to select
    chooser.CopyNames(avtomat);
    // The table is empty, so finding 7 unchanged shows that nothing was written.
    int branch = 7;
    bool stayedOpen = false;
    const int result = choose(chooser, branch, [&] {
        chooser.bbVibor->click();
        stayedOpen = chooser.isVisible();
        chooser.bbCancel->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(branch, 7);
    EXPECT_TRUE(rec->errors.isEmpty());
}

}  // namespace
