// The customers book: the tree of branches beside the customers, new customers, and the book
// as a chooser.
#include "app/ZakazFirmDedar.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_orders/OrdersFixture.h"

#include <QCheckBox>
#include <QTreeWidget>

namespace {

// The demo tree: 1 "Заказчики" over 2 "Фирмы" (customer 1) and 3 "Частные лица" (2 and 3);
// 4 "Поставщики" (4) is a root of its own.
class CustomersBookTest : public OrdersTest {
protected:
    // Runs the event loop once after creating the book, so that work queued while it opens is done
    // before a test looks at it.
    TfmZakazFirmDedar* OpenBook() {
        auto* book = TMDIChildBase::Create<TfmZakazFirmDedar>(&host->window);
        QApplication::processEvents();
        return book;
    }
    // Steps the current record through every row and leaves it on the last one, so a test must
    // position the book after this call, not before.
    static QString Shown(TfmZakazFirmDedar& book) {
        QStringList ids;
        for (int r = 0; r < book.itFirms.RecordCount(); ++r) {
            book.itFirms.SetRecNo(r);
            ids << book.itFirms.FieldByName("KODF").AsString();
        }
        // Sorted as text, which equals number order only while the keys have one digit, as here:
        // "10" would come before "2".
        ids.sort();
        return ids.join(u' ');
    }
};

TEST_F(CustomersBookTest, ABranchListsItsCustomersAllWithoutTheTreeAndWithItsDescendantsOnRequest) {
    TfmZakazFirmDedar* book = OpenBook();
    book->DBTreeAvtomat->GotoNode(3);
    EXPECT_EQ(Shown(*book), "2 3");
    book->DBTreeAvtomat->GotoNode(1);
    EXPECT_EQ(Shown(*book), "");  // no customer sits on the root itself
    // The selected branch is still 1, so its descendants 2 and 3 add customers 1, 2 and 3.
    // Customer 4 hangs under another root and stays out.
    book->DBTreeAvtomat->DoViewAllElems();
    EXPECT_EQ(Shown(*book), "1 2 3");
    book->cbTree->setChecked(false);
    // setChecked does not emit clicked, so the handler is called directly.
    book->cbTreeClick();
    EXPECT_EQ(Shown(*book), "1 2 3 4");
    EXPECT_TRUE(book->paTree->isHidden());
}

TEST_F(CustomersBookTest, ANewCustomerGetsTheNextKeyTheFirmsCityNoDiscountAndTheSelectedBranch) {
    // Emptied before the book opens, so the next key is worked out with no row to count from.
    Exec("DELETE FROM FIRMS");
    TfmZakazFirmDedar* book = OpenBook();
    book->DBTreeAvtomat->GotoNode(2);
    book->itFirms.Append();
    EXPECT_EQ(book->itFirms.FieldByName("KODF").AsInteger(), 1);  // an empty table starts at 1
    EXPECT_EQ(book->itFirms.FieldByName("CITYF").AsString(), "г. Киев");
    EXPECT_EQ(book->itFirms.FieldByName("SKIDKAFIRM").AsInteger(), 0);
    EXPECT_EQ(book->itFirms.FieldByName("FIRMTREEID").AsInteger(), 2);
    book->itFirms.FieldByName("NAMEF").SetAsString("Новая");
    book->itFirms.Post();
    EXPECT_EQ(Column("SELECT KODF || ' ' || CITYF || ' ' || FIRMTREEID FROM FIRMS"), "1 г. Киев 2");

    // Changed while the book is open: the default city is read at each Append, not once at
    // opening.
    Firm_Dedar_Sets().CityDefault = "г. Львов";  // the firm's script may name its own city
    book->itFirms.Append();
    EXPECT_EQ(book->itFirms.FieldByName("KODF").AsInteger(), 2);
    EXPECT_EQ(book->itFirms.FieldByName("CITYF").AsString(), "г. Львов");
    book->itFirms.Cancel();
}

TEST_F(CustomersBookTest, EnteringAnEmptyAddressStartsItWithTheStreet) {
    Exec("UPDATE FIRMS SET ADRESF = NULL WHERE KODF = 4");
    TfmZakazFirmDedar* book = OpenBook();
    book->DBTreeAvtomat->GotoNode(4);
    book->pcFirm->setCurrentIndex(1);
    // The page must be current first, because a field on a hidden page does not get the focus.
    book->edAdres->setFocus();
    QApplication::processEvents();
    // Entering the field is enough to start an edit; nothing has been typed yet.
    EXPECT_EQ(book->itFirms.State(), DataSetState::Edit);
    EXPECT_EQ(book->edAdres->text(), "ул. ");
}

TEST_F(CustomersBookTest, TheChooserCopiesTheChosenCustomerOnOkOnlyAndTheBookThenOpensOnIt) {
    TZakInfo info{.KODF = 3};
    auto* chooser = TMDIChildBase::CreateManiWin<TfmZakazFirmDedar>(&host->window, true);
    // Queued before SelectInfo, which blocks in the modal loop until one of the actions ends it.
    WhenModal<TfmZakazFirmDedar>([](TfmZakazFirmDedar& b) {
        EXPECT_EQ(b.DBTreeAvtomat->GetSelectedID(), 3);  // positioned on the caller's customer
        EXPECT_EQ(b.itFirms.FieldByName("KODF").AsInteger(), 3);
        EXPECT_TRUE(b.deBrows->ReadOnly());
        b.acOk->trigger();
    });
    ASSERT_EQ(chooser->SelectInfo(info), mrOk);
    EXPECT_EQ(info.FIO, "Шевчук Андрей");
    EXPECT_EQ(info.CITYF, "г. Бровары");

    // A name of the test's own, so that a copy made in spite of the cancel would show.
    TZakInfo mine{.KODF = 1, .NAMEF = "мой"};
    chooser = TMDIChildBase::CreateManiWin<TfmZakazFirmDedar>(&host->window, true);
    WhenModal<TfmZakazFirmDedar>([](TfmZakazFirmDedar& b) {
        b.DBTreeAvtomat->GotoNode(4);
        b.acCancel->trigger();
    });
    EXPECT_EQ(chooser->SelectInfo(mine), mrCancel);
    EXPECT_EQ(mine.NAMEF, "мой");  // untouched

    // The main menu's book opens on the customer chosen last.
    ZakInfo().KODF = 3;
    TfmZakazFirmDedar* book = OpenBook();
    // Two different keys that happen to be equal: customer 3 sits in branch 3.
    EXPECT_EQ(book->DBTreeAvtomat->GetSelectedID(), 3);
    EXPECT_EQ(book->itFirms.FieldByName("KODF").AsInteger(), 3);
}

TEST_F(CustomersBookTest, ChoosingWithoutACustomerSaysSoAndStaysOpen) {
    auto* chooser = TMDIChildBase::CreateManiWin<TfmZakazFirmDedar>(&host->window, true);
    // No customer has this key, so the 1 at the end can only come from SelFirm.
    int kodF = -1;
    WhenModal<TfmZakazFirmDedar>([this](TfmZakazFirmDedar& b) {
        b.DBTreeAvtomat->GotoNode(1);  // a branch without customers
        b.acOk->trigger();
        EXPECT_EQ(dialogs->errors, QStringList{TfmZakazFirmDedar::kNoFirm});
        EXPECT_TRUE(b.isVisible());
        // The refused OK did not end the modal loop, so the same step goes on. Branch 2 holds
        // customer 1 alone, which becomes current without a Locate.
        b.DBTreeAvtomat->GotoNode(2);
        b.acOk->trigger();
    });
    EXPECT_EQ(chooser->SelFirm(kodF), mrOk);
    EXPECT_EQ(kodF, 1);
}

}  // namespace
