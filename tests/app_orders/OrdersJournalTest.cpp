// The orders journal: the period, new orders and their writer, the duplicate-number warning,
// choosing, customers, deleting and closing; two workstations adding orders at once.
#include "app/GZakDedar.h"
#include "app/ZakazFirmDedar.h"
#include "lib/db/TVUpdater.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_orders/OrdersFixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

// Drives the orders journal through its dataset and controls, and checks the outcome both in the
// window and in the database. Tests set the period first, because it decides which orders are
// loaded and so which row is current for an edit, a delete or a choice. The database is read
// through a connection of its own, so only what was really written counts, and direct statements
// play the part of another workstation. Choosers run modally: their step is queued before the call
// that opens them.
class OrdersJournalTest : public OrdersTest {
protected:
    TfmGZakDedar* OpenJournal() { return TMDIChildBase::Create<TfmGZakDedar>(&host->window); }
    // The ids of the orders shown, in order.
    static QString Shown(TfmGZakDedar& j) {
        QStringList ids;
        // Everything is fetched before RecordCount is used as the loop limit. The loop leaves the
        // journal on its last row.
        j.itGZak.FetchAll();
        for (int r = 0; r < j.itGZak.RecordCount(); ++r) {
            j.itGZak.SetRecNo(r);
            ids << j.itGZak.FieldByName("GROUPZAKID").AsString();
        }
        return ids.join(u' ');
    }
    // Orders 11.. paid on these days (NULL: no payment date), numbered as their id.
    void AddOrders(const QStringList& paid) {
        // The first entry becomes order 11, the next 12 and so on, so the expected lists can be
        // read off the order of the dates.
        for (int i = 0; i < paid.size(); ++i)
            Exec("INSERT INTO GROUPZAKAZ (GROUPZAKID, NZAKAZ, DATAOPLAT) VALUES (?, ?, ?)",
                 {11 + i, 11 + i, paid[i] == "NULL" ? QVariant() : QVariant(QDateTime::fromString(paid[i], Qt::ISODate))});
    }
    // Sets all four controls and then reloads explicitly, so the list matches the final
    // combination and not one in between.
    static void SetPeriod(TfmGZakDedar& j, QDate from, QDate to, bool year, bool all) {
        j.deOt->setDate(from);
        j.deDo->setDate(to);
        j.cbYearZak->setChecked(year);
        j.cbAllRec->setChecked(all);
        j.RefreshZak();
    }
};

TEST_F(OrdersJournalTest, ThePeriodYearAndAllDecideWhichOrdersShow) {
    Exec("DELETE FROM GROUPZAKAZ");
    // The dates sit on the limits. Order 15, paid at 18:00 on 10.02.2007, belongs to a period
    // ending that day, while order 16, paid at the next midnight, does not. Order 13 does the same
    // for the end of 2006.
    AddOrders({"2005-12-31T00:00:00", "2006-01-01T00:00:00", "2006-12-31T15:00:00", "2007-01-01T00:00:00",
               "2007-02-10T18:00:00", "2007-02-11T00:00:00", "NULL"});
    TfmGZakDedar* j = OpenJournal();
    const struct {
        bool year, all;
        const char* shown;
    } cases[] = {
        {true, false, "12 13"},                 // the year of "С" alone: 2006
        {false, false, "13 14 15"},             // from "С" to "По", its last day whole
        {true, true, "11 12 13 14 15 16 17"},   // everything, without a payment date too
        {false, true, "11 12 13 14 15 16 17"},
    };
    for (const auto& c : cases) {
        // The same dates serve all four cases, so only the switches make the difference: order 12,
        // paid 01.01.2006, lies before 15.03.2006 and shows only when the year or everything is
        // asked for.
        SetPeriod(*j, QDate(2006, 3, 15), QDate(2007, 2, 10), c.year, c.all);
        EXPECT_EQ(Shown(*j), c.shown) << "year " << c.year << " all " << c.all;
    }
}

TEST_F(OrdersJournalTest, ASecondNumberInAYearIsWrittenWithAWarningAnotherYearSilentlyAndAnOrderNeverCountsItself) {
    Exec("UPDATE GROUPZAKAZ SET NZAKAZ = 15 WHERE GROUPZAKID = 1");  // paid 05.02.2024
    TfmGZakDedar* j = OpenJournal();
    // Everything is shown, so an order stays findable whatever payment date the loop gives it.
    SetPeriod(*j, QDate(2024, 1, 1), QDate(2024, 12, 31), false, true);
    // The cases build on each other. Order 1 finds only itself with number 15 in 2024; order 2
    // then finds order 1 in that year and warns; order 3 is moved to 2023, where no other order
    // has the number.
    const struct {
        int id;
        const char* paid;
        bool warned;
    } cases[] = {{1, "2024-02-05T00:00:00", false}, {2, "2024-03-12T00:00:00", true}, {3, "2023-04-02T00:00:00", false}};
    for (const auto& c : cases) {
        // Messages pile up in the list, so each case starts with an empty one.
        dialogs->errors.clear();
        ASSERT_TRUE(j->itGZak.Locate("GROUPZAKID", c.id));
        j->itGZak.Edit();
        j->itGZak.FieldByName("NZAKAZ").SetAsInteger(15);
        j->itGZak.FieldByName("DATAOPLAT").SetAsDateTime(QDateTime::fromString(c.paid, Qt::ISODate));
        j->itGZak.Post();
        EXPECT_EQ(dialogs->errors.join('|').toStdString(), c.warned ? "Заказ № 15 уже существует в этом году!" : "")
            << "order " << c.id;
        EXPECT_EQ(Column("SELECT NZAKAZ FROM GROUPZAKAZ WHERE GROUPZAKID = ?", {c.id}), "15");  // written all the same
    }
}

TEST_F(OrdersJournalTest, ANewOrderInAnEmptyTableGetsKeyOneTodayAndBothSwitchesOff) {
    Exec("DELETE FROM GROUPZAKAZ");
    TfmGZakDedar* j = OpenJournal();
    j->itGZak.Append();
    // The key is there from Append on, before anything is posted.
    EXPECT_EQ(j->itGZak.FieldByName("GROUPZAKID").AsInteger(), 1);
    EXPECT_EQ(j->itGZak.FieldByName("DATAOPLAT").AsDateTime(), QDateTime(QDate::currentDate(), QTime()));
    j->itGZak.FieldByName("NZAKAZ").SetAsInteger(7);
    j->itGZak.Post();
    // The last two letters are the two switches, AVTOCALCSUM and AVTOCALCIZD, each stored as "N"
    // though the test never sets them.
    EXPECT_EQ(Column("SELECT GROUPZAKID || ' ' || NZAKAZ || ' ' || AVTOCALCSUM || AVTOCALCIZD FROM GROUPZAKAZ"), "1 7 NN");
    EXPECT_EQ(j->itGZak.RecordCount(), 1);  // today's order stays in today's journal
    EXPECT_EQ(j->itGZak.State(), DataSetState::Browse);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('|').toStdString();
}

// Two workstations add an order at once: both see the same next key, both orders are kept.
TEST_F(OrdersJournalTest, TwoWorkstationsAddingOrdersAtOnceGetDifferentKeys) {
    TfmGZakDedar* first = OpenJournal();
    auto secondConnection = demo.open("dedar.fdb", "ADMIN");
    // Only the second journal is to use the second connection, so the shared setting is changed
    // just for its opening and put back right after.
    SetDedarConnections(secondConnection.get(), main.get());
    TfmGZakDedar* second = OpenJournal();
    SetDedarConnections(main.get(), main.get());
    for (TfmGZakDedar* j : {first, second}) {
        j->itGZak.Append();
        // Neither order is posted yet, so both journals count from the demo's last key, 3, and get
        // 4.
        EXPECT_EQ(j->itGZak.FieldByName("GROUPZAKID").AsInteger(), 4);
        j->itGZak.FieldByName("NZAKAZ").SetAsInteger(j == first ? 41 : 42);
    }
    first->itGZak.Post();
    // Key 4 is taken by now. The save moves on to 5 without a message, and the journal's own row
    // shows the new key too.
    second->itGZak.Post();
    EXPECT_EQ(Column("SELECT GROUPZAKID || '=' || NZAKAZ FROM GROUPZAKAZ WHERE GROUPZAKID > 3 ORDER BY 1"), "4=41 5=42");
    EXPECT_EQ(second->itGZak.FieldByName("GROUPZAKID").AsInteger(), 5);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('|').toStdString();
    // The windows go before the connection closes, since the second journal still works on it.
    host.reset();
    secondConnection->close();
}

TEST_F(OrdersJournalTest, SelectZakOfAMissingOrderShowsTodayAndGivesItsIdBackOnCancel) {
    auto* j = TMDIChildBase::CreateManiWin<TfmGZakDedar>(&host->window, true);
    WhenModal<TfmGZakDedar>([](TfmGZakDedar& chooser) {
        // Order 99 does not exist, so there is no payment day to open on and both dates fall back
        // to today.
        EXPECT_EQ(chooser.deOt->date(), QDate::currentDate());
        EXPECT_EQ(chooser.deDo->date(), QDate::currentDate());
        EXPECT_TRUE(chooser.cbKratkForm->isChecked());
        chooser.acCancel->trigger();
    });
    // Cancelling returns the id passed in, even though no such order was found.
    EXPECT_EQ(j->SelectZak(99, true), 99);

    // A new chooser is created for the second choice; the first one has already been closed by its
    // cancel.
    j = TMDIChildBase::CreateManiWin<TfmGZakDedar>(&host->window, true);
    WhenModal<TfmGZakDedar>([](TfmGZakDedar& chooser) {
        EXPECT_EQ(chooser.deOt->date(), QDate(2024, 3, 12));  // the order's payment day
        EXPECT_EQ(chooser.itGZak.FieldByName("GROUPZAKID").AsInteger(), 2);
        chooser.acOk->trigger();
    });
    EXPECT_EQ(j->SelectZak(2, true), 2);
}

// The staff who accepted an order and its shop are named from the start, whoever opened
// their lists; a customer chosen through the column's button shows at once with its data.
TEST_F(OrdersJournalTest, LookupsAreNamedAndAChosenCustomerShowsAtOnce) {
    TfmGZakDedar* j = OpenJournal();
    SetPeriod(*j, QDate(2024, 2, 5), QDate(2024, 2, 5), false, false);
    // Also positions the journal: its last row is the only one here, so order 1 is current for the
    // checks and the choice below.
    ASSERT_EQ(Shown(*j), "1");
    EXPECT_EQ(j->itGZak.FieldByName("WhoPrinalLook").AsString(), "Иваненко Мария");
    EXPECT_EQ(j->itGZak.FieldByName("TochkLook").AsString(), "Салон на Крещатике");
    EXPECT_EQ(j->itGZak.FieldByName("MenegerLook").AsString(), "Бондаренко Олег");

    WhenModal<TfmZakazFirmDedar>([](TfmZakazFirmDedar& book) {
        book.DBTreeAvtomat->GotoNode(3);
        book.itFirms.Locate("KODF", 3);
        book.acOk->trigger();
    });
    j->ChooseCustomer();
    // ChooseCustomer posts the row itself, so no Post follows and the database already holds the
    // new customer.
    EXPECT_EQ(j->itGZak.State(), DataSetState::Browse);
    EXPECT_EQ(j->itGZak.FieldByName("ZakazchCalc").AsString(), "Шевчук Андрей");
    EXPECT_EQ(j->itGZak.FieldByName("CITYF").AsString(), "г. Бровары");
    EXPECT_EQ(Column("SELECT KODF FROM GROUPZAKAZ WHERE GROUPZAKID = 1"), "3");
    // Taken by position, the second line edit in the panel's child order; adding or moving an edit
    // before it would make this check another field.
    auto* city = j->paFirmInfo->findChildren<QLineEdit*>().at(1);
    EXPECT_EQ(city->text(), "г. Бровары");
}

TEST_F(OrdersJournalTest, DeletingAnOrderKeepsItsSketchesWithoutAnOrder) {
    TfmGZakDedar* j = OpenJournal();
    SetPeriod(*j, QDate(2024, 2, 5), QDate(2024, 2, 5), false, false);
    j->itGZak.Delete();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM GROUPZAKAZ WHERE GROUPZAKID = 1"), "0");
    // The sketch of order 1 must still exist with its order set to NULL, which the query turns
    // into -1. A deleted sketch would give an empty text instead.
    EXPECT_EQ(Column("SELECT COALESCE(GROUPZAKID, -1) FROM ZAKAZ WHERE DOCN = 1"), "-1");
    EXPECT_EQ(Column("SELECT GROUPZAKID FROM ZAKAZ WHERE DOCN = 2"), "2");
}

// Closing posts a pending edit; one the database refuses is shown and keeps the window open.
TEST_F(OrdersJournalTest, ClosingSavesAPendingEditOrStaysOpenWithARefusedOne) {
    TfmGZakDedar* j = OpenJournal();
    SetPeriod(*j, QDate(2024, 2, 5), QDate(2024, 2, 5), false, false);
    j->itGZak.Edit();
    j->itGZak.FieldByName("KOLIZDEL").SetAsInteger(5);
    // The same field is changed after the edit began, so the pending save conflicts with the
    // stored row.
    Exec("UPDATE GROUPZAKAZ SET KOLIZDEL = 3 WHERE GROUPZAKID = 1");  // another workstation
    // Closing tries to post first; the refused post makes close() return false.
    EXPECT_FALSE(j->Frame()->close());
    EXPECT_EQ(j->itGZak.State(), DataSetState::Edit);
    EXPECT_EQ(j->itGZak.FieldByName("KOLIZDEL").AsInteger(), 5);  // the user's change stays
    EXPECT_EQ(Column("SELECT KOLIZDEL FROM GROUPZAKAZ WHERE GROUPZAKID = 1"), "3");

    j->itGZak.Cancel();
    // Reads the stored 3 back, so the next edit starts from the current row and its save is
    // accepted.
    j->itGZak.Refresh();
    j->itGZak.Edit();
    j->itGZak.FieldByName("KOLIZDEL").SetAsInteger(6);
    EXPECT_TRUE(j->Frame()->close());
    EXPECT_EQ(Column("SELECT KOLIZDEL FROM GROUPZAKAZ WHERE GROUPZAKID = 1"), "6");
}

TEST_F(OrdersJournalTest, TheShortFormShowsTheNumberTheMontageDatesAndTheCustomer) {
    TfmGZakDedar* j = OpenJournal();
    // Lists the visible columns in grid order, so the comparisons below check their sequence too.
    auto visible = [j] {
        QStringList out;
        for (int i = 0; i < j->deBrows->ColumnCount(); ++i)
            if (j->deBrows->Column(i).Visible()) out << j->deBrows->Column(i).FieldName();
        return out.join(u' ');
    };
    j->cbKratkForm->setChecked(true);
    // Applied by hand after each change of a box, so the columns are compared in their final
    // state.
    j->ApplyShortForm();
    EXPECT_EQ(visible(), "NZAKAZ ZakazchCalc DATEMONTAG DATEMONTAG2");
    EXPECT_EQ(j->deBrows->FrozenCols(), 0);
    j->cbKratkForm->setChecked(false);
    j->ApplyShortForm();
    // Leaving the short form is not enough to show this column; it also needs cbFullFields, set
    // next.
    EXPECT_FALSE(visible().contains("DATEPROIZV"));
    EXPECT_EQ(j->deBrows->FrozenCols(), TfmGZakDedar::kFrozenColumns);
    j->cbFullFields->setChecked(true);
    j->ApplyShortForm();
    // The two names are sought as one text, so the columns must stand side by side in this order.
    EXPECT_TRUE(visible().contains("DATEPROIZV ProizvLook"));
}

}  // namespace
