#include "lib/db/TVUpdater.h"

#include "platform/base/Abort.h"
#include "lib/db/RebuildParams.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/TSQLClientDataSet.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Rows kept in memory, written to PARTS by the record writer.
class TVUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.runScript("CREATE TABLE PARTS (ID INTEGER NOT NULL, PART INTEGER NOT NULL, NAME VARCHAR(20),"
                     " PIC BLOB, PRIMARY KEY (ID, PART));"
                     "INSERT INTO PARTS (ID, PART, NAME) VALUES (1, 1, 'old');");
        mem.AddField("ID", FieldType::Integer);
        mem.AddField("PART", FieldType::Integer);
        mem.AddField("NAME", FieldType::String, 20);
        mem.AddField("PIC", FieldType::Blob);
        mem.Open();
        up.DataSetRef = &mem;
        up.DBConnection = &db.connection();
        up.SetTableName("PARTS");
        up.SetKeyFieldNames({"ID", "PART"});
        up.SetFieldNames({"NAME", "  ", "PIC"});  // the blank line is skipped
    }
    void addRow(int id, int part, const QVariant& name) {
        mem.Append();
        mem.FieldByName("ID").SetAsInteger(id);
        mem.FieldByName("PART").SetAsInteger(part);
        mem.FieldByName("NAME").SetValue(name);
    }
    QString rows() {
        return FirstColumn(&db.connection(),
                           "SELECT ID || '/' || PART || '=' || COALESCE(NAME, '<null>') FROM PARTS ORDER BY ID, PART");
    }

    TestDatabase db;
    DataSet mem{"rmdParts"};
    TVUpdater up;
    ScopedRecordingDialogs rec;
};

TEST_F(TVUpdaterTest, StatementsWriteNullsAsNullAndFindTheRowByItsOldKey) {
    addRow(2, 5, QVariant());
    EXPECT_EQ(up.BuildInsert(), QStringList({"INSERT INTO PARTS (", "ID,PART,NAME,PIC", ") VALUES (",
                                             ":ID,:PART, NULL , NULL ", ")"}));
    mem.Post();
    mem.Edit();
    mem.FieldByName("PART").SetAsInteger(6);
    mem.FieldByName("NAME").SetAsString("x");
    // The row is found by its old key and the old values of what is written (NAME was null).
    EXPECT_EQ(up.BuildUpdate(), QStringList({"UPDATE PARTS SET ", "NAME=:NAME,PIC= NULL ,ID=:ID,PART=:PART WHERE ",
                                             "(ID=:Whe_ID)And(PART=:Whe_PART)And(NAME IS NULL)And(PIC IS NULL)"}));
    EXPECT_EQ(up.BuildDelete(), QStringList({"DELETE FROM PARTS WHERE ",
                                             "(ID=:Whe_ID)And(PART=:Whe_PART)And(NAME IS NULL)And(PIC IS NULL)"}));
    mem.FieldByName("PART").Clear();  // the old value decides, not the new one
    EXPECT_EQ(up.BuildCount().last(), "(ID=:Whe_ID)And(PART=:Whe_PART)");
    mem.Cancel();
}

TEST_F(TVUpdaterTest, WritesInsertsUpdatesOfAKeyAndDeletes) {
    addRow(2, 5, QVariant());
    up.PostRecord();  // insert state: a new record
    mem.Post();
    EXPECT_EQ(rows(), "1/1=old 2/5=<null>");
    mem.Edit();
    mem.FieldByName("PART").SetAsInteger(6);  // a changed key
    mem.FieldByName("NAME").SetAsString("new");
    up.PostRecord();
    mem.Post();
    EXPECT_EQ(rows(), "1/1=old 2/6=new");
    up.DeleteRecord();
    EXPECT_EQ(rows(), "1/1=old");
    EXPECT_TRUE(rec->errors.isEmpty());
}

// Where errors go when the error dictionary is set.
struct RecordingReporter : DbErrorReporter {
    QStringList calls;
    void SetError(const QString& className, const QString& message) override { calls << className + ": " + message; }
    void ShowErrorForm() override { calls << "shown"; }
};

// Another workstation changed or deleted the row since it was read: the write is refused, shown
// (through the error dictionary when there is one) and ends in the silent abort.
TEST_F(TVUpdaterTest, AWriteOfARowAnotherUserChangedOrDeletedIsRefused) {
    addRow(1, 1, "old");
    mem.Post();  // as read
    auto other = db.connect();
    SqlQuery q(other.get());
    q.SetSQL("UPDATE PARTS SET NAME = 'theirs' WHERE ID = 1");
    q.ExecSQL();

    mem.Edit();
    mem.FieldByName("PIC").SetAsBytes("mine");
    EXPECT_THROW(up.PostRecord(), EAbort);
    EXPECT_EQ(rec->errors, QStringList{"EDatabaseError: " + RowChangedMessage() + "."});
    EXPECT_EQ(rows(), "1/1=theirs");
    EXPECT_EQ(mem.FieldByName("PIC").AsBytes(), "mine");  // the change stays

    RecordingReporter dictionary;
    up.ErrorDB = &dictionary;
    q.SetSQL("DELETE FROM PARTS");
    q.ExecSQL();
    EXPECT_THROW(up.UpdateRecord(), EAbort);  // deleted: nothing stored is no success either
    mem.Cancel();
    EXPECT_THROW(up.DeleteRecord(), EAbort);
    EXPECT_EQ(dictionary.calls, QStringList({"EDatabaseError: " + RowChangedMessage(), "shown",
                                             "EDatabaseError: " + RowChangedMessage(), "shown"}));
}

// A client dataset whose rows go through the writer (it never applies its own changes): each
// written record counts as stored, so its next edit is checked against what was written.
TEST_F(TVUpdaterTest, ARecordWrittenFromBeforePostCountsAsStoredInItsDataSet) {
    TSQLClientDataSet parts(&db.connection(), "itParts");
    parts.SetCommandText("SELECT ID, PART, NAME, PIC FROM PARTS");
    parts.TableName = "PARTS";
    parts.KeyFields = {"ID", "PART"};
    parts.Open();
    up.DataSetRef = &parts;
    parts.BeforePost = [&](DataSet&) { up.PostRecord(); };
    parts.BeforeDelete = [&](DataSet&) { up.DeleteRecord(); };
    for (const char* name : {"first", "second"}) {
        parts.Edit();
        parts.FieldByName("NAME").SetAsString(name);
        parts.Post();
        EXPECT_EQ(rows(), QString("1/1=") + name);
    }
    parts.Append();
    parts.FieldByName("ID").SetAsInteger(2);
    parts.FieldByName("PART").SetAsInteger(1);
    parts.Post();
    parts.First();
    parts.Delete();
    EXPECT_EQ(rows(), "2/1=<null>");
    EXPECT_EQ(parts.ChangeCount(), 0);
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join("|").toStdString();
}

// Two workstations add a row at once: both show the same "maximum plus one", and the one that
// writes second takes the next key instead of losing its row or showing a key error.
TEST_F(TVUpdaterTest, ANewIdIsReadAgainAtTheInsertSoTwoWorkstationsBothKeepTheirRows) {
    db.runScript("CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20));"
                 "INSERT INTO ORDERS VALUES (7, 'old');");
    auto other = db.connect();
    struct Station {
        DataSet rows;
        TVUpdater writer;
        Station(SqlConnection& c) {
            rows.AddField("ID", FieldType::Integer);
            rows.AddField("NAME", FieldType::String, 20);
            rows.Open();
            writer.DataSetRef = &rows;
            writer.DBConnection = &c;
            writer.SetTableName("ORDERS");
            writer.SetKeyFieldNames({"ID"});
            writer.SetFieldNames({"ID", "NAME"});  // a key among the fields is written once
            writer.NewIdField = "ID";
            rows.BeforePost = [this](DataSet&) { writer.PostRecord(); };
        }
    };
    Station a(db.connection()), b(*other);
    for (Station* s : {&a, &b}) {
        s->rows.Append();
        s->rows.FieldByName("ID").SetAsInteger(8);  // what both saw as the next id
        s->rows.FieldByName("NAME").SetAsString(s == &a ? "a" : "b");
    }
    a.rows.Post();
    b.rows.Post();
    EXPECT_EQ(a.rows.FieldByName("ID").AsInteger(), 8);
    EXPECT_EQ(b.rows.FieldByName("ID").AsInteger(), 9);  // the record keeps the key it was written with
    SqlQuery q(&db.connection());
    q.SetSQL("SELECT LIST(ID || '=' || NAME, ' ') FROM (SELECT ID, NAME FROM ORDERS ORDER BY ID)");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsString(), "7=old 8=a 9=b");
    q.Close();
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join("|").toStdString();
    other->close();
}

TEST_F(TVUpdaterTest, MultiInsertTellsNewRowsByCountingAndBlobsGoWhole) {
    up.SetMultiInsert(true);
    QByteArray pic(100000, 'p');
    addRow(3, 1, "pic");
    mem.FieldByName("PIC").SetAsBytes(pic);
    mem.Post();  // stored in memory only, no longer inserting
    EXPECT_TRUE(up.IsNewRecord());
    up.PostRecord();
    EXPECT_FALSE(up.IsNewRecord());
    SqlQuery q(&db.connection());
    q.SetSQL("SELECT PIC FROM PARTS WHERE ID = 3");
    q.Open();
    EXPECT_TRUE(q.FieldAt(0).AsBytes() == pic);
}

TEST_F(TVUpdaterTest, AFailingStatementIsReportedOnceAndAbortsSilently) {
    addRow(1, 1, "dup");
    EXPECT_THROW(up.InsertRecord(), EAbort);
    ASSERT_EQ(rec->errors.size(), 1);
    EXPECT_TRUE(rec->errors[0].startsWith("EDatabaseError: violation of PRIMARY")) << rec->errors[0].toStdString();

    TVUpdater none;
    none.InsertRecord();
    EXPECT_EQ(rec->errors.last(), "Не указано свойство DataSet!");
}

TEST_F(TVUpdaterTest, ATextLongerThanItsFieldIsRefusedNotCut) {
    addRow(5, 1, QString::fromUtf8("\xF0\x9F\x98\x80").repeated(21));
    EXPECT_THROW(up.InsertRecord(), EAbort);
    EXPECT_EQ(rec->errors, QStringList{"EDatabaseError: Текст поля «NAME» длиннее допустимого: длина 21, наибольшая длина 20."});
    EXPECT_EQ(rows(), "1/1=old");
}

TEST(OldValuePrefix, IsRecognisedAtTheStartAndRemovedOnce) {
    EXPECT_EQ(OldValueFieldOf("Whe_ID"), "ID");
    EXPECT_EQ(OldValueFieldOf("Whe_Whe_ID"), "Whe_ID");
    EXPECT_EQ(OldValueFieldOf("NOWhe_ID"), std::nullopt);
    EXPECT_EQ(OldValueFieldOf("ID"), std::nullopt);
}

TEST(RebuildParams, ParsesMarkersKeepsValuesAndLeavesNestedSelectsAlone) {
    ScopedRecordingDialogs rec;
    SqlQuery q;
    q.SetSQL("SELECT * FROM T WHERE A = :A");
    q.ParamByName("A").value = 7;
    RebuildParams("SELECT * FROM T WHERE A = :A AND B = :B OR C = :A", q);
    ASSERT_EQ(q.Params().Count(), 3);
    EXPECT_EQ(q.Params()[0].value.toInt(), 7);
    EXPECT_EQ(q.Params()[1].name, "B");
    EXPECT_EQ(q.Params()[2].value.toInt(), 7);

    RebuildParams("SELECT * FROM T WHERE X IN ( select Y FROM U WHERE Z = :Z)", q);
    EXPECT_EQ(q.Params().Count(), 3);  // nested select: kept as they are
    RebuildParams("EXECUTE PROCEDURE P(:Q)", q);
    EXPECT_EQ(q.Params().Count(), 3);  // no table name
    RebuildParams("UPDATE T SET A=:A WHERE (ID=:Whe_ID)", q);
    EXPECT_EQ(q.Params().Count(), 2);

    DataSet mem;
    RebuildParams("SELECT * FROM T", mem);
    EXPECT_EQ(rec->errors, QStringList{"Источник данных не является TSQLQuery или TSQLClientDataSet!"});
    EXPECT_EQ(TableNameFromSql("insert into Parts (A) values (1)"), "Parts");
    EXPECT_EQ(TableNameFromSql("  select a from \"My T\" x"), "\"My T\"");
}

}  // namespace
