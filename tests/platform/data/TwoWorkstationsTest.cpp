// Two workstations on one embedded database, as two connections: a save that waits for the
// other's lock, and a save after the connection was lost.
#include "platform/data/LockWait.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/TSQLClientDataSet.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class TwoWorkstations : public ::testing::Test {
protected:
    void SetUp() override {
        db.runScript("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), PRICE INTEGER);"
                     "INSERT INTO ITEMS VALUES (1, 'Shelf', 10);");
        other = db.connect();
        mine.SetCommandText("SELECT ID, NAME, PRICE FROM ITEMS");
        mine.TableName = "ITEMS";
        mine.KeyFields = {"ID"};
        mine.UpdatableFields = {"NAME", "PRICE"};
        mine.Open();
    }
    void TearDown() override {
        mine.Close();
        other.reset();
    }
    void editPrice(int price) {
        mine.Edit();
        mine.FieldByName("PRICE").SetAsInteger(price);
        mine.Post();
    }
    QVariant price() {
        SqlQuery q(other.get());
        q.SetSQL("SELECT PRICE FROM ITEMS WHERE ID = 1");
        q.Open();
        return q.FieldAt(0).Value();
    }

    TestDatabase db;
    std::unique_ptr<SqlConnection> other;
    TSQLClientDataSet mine{&db.connection(), "items"};
};

// The other workstation holds the row: the save shows that it waits, gives up after the lock
// timeout with a message, and keeps the change, which goes through once the row is free.
TEST_F(TwoWorkstations, ASaveWaitingForAnotherWorkstationShowsItAndGivesUpAfterTheLockTimeout) {
    std::vector<LockWaitProgress> notices;
    LockWaitNotice previous = SetLockWaitNotice([&](const LockWaitProgress& p) { notices.push_back(p); });
    db.connection().setLockTimeout(900ms);
    {
        SqlTransaction holding(*other);
        QSqlQuery hold(other->database());
        ASSERT_TRUE(hold.exec("UPDATE ITEMS SET NAME = 'theirs' WHERE ID = 1"));
        editPrice(20);
        EXPECT_EQ(mine.ApplyUpdates(0), 1);
        ASSERT_TRUE(mine.LastApplyError());
        EXPECT_EQ(mine.LastApplyError()->kind(), DbError::Kind::LockTimeout);
        EXPECT_EQ(mine.LastApplyError()->message(), LockTimeoutMessage(900ms));
        EXPECT_EQ(mine.ChangeCount(), 1);
        hold.finish();
    }  // rolled back: the row is free
    ASSERT_GE(notices.size(), 2u);
    EXPECT_FALSE(notices.front().finished);
    EXPECT_EQ(notices.front().limit, 900ms);
    EXPECT_TRUE(notices.back().finished);
    EXPECT_GE(notices.back().waited, 900ms);
    EXPECT_EQ(mine.ApplyUpdates(0), 0);
    EXPECT_EQ(price().toInt(), 20);
    SetLockWaitNotice(std::move(previous));
}

// An administrator cut the connection: the save fails saying the changes are kept, and the
// next save attaches afresh and stores them once.
TEST_F(TwoWorkstations, AfterALostConnectionTheNextSaveAttachesAfreshAndKeepsTheChanges) {
    QSqlQuery id(db.connection().database());
    ASSERT_TRUE(id.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && id.next());
    const qint64 attachment = id.value(0).toLongLong();
    id.finish();
    QSqlQuery cut(other->database());
    ASSERT_TRUE(cut.exec(QString("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(attachment)));

    editPrice(30);
    try {
        mine.ApplyUpdates(0);
        FAIL() << "saved over a lost connection";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost) << e.what();
        EXPECT_TRUE(e.message().startsWith(ConnectionLostMessage())) << e.what();
    }
    EXPECT_EQ(mine.ChangeCount(), 1);
    EXPECT_EQ(mine.FieldByName("PRICE").AsInteger(), 30);
    EXPECT_EQ(mine.ApplyUpdates(0), 0);
    EXPECT_EQ(price().toInt(), 30);
    mine.Refresh();  // reads go through the new attachment as well
    EXPECT_EQ(mine.RecordCount(), 1);
}

}  // namespace
