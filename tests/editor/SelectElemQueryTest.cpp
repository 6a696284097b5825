// The element chooser's catalogue list on the demo catalogue: only types with element action
// 11, each once, by node, by node with every node below it, and all of them.
#include "EditorFixture.h"

#include "editor/SelectElemQuery.h"

#include <set>

namespace {

class SelectElemQuery : public EditorTest {
protected:
    std::vector<int> Types(TTypeScope scope, int node = 0) {
        SqlQuery q(main.get());
        q.SetSQL(SelectElemSql(scope));
        if (scope != TTypeScope::All) q.ParamByName(QStringLiteral("NODE")).value = node;
        q.Open();
        std::vector<int> ids;
        for (; !q.Eof(); q.Next()) ids.push_back(q.FieldByName(QStringLiteral("TYPEELEMID")).AsInteger());
        q.Close();
        return ids;
    }
    std::vector<int> Column(const QString& sql) {
        SqlQuery q(main.get());
        q.SetSQL(sql);
        q.Open();
        std::vector<int> values;
        for (; !q.Eof(); q.Next()) values.push_back(q.FieldAt(0).AsInteger());
        q.Close();
        return values;
    }
    static std::set<int> Set(const std::vector<int>& v) { return {v.begin(), v.end()}; }
};

TEST_F(SelectElemQuery, ListsTheActionElevenTypesOnceByNodeSubtreeAndAll) {
    const std::set<int> withAction = Set(Column(QStringLiteral("SELECT TYPEELEMID FROM EACTIONS WHERE ACTELEMID = 11")));
    ASSERT_FALSE(withAction.empty());
    const std::vector<int> all = Types(TTypeScope::All);
    EXPECT_EQ(Set(all), withAction);
    EXPECT_EQ(Set(all).size(), all.size());  // each once
    // Every root of the type tree: its subtree holds its own types and those below, each once.
    size_t inSubtrees = 0;
    for (int root : Column(QStringLiteral("SELECT TREETYPEELEMID FROM TREETYPEELEM WHERE TREETYPEPREV = 0"))) {
        const std::vector<int> node = Types(TTypeScope::Node, root);
        const std::vector<int> subtree = Types(TTypeScope::Subtree, root);
        EXPECT_EQ(Set(subtree).size(), subtree.size()) << root;
        for (int id : node) EXPECT_TRUE(Set(subtree).count(id)) << root;
        for (int id : subtree) EXPECT_TRUE(withAction.count(id)) << root;
        inSubtrees += subtree.size();
    }
    EXPECT_GT(inSubtrees, 0u);
    // The roots' subtrees do not overlap.
    EXPECT_LE(inSubtrees, all.size());
}

}  // namespace
