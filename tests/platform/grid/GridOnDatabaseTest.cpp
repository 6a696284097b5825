// The grid over a client dataset on a real database: what happens to the current row when a
// save reads rows again.
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridModel.h"

#include "platform/data/TSQLClientDataSet.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GridOnDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        db.runScript(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20));\n"
            "INSERT INTO T VALUES (1, 'one'); INSERT INTO T VALUES (2, 'two');"
            "INSERT INTO T VALUES (3, 'three'); INSERT INTO T VALUES (4, 'four');");
        ds.SetCommandText("SELECT ID, NAME FROM T ORDER BY ID");
        ds.TableName = "T";
        ds.KeyFields = {"ID"};
        ds.UpdatableFields = {"NAME"};
        ds.Open();
        grid.resize(400, 300);
        grid.SetDataSet(&ds);
        grid.show();
        grid.setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { grid.SetDataSet(nullptr); }
    int currentId() const { return ds.FieldByName("ID").AsInteger(); }

    TestDatabase db;
    TSQLClientDataSet ds{&db.connection(), "t"};
    DBGridEh grid;
};

// A save that reads the rows again (as the window base's after-post handler does) keeps the
// grid's current row and cell: Down goes on from the saved row.
TEST_F(GridOnDatabase, KeepsTheCurrentRowAndCellWhenASaveReadsTheRowsAgain) {
    ds.AfterPost = [](DataSet& d) {
        static_cast<TSQLClientDataSet&>(d).ApplyUpdates(0);
        d.Refresh();
    };
    grid.setCurrentIndex(grid.Model()->index(0, 1));
    ds.Edit();
    ds.FieldByName("NAME").SetAsString("first");
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(currentId(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.currentIndex().column(), 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(currentId(), 3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(grid.Model()->index(0, 1).data().toString(), "first");
}

}  // namespace
