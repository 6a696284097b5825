#include "platform/data/TSQLClientDataSet.h"

#include "platform/base/Abort.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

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
        return q.IsEmpty() ? QVariant() : q.FieldAt(0).Value();
    }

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
    EXPECT_EQ(ds->FieldByName("PRICE").AsFixed().raw(), 2900);

    ds->Edit();
    ds->FieldByName("NAME").SetAsString("Door, sliding");
    EXPECT_EQ(ds->State(), DataSetState::Edit);
    EXPECT_EQ(ds->FieldByName("NAME").AsString(), "Door, sliding");
    EXPECT_EQ(ds->FieldByName("NAME").OldValue().toString(), "Door");
    EXPECT_TRUE(ds->Modified());
    ds->Cancel();
    EXPECT_EQ(ds->State(), DataSetState::Browse);
    EXPECT_EQ(ds->FieldByName("NAME").AsString(), "Door");
    EXPECT_EQ(ds->ChangeCount(), 0);

    ds->Edit();
    ds->FieldByName("PRICE").SetAsString("1,5");
    ds->Post();
    EXPECT_EQ(ds->ChangeCount(), 1);
    EXPECT_EQ(ds->FieldByName("PRICE").OldValue().value<Fixed>().raw(), 2900);  // until applied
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
    ASSERT_TRUE(ds->Locate("ID", 1));
    ds->Edit();
    ds->FieldByName("ID").SetAsInteger(11);  // the key itself changes
    ds->FieldByName("NAME").SetAsString("Shelf 2");
    ds->Post();
    ASSERT_TRUE(ds->Locate("ID", 3));
    ds->Delete();
    EXPECT_EQ(ds->ChangeCount(), 3);
    EXPECT_EQ(ds->ApplyUpdates(0), 0);
    EXPECT_EQ(ds->ChangeCount(), 0);

    auto fresh = items(*db.connect());
    QStringList rows;
    for (fresh->First(); !fresh->Eof(); fresh->Next())
        rows << fresh->FieldByName("ID").AsString() + ":" + fresh->FieldByName("NAME").AsString() + ":" +
                    fresh->FieldByName("PRICE").AsString();
    EXPECT_EQ(rows, QStringList({"2:Door:0,29", "10:Lamp:9,9999", "11:Shelf 2:12345,6789"}));
    fresh->Close();
}

TEST_F(ClientDataSetTest, CyrillicTextAndLargeBlobsRoundTrip) {
    QString text;
    for (int i = 0; i < 70000; ++i) text += QChar(0x0410 + i % 64);  // А..я, over 64 KB
    QByteArray bytes(200000, '\0');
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
    auto other = db.connect();
    auto ds = items(*other);
    ASSERT_TRUE(ds->Locate("ID", 20));
    EXPECT_EQ(ds->FieldByName("NAME").AsString(), QString("Шкаф-купе «Ёлка»"));
    EXPECT_TRUE(ds->FieldByName("NOTE").AsString() == text);
    EXPECT_TRUE(ds->FieldByName("DATA").AsBytes() == bytes);
    ASSERT_TRUE(ds->Locate("NAME", QString("шкаф"), LocateOptions{.caseInsensitive = true, .partialKey = true}));
    ds->Close();
}

TEST_F(ClientDataSetTest, ARowChangedOrDeletedByAnotherConnectionIsRefused) {
    auto ds = items(db.connection());
    auto second = db.connect();
    SqlQuery q(second.get());
    q.SetSQL("UPDATE ITEMS SET NAME = 'Theirs' WHERE ID = 1");
    EXPECT_EQ(q.ExecSQL(), 1);
    q.SetSQL("DELETE FROM ITEMS WHERE ID = 2");
    q.ExecSQL();

    ds->Edit();  // row 1
    ds->FieldByName("NAME").SetAsString("Mine");
    ds->Post();
    EXPECT_EQ(ds->ApplyUpdates(0), 1);
    ASSERT_TRUE(ds->LastApplyError());
    EXPECT_EQ(ds->LastApplyError()->kind(), DbError::Kind::RowChanged);
    EXPECT_EQ(ds->ChangeCount(), 1);  // the change is kept
    EXPECT_EQ(scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Theirs");

    ds->CancelUpdates();
    ds->Next();  // row 2, deleted over there
    ds->Edit();
    ds->FieldByName("PRICE").SetAsInteger(5);
    ds->Post();
    EXPECT_EQ(ds->ApplyUpdates(0), 1);
    EXPECT_EQ(ds->LastApplyError()->kind(), DbError::Kind::RowChanged);
    EXPECT_FALSE(scalar("SELECT ID FROM ITEMS WHERE ID = 2").isValid());

    // A change to a field the other user did not touch is not a conflict.
    ds->CancelUpdates();
    ds->First();
    ds->Edit();
    ds->FieldByName("FLAG").SetAsString("N");
    ds->Post();
    EXPECT_EQ(ds->ApplyUpdates(0), 0);
    EXPECT_EQ(scalar("SELECT NAME || FLAG FROM ITEMS WHERE ID = 1").toString(), "TheirsN");
}

// Two workstations saving the same memo or sketch blob: the second save is refused and keeps
// the user's text; a big blob compares whole.
TEST_F(ClientDataSetTest, TheSecondSaveOfABlobIsRefusedAndKeptLikeAnyOtherField) {
    const QByteArray sketch(100000, 's');
    SqlQuery q(&db.connection());
    q.SetSQL("UPDATE ITEMS SET NOTE = :NOTE, DATA = :DATA WHERE ID = 1");
    q.ParamByName("NOTE").value = QString(40000, QChar(0x0416));
    q.ParamByName("DATA").value = sketch;
    q.ExecSQL();
    auto second = db.connect();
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
        b->CancelUpdates();
    }
    EXPECT_EQ(scalar("SELECT NOTE FROM ITEMS WHERE ID = 1").toString(), "first user's");
    b->Close();
}

TEST_F(ClientDataSetTest, TwoConnectionsInsertingWithMaxPlusOneBothKeepTheirRows) {
    auto second = db.connect();
    auto a = items(db.connection());
    auto b = items(*second);
    for (auto* ds : {a.get(), b.get()}) {
        ds->NewIdField = "ID";
        ds->OnNewRecord = [](DataSet& d) {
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
    EXPECT_EQ(b->FieldByName("ID").AsInteger(), 5);  // re-read just before the insert
    EXPECT_EQ(scalar("SELECT LIST(NAME, '|') FROM (SELECT NAME FROM ITEMS WHERE ID > 3 ORDER BY ID)").toString(),
              "from A|from B");
    b->Close();
}

TEST(NewId, AnInsertThatCollidesOnTheKeyIsRetriedWithAFreshMaximum) {
    TestDatabase db;
    db.runScript("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(10));");
    auto rival = db.connect();
    int attempts = 0;
    qint64 id = InsertWithNewId(db.connection(), "T", "ID", [&](qint64 newId) {
        if (++attempts == 1) {  // another workstation takes the same id first
            SqlQuery r(rival.get());
            r.SetSQL("INSERT INTO T (ID, S) VALUES (:ID, 'rival')");
            r.ParamByName("ID").value = newId;
            r.ExecSQL();
        }
        SqlQuery q(&db.connection());
        q.SetSQL("INSERT INTO T (ID, S) VALUES (:ID, 'mine')");
        q.ParamByName("ID").value = newId;
        q.ExecSQL();
    });
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(id, 2);
    SqlQuery q(&db.connection());
    q.SetSQL("SELECT COUNT(*) FROM T");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 2);
}

TEST_F(ClientDataSetTest, RefreshKeepsTheCursorOnTheSameRow) {
    auto ds = items(db.connection());
    ASSERT_TRUE(ds->Locate("ID", 2));
    SqlQuery q(&db.connection());
    q.SetSQL("INSERT INTO ITEMS (ID, NAME) VALUES (0, 'First')");
    q.ExecSQL();
    ds->Refresh();
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 2);
    EXPECT_EQ(ds->RecNo(), 2);
}

TEST_F(ClientDataSetTest, HandlersCanStopAnOperationSilently) {
    auto ds = items(db.connection());
    ds->BeforePost = [](DataSet& d) {
        if (d.FieldByName("NAME").AsString().isEmpty()) Abort();
    };
    ds->Edit();
    ds->FieldByName("NAME").SetAsString("");
    EXPECT_THROW(ds->Post(), EAbort);
    EXPECT_EQ(ds->State(), DataSetState::Edit);  // still editing, nothing lost
    ds->FieldByName("NAME").Clear();
    ds->BeforePost = nullptr;
    int calls = 0;
    ds->OnPostError = [&](DataSet&, const std::exception& e) {
        ++calls;
        EXPECT_TRUE(QString(e.what()).contains("must have a value"));
        return DataAction::Abort;
    };
    EXPECT_THROW(ds->Post(), EAbort);  // required NAME
    EXPECT_EQ(calls, 1);
    ds->Cancel();
    EXPECT_EQ(ds->ChangeCount(), 0);
}

TEST(SqlParamsTest, MarkersInTextsAndCommentsAreNotParameters) {
    auto p = ToPositional("SELECT ':X', \"a:b\" FROM T /* :C */ WHERE A = :A AND B=:B_1 -- :D\n");
    EXPECT_EQ(p.names, QStringList({"A", "B_1"}));
    EXPECT_EQ(p.text, "SELECT ':X', \"a:b\" FROM T /* :C */ WHERE A = ? AND B=? -- :D\n");
}

}  // namespace
