/*
 * Follows a row edit to the database: Post fires AfterPost, which applies the change at once, and
 * a refusal ends as a recorded error and an EAbort with the edit kept. Most tests share a fixture
 * with a two-row FIRMS table, whose primary key and unique name provide the refusals. The last
 * test runs a server of its own and restarts it to break an open connection. Errors are recorded,
 * so the tests can check how often and in what words the user is told.
 */
#include "lib/db/DataSetHelpers.h"

#include "platform/base/Abort.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/TSQLClientDataSet.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "platform/data/SqlScript.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ApplyHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.runScript(
            "CREATE TABLE FIRMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30) NOT NULL UNIQUE);"
            "INSERT INTO FIRMS VALUES (1, 'Alfa'); INSERT INTO FIRMS VALUES (2, 'Beta');");
        ds.SetCommandText("SELECT ID, NAME FROM FIRMS ORDER BY ID");
        ds.TableName = "FIRMS";
        ds.KeyFields = {"ID"};
        ds.UpdatableFields = {"NAME"};
        ds.AfterPost = [](DataSet& d) { ApplyDataSetUpdates(d, 1); };
        ds.AfterDelete = [](DataSet& d) { ApplyDataSetUpdates(d, 2); };
        ds.Open();
    }
    // Counts the rows in the table itself through a separate query, so a row that exists only in
    // the dataset's buffer is not included.
    int count() {
        SqlQuery q(&db.connection());
        q.SetSQL("SELECT COUNT(*) FROM FIRMS");
        q.Open();
        return q.FieldAt(0).AsInteger();
    }

    // Declared before ds, which takes its connection, so the database is built first and destroyed
    // last.
    TestDatabase db;
    TSQLClientDataSet ds{&db.connection(), "itFirms"};
    ScopedRecordingDialogs rec;
};

TEST_F(ApplyHelpersTest, PostOrCancelDropsANewRowWithoutANameAndPostsOneWithIt) {
    ds.Append();
    ds.FieldByName("ID").SetAsInteger(3);
    // NAME is still empty, so the row is cancelled rather than posted, and the NOT NULL rule never
    // gets to raise an error.
    PostOrCancelDataSet(ds, ds.FieldByName("NAME"));
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(rec->errors.isEmpty());

    ds.Append();
    ds.FieldByName("ID").SetAsInteger(3);
    ds.FieldByName("NAME").SetAsString("Gamma");
    PostOrCancelDataSet(ds, ds.FieldByName("NAME"));
    EXPECT_EQ(count(), 3);  // posted and applied at once by AfterPost
    EXPECT_EQ(ds.ChangeCount(), 0);
}

TEST_F(ApplyHelpersTest, AConstraintViolationIsShownOnceKeepsTheChangeAndAbortsSilently) {
    ds.Edit();  // Alfa
    ds.FieldByName("NAME").SetAsString("Beta");
    // Row 2 already holds "Beta", so the update sent by AfterPost breaks the unique constraint.
    EXPECT_THROW(ds.Post(), EAbort);
    ASSERT_EQ(rec->errors.size(), 1);
    EXPECT_TRUE(rec->errors[0].contains("UNIQUE")) << rec->errors[0].toStdString();
    // The user's value is still there, in edit state, to be corrected or cancelled.
    EXPECT_EQ(ds.State(), DataSetState::Edit);
    EXPECT_EQ(ds.FieldByName("NAME").AsString(), "Beta");
    // No new Edit call is needed, because the failed post left the row in edit state.
    ds.FieldByName("NAME").SetAsString("Alfa-2");
    ds.Post();
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    // Rereads the rows, so the next check sees the stored name and not the typed one.
    ds.Refresh();
    EXPECT_EQ(ds.FieldByName("NAME").AsString(), "Alfa-2");

    ds.Append();  // a duplicate key, then cancelled: nothing remains
    ds.FieldByName("ID").SetAsInteger(2);
    ds.FieldByName("NAME").SetAsString("Copy");
    EXPECT_THROW(ds.Post(), EAbort);
    EXPECT_EQ(rec->errors.size(), 2);
    // A refused new row returns to Insert, not Edit, so Cancel removes it completely along with
    // its pending change.
    EXPECT_EQ(ds.State(), DataSetState::Insert);
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(count(), 2);
}

TEST_F(ApplyHelpersTest, AReconcileHandlerReportsInsteadOfTheHelper) {
    int reported = 0;
    // With a handler set, the helper shows no error of its own. Returning Abort still makes Post
    // throw EAbort, so the caller is stopped either way.
    ds.OnReconcileError = [&](TSQLClientDataSet&, const DbError& e, UpdateKind kind) {
        ++reported;
        EXPECT_EQ(e.kind(), DbError::Kind::ConstraintViolation);
        EXPECT_EQ(kind, UpdateKind::Modify);
        return ReconcileAction::Abort;
    };
    ds.Edit();
    ds.FieldByName("NAME").SetAsString("Beta");
    EXPECT_THROW(ds.Post(), EAbort);
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(rec->errors.isEmpty());
}

TEST_F(ApplyHelpersTest, AFailingApplyCallIsReportedAndKeepsTheChanges) {
    // Without the hook, Post only records the change in the dataset, leaving one pending for the
    // explicit apply calls below.
    ds.AfterPost = nullptr;
    ds.Edit();
    ds.FieldByName("NAME").SetAsString("Alfa-3");
    ds.Post();
    db.connection().close();
    // Only this copy gets the unusable path; db.params() keeps the working settings that are put
    // back later.
    ConnectionParams lost = db.params();
    lost.database = "/nonexistent/folder/lost.fdb";
    db.connection().setParams(lost);
    // The closed connection has to be opened again with the bad path, which fails before any row
    // is sent, so the change count stays at 1.
    EXPECT_THROW(ApplyUpdatesOrAbort(ds), EAbort);
    EXPECT_EQ(rec->errors.size(), 1);
    EXPECT_EQ(ds.ChangeCount(), 1);
    db.connection().setParams(db.params());
    ApplyUpdatesOrAbort(ds);  // the connection is back: the kept change goes through
    EXPECT_EQ(ds.ChangeCount(), 0);
}

TEST_F(ApplyHelpersTest, APlainQueryIsNotAClientDataSet) {
    SqlQuery q(&db.connection());
    // Here the helper reports the wrong kind of dataset and returns normally, with no EAbort.
    ApplyUpdatesOrAbort(q);
    EXPECT_EQ(rec->errors, QStringList{"Это не TSimpleDataSet"});
}

TEST_F(ApplyHelpersTest, AssigningNoConnectionKeepsThePreviousOne) {
    // A null connection is ignored rather than detaching the dataset.
    ds.SetConnection(nullptr);
    EXPECT_EQ(ds.Connection(), &db.connection());
}

}  // namespace

namespace {

// A grid's edit that the lost connection refused (a server restarted under it) is shown in the
// program's words, without the dataset's name, and stays in edit with the user's text, so
// that "Сохранить запись" saves it again once the server is back.
TEST(ApplyHelpersOnServer, AnEditTheLostConnectionRefusedStaysInEditAndIsSavedAgain) {
    // Where no server can be run, the test is skipped with the reason instead of failing.
    if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    FirebirdServer server;
    const ConnectionParams params = server.createDatabase("firms.fdb");
    SqlConnection connection(params);
    connection.open();
    RunSqlScript(connection, "CREATE TABLE FIRMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30));"
                             "INSERT INTO FIRMS VALUES (1, 'Alfa');");
    ScopedRecordingDialogs rec;
    TSQLClientDataSet ds(&connection, "itFirms");
    ds.SetCommandText("SELECT ID, NAME FROM FIRMS ORDER BY ID");
    ds.TableName = "FIRMS";
    ds.KeyFields = {"ID"};
    ds.UpdatableFields = {"NAME"};
    ds.AfterPost = [](DataSet& d) { ApplyDataSetUpdates(d, 1); };
    ds.Open();

    // The restart cuts the session while the client still holds its connection as open, so the
    // loss comes to light only when Post sends the update.
    server.stop();
    server.start();
    ds.Edit();
    ds.FieldByName("NAME").SetAsString("Alfa и сыновья");
    EXPECT_THROW(ds.Post(), EAbort);
    ASSERT_EQ(rec->errors.size(), 1);
    EXPECT_TRUE(rec->errors[0].startsWith(ConnectionLostMessage())) << rec->errors[0].toStdString();
    // The dataset was given this name at construction, so its absence shows that the internal name
    // stays out of the user's message.
    EXPECT_FALSE(rec->errors[0].contains("itFirms"));
    EXPECT_EQ(ds.State(), DataSetState::Edit);
    EXPECT_EQ(ds.FieldByName("NAME").AsString(), "Alfa и сыновья");

    // The test does not reopen the connection or call Edit again; repeating Post is enough to
    // reconnect and save the kept text.
    ds.Post();  // "Сохранить запись"
    EXPECT_EQ(ds.ChangeCount(), 0);
    // A second connection sees only committed data, so finding the new name proves that the
    // repeated save was committed.
    SqlConnection other(params);
    SqlQuery q(&other);
    q.SetSQL("SELECT NAME FROM FIRMS WHERE ID = 1");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsString(), "Alfa и сыновья");
}

}  // namespace
