// The sketch attributes dialog: the order chosen by its number or "факт" number within the
// sketch's year or in the journal, the sketch's number within its order, the markup's
// visibility, and the dialog as the editor's "Заказ".
#include "app/GZakDedar.h"
#include "app/ZakazDedar.h"
#include "editor/DrawDedarRow.h"
#include "platform/base/Abort.h"
#include "tests/app_orders/OrdersFixture.h"
#include "tests/fixtures/db/FirebirdServer.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <future>
#include <thread>

namespace {

// The demo sketch 1 belongs to order 1 (number 1, "факт" 101, paid 05.02.2024).
class SketchAttributesTest : public OrdersTest {
protected:
    SketchAttributesTest() : row(main.get(), main.get()) { EXPECT_TRUE(row.OpenZakaz(kSmallDate, kSmallDocN)); }
    ~SketchAttributesTest() override { host.reset(); }  // the dialogs go before the row they edit

    TfmZakazShkafs* Dialog() { return TMDIChildBase::CreateManiWin<TfmZakazShkafs>(&host->window, true, row); }
    QString Sketch() {
        return Column("SELECT COALESCE(GROUPZAKID, 0) || '/' || COALESCE(ESKIZN, 0) FROM ZAKAZ WHERE DOCN = ?",
                      {kSmallDocN});
    }
    // A sketch row without a model in an order.
    void AddSketch(int docN, int order, const QVariant& eskizN) {
        Exec("INSERT INTO ZAKAZ (DOCDATE, DOCN, GROUPZAKID, ESKIZN, TYPEMODEL) VALUES ('2024-05-01', ?, ?, ?, '2D')",
             {docN, order, eskizN});
    }

    TDrawDedarRow row;
};

TEST_F(SketchAttributesTest, ASketchMovedToAnOrderTakesTheNumberAfterItsHighestOrOne) {
    AddSketch(101, 3, 2);  // demo sketch 3 has the number 1
    AddSketch(102, 3, 3);
    AddSketch(103, 3, 5);
    Exec("INSERT INTO GROUPZAKAZ (GROUPZAKID, NZAKAZ, NZAKNEOF, DATAOPLAT) VALUES (5, 50, 500, '2024-06-01')");
    TfmZakazShkafs* d = Dialog();
    d->seNZakaz->setValue(3);
    d->seNZakazExit();
    EXPECT_EQ(Sketch(), "3/6");
    EXPECT_EQ(d->seNZakaz->value(), 3);
    EXPECT_EQ(d->seNNeofZak->value(), 103);
    d->seNNeofZak->setValue(500);  // by the "факт" number: an order without sketches
    d->seNNeofZakExit();
    EXPECT_EQ(Sketch(), "5/1");
    EXPECT_EQ(row.itZakaz.FieldByName("ESKIZN").AsInteger(), 1);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('|').toStdString();
}

TEST_F(SketchAttributesTest, TheSameOrderAgainKeepsTheSketchNumberUnlessItHasNone) {
    AddSketch(101, 1, 4);
    TfmZakazShkafs* d = Dialog();
    d->seNZakazExit();  // left unchanged: still order 1, still number 1
    EXPECT_EQ(Sketch(), "1/1");
    Exec("UPDATE ZAKAZ SET ESKIZN = NULL WHERE DOCN = ?", {kSmallDocN});
    ASSERT_TRUE(row.OpenZakaz(kSmallDate, kSmallDocN));
    d->seNZakazExit();
    EXPECT_EQ(Sketch(), "1/5");
}

TEST_F(SketchAttributesTest, ANumberNoOrderOfTheSketchsYearCarriesIsRefusedAndChangesNothing) {
    Exec("INSERT INTO GROUPZAKAZ (GROUPZAKID, NZAKAZ, NZAKNEOF, DATAOPLAT) VALUES (5, 50, 500, '2023-06-01')");
    TfmZakazShkafs* d = Dialog();
    d->seNZakaz->setValue(50);  // paid in 2023, the sketch is of 2024
    EXPECT_THROW(d->seNZakazExit(), EAbort);
    EXPECT_EQ(dialogs->errors, QStringList{TfmZakazShkafs::kNotFound});
    EXPECT_EQ(Sketch(), "1/1");
    EXPECT_EQ(row.itZakaz.FieldByName("GROUPZAKID").AsInteger(), 1);
}

TEST_F(SketchAttributesTest, AnOrderPaidInAnotherYearShowsZeroInBothNumbers) {
    Exec("UPDATE GROUPZAKAZ SET DATAOPLAT = '2023-12-31' WHERE GROUPZAKID = 1");
    ASSERT_TRUE(row.OpenZakaz(kSmallDate, kSmallDocN));
    TfmZakazShkafs* d = Dialog();
    EXPECT_EQ(d->seNZakaz->value(), 0);
    EXPECT_EQ(d->seNNeofZak->value(), 0);
}

TEST_F(SketchAttributesTest, TheMarkupShowsBelowAccessLevelForty) {
    for (auto [level, shown] : {std::pair{39, true}, std::pair{40, false}}) {
        User_Sets().security.accessLevel = level;
        TfmZakazShkafs* d = Dialog();
        EXPECT_EQ(!d->lbNacenk->isHidden(), shown) << level;
        EXPECT_EQ(!d->deNacenk->isHidden(), shown) << level;
        d->close();
    }
}

TEST_F(SketchAttributesTest, CancellingTheJournalChooserLeavesTheOrderAsItWas) {
    TfmZakazShkafs* d = Dialog();
    WhenModal<TfmGZakDedar>([](TfmGZakDedar& journal) {
        EXPECT_EQ(journal.itGZak.FieldByName("GROUPZAKID").AsInteger(), 1);  // on the sketch's order
        journal.itGZak.Locate("GROUPZAKID", 2);
        journal.acCancel->trigger();
    });
    d->sbZakazClick();
    EXPECT_EQ(Sketch(), "1/1");
    WhenModal<TfmGZakDedar>([](TfmGZakDedar& journal) {
        journal.cbAllRec->setChecked(true);
        journal.RefreshZak();
        journal.itGZak.Locate("GROUPZAKID", 2);
        journal.acOk->trigger();
    });
    d->sbZakazClick();
    EXPECT_EQ(Sketch(), "2/2");
}

// The editor's "Заказ": on "Да" the row is written and opened again, and the consumption
// rows of a sketch whose date changed go with it.
TEST_F(SketchAttributesTest, TheEditorsCommandWritesTheRowAndMovesConsumptionWithTheDate) {
    Exec("INSERT INTO RASHOD (DOCDATE, DOCN, RASHID, KOL) VALUES (?, ?, 1, 2)", {kSmallDate, kSmallDocN});
    auto* editor = TMDIChildBase::Create<TfmDrawDedar>(&host->window);
    editor->SelDedarProj(false, kSmallDocN, kSmallDate);
    WhenModal<TfmZakazShkafs>([](TfmZakazShkafs& d) {
        d.dtpEskiz->setDate(QDate(2024, 1, 26));
        d.deSkidka->setText("7");
        emit d.deSkidka->textEdited("7");
        d.bbOk->click();
    });
    ASSERT_TRUE(RunZakazShkafs(*editor));
    EXPECT_EQ(Column("SELECT CAST(DOCDATE AS DATE) || ' ' || CAST(SKIDKA AS INTEGER) FROM ZAKAZ WHERE DOCN = ?", {kSmallDocN}),
              "2024-01-26 7");
    EXPECT_EQ(Column("SELECT CAST(DOCDATE AS DATE) FROM RASHOD WHERE DOCN = ?", {kSmallDocN}), "26.01.2024");
    EXPECT_EQ(editor->Row().DocDate(), QDateTime(QDate(2024, 1, 26), QTime(11, 0)));  // the time of day stays
    EXPECT_EQ(editor->Row().itZakaz.State(), DataSetState::Edit);  // opened again, as the editor keeps it
}

// Two workstations add a sketch to one order at once, on a server the test starts. The other
// one has given its sketch the order's next number and not yet committed it when this one's
// dialog numbers its own: this one waits for the other's commit and takes the number after.
class SketchNumbersOnServer : public OrdersTest {
protected:
    void SetUp() override {
        if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        server = std::make_unique<FirebirdServer>();
        main->close();
        served = server->params(QStringLiteral("dedar.fdb"));
        ASSERT_TRUE(QFile::copy(demo.file(QStringLiteral("dedar.fdb")), served.database.section(u':', 1)));
        main = std::make_unique<SqlConnection>(served);
        main->open();
        SetDedarConnections(main.get(), main.get());
        dmDedar().ReopenFirm();
    }
    void TearDown() override {
        host.reset();
        SetDedarConnections(nullptr, nullptr);
    }
    void Run(const QString& sql) {
        SqlQuery q(main.get());
        q.SetSQL(sql);
        q.ExecSQL();
    }

    std::unique_ptr<FirebirdServer> server;
    ConnectionParams served;
};

TEST_F(SketchNumbersOnServer, TwoSketchesAddedToOneOrderAtOnceTakeTwoNumbers) {
    // Demo order 3 (number 3, paid 02.04.2024) holds sketch 3 with the number 1.
    Run("INSERT INTO ZAKAZ (DOCDATE, DOCN, TYPEMODEL) VALUES ('2024-05-01', 101, '2D')");
    Run("INSERT INTO ZAKAZ (DOCDATE, DOCN, TYPEMODEL) VALUES ('2024-05-01', 102, '2D')");
    std::promise<void> numbered;
    std::thread other([&, params = served] {
        SqlConnection theirs(params);
        theirs.open();
        SqlTransaction transaction(theirs);
        SqlQuery q(&theirs);
        q.SetSQL("UPDATE ZAKAZ SET GROUPZAKID = 3, ESKIZN = 2 WHERE DOCN = 102");
        q.ExecSQL();
        numbered.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // this workstation meets the number meanwhile
        transaction.commit();
    });
    numbered.get_future().wait();

    TDrawDedarRow mine(main.get(), main.get());
    ASSERT_TRUE(mine.OpenZakaz(QDateTime(QDate(2024, 5, 1), QTime()), 101));
    TfmZakazShkafs* d = TMDIChildBase::CreateManiWin<TfmZakazShkafs>(&host->window, true, mine);
    d->seNZakaz->setValue(3);
    d->seNZakazExit();
    other.join();
    EXPECT_EQ(mine.itZakaz.FieldByName("ESKIZN").AsInteger(), 3);
    SqlQuery q(main.get());
    q.SetSQL("SELECT LIST(CAST(ESKIZN AS VARCHAR(10)), ' ') FROM (SELECT ESKIZN FROM ZAKAZ WHERE GROUPZAKID = 3 ORDER BY ESKIZN)");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsString(), "1 2 3");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('|').toStdString();
    delete d;  // the dialog goes before the row it edits
}

}  // namespace
