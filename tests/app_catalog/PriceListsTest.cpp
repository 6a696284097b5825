// "Прайс-листы" on the demo list of 2024-01-01 (positions 1..3, doors 1 and 2): ids numbered within
// their date, the copy to today, the deletion that asks first, and two workstations adding to
// one date at once.
#include "app/PriceDedar.h"
#include "platform/data/SqlConnection.h"
#include "tests/app_catalog/CatalogueFixture.h"
#include "tests/fixtures/db/TestDatabase.h"

namespace {

// Works the price list window against the catalogue database, where the current row of itPrice
// decides which positions and doors the two detail datasets show. Rows are added, copied or
// deleted through the window, and Catalogue() then reads the tables by SQL to confirm it. Position
// and door ids start again at 1 for each date, so the queries name the date along with the id.
// Questions and errors go to the fixture's dialogs, whose answers must be set before the click
// that asks.
class PriceListsTest : public CatalogueTest {
protected:
    static QString Catalogue(const QString& sql) { return FirstColumn(DedarCatalogueConnection(), sql); }
    // A valid date with a null QTime becomes midnight, which is how the window's date field reads
    // back.
    static QDateTime Today() { return QDateTime(QDate::currentDate(), QTime()); }
};

TEST_F(PriceListsTest, TheFirstPositionAndDoorOfANewDateGetOneAndTheNextGetTheirDatesMaximumPlusOne) {
    auto* w = Open<TfmPriceDedar>();
    EXPECT_EQ(Shown(w->itPosPrice, "PRICEPOSID"), "1 2 3");
    w->itPrice.Append();
    w->itPrice.FieldByName("PRICEDATE").SetValue(QDateTime(QDate(2025, 5, 1), QTime()));
    w->itPrice.Post();
    // The details follow the current date, so the new list is made current before its positions
    // are expected to be empty.
    ASSERT_TRUE(w->itPrice.Locate("PRICEDATE", QDateTime(QDate(2025, 5, 1), QTime())));
    EXPECT_EQ(Shown(w->itPosPrice, "PRICEPOSID"), "");
    // The first position finds no id under this date and gets 1; the second gets 1 + 1 = 2,
    // although the older date already holds 1 to 3.
    for (int i = 0; i < 2; ++i) {
        w->itPosPrice.Append();
        w->itPosPrice.FieldByName("TYPEELEMID").SetValue(2);
        w->itPosPrice.FieldByName("CENA").SetValue(20 + i);
        w->itPosPrice.Post();
    }
    w->itDoor.Append();
    for (const char* f : {"SYSTID", "MATID", "NAMETYPEID"}) w->itDoor.FieldByName(f).SetValue(1);
    w->itDoor.Post();
    EXPECT_EQ(Catalogue("SELECT LIST(PRICEPOSID, ' ') FROM PRICEPOS WHERE PRICEDATE = '2025-05-01'"), "1 2");
    EXPECT_EQ(Catalogue("SELECT LIST(RECDOORID, ' ') FROM DOOR WHERE PRICEDATE = '2025-05-01'"), "1");
    // The older list must not have gained or lost a position through the additions to the new one.
    EXPECT_EQ(Catalogue("SELECT COUNT(*) FROM PRICEPOS WHERE PRICEDATE = '2024-01-01'"), "3");
}

// The grids take the window's height; the buttons above them keep the height of a button.
TEST_F(PriceListsTest, TheButtonRowKeepsItsHeightAsTheWindowGrows) {
    auto* w = Open<TfmPriceDedar>();
    w->Frame()->resize(830, 700);
    QApplication::processEvents();
    const int button = w->SpeedButton1->sizeHint().height();
    // Twice the button's preferred height leaves room for margins, but fails if the row takes a
    // share of the extra window height.
    EXPECT_LE(w->SpeedButton1->parentWidget()->height(), 2 * button);
    EXPECT_GT(w->pcPrice->height(), 500);
}

TEST_F(PriceListsTest, TwoWorkstationsAddingToOneDateNeverCollide) {
    auto* w = Open<TfmPriceDedar>();
    // The id shown on Append is provisional: the demo maximum 3 plus one. It is not reserved in
    // the table until the post.
    w->itPosPrice.Append();  // shows 4
    EXPECT_EQ(w->itPosPrice.FieldByName("PRICEPOSID").AsInteger(), 4);
    // Another workstation takes 4 meanwhile.
    auto other = demo.open(QStringLiteral("dedar.fdb"));
    {
        // The rival row is committed on its own connection while the window's row is still
        // pending, so the post meets an id 4 that is already taken.
        SqlTransaction t(*other);
        RunSql(*other, "INSERT INTO PRICEPOS (PRICEPOSID, PRICEDATE, CENA) VALUES (4, '2024-01-01', 1)", Params(), "other");
        t.commit();
    }
    other->close();
    w->itPosPrice.FieldByName("CENA").SetValue(7);
    w->itPosPrice.Post();
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
    // Price 1 under id 4 is the other workstation's row. The window's row, with price 7, has moved
    // on to 5 without an error being shown.
    EXPECT_EQ(Catalogue("SELECT LIST(PRICEPOSID || ':' || CAST(CENA AS INTEGER), ' ') FROM "
                        "(SELECT * FROM PRICEPOS WHERE PRICEDATE = '2024-01-01' AND PRICEPOSID > 3 ORDER BY 1)"),
              "4:1 5:7");
}

TEST_F(PriceListsTest, CopyingSelectsTodayWithItsPositionsAndNoToDeleteChangesNothing) {
    auto* w = Open<TfmPriceDedar>();
    w->SpeedButton1Click();
    EXPECT_EQ(w->itPrice.FieldByName("PRICEDATE").AsDateTime(), Today());
    EXPECT_EQ(Shown(w->itPosPrice, "PRICEPOSID"), "1 2 3");
    EXPECT_EQ(Shown(w->itDoor, "RECDOORID"), "1 2");
    EXPECT_TRUE(dialogs->errors.isEmpty());

    // The answer is queued first because the question is asked inside the click handler. After
    // "no" both lists remain, with 3 + 3 = 6 positions.
    dialogs->answers = {false};
    w->SpeedButton2Click();
    EXPECT_EQ(dialogs->asked.back().text, "Удалить прайс-лист?");
    EXPECT_EQ(dialogs->asked.back().caption, "Удаление");
    EXPECT_EQ(Catalogue("SELECT COUNT(*) FROM PRICE"), "2");
    EXPECT_EQ(Catalogue("SELECT COUNT(*) FROM PRICEPOS"), "6");

    dialogs->answers = {true};
    // Back to the demo list alone: 6 - 3 = 3 positions and 4 - 2 = 2 doors, so no detail rows of
    // the deleted date are left behind.
    w->SpeedButton2Click();  // today's copy goes with its rows
    EXPECT_EQ(Catalogue("SELECT COUNT(*) FROM PRICE"), "1");
    EXPECT_EQ(Catalogue("SELECT COUNT(*) FROM PRICEPOS"), "3");
    EXPECT_EQ(Catalogue("SELECT COUNT(*) FROM DOOR"), "2");
}

}  // namespace
