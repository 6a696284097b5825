// Every tree table of db/trees.tsv: the child count follows inserts, moves and deletes made
// with the tree view's own statements, and the path and branch procedures answer.
#include "tests/fixtures/db/SchemaDatabase.h"

#include <gtest/gtest.h>

namespace {

class Tree : public ::testing::TestWithParam<TreeSpec> {
protected:
    void SetUp() override { db = std::make_unique<SchemaDatabase>(GetParam().database); }
    void TearDown() override { db.reset(); }

    const TreeSpec& t() const { return GetParam(); }
    // The tree view's insert: a new row has the child count 0.
    void insert(int id, int parent, const QString& name) {
        db->exec(QString("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, 0)")
                     .arg(t().table, t().id, t().name, t().parent, t().count),
                 {id, name, parent});
    }
    // The tree view's move: key and parent written together.
    void move(int id, int newId, int newParent) {
        db->exec(QString("UPDATE %1 SET %2 = ?, %3 = ? WHERE (%2 = ?)").arg(t().table, t().id, t().parent),
                 {newId, newParent, id});
    }
    void remove(int id) {
        db->exec(QString("DELETE FROM %1 WHERE (%2 = ?)").arg(t().table, t().id), {id});
    }
    int childCount(int id) {
        return db->scalar(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(t().count, t().table, t().id), {id}).toInt();
    }
    QVariantList path(int id) {  // the tree view writes the key as a number
        return db->column(QString("SELECT DID || '<' || OID || ':' || NAME FROM %1(%2)").arg(t().pathProc).arg(id));
    }
    QVariantList branch(int id) {
        return db->column(QString("SELECT DID FROM %1(?) ORDER BY DID").arg(t().branchProc), {id});
    }

    std::unique_ptr<SchemaDatabase> db;
};

TEST_P(Tree, ChildCountFollowsInsertsMovesAndDeletes) {
    insert(1, 0, "Корень");
    insert(2, 1, "Ветка");
    insert(3, 1, "Новый узел");
    insert(4, 2, "Лист");
    EXPECT_EQ(childCount(1), 2);
    EXPECT_EQ(childCount(2), 1);
    EXPECT_EQ(childCount(4), 0);

    move(4, 4, 3);  // drag and drop onto another branch
    EXPECT_EQ(childCount(2), 0);
    EXPECT_EQ(childCount(3), 1);
    move(3, 3, 1);  // the drop's no-op updates of the parent and the target
    EXPECT_EQ(childCount(1), 2);
    EXPECT_EQ(childCount(3), 1);

    move(4, 4, 0);  // to the root
    EXPECT_EQ(childCount(3), 0);
    move(4, 5, 3);  // a new key and a new parent
    EXPECT_EQ(childCount(3), 1);

    remove(2);
    EXPECT_EQ(childCount(1), 1);
    remove(5);
    EXPECT_EQ(childCount(3), 0);

    // Rows inserted before their parent (an import, say) are counted when it arrives.
    insert(7, 6, "Первый");
    insert(8, 6, "Второй");
    insert(6, 0, "Родитель");
    EXPECT_EQ(childCount(6), 2);
}

TEST_P(Tree, PathAndBranchProceduresAnswer) {
    insert(1, 0, "Корень");
    insert(2, 1, "Ветка");
    insert(3, 2, "Лист");
    insert(4, 1, "Другая");
    // The node first, its root last: the tree view walks the rows from the last one.
    EXPECT_EQ(path(3), QVariantList({"3<2:Лист", "2<1:Ветка", "1<0:Корень"}));
    EXPECT_EQ(path(1), QVariantList({"1<0:Корень"}));
    EXPECT_TRUE(path(99).isEmpty());
    EXPECT_EQ(branch(1), QVariantList({2, 3, 4}));
    EXPECT_EQ(branch(2), QVariantList{3});
    EXPECT_TRUE(branch(3).isEmpty());

    // A cycle in the parent links (made outside the program) ends the walks; the branch
    // names every node once.
    move(1, 1, 3);
    EXPECT_LE(path(3).size(), 1000);
    EXPECT_EQ(branch(1), QVariantList({2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Trees, Tree, ::testing::ValuesIn(TreeSpecs()),
                         [](const auto& info) { return info.param.table.toStdString(); });

}  // namespace
