// COPY_PRICE and DEL_PRICE: a price list is copied to a new date and deleted as a whole.
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Each test seeds price lists through addList, runs one stored procedure through db.exec and then
// reads the tables back by PRICEDATE. The date is what ties a PRICE row to its PRICEPOS and DOOR
// rows, so every check picks a list by its date. GoogleTest builds a new fixture, and with it a
// new db object, for each test, so a test relies only on the lists it adds itself.
QDateTime Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime()); }

class PriceLists : public ::testing::Test {
protected:
    SchemaDatabase db{"catalogue"};

    // Ids start from 1 for every date, so two lists share ids and differ only in PRICEDATE. With
    // both counts 0 only the PRICE row is made.
    void addList(const QDateTime& date, int positions, int doors) {
        db.exec("INSERT INTO PRICE (PRICEDATE) VALUES (?)", {date});
        // Prices differ by row (10.25, 20.5, 30.75), so a copy that mixes up positions shows.
        for (int i = 1; i <= positions; ++i)
            db.exec("INSERT INTO PRICEPOS (PRICEPOSID, PRICEDATE, COLORNAME, TYPEELEMID, EDIZM, TOLST, "
                    "POWER, KOL, TYPEDOPOLN, CENA) VALUES (?, ?, 'W980', ?, 'кв.м', 18, 0, 1.5, 'Доп', ?)",
                    {i, date, i, 10.25 * i});
        for (int i = 1; i <= doors; ++i)
            db.exec("INSERT INTO DOOR (RECDOORID, SYSTID, MATID, NAMETYPEID, PRICEDATE, CENA, RAZMDOOR) "
                    "VALUES (?, 1, ?, 1, ?, ?, 2400)", {i, i, date, 40.0 + i});
    }
    // A table name cannot be a bound value, so it is put into the text; the date is bound.
    int count(const char* table, const QDateTime& date) {
        return db.scalar(QString("SELECT COUNT(*) FROM %1 WHERE PRICEDATE = ?").arg(table), {date}).toInt();
    }
};

TEST_F(PriceLists, CopyPriceMakesTheListOfTheNewDate) {
    addList(Day(2024, 1, 1), 3, 2);
    db.exec("EXECUTE PROCEDURE COPY_PRICE(?, ?)", {Day(2024, 1, 1), Day(2024, 7, 1)});
    EXPECT_EQ(count("PRICE", Day(2024, 7, 1)), 1);
    // Both sides are ordered by id, so equality also proves that the copy keeps the position ids.
    EXPECT_EQ(db.column("SELECT PRICEPOSID || ':' || TYPEELEMID || ':' || CENA || ':' || KOL || ':' || TYPEDOPOLN "
                        "FROM PRICEPOS WHERE PRICEDATE = ? ORDER BY PRICEPOSID", {Day(2024, 7, 1)}),
              db.column("SELECT PRICEPOSID || ':' || TYPEELEMID || ':' || CENA || ':' || KOL || ':' || TYPEDOPOLN "
                        "FROM PRICEPOS WHERE PRICEDATE = ? ORDER BY PRICEPOSID", {Day(2024, 1, 1)}));
    EXPECT_EQ(db.column("SELECT RECDOORID || ':' || MATID || ':' || CAST(CENA AS INTEGER) FROM DOOR WHERE PRICEDATE = ? "
                        "ORDER BY RECDOORID", {Day(2024, 7, 1)}),
              QVariantList({"1:1:41", "2:2:42"}));
    // The source still has its 3 rows, which also rules out that two empty lists compared equal
    // above.
    EXPECT_EQ(count("PRICEPOS", Day(2024, 1, 1)), 3);
}

// A date whose list already holds rows is refused, so nothing typed in is mixed or lost.
TEST_F(PriceLists, CopyPriceRefusesADateThatHasAList) {
    addList(Day(2024, 1, 1), 2, 1);
    addList(Day(2024, 7, 1), 1, 0);
    EXPECT_THROW(db.exec("EXECUTE PROCEDURE COPY_PRICE(?, ?)", {Day(2024, 1, 1), Day(2024, 7, 1)}),
                 std::runtime_error);
    // Still the one position of the target, not 2 or 3, so the refused call left nothing behind.
    EXPECT_EQ(count("PRICEPOS", Day(2024, 7, 1)), 1);
    EXPECT_EQ(count("DOOR", Day(2024, 7, 1)), 0);
}

// An empty PRICE row of the target date (typed by the user first) is filled.
TEST_F(PriceLists, CopyPriceFillsAnEmptyDateRow) {
    addList(Day(2024, 1, 1), 2, 1);
    addList(Day(2024, 7, 1), 0, 0);
    db.exec("EXECUTE PROCEDURE COPY_PRICE(?, ?)", {Day(2024, 1, 1), Day(2024, 7, 1)});
    EXPECT_EQ(count("PRICE", Day(2024, 7, 1)), 1);
    EXPECT_EQ(count("PRICEPOS", Day(2024, 7, 1)), 2);
    EXPECT_EQ(count("DOOR", Day(2024, 7, 1)), 1);
}

TEST_F(PriceLists, DelPriceRemovesTheListWithItsPositionsAndDoors) {
    addList(Day(2024, 1, 1), 3, 2);
    addList(Day(2024, 7, 1), 2, 1);
    db.exec("EXECUTE PROCEDURE DEL_PRICE(?)", {Day(2024, 1, 1)});
    // The parent row and both child tables must be empty for the deleted date.
    for (const char* table : {"PRICE", "PRICEPOS", "DOOR"})
        EXPECT_EQ(count(table, Day(2024, 1, 1)), 0) << table;
    // The July list shares ids with the deleted one, so a delete by id alone would show here.
    EXPECT_EQ(count("PRICE", Day(2024, 7, 1)), 1);
    EXPECT_EQ(count("PRICEPOS", Day(2024, 7, 1)), 2);
    EXPECT_EQ(count("DOOR", Day(2024, 7, 1)), 1);
}

}  // namespace
