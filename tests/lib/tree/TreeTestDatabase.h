#pragma once
// One users database per test suite, whose tree of role groups TREE_ROLES (key, parent, name,
// child count kept by triggers, path and branch procedures) serves the tree tests; it gets a
// text column NOTE for extra insert values. Emptied before every test. `tree` and `avtomat`
// are a tree view and its component configured on that table.
#include "lib/tree/TDBTreeAvtomat.h"
#include "tests/lib/tree/TreeRoles.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

class TreeDatabaseTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        db_ = std::make_unique<SchemaDatabase>(QStringLiteral("users"));
        db_->runScript("ALTER TABLE TREE_ROLES ADD NOTE VARCHAR(30);");
    }
    static void TearDownTestSuite() { db_.reset(); }
    static SchemaDatabase& Db() { return *db_; }

    // Configures a component on TREE_ROLES.
    static void Configure(TDBTreeAvtomat& avtomat, QTreeWidget* view) {
        ConfigureTreeRoles(avtomat, view, &Db().connection());
    }

protected:
    void SetUp() override {
        db_->exec("DELETE FROM TREE_ROLES");
        Configure(avtomat, &tree);
        avtomat.InitTree();
    }

    // Adds a row (the triggers count the children).
    static void addRow(int id, int parent, const QString& name) {
        db_->exec("INSERT INTO TREE_ROLES (TREEROLESID, PREVTREEROLES, TREEROLESNAME) VALUES (?, ?, ?)",
                  {id, parent, name});
    }
    static QVariant column(int id, const char* column) {
        return db_->scalar(QStringLiteral("SELECT %1 FROM TREE_ROLES WHERE TREEROLESID = ?")
                               .arg(QLatin1String(column)),
                           {id});
    }
    static int rowCount() { return db_->scalar("SELECT COUNT(*) FROM TREE_ROLES").toInt(); }

    ScopedRecordingDialogs rec;
    QTreeWidget tree;
    TDBTreeAvtomat avtomat;

private:
    static inline std::unique_ptr<SchemaDatabase> db_;
};
