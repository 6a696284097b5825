// The program scripts: a library of texts by branch.
#include "app/ProgDedarSrc.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "lib/tree/TfmSelectTreeNode.h"
#include "tests/app_catalog/CatalogueFixture.h"

#include <QCheckBox>

namespace {

// The demo library: branch 1 "Служебные" (script 1) over 2 "Проверки" (script 2).
class ProgScriptsTest : public CatalogueTest {};

TEST_F(ProgScriptsTest, BranchesAllScriptsAndAMoveThatKeepsTheScriptsId) {
    auto* w = Open<TfmProg_Dedar_Src>();
    w->DBTreeAvtomat->GotoNode(1);
    // A branch lists only its own scripts; script 2 of the branch below it is not included.
    EXPECT_EQ(Shown(w->iqProgScript, "PROG_SCRIPTID"), "1");
    w->cbTree->setChecked(false);
    w->cbTreeClick();
    EXPECT_EQ(w->iqProgScript.RecordCount(), 2);
    w->cbTree->setChecked(true);
    w->cbTreeClick();

    // Branch 1 is current again once the tree is back on, and the new script takes its branch from
    // there. Its id is the table's maximum plus one, 2 + 1 = 3.
    w->iqProgScript.Append();
    EXPECT_EQ(w->iqProgScript.FieldByName("PROG_SCRIPTID").AsInteger(), 3);
    EXPECT_EQ(w->iqProgScript.FieldByName("PROG_TREEID").AsInteger(), 1);
    w->iqProgScript.FieldByName("PROG_SCRIPTNAME").SetAsString("Новый");
    w->iqProgScript.Post();
    w->iqProgScript.Locate("PROG_SCRIPTID", 1);
    // Queued before the move, because sbMoveClick opens the branch chooser and waits for it; the
    // lambda then runs while that window is up. Returning at the first visible chooser keeps the
    // failure below for the case where none appeared.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* chooser = qobject_cast<TfmSelectTreeNode*>(top); chooser && chooser->isVisible()) {
                chooser->DBTreeAvtomat_Sel->GotoNode(2);
                return chooser->acOkExecute();
            }
        ADD_FAILURE() << "no branch chooser";
    });
    w->sbMoveClick();
    EXPECT_EQ(w->DBTreeAvtomat->GetSelectedID(), 2);  // the moved script stays in sight
    EXPECT_EQ(Shown(w->iqProgScript, "PROG_SCRIPTID"), "1 2");
    EXPECT_EQ(Column("SELECT PROG_TREEID FROM PROG_SCRIPT WHERE PROG_SCRIPTID = 1"), "2");
}

}  // namespace
