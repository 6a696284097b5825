/*
 * Runs the client dataset against a real test database and checks both its local state and what
 * reaches the tables. Edits go from Edit or Append through Post into a local change log, and
 * ApplyUpdates writes that log to the database; Cancel drops the edit in progress, CancelUpdates
 * the posted changes. A second connection plays another workstation in the conflict tests, where a
 * refused change has to stay available to the user. Further tests cover exact values, the
 * allocation of new ids, event handlers and the translation of named SQL parameters.
 */
#include "platform/data/TSQLClientDataSet.h"

#include "platform/base/Abort.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The tests rely on these rows by number: ids 1 to 3 in this order, row 3 without a price, and no
// row with a note or data. Changing them shifts expected ids, such as the new id 4, and record
// counts.
const char* kSchema =
    "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40) NOT NULL,"
    " PRICE NUMERIC(18,4), NOTE BLOB SUB_TYPE TEXT, DATA BLOB, FLAG CHAR(1));"
    "CREATE TABLE KINDS (ID INTEGER NOT NULL PRIMARY KEY, KNAME VARCHAR(20));"
    "INSERT INTO ITEMS (ID, NAME, PRICE, FLAG) VALUES (1, 'Shelf', 12345.6789, 'Y');"
    "INSERT INTO ITEMS (ID, NAME, PRICE, FLAG) VALUES (2, 'Door', 0.29, 'N');"
    "INSERT INTO ITEMS (ID, NAME, PRICE) VALUES (3, 'Post', NULL);";

class ClientDataSetTest : public ::testing::Test {
protected:
    void SetUp() override { db.runScript(kSchema); }

    // A client dataset over ITEMS on the given connection.
    std::unique_ptr<TSQLClientDataSet> items(SqlConnection& c) {
        auto ds = std::make_unique<TSQLClientDataSet>(&c, "items");
        // The order by id puts row 1 under the cursor after Open; tests that edit without a Locate
        // count on it.
        ds->SetCommandText("SELECT ID, NAME, PRICE, NOTE, DATA, FLAG FROM ITEMS ORDER BY ID");
        ds->TableName = "ITEMS";
        ds->KeyFields = {"ID"};
        ds->UpdatableFields = {"NAME", "PRICE", "NOTE", "DATA", "FLAG"};
        ds->Open();
        return ds;
    }
    QVariant scalar(const QString& sql) {
        SqlQuery q(&db.connection());
        q.SetSQL(sql);
        q.Open();
        // No row gives an invalid QVariant, which is how a test sees that a row is gone.
        return q.IsEmpty() ? QVariant() : q.FieldAt(0).Value();
    }

    // Each test builds its own fixture and with it its own database, so changes that are applied
    // do not reach other tests. Datasets and queries are locals of the test body and are destroyed
    // before this member.
    TestDatabase db;
};

TEST_F(ClientDataSetTest, OpensWithTypedFieldsAndKeepsOldValuesUntilCancel) {
    auto ds = items(db.connection());
    ASSERT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->FieldByName("PRICE").DataType(), FieldType::Fixed);
    EXPECT_EQ(ds->FieldByName("NOTE").DataType(), FieldType::Memo);
    EXPECT_EQ(ds->FieldByName("DATA").DataType(), FieldType::Blob);
    EXPECT_EQ(ds->FieldByName("NAME").Size(), 40);
    EXPECT_TRUE(ds->FieldByName("NAME").Required());
    EXPECT_EQ(ds->FieldByName("PRICE").AsFixed(), Fixed::fromRaw(123456789));  // no double on the way
    EXPECT_EQ(ds->FieldByName("FLAG").AsString(), "Y");  // CHAR(1) without the driver's padding
    ds->Next();
    // 0.29 has no exact double; as ten-thousandths it is exactly 2900.
    EXPECT_EQ(ds->FieldByName("PRICE").AsFixed().raw(), 2900);

    ds->Edit();
    ds->FieldByName("NAME").SetAsString("Door, sliding");
    EXPECT_EQ(ds->State(), DataSetState::Edit);
    EXPECT_EQ(ds->FieldByName("NAME").AsString(), "Door, sliding");
    EXPECT_EQ(ds->FieldByName("NAME").OldValue().toString(), "Door");
    EXPECT_TRUE(ds->Modified());
    // Cancel ends the edit before it is posted, so nothing enters the change log.
    ds->Cancel();
    EXPECT_EQ(ds->State(), DataSetState::Browse);
    EXPECT_EQ(ds->FieldByName("NAME").AsString(), "Door");
    EXPECT_EQ(ds->ChangeCount(), 0);

    ds->Edit();
    // Text is read with the program's decimal comma.
    ds->FieldByName("PRICE").SetAsString("1,5");
    ds->Post();
    EXPECT_EQ(ds->ChangeCount(), 1);
    EXPECT_EQ(ds->FieldByName("PRICE").OldValue().value<Fixed>().raw(), 2900);  // until applied
    // Unlike Cancel, this undoes changes already posted and brings back the value that was read.
    ds->CancelUpdates();
    EXPECT_EQ(ds->FieldByName("PRICE").AsFixed().raw(), 2900);
}

TEST_F(ClientDataSetTest, InsertUpdateOfAKeyAndDeleteAreAppliedInOneGo) {
    auto ds = items(db.connection());
    ds->Append();
    ds->FieldByName("ID").SetAsInteger(10);
    ds->FieldByName("NAME").SetAsString("Lamp");
    ds->FieldByName("PRICE").SetAsFixed(Fixed::fromRaw(99999));
    ds->Post();
    // The cursor stands on the new row after Post, so the next row to change has to be found
    // first.
    ASSERT_TRUE(ds->Locate("ID", 1));
    ds->Edit();
    // The update has to look for the row by the old key 1; searching for 11 would find nothing.
    ds->FieldByName("ID").SetAsInteger(11);  // the key itself changes
    ds->FieldByName("NAME").SetAsString("Shelf 2");
    ds->Post();
    ASSERT_TRUE(ds->Locate("ID", 3));
    ds->Delete();
    // One insert, one update and one delete. Several field changes in one row count as a single
    // change.
    EXPECT_EQ(ds->ChangeCount(), 3);
    // The argument is the number of errors to tolerate, the result the number of changes refused.
    EXPECT_EQ(ds->ApplyUpdates(0), 0);
    EXPECT_EQ(ds->ChangeCount(), 0);

    auto fresh = items(*db.connect());
    QStringList rows;
    for (fresh->First(); !fresh->Eof(); fresh->Next())
        rows << fresh->FieldByName("ID").AsString() + ":" + fresh->FieldByName("NAME").AsString() + ":" +
                    fresh->FieldByName("PRICE").AsString();
    // Ordered by id: row 3 is gone, row 1 now comes last as 11, and the raw 99999 shows as 9,9999.
    EXPECT_EQ(rows, QStringList({"2:Door:0,29", "10:Lamp:9,9999", "11:Shelf 2:12345,6789"}));
    fresh->Close();
}

TEST_F(ClientDataSetTest, CyrillicTextAndLargeBlobsRoundTrip) {
    QString text;
    for (int i = 0; i < 70000; ++i) text += QChar(0x0410 + i % 64);  // А..я, over 64 KB
    QByteArray bytes(200000, '\0');
    // 31 is odd, so the values run through all 256 bytes, zeros included; a blob handled as a C
    // string would end at the first zero.
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 31 % 256);
    {
        auto ds = items(db.connection());
        ds->Append();
        ds->FieldByName("ID").SetAsInteger(20);
        ds->FieldByName("NAME").SetAsString("Шкаф-купе «Ёлка»");
        ds->FieldByName("NOTE").SetAsString(text);
        ds->FieldByName("DATA").SetAsBytes(bytes);
        ds->Post();
        ASSERT_EQ(ds->ApplyUpdates(0), 0);
    }
    // Reading back over another connection proves that the data was committed and does not come
    // from the first dataset's memory.
    auto other = db.connect();
    auto ds = items(*other);
    ASSERT_TRUE(ds->Locate("ID", 20));
    EXPECT_EQ(ds->FieldByName("NAME").AsString(), QString("Шкаф-купе «Ёлка»"));
    EXPECT_TRUE(ds->FieldByName("NOTE").AsString() == text);
    EXPECT_TRUE(ds->FieldByName("DATA").AsBytes() == bytes);
    // The beginning of the name is enough, and the lower-case Cyrillic letter matches the capital
    // one.
    ASSERT_TRUE(ds->Locate("NAME", QString("шкаф"), LocateOptions{.caseInsensitive = true, .partialKey = true}));
    ds->Close();
}

TEST_F(ClientDataSetTest, ARowChangedOrDeletedByAnotherConnectionIsRefused) {
    auto ds = items(db.connection());
    auto second = db.connect();
    // The dataset has read its rows already, so these statements make its copy of rows 1 and 2
    // stale.
    SqlQuery q(second.get());
    q.SetSQL("UPDATE ITEMS SET NAME = 'Theirs' WHERE ID = 1");
    EXPECT_EQ(q.ExecSQL(), 1);
    q.SetSQL("DELETE FROM ITEMS WHERE ID = 2");
    q.ExecSQL();

    ds->Edit();  // row 1
    ds->FieldByName("NAME").SetAsString("Mine");
    ds->Post();
    // The update expects the old name Shelf, finds Theirs and is refused instead of overwriting
    // it.
    EXPECT_EQ(ds->ApplyUpdates(0), 1);
    ASSERT_TRUE(ds->LastApplyError());
    EXPECT_EQ(ds->LastApplyError()->kind(), DbError::Kind::RowChanged);
    EXPECT_EQ(ds->ChangeCount(), 1);  // the change is kept
    EXPECT_EQ(scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Theirs");

    // Drops the refused change; left in the log, it would be sent again with the next one.
    ds->CancelUpdates();
    ds->Next();  // row 2, deleted over there
    ds->Edit();
    ds->FieldByName("PRICE").SetAsInteger(5);
    ds->Post();
    EXPECT_EQ(ds->ApplyUpdates(0), 1);
    EXPECT_EQ(ds->LastApplyError()->kind(), DbError::Kind::RowChanged);
    // The refused update did not bring the deleted row back.
    EXPECT_FALSE(scalar("SELECT ID FROM ITEMS WHERE ID = 2").isValid());

    // A change to a field the other user did not touch is not a conflict.
    ds->CancelUpdates();
    ds->First();
    ds->Edit();
    // The dataset still shows the name Shelf for this row. Only the changed field is compared and
    // written, so the stale name neither causes a refusal nor overwrites Theirs.
    ds->FieldByName("FLAG").SetAsString("N");
    ds->Post();
    EXPECT_EQ(ds->ApplyUpdates(0), 0);
    EXPECT_EQ(scalar("SELECT NAME || FLAG FROM ITEMS WHERE ID = 1").toString(), "TheirsN");
}

// Two workstations saving the same memo or sketch blob: the second save is refused and keeps
// the user's text; a big blob compares whole.
TEST_F(ClientDataSetTest, TheSecondSaveOfABlobIsRefusedAndKeptLikeAnyOtherField) {
    // Both columns get large contents first, so the old values to be compared are long ones and
    // not NULL.
    const QByteArray sketch(100000, 's');
    SqlQuery q(&db.connection());
    q.SetSQL("UPDATE ITEMS SET NOTE = :NOTE, DATA = :DATA WHERE ID = 1");
    q.ParamByName("NOTE").value = QString(40000, QChar(0x0416));
    q.ParamByName("DATA").value = sketch;
    q.ExecSQL();
    auto second = db.connect();
    // Both datasets read the row before either saves; opened later, the second would see the new
    // text and there would be no conflict.
    auto a = items(db.connection());
    auto b = items(*second);
    for (const char* field : {"NOTE", "DATA"}) {
        a->Edit();
        a->FieldByName(field).SetAsString("first user's");
        a->Post();
        ASSERT_EQ(a->ApplyUpdates(0), 0) << field;
        b->Edit();
        b->FieldByName(field).SetAsString("second user's");
        b->Post();
        EXPECT_EQ(b->ApplyUpdates(0), 1) << field;
        ASSERT_TRUE(b->LastApplyError());
        EXPECT_EQ(b->LastApplyError()->kind(), DbError::Kind::RowChanged);
        EXPECT_EQ(b->ChangeCount(), 1);
        EXPECT_EQ(b->FieldByName(field).AsString(), "second user's");
        // Without this the refused NOTE would go along with DATA in the next round and blur which
        // field caused the refusal.
        b->CancelUpdates();
    }
    EXPECT_EQ(scalar("SELECT NOTE FROM ITEMS WHERE ID = 1").toString(), "first user's");
    b->Close();
}

// A workstation still showing yesterday's row does not delete another user's newer edit: the
// delete is refused and the row comes back.
TEST_F(ClientDataSetTest, ADeleteOfARowChangedSinceItWasReadIsRefusedAndTheRowComesBack) {
    auto a = items(db.connection());
    auto second = db.connect();
    auto b = items(*second);
    b->Edit();
    b->FieldByName("PRICE").SetAsInteger(7);
    b->Post();
    ASSERT_EQ(b->ApplyUpdates(0), 0);

    // The row is held with the price 12345.6789 while the table has 7. A delete changes no field
    // of its own, so it has to compare the values it read.
    a->Delete();  // row 1, as read before the other edit
    EXPECT_EQ(a->ApplyUpdates(0), 1);
    ASSERT_TRUE(a->LastApplyError());
    EXPECT_EQ(a->LastApplyError()->kind(), DbError::Kind::RowChanged);
    // For a refused delete this puts the row back and takes the delete out of the log, leaving
    // nothing to apply.
    EXPECT_TRUE(a->ResumeFailedEdit());
    EXPECT_EQ(a->RecordCount(), 3);
    EXPECT_TRUE(a->Locate("ID", 1));
    EXPECT_EQ(a->ChangeCount(), 0);
    EXPECT_EQ(scalar("SELECT PRICE FROM ITEMS WHERE ID = 1").value<Fixed>(), Fixed(7));
    b->Close();
}

// Values another tool wrote that the driver reads imprecisely: timestamps and times with
// 100-microsecond digits, numerics beyond 2^51 ten-thousandths up to the largest. Their rows
// open, can be edited field by field and deleted.
TEST(ClientDataSetExactValues, RowsHoldingValuesReadImpreciselyCanBeEditedAndDeleted) {
    TestDatabase db;
    db.runScript(
        "CREATE TABLE M (ID INTEGER NOT NULL PRIMARY KEY, N NUMERIC(18,4), TS TIMESTAMP, T TIME, S VARCHAR(10));"
        "INSERT INTO M VALUES (1, 922337203685477.5807, '2024-01-01 10:00:00.1239', '10:00:00.1239', 'a');"
        "INSERT INTO M VALUES (2, -922337203685477.5808, '2024-01-01 10:00:00.0001', '23:59:59.9999', 'b');"
        "INSERT INTO M VALUES (3, -900719925474.0993, '2024-01-01 10:00:00.0005', '00:00:00.0001', 'c');");
    TSQLClientDataSet ds(&db.connection(), "m");
    ds.SetCommandText("SELECT ID, N, TS, T, S FROM M ORDER BY ID");
    ds.TableName = "M";
    ds.KeyFields = {"ID"};
    ds.UpdatableFields = {"N", "TS", "T", "S"};
    ds.Open();
    // The largest value, 922337203685477.5807, has 19 digits, more than a double can carry.
    EXPECT_EQ(ds.FieldByName("N").AsFixed(), Fixed::max());
    for (const char* field : {"N", "TS", "T"}) {
        ds.Next();  // rows 2 and 3, then 3 again
        ds.Edit();
        // Each field gets a text in the program's format: decimal comma, and day before month.
        ds.FieldByName(field).SetAsString(field == QString("N") ? "1,5" : field == QString("TS") ? "02.01.2024 11:00:00" : "11:00:00");
        ds.Post();
        // A false conflict would show here: the old value sent for comparison has to match the
        // stored one down to its last digit.
        EXPECT_EQ(ds.ApplyUpdates(0), 0) << field << ": " << (ds.LastApplyError() ? ds.LastApplyError()->what() : "");
    }
    // Row 1 still has its original number, timestamp and time, so the delete has to match all of
    // them.
    ds.First();
    ds.Delete();
    EXPECT_EQ(ds.ApplyUpdates(0), 0) << (ds.LastApplyError() ? ds.LastApplyError()->what() : "");
    SqlQuery q(&db.connection());
    q.SetSQL("SELECT LIST(ID || ':' || N || ':' || CAST(TS AS VARCHAR(30)) || ':' || T, ' ') FROM (SELECT * FROM M ORDER BY ID)");
    q.Open();
    // Row 2 keeps the fine digits of its timestamp and time because only N was edited there, and
    // row 3 keeps its number for the same reason. Casting to text in the database leaves the
    // driver's reading of the values out of the check.
    EXPECT_EQ(q.FieldAt(0).AsString().toStdString(), "2:1.5000:2024-01-01 10:00:00.0001:23:59:59.9999 "
                                       "3:-900719925474.0993:2024-01-02 11:00:00.0000:11:00:00.0000");
}

// Numerics reach the database exactly over the whole range of the column, the largest and
// smallest included.
TEST(ClientDataSetExactValues, NumericsAreWrittenExactly) {
    TestDatabase db;
    db.runScript("CREATE TABLE M (ID INTEGER NOT NULL PRIMARY KEY, N NUMERIC(18,4));");
    TSQLClientDataSet ds(&db.connection(), "m");
    ds.SetCommandText("SELECT ID, N FROM M");
    ds.TableName = "M";
    ds.KeyFields = {"ID"};
    ds.UpdatableFields = {"N"};
    ds.Open();
    // 2^53 + 1 is the first whole number that a double can't hold; a detour through one would end
    // in 0992 instead of 0993.
    const Fixed values[] = {Fixed::max(), Fixed::min(), Fixed::fromRaw((qint64(1) << 53) + 1), Fixed::fromRaw(-12345)};
    int id = 0;
    for (Fixed v : values) {
        ds.Append();
        ds.FieldByName("ID").SetAsInteger(++id);
        ds.FieldByName("N").SetAsFixed(v);
        ds.Post();
    }
    ASSERT_EQ(ds.ApplyUpdates(0), 0);
    SqlQuery q(&db.connection());
    // The database joins the numbers into one text, so the check does not depend on how they are
    // read back.
    q.SetSQL("SELECT LIST(N, ' ') FROM (SELECT N FROM M ORDER BY ID)");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsString().toStdString(), "922337203685477.5807 -922337203685477.5808 900719925474.0993 -1.2345");
}

// A text longer than its column is refused with both lengths, also when it is made of 4-byte
// characters, which the driver would cut silently; one that fits is stored whole.
TEST_F(ClientDataSetTest, ATextLongerThanItsFieldIsRefusedNotCut) {
    // One character takes four bytes in UTF-8 and two units in a QString, so 41 of them have a
    // size() of 82. The length in the message below is 41, counted in characters as the column
    // counts them.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    auto ds = items(db.connection());
    ds->FieldByName("NAME").SetDisplayLabel("Название");
    ds->Edit();
    ds->FieldByName("NAME").SetAsString(emoji.repeated(41));
    // Post accepts the long text; the refusal comes with ApplyUpdates, and the message names the
    // field by its display label.
    ds->Post();
    EXPECT_EQ(ds->ApplyUpdates(0), 1);
    ASSERT_TRUE(ds->LastApplyError());
    EXPECT_EQ(ds->LastApplyError()->kind(), DbError::Kind::ValueTooLong);
    EXPECT_EQ(ds->LastApplyError()->message(), "Текст поля «Название» длиннее допустимого: длина 41, наибольшая длина 40");
    EXPECT_EQ(ds->ChangeCount(), 1);
    EXPECT_EQ(scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Shelf");
    ds->CancelUpdates();
    ds->Edit();
    // 39 characters of four bytes and one of a single byte make exactly 40.
    ds->FieldByName("NAME").SetAsString(emoji.repeated(39) + "x");
    ds->Post();
    EXPECT_EQ(ds->ApplyUpdates(0), 0);
    EXPECT_TRUE(scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString() == emoji.repeated(39) + "x");
}

// A refused row corrected and saved again keeps its place in the change log: a parent still
// goes before the child that refers to it.
TEST(ClientDataSetLog, ACorrectedRowKeepsItsPlace) {
    TestDatabase db;
    // The reference to the same table makes the order of inserts matter, and the check on NAME
    // gives the first row a reason to be refused.
    db.runScript("CREATE TABLE NODES (ID INTEGER NOT NULL PRIMARY KEY, PARENT_ID INTEGER REFERENCES NODES (ID),"
                 " NAME VARCHAR(10) NOT NULL CHECK (NAME <> ''));");
    TSQLClientDataSet ds(&db.connection(), "nodes");
    ds.SetCommandText("SELECT ID, PARENT_ID, NAME FROM NODES");
    ds.TableName = "NODES";
    ds.KeyFields = {"ID"};
    ds.UpdatableFields = {"PARENT_ID", "NAME"};
    ds.Open();
    auto add = [&](int id, const QVariant& parent, const QString& name) {
        ds.Append();
        ds.FieldByName("ID").SetAsInteger(id);
        ds.FieldByName("PARENT_ID").SetValue(parent);
        ds.FieldByName("NAME").SetAsString(name);
        ds.Post();
    };
    add(10, QVariant(), "");  // refused: an empty name
    add(11, 10, "child");
    // With no error tolerated the run ends at row 10, so the child is not counted as a second
    // failure.
    ASSERT_EQ(ds.ApplyUpdates(0), 1);
    // Puts the cursor on the refused row and reopens it in the state it had, here as an insert, so
    // that Post replaces its entry instead of adding one.
    ASSERT_TRUE(ds.ResumeFailedEdit());
    EXPECT_EQ(ds.State(), DataSetState::Insert);
    ds.FieldByName("NAME").SetAsString("parent");
    ds.Post();
    // The log still reads 10, then 11. With the corrected parent moved behind the child, row 11
    // would refer to a missing row and be refused.
    EXPECT_EQ(ds.ApplyUpdates(0), 0) << (ds.LastApplyError() ? ds.LastApplyError()->what() : "");
    SqlQuery q(&db.connection());
    q.SetSQL("SELECT COUNT(*) FROM NODES");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 2);
}

TEST_F(ClientDataSetTest, TwoConnectionsInsertingWithMaxPlusOneBothKeepTheirRows) {
    auto second = db.connect();
    auto a = items(db.connection());
    auto b = items(*second);
    for (auto* ds : {a.get(), b.get()}) {
        // Names the field whose number is fetched anew when the row is applied; the number from
        // OnNewRecord is provisional.
        ds->NewIdField = "ID";
        ds->OnNewRecord = [](DataSet& d) {
            // The handler receives the base type. The cast holds because it is set only on
            // datasets of this class.
            auto& self = static_cast<TSQLClientDataSet&>(d);
            self.FieldByName("ID").SetAsLargeInt(MaxPlusOne(*self.Connection(), "ITEMS", "ID"));
        };
        ds->Append();
        ds->FieldByName("NAME").SetAsString(ds == a.get() ? "from A" : "from B");
        EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 4);  // both read the same maximum
        ds->Post();
    }
    EXPECT_EQ(a->ApplyUpdates(0), 0);
    EXPECT_EQ(b->ApplyUpdates(0), 0);
    // The first save took 4, so the maximum read again is 4 and this row gets 5. The dataset shows
    // the new number without being reopened.
    EXPECT_EQ(b->FieldByName("ID").AsInteger(), 5);  // re-read just before the insert
    EXPECT_EQ(scalar("SELECT LIST(NAME, '|') FROM (SELECT NAME FROM ITEMS WHERE ID > 3 ORDER BY ID)").toString(),
              "from A|from B");
    b->Close();
}

TEST(NewId, AnInsertThatCollidesOnTheKeyIsRetriedWithAFreshMaximum) {
    TestDatabase db;
    db.runScript("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(10));");
    auto rival = db.connect();
    auto insert = [](SqlConnection& c, qint64 id, const QString& s) {
        SqlQuery q(&c);
        q.SetSQL("INSERT INTO T (ID, S) VALUES (:ID, :S)");
        q.ParamByName("ID").value = id;
        q.ParamByName("S").value = s;
        q.ExecSQL();
    };
    int attempts = 0;
    // The callback may run more than once, so it must do nothing that can't be repeated. In the
    // empty table the first attempt gets 1, the rival stores it, the insert collides, and the
    // second attempt gets 2.
    qint64 id = InsertWithNewId(db.connection(), "T", "ID", [&](qint64 newId) {
        if (++attempts == 1) insert(*rival, newId, "rival");  // another workstation takes the id first
        insert(db.connection(), newId, "mine");
    });
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(id, 2);
    SqlQuery q(&db.connection());
    q.SetSQL("SELECT COUNT(*) FROM T");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 2);
    q.Close();

    // Inside the caller's transaction a failed attempt dooms it: the collision goes back at once.
    attempts = 0;
    SqlTransaction outer(db.connection());
    try {
        InsertWithNewId(db.connection(), "T", "ID", [&](qint64 newId) {
            ++attempts;
            // The rival writes on its own connection, outside the open transaction, so its row
            // takes the key first.
            insert(*rival, newId, "rival");
            insert(db.connection(), newId, "mine");
        });
        FAIL() << "a collision inside a running transaction was retried";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConstraintViolation) << e.what();
    }
    // A second call would mean that the work went on in a transaction that had already failed.
    EXPECT_EQ(attempts, 1);
}

TEST_F(ClientDataSetTest, RefreshKeepsTheCursorOnTheSameRow) {
    auto ds = items(db.connection());
    ASSERT_TRUE(ds->Locate("ID", 2));
    SqlQuery q(&db.connection());
    // Id 0 sorts before the others, so every old row moves down by one place.
    q.SetSQL("INSERT INTO ITEMS (ID, NAME) VALUES (0, 'First')");
    q.ExecSQL();
    ds->Refresh();
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 2);
    // RecNo counts from 0: ids 0 and 1 come before this row. Keeping the old position 1 would have
    // left the cursor on id 1.
    EXPECT_EQ(ds->RecNo(), 2);
}

TEST_F(ClientDataSetTest, HandlersCanStopAnOperationSilently) {
    auto ds = items(db.connection());
    ds->BeforePost = [](DataSet& d) {
        if (d.FieldByName("NAME").AsString().isEmpty()) Abort();
    };
    ds->Edit();
    ds->FieldByName("NAME").SetAsString("");
    // What the handler throws leaves Post before anything is stored.
    EXPECT_THROW(ds->Post(), EAbort);
    EXPECT_EQ(ds->State(), DataSetState::Edit);  // still editing, nothing lost
    ds->FieldByName("NAME").Clear();
    // The handler would stop the cleared name as well, since it reads as an empty text, and the
    // check for required fields would not be reached.
    ds->BeforePost = nullptr;
    int calls = 0;
    ds->OnPostError = [&](DataSet&, const std::exception& e) {
        ++calls;
        EXPECT_TRUE(QString(e.what()).contains("must have a value"));
        // This answer turns the error into a silent abort, so Post throws EAbort instead of the
        // original error.
        return DataAction::Abort;
    };
    EXPECT_THROW(ds->Post(), EAbort);  // required NAME
    EXPECT_EQ(calls, 1);
    ds->Cancel();
    EXPECT_EQ(ds->ChangeCount(), 0);
}

TEST(SqlParamsTest, MarkersInTextsAndCommentsAreNotParameters) {
    // Only :A and :B_1 stand outside quotes and comments. They become question marks, and the
    // names come back in the order of the marks, which is the order for binding values. The rest
    // of the text stays as it was, comments included.
    auto p = ToPositional("SELECT ':X', \"a:b\" FROM T /* :C */ WHERE A = :A AND B=:B_1 -- :D\n");
    EXPECT_EQ(p.names, QStringList({"A", "B_1"}));
    EXPECT_EQ(p.text, "SELECT ':X', \"a:b\" FROM T /* :C */ WHERE A = ? AND B=? -- :D\n");
}

}  // namespace
