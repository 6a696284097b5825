// Change marks of tables (DEDAR_CHANGES and the triggers of the catalogue and rate tables):
// each committed change of another connection is seen once, rolled back ones never, and the
// marks stay as they were when a writing connection ends.
#include "lib/db/TableChanges.h"

#include "platform/data/SqlConnection.h"
#include "platform/data/SqlParams.h"
#include "tests/fixtures/db/DemoSet.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class TableChangesTest : public ::testing::Test {
protected:
    // Runs one statement on its own connection, as another workstation, and commits it.
    void OnAnotherWorkstation(const QString& sql) {
        auto other = Connect();
        SqlTransaction transaction(*other);
        RunSql(*other, sql, Params(), QStringLiteral("test"));
        transaction.commit();
        other->close();
    }
    std::unique_ptr<SqlConnection> Connect() { return demo.open(QStringLiteral("dedar.fdb")); }

    DemoSet demo;
    std::unique_ptr<SqlConnection> mine = Connect();
    TableChanges changes{{"TYPEELEM", "RAZM", "COLORELEM", "COLORS", "VALUTA"}};
};

TEST_F(TableChangesTest, EachCommittedChangeOfAWatchedTableIsSeenOnce) {
    EXPECT_EQ(changes.Changed(*mine).size(), 5) << "the first look reports every table";
    EXPECT_TRUE(changes.Changed(*mine).isEmpty());

    const struct {
        const char* sql;
        QStringList changed;
    } cases[] = {
        {"UPDATE COLORELEM SET CENA = CENA + 1 WHERE RECID = 201", {"COLORELEM"}},
        {"UPDATE RAZM SET XRAZM2 = XRAZM2 WHERE RECID = 201", {"RAZM"}},
        {"UPDATE TYPEELEM SET NAMETYPEELEM = 'ДСП ламинированная' WHERE TYPEELEMID = 2", {"TYPEELEM"}},
        {"INSERT INTO COLORS (COLORNAME) VALUES ('Z1')", {"COLORS"}},
        {"DELETE FROM VALUTA WHERE VALUTAID = (SELECT MAX(VALUTAID) FROM VALUTA)", {"VALUTA"}},
        {"UPDATE FIRMS SET NAMEF = NAMEF", {}},  // not watched
    };
    for (const auto& c : cases) {
        OnAnotherWorkstation(QString::fromUtf8(c.sql));  // ends its connection: the counts move
        EXPECT_EQ(changes.Changed(*mine), c.changed) << c.sql;
        EXPECT_TRUE(changes.Changed(*mine).isEmpty()) << c.sql;
    }
}

TEST_F(TableChangesTest, AChangeIsSeenWhenCommittedAndARolledBackOneNever) {
    changes.Changed(*mine);
    auto other = Connect();
    {
        SqlTransaction transaction(*other);
        RunSql(*other, "UPDATE COLORELEM SET CENA = 1", Params(), "test");
        EXPECT_TRUE(changes.Changed(*mine).isEmpty()) << "not committed yet";
    }  // rolled back
    EXPECT_TRUE(changes.Changed(*mine).isEmpty());

    // Two transactions of two connections that commit in the other order than they began.
    auto third = Connect();
    SqlTransaction first(*other), second(*third);
    RunSql(*other, "UPDATE COLORELEM SET CENA = 2 WHERE RECID = 201", Params(), "test");
    RunSql(*third, "UPDATE COLORELEM SET CENA = 3 WHERE RECID = 101", Params(), "test");
    second.commit();
    EXPECT_EQ(changes.Changed(*mine), QStringList{"COLORELEM"});
    first.commit();
    EXPECT_EQ(changes.Changed(*mine), QStringList{"COLORELEM"});
    other->close();
    third->close();
    EXPECT_TRUE(changes.Changed(*mine).isEmpty()) << "ended connections leave the marks as they were";
}

TEST_F(TableChangesTest, WithoutMarksInTheDatabaseEveryTableCountsAsChangedEachTime) {
    mine->close();
    TestDatabase older;  // made before the marks existed
    EXPECT_EQ(changes.Changed(older.connection()).size(), 5);
    EXPECT_EQ(changes.Changed(older.connection()).size(), 5);
}

}  // namespace
