/*
 * Drives the tree component against a real table and a real widget: a test puts rows into
 * TREE_ROLES, loads the view, calls the component or sends it keys, then checks both the table and
 * the view. The view holds only the levels loaded so far, so a deep node is brought in with
 * GotoNode or by expanding before it is looked up. Operations act on the current item, which is
 * why many tests select a node first. Messages, questions and prepared answers go through rec,
 * while run() reports an aborted operation as false.
 */
#include "lib/tree/TDBTreeAvtomat.h"

#include "platform/base/Abort.h"
#include "platform/data/DbError.h"
#include "tests/lib/tree/TreeTestDatabase.h"

#include <QDate>
#include <QTest>

namespace {

class TreeTest : public TreeDatabaseTest {
protected:
    // 1 "A" > 2 "B" > 3 "C" > 4 "D"; 5 "E" a second root.
    void makeChain() {
        // Parents go in before their children, so that the counting triggers find the parent row.
        // Afterwards CCOUNT is 1 for rows 1, 2 and 3 and 0 for rows 4 and 5.
        addRow(1, 0, "A");
        addRow(2, 1, "B");
        addRow(3, 2, "C");
        addRow(4, 3, "D");
        addRow(5, 0, "E");
    }
    QTreeWidgetItem* node(int id) { return avtomat.FindNode(nullptr, id); }
    // Runs a tree operation as an event handler would.
    bool run(const std::function<void()>& body) { return GuardEvent(body); }
    QStringList texts(QTreeWidgetItem* parent) {
        QStringList out;
        const int n = parent ? parent->childCount() : tree.topLevelItemCount();
        for (int i = 0; i < n; ++i) out << (parent ? parent->child(i) : tree.topLevelItem(i))->text(0);
        return out;
    }
};

TEST_F(TreeTest, AnEmptyTableGivesAnEmptyTreeAndGotoNodeSaysSoOnce) {
    avtomat.LoadChildren(nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(avtomat.GetSelectedID(), -1);
    avtomat.GotoNode(1);
    EXPECT_EQ(rec->errors, QStringList{"Нет элементов в дереве!"});

    // A path of four rows, the tree not loaded: still said once.
    rec->errors.clear();
    makeChain();
    // GotoNode does not load the roots by itself: row 4 exists, yet with an empty view the call
    // ends in a message, so LoadChildren(nullptr) has to come first.
    avtomat.GotoNode(4);
    EXPECT_EQ(rec->errors, QStringList{"Нет элементов в дереве!"});
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(TreeTest, TheFirstInsertGetsKeyOneAndTheNewNodesName) {
    ASSERT_TRUE(run([&] { avtomat.AddRootNode(); }));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(column(1, "TREEROLESNAME").toString(), "Новый узел");
    EXPECT_EQ(column(1, "PREVTREEROLES").toInt(), 0);
    EXPECT_EQ(column(1, "CCOUNT").toInt(), 0);
    ASSERT_EQ(avtomat.GetSelectedID(), 1);
    EXPECT_EQ(tree.currentItem()->text(0), "Новый узел");

    // Beside it and under it: keys go on from the largest, the parent's count follows.
    ASSERT_TRUE(run([&] { avtomat.AddChildNode(); }));
    EXPECT_EQ(avtomat.GetSelectedID(), 2);
    EXPECT_EQ(column(2, "PREVTREEROLES").toInt(), 1);
    EXPECT_EQ(column(1, "CCOUNT").toInt(), 1);
    EXPECT_TRUE(node(1)->isExpanded());
    // The current node is 2, whose parent is 1, so its new sibling goes under 1 as well.
    ASSERT_TRUE(run([&] { avtomat.AddNode(); }));
    EXPECT_EQ(avtomat.GetSelectedID(), 3);
    EXPECT_EQ(column(3, "PREVTREEROLES").toInt(), 1);
    EXPECT_EQ(node(1)->childCount(), 2);
}

TEST_F(TreeTest, LevelsLoadAsTheyExpandInNameOrder) {
    makeChain();
    // "AA" has the larger key but the smaller name, so finding it ahead of "B" shows that a level
    // is sorted by name and not by key.
    addRow(6, 1, "AA");
    avtomat.LoadChildren(nullptr);
    EXPECT_EQ(texts(nullptr), (QStringList{"A", "E"}));
    EXPECT_EQ(avtomat.GetSelectedID(), 1);  // the top node of a fresh tree
    EXPECT_EQ(node(1)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(node(5)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    node(1)->setExpanded(true);
    EXPECT_EQ(texts(node(1)), (QStringList{"AA", "B"}));
    EXPECT_EQ(NodeRecord(node(2)).ParentID, 1);
    EXPECT_EQ(NodeRecord(node(2)).CCount, 1);

    // The filter starts with " and" because it continues a condition the query already has.
    // Loading node 1 again replaces its children instead of appending, so "AA" goes and "B"
    // appears once.
    avtomat.WhereSQL = QStringLiteral(" and (TREEROLESNAME <> 'AA')");
    avtomat.LoadChildren(node(1));
    EXPECT_EQ(texts(node(1)), QStringList{"B"});
}

TEST_F(TreeTest, GotoNodeLoadsAndExpandsThePathToADeepNode) {
    makeChain();
    avtomat.LoadChildren(nullptr);
    std::vector<int> scrolled;
    avtomat.AfterScroll = [&](TDBTreeAvtomat&, QTreeWidgetItem* n) { scrolled.push_back(NodeRecord(n).ID); };
    avtomat.GotoNode(4);
    ASSERT_EQ(avtomat.GetSelectedID(), 4);
    EXPECT_TRUE(node(1)->isExpanded() && node(2)->isExpanded() && node(3)->isExpanded());
    EXPECT_EQ(scrolled, (std::vector<int>{2, 3, 4}));  // 1 was selected already
    EXPECT_TRUE(rec->errors.isEmpty());
}

TEST_F(TreeTest, GetChildIdsGivesTheSelectedBranch) {
    makeChain();
    TDBTreeAvtomat unbound;
    EXPECT_EQ(unbound.GetChildIDs(), "");  // no module, no connection

    avtomat.LoadChildren(nullptr);
    tree.setCurrentItem(nullptr);
    EXPECT_EQ(avtomat.GetChildIDs(), "-1");
    avtomat.GotoNode(2);
    EXPECT_EQ(avtomat.GetChildIDs(), "2,3,4");
    tree.setCurrentItem(node(5));
    EXPECT_EQ(avtomat.GetChildIDs(), "5");
}

TEST_F(TreeTest, ADeleteWithChildrenIsRefusedAndALeafIsDeleted) {
    makeChain();
    avtomat.LoadChildren(nullptr);
    avtomat.GotoNode(3);
    rec->answers = {true};
    // The question comes before the check for children, so a Yes can still end in a refusal. The
    // refusal is a message and not an abort, hence run() gives true while all five rows stay.
    ASSERT_TRUE(run([&] { avtomat.DeleteBranch(); }));
    ASSERT_EQ(rec->asked.size(), 1u);
    EXPECT_EQ(rec->asked[0].text, "Вы уверены, что хотите удалить ветвь ?");
    EXPECT_EQ(rec->asked[0].caption, "Удаление");
    EXPECT_EQ(rec->asked[0].icon, DialogIcon::Warning);
    EXPECT_EQ(rec->errors, QStringList{"Есть зависимые элементы!\nУдаление не будет проводиться."});
    EXPECT_EQ(rowCount(), 5);

    avtomat.GotoNode(4);
    rec->answers = {false};  // No: nothing happens
    ASSERT_TRUE(run([&] { avtomat.DeleteBranch(); }));
    EXPECT_EQ(rowCount(), 5);
    rec->answers = {true};
    ASSERT_TRUE(run([&] { avtomat.DeleteBranch(); }));
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(column(3, "CCOUNT").toInt(), 0);
    EXPECT_EQ(avtomat.GetSelectedID(), 3);  // the parent
    EXPECT_EQ(node(3)->childCount(), 0);
    EXPECT_EQ(rec->errors.size(), 1);
}

TEST_F(TreeTest, ExtraValuesAreBoundAndServeOneInsertOnly) {
    int calls = 0;
    // Only the first call adds values. If the component kept them after the insert, row 2 below
    // would get SPROJECTID 8 and the note as well.
    avtomat.BeforeInsertTree = [&](TDBTreeAvtomat& t) {
        if (++calls > 1) return;
        t.Values().AddValue("SPROJECTID", 8);
        t.Values().AddValue("NOTE", "O'Brien, \"Ltd\"");
    };
    ASSERT_TRUE(run([&] { avtomat.AddRootNode(); }));
    EXPECT_EQ(column(1, "SPROJECTID").toInt(), 8);
    EXPECT_EQ(column(1, "NOTE").toString(), "O'Brien, \"Ltd\"");
    EXPECT_TRUE(avtomat.Values().IsEmpty());

    ASSERT_TRUE(run([&] { avtomat.AddRootNode(); }));  // the handler adds nothing now
    EXPECT_TRUE(column(2, "SPROJECTID").isNull());
    EXPECT_TRUE(column(2, "NOTE").isNull());
}

TEST_F(TreeTest, ExtraValuesOfUnsupportedKindsOrBadNamesInsertNothing) {
    struct Case {
        QString name;
        QVariant value;
        QString error;  // empty: a DbError instead of a message
    };
    // The first two entries fail by the type of their value and end in a message and an abort; the
    // third fails by its name, which becomes part of the SQL text and cannot be bound as a value
    // can.
    const Case cases[] = {
        {"NOTE", true, "Не поддерживается тип varBoolean"},
        {"NOTE", QVariantList{1, 2}, "Не поддерживается тип varArray"},
        {"NOTE) VALUES (1,'x',0,0); --", "x", ""},
    };
    for (const Case& c : cases) {
        rec->errors.clear();
        avtomat.BeforeInsertTree = [&](TDBTreeAvtomat& t) { t.Values().AddValue(c.name, c.value); };
        if (c.error.isEmpty()) {
            EXPECT_THROW(avtomat.AddRootNode(), DbError) << c.name.toStdString();
        } else {
            EXPECT_FALSE(run([&] { avtomat.AddRootNode(); }));
            EXPECT_EQ(rec->errors, QStringList{c.error});
        }
        EXPECT_EQ(rowCount(), 0);
        // The values are dropped after a failed insert too; otherwise the next case would carry
        // this one's bad entry along.
        EXPECT_TRUE(avtomat.Values().IsEmpty());
    }
    // The same column twice: the later value.
    avtomat.BeforeInsertTree = [&](TDBTreeAvtomat& t) {
        t.Values().AddValue("NOTE", "first");
        // Column names match without regard to case, so "note" replaces "NOTE" rather than naming
        // the column twice in one INSERT. Only the beginning of the stored text is compared, which
        // leaves open what follows the day.
        t.Values().AddValue("note", QDate(2024, 3, 1));
    };
    ASSERT_TRUE(run([&] { avtomat.AddRootNode(); }));
    EXPECT_TRUE(column(1, "NOTE").toString().startsWith("2024-03-01"));
}

TEST_F(TreeTest, ConfiguredNamesMustBePlainIdentifiers) {
    addRow(1, 0, "A");
    const QString bad[] = {"TREE_ROLES WHERE 1=1 --", "", "\"TREE_ROLES\"", "1TREE", "ТАБЛИЦА"};
    for (const QString& name : bad) {
        avtomat.TableName = name;
        EXPECT_THROW(avtomat.LoadChildren(nullptr), DbError) << name.toStdString();
        EXPECT_THROW(avtomat.InsertNode(0), DbError);
    }
    EXPECT_EQ(rowCount(), 1);
    // The good table name comes back first, so the last throw can only be due to the procedure
    // name. The tree is loaded because GotoNode on an empty one ends in a message.
    avtomat.TableName = "TREE_ROLES";
    avtomat.LoadChildren(nullptr);
    avtomat.Parent_ProcName = "GETPARENTS_TREE_ROLES(1); --";
    EXPECT_THROW(avtomat.GotoNode(1), DbError);
}

TEST_F(TreeTest, ADropIsRefusedOnTheNodeAndItsDescendants) {
    makeChain();
    avtomat.LoadChildren(nullptr);
    // Loads the path so that nodes 2 and 4 both exist in the view. Node 2 is then made current,
    // because the current item is the one being dragged.
    avtomat.GotoNode(4);
    tree.setCurrentItem(node(2));
    EXPECT_FALSE(avtomat.TreeDragOver(&tree, node(2)));    // itself
    EXPECT_FALSE(avtomat.TreeDragOver(&tree, node(4)));    // a descendant
    EXPECT_FALSE(avtomat.TreeDragOver(&tree, nullptr));    // no target
    QTreeWidget other;
    EXPECT_FALSE(avtomat.TreeDragOver(&other, node(5)));   // from another control
    EXPECT_TRUE(avtomat.TreeDragOver(&tree, node(5)));
    EXPECT_TRUE(avtomat.TreeDragOver(&tree, node(1)));     // its own parent is allowed

    // Putting 2 under 4 would close the ring 2 > 3 > 4 > 2 and cut the branch off from its root,
    // so the drop repeats the test made while dragging.
    avtomat.TreeDragDrop(&tree, node(4));  // refused on the drop as well
    EXPECT_EQ(column(2, "PREVTREEROLES").toInt(), 1);
    EXPECT_EQ(column(4, "PREVTREEROLES").toInt(), 3);
}

TEST_F(TreeTest, ADropMovesTheNodeUnderTheTarget) {
    makeChain();
    avtomat.LoadChildren(nullptr);
    avtomat.GotoNode(3);
    // C leaves B for E: the count of row 2 goes from 1 to 0 and that of row 5 from 0 to 1.
    avtomat.TreeDragDrop(&tree, node(5));
    EXPECT_EQ(column(3, "PREVTREEROLES").toInt(), 5);
    EXPECT_EQ(column(2, "CCOUNT").toInt(), 0);
    EXPECT_EQ(column(5, "CCOUNT").toInt(), 1);
    EXPECT_EQ(avtomat.GetSelectedID(), 3);
    EXPECT_EQ(tree.currentItem()->parent(), node(5));
    EXPECT_TRUE(node(5)->isExpanded());
    EXPECT_EQ(node(2)->childCount(), 0);
}

TEST_F(TreeTest, MoveToRootAndTheNeedOfASelection) {
    makeChain();
    avtomat.LoadChildren(nullptr);
    tree.setCurrentItem(nullptr);
    for (auto op : {&TDBTreeAvtomat::AddNode, &TDBTreeAvtomat::AddChildNode, &TDBTreeAvtomat::MoveToRoot})
        (avtomat.*op)();
    EXPECT_EQ(rec->errors, QStringList(3, "Не выбрана ветвь!"));
    EXPECT_EQ(rowCount(), 5);

    avtomat.GotoNode(3);
    avtomat.MoveToRoot();
    EXPECT_EQ(column(3, "PREVTREEROLES").toInt(), 0);
    EXPECT_EQ(texts(nullptr), (QStringList{"A", "C", "E"}));
    EXPECT_EQ(avtomat.GetSelectedID(), 3);
}

TEST_F(TreeTest, AnEditedNameIsStoredAndARefusedOneIsUndone) {
    addRow(1, 0, "A");
    avtomat.LoadChildren(nullptr);
    // setText raises the widget's change signal, which is how the component learns of the new
    // name.
    node(1)->setText(0, "Отдел продаж");  // as the editor commits it
    EXPECT_EQ(column(1, "TREEROLESNAME").toString(), "Отдел продаж");

    node(1)->setText(0, QString(80, u'x'));  // longer than the column
    // One message only: putting the old name back changes the item again, and that must not report
    // a second time.
    EXPECT_EQ(rec->errors.size(), 1);
    EXPECT_EQ(node(1)->text(0), "Отдел продаж");
    EXPECT_EQ(column(1, "TREEROLESNAME").toString(), "Отдел продаж");
}

TEST_F(TreeTest, KeysAddRenameDeleteAndReload) {
    addRow(1, 0, "A");
    avtomat.LoadChildren(nullptr);
    tree.show();
    QTest::keyClick(&tree, Qt::Key_Insert);
    EXPECT_EQ(column(2, "PREVTREEROLES").toInt(), 0);
    tree.setCurrentItem(node(1));
    QTest::keyClick(&tree, Qt::Key_Insert, Qt::AltModifier);
    EXPECT_EQ(column(3, "PREVTREEROLES").toInt(), 1);
    QTest::keyClick(&tree, Qt::Key_Insert, Qt::AltModifier | Qt::ShiftModifier);  // not Alt alone
    EXPECT_EQ(rowCount(), 3);

    // Written straight to the table, so the view cannot know row 9 until Alt+R reads it again.
    addRow(9, 0, "Z");
    QTest::keyClick(&tree, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(node(9));

    avtomat.SetTreeReadOnly(true);
    QTest::keyClick(&tree, Qt::Key_Insert);
    QTest::keyClick(&tree, Qt::Key_Delete);
    QTest::keyClick(&tree, Qt::Key_F2);
    // The rows are 1, 2, 3 and 9. The empty list of questions shows that Delete stops before
    // asking.
    EXPECT_EQ(rowCount(), 4);
    EXPECT_TRUE(rec->asked.empty());
    EXPECT_FALSE(avtomat.IsEditing());

    avtomat.SetTreeReadOnly(false);
    QTest::keyClick(&tree, Qt::Key_F2);
    EXPECT_TRUE(avtomat.IsEditing());
}

TEST_F(TreeTest, ViewAllElemsIsSetOnlyWhileItsHandlerRuns) {
    bool seen = false;
    // The flag is read inside the handler because it is cleared again by the time DoViewAllElems
    // returns.
    avtomat.ViewAllElems = [&](TDBTreeAvtomat& t) { seen = t.IsViewAllElems(); };
    avtomat.DoViewAllElems();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(avtomat.IsViewAllElems());
}

}  // namespace
