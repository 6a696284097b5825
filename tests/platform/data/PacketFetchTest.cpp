/*
 * Checks a dataset that reads its query in packets: opening reads 10 of the 25 rows, and later
 * calls read on when they need a row that is not there yet. With a transaction already open on the
 * connection, the packet size gives way and Open reads every row.
 */
#include "platform/data/TSQLClientDataSet.h"

#include "platform/data/SqlConnection.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// 25 rows, read 10 at a time.
class PacketFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.runScript(
            "CREATE TABLE N (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10));\n"
            "SET TERM ^;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
            "  WHILE (I <= 25) DO BEGIN INSERT INTO N VALUES (:I, 'n' || :I); I = I + 1; END\n"
            "END^\n"
            "SET TERM ;^\n");
        // The order matters: record n, counted from 0, holds ID n + 1, and the tests rely on it.
        ds.SetCommandText("SELECT ID, NAME FROM N ORDER BY ID");
        ds.TableName = "N";
        ds.KeyFields = {"ID"};
        ds.UpdatableFields = {"NAME"};
        ds.PacketRecords = 10;
        ds.Subscribe([this](const DataSetChange& c) {
            if (c.kind == DataSetChange::Appended) appended << c.row;
        });
    }
    // Declared before ds, which is given a pointer to its connection, so that ds is destroyed
    // first.
    TestDatabase db;
    TSQLClientDataSet ds{&db.connection(), "n"};
    QList<int> appended;
};

TEST_F(PacketFetchTest, ReadsAPacketAtOpenAndTheRestOnDemand) {
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 10);
    EXPECT_TRUE(ds.CanFetchMore());
    EXPECT_EQ(ds.FetchMore(), 10);
    // One notice for the whole packet, carrying its first new row; the rows read by Open gave
    // none.
    EXPECT_EQ(appended, QList<int>{10});
    // Moving past the rows read reads on, as far as needed.
    ds.SetRecNo(22);
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 23);
    // 20 rows were in, so reaching record 22 took 3 more, not a packet of 10, and 2 are left.
    EXPECT_EQ(ds.RecordCount(), 23);
    EXPECT_EQ(ds.FetchMore(), 2);
    EXPECT_FALSE(ds.CanFetchMore());
    EXPECT_EQ(ds.FetchMore(), 0);
}

TEST_F(PacketFetchTest, WalkingLocatingAndAppendingSeeEveryRow) {
    ds.Open();
    int walked = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) ++walked;
    EXPECT_EQ(walked, 25);
    ds.Close();
    ds.Open();
    EXPECT_TRUE(ds.Locate("NAME", "n24"));
    EXPECT_EQ(ds.RecNo(), 23);
    ds.Close();
    ds.Open();
    ds.Last();
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 25);
    ds.Close();
    ds.Open();
    ds.Append();  // after the last row, not after the last row read
    EXPECT_EQ(ds.RecNo(), 25);
    ds.Cancel();
}

TEST_F(PacketFetchTest, RefreshKeepsACursorBeyondTheFirstPacket) {
    ds.Open();
    ds.SetRecNo(17);
    // Record 17 lies in the second packet, so reading only the first 10 rows again would lose it.
    ds.Refresh();
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 18);
}

TEST_F(PacketFetchTest, InsideATransactionEveryRowIsRead) {
    SqlTransaction t(db.connection());
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 25);
    EXPECT_FALSE(ds.CanFetchMore());
    t.commit();
}

TEST_F(PacketFetchTest, AChangeIsAppliedWhileRowsAreStillToCome) {
    ds.Open();
    ds.SetRecNo(2);
    ds.Edit();
    ds.FieldByName("NAME").SetAsString("three");
    ds.Post();
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(ds.FetchMore(-1), 15);  // the statement read on past the apply's transaction
    EXPECT_EQ(ds.RecordCount(), 25);
    ds.Close();
    // Now Open reads all rows at once, and from the database, so the name checked below is the
    // stored one.
    ds.PacketRecords = -1;
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 25);
    EXPECT_EQ((ds.SetRecNo(2), ds.FieldByName("NAME").AsString()), "three");
}

}  // namespace
