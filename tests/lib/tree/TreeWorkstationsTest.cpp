// Two workstations on one tree: this test's view, loaded once and left to age, and a second
// workstation of its own process that changes the tree meanwhile, both against a Firebird
// server the suite starts. A change made from an old view must never make a cycle, undo the
// other's move, or act on a row that is gone; it is refused with a message and the view
// reloads.
#include "lib/tree/TDBTreeAvtomat.h"

#include "platform/base/Abort.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/SqlScript.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/SchemaDatabase.h"
#include "tests/lib/tree/TreeRoles.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTreeWidget>
#include <gtest/gtest.h>

#ifndef DEDAR_LIB_WORKSTATION
#error "DEDAR_LIB_WORKSTATION must be defined by the build"
#endif

namespace {

constexpr int kWorkerMs = 60000;

class TreeWorkstations : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        if (!FirebirdServer::Unavailable().isEmpty()) return;
        server_ = std::make_unique<FirebirdServer>();
        params_ = server_->createDatabase("users.fdb");
        SqlConnection ddl(params_);
        ddl.open();
        for (const QString& file : DdlFiles("users")) RunSqlScriptFile(ddl, SourceFile("db/" + file));
    }
    static void TearDownTestSuite() { server_.reset(); }

public:
    void SetUp() override {
        if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        connection = std::make_unique<SqlConnection>(params_);
        connection->open();
        ConfigureTreeRoles(avtomat, &view, connection.get());
        avtomat.InitTree();
    }
    void TearDown() override { connection.reset(); }

    // Replaces the rows ("key parent name" each) and loads the whole view from them.
    void start(std::initializer_list<std::tuple<int, int, const char*>> rows) {
        RunSqlScript(*connection, "DELETE FROM TREE_ROLES;");
        for (const auto& [id, parent, name] : rows)
            run("INSERT INTO TREE_ROLES (TREEROLESID, PREVTREEROLES, TREEROLESNAME) VALUES (" +
                QString::number(id) + ", " + QString::number(parent) + ", '" + name + "')");
        loadAll(nullptr);
    }
    void loadAll(QTreeWidgetItem* node) {
        avtomat.LoadChildren(node);
        const int n = node ? node->childCount() : view.topLevelItemCount();
        for (int i = 0; i < n; ++i) loadAll(node ? node->child(i) : view.topLevelItem(i));
    }
    void run(const QString& sql) { RunSqlScript(*connection, sql + ";"); }
    QString stored(const QString& sql) {
        SqlQuery q(connection.get());
        q.SetSQL(sql);
        q.Open();
        return q.Eof() ? QString() : q.FieldAt(0).AsString();
    }
    int parentOf(int id) {
        const QString p = stored(QStringLiteral("SELECT PREVTREEROLES FROM TREE_ROLES WHERE TREEROLESID = %1").arg(id));
        return p.isEmpty() ? -1 : p.toInt();
    }
    // Rows that no root's branch reaches (lost in a cycle).
    int unreachable() {
        return stored("SELECT COUNT(*) FROM TREE_ROLES WHERE TREEROLESID NOT IN ("
                      "SELECT B.DID FROM TREE_ROLES R, GETCHILDS_TREE_ROLES(R.TREEROLESID) B "
                      "WHERE R.PREVTREEROLES = 0) AND PREVTREEROLES <> 0")
            .toInt();
    }
    // The other workstation does its change, to the end.
    void other(const QStringList& args) {
        QProcess w;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DEDAR_TEST_PASSWORD", params_.password);
        w.setProcessEnvironment(env);
        w.start(DEDAR_LIB_WORKSTATION, QStringList{params_.database} + args);
        ASSERT_TRUE(w.waitForFinished(kWorkerMs));
        ASSERT_EQ(w.exitCode(), 0) << w.readAllStandardError().toStdString();
    }
    QTreeWidgetItem* node(int id) { return avtomat.FindNode(nullptr, id); }
    bool dragHere(int id, int target) {
        view.setCurrentItem(node(id));
        return GuardEvent([&] { avtomat.TreeDragDrop(&view, node(target)); });
    }
    QStringList childrenShown(int id) {
        QStringList out;
        for (int i = 0; QTreeWidgetItem* n = node(id) ? node(id)->child(i) : nullptr; ++i) out << n->text(0);
        return out;
    }

    static inline std::unique_ptr<FirebirdServer> server_;
    static inline ConnectionParams params_;
    std::unique_ptr<SqlConnection> connection;
    ScopedRecordingDialogs rec;
    QTreeWidget view;
    TDBTreeAvtomat avtomat;
};

// The other workstation puts C under B; this one, still showing C as a root, drops A on C's
// child D, which now lies below A: refused, nothing lost.
TEST_F(TreeWorkstations, TwoDragsFromViewsOfDifferentAgeMakeNoCycle) {
    start({{1, 0, "A"}, {2, 1, "B"}, {3, 0, "C"}, {4, 3, "D"}});
    other({"drag", "3", "2"});
    EXPECT_FALSE(dragHere(1, 4));
    ASSERT_EQ(rec->errors.size(), 1);
    EXPECT_TRUE(rec->errors[0].contains("на другом рабочем месте")) << rec->errors[0].toStdString();
    EXPECT_EQ(parentOf(1), 0);
    EXPECT_EQ(unreachable(), 0);
    EXPECT_EQ(node(3), nullptr);  // the roots were reloaded: C is no root any more
}

// The other workstation moves A under C; this one, showing B under a root A, drops B on C:
// only B moves, A stays where the other put it.
TEST_F(TreeWorkstations, ADropLeavesTheOthersMoveOfTheOldParentAlone) {
    start({{1, 0, "A"}, {2, 1, "B"}, {3, 0, "C"}});
    other({"drag", "1", "3"});
    EXPECT_TRUE(dragHere(2, 3));
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join('\n').toStdString();
    EXPECT_EQ(parentOf(1), 3);
    EXPECT_EQ(parentOf(2), 3);
    EXPECT_EQ(stored("SELECT CCOUNT FROM TREE_ROLES WHERE TREEROLESID = 3").toInt(), 2);
}

// The other workstation deletes C, the newest row; every change of C from this old view is
// refused with a message, changes nothing, and C leaves the view.
TEST_F(TreeWorkstations, ChangesOfARowDeletedElsewhereAreRefusedAndItsLevelReloads) {
    struct Case {
        const char* what;
        std::function<bool(TreeWorkstations&)> act;
    };
    const Case cases[] = {
        {"a child under it", [](TreeWorkstations& t) {
             t.view.setCurrentItem(t.node(3));
             return GuardEvent([&] { t.avtomat.AddChildNode(); });
         }},
        {"a rename", [](TreeWorkstations& t) { return GuardEvent([&] { t.avtomat.TreeEdited(t.node(3), "X"); }); }},
        {"a move to the root", [](TreeWorkstations& t) {
             t.view.setCurrentItem(t.node(3));
             return GuardEvent([&] { t.avtomat.MoveToRoot(); });
         }},
        {"a drag of it", [](TreeWorkstations& t) { return t.dragHere(3, 2); }},
        {"a drop on it", [](TreeWorkstations& t) { return t.dragHere(2, 3); }},
        {"a delete", [](TreeWorkstations& t) {
             bool deleted = true;
             GuardEvent([&] { deleted = t.avtomat.DeleteNode(3); });
             return deleted;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec->errors.clear();
        start({{1, 0, "A"}, {2, 1, "B"}, {3, 1, "C"}});
        other({"delete", "3"});
        EXPECT_FALSE(c.act(*this));
        QCoreApplication::processEvents();  // a refused rename reloads once its edit is over
        ASSERT_EQ(rec->errors.size(), 1);
        EXPECT_EQ(rec->errors[0], "Ветвь «C» удалена на другом рабочем месте.\nДерево перечитано.");
        EXPECT_EQ(stored("SELECT LIST(TREEROLESID || ':' || PREVTREEROLES || ':' || TREEROLESNAME) FROM "
                         "(SELECT * FROM TREE_ROLES ORDER BY 1)"),
                  "1:0:A,2:1:B");
        EXPECT_EQ(childrenShown(1), QStringList{"B"});
    }
}

}  // namespace
