// The stored procedures of the main database whose bodies the program leaves to the
// database: new sketch numbers, copying currency rates, the order archive, montage
// statistics.
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// The tests put rows into the main database through the fixture's helpers, call a stored procedure
// and compare what it returns or stores. GETZAKAZN and MONTAGSTAT are read with SELECT and hand
// back a row, while COPY_KURS and ARHZAK_CREATE are executed and judged by the tables they change.
// Several tests call a procedure twice, because the second result shows what state the first call
// left. Periods include both of their end dates.
QDateTime Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime()); }

class MainProcedures : public ::testing::Test {
protected:
    SchemaDatabase db{"main"};

    // Reading from the procedure is what takes a number: each call moves the sequence on, even
    // when no sketch is stored afterwards. Call it once per number needed.
    int nextSketchNumber() { return db.scalar("SELECT DOCNNEW FROM GETZAKAZN").toInt(); }
    // All sketches share one DOCDATE, so docn must differ between calls. The last two arguments
    // are QVariant so that a test can pass NULL for a sketch without an order or number.
    void addSketch(int docn, const QVariant& groupZakId, const QVariant& eskizN) {
        db.exec("INSERT INTO ZAKAZ (DOCDATE, DOCN, GROUPZAKID, ESKIZN) VALUES (?, ?, ?, ?)",
                {Day(2024, 3, 1), docn, groupZakId, eskizN});
    }
    // The payment date decides which archive period an order falls into; id links its sketches,
    // nzakaz is the number shown in the archive.
    void addOrder(int id, int nzakaz, const QDateTime& paid) {
        db.exec("INSERT INTO GROUPZAKAZ (GROUPZAKID, NZAKAZ, DATAOPLAT) VALUES (?, ?, ?)",
                {id, nzakaz, paid});
    }
};

TEST_F(MainProcedures, GetZakazNGivesConsecutiveNumbers) {
    // Without sketches and with an untouched generator the first number is 1.
    const int n = nextSketchNumber();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(nextSketchNumber(), n + 1);
}

// The editor's fallback sets the generator; the procedure continues from there.
TEST_F(MainProcedures, GetZakazNContinuesFromTheGeneratorSetByTheEditor) {
    // The generator holds the last number given, not the next one, so 41 leads to 42.
    db.exec("SET GENERATOR ZAKAZN TO 41");
    EXPECT_EQ(nextSketchNumber(), 42);
    EXPECT_EQ(nextSketchNumber(), 43);
}

// Sketches numbered past the generator (imported rows) are never numbered twice.
TEST_F(MainProcedures, GetZakazNSkipsNumbersAlreadyInUse) {
    // The generator is still behind at this point, so the procedure has to look at the stored DOCN
    // values too.
    addSketch(100, QVariant(), QVariant());
    EXPECT_EQ(nextSketchNumber(), 101);
    // The highest stored DOCN is still 100, so 102 shows that the first call also moved the
    // generator up to 101.
    EXPECT_EQ(nextSketchNumber(), 102);
}

TEST_F(MainProcedures, CopyKursCopiesTheRatesOfADate) {
    db.exec("INSERT INTO KURSGRUP (DATEKURSGR) VALUES (?)", {Day(2024, 1, 1)});
    db.exec("INSERT INTO VALUTA (VALUTAID, DATEKURSGR, SOKRVAL, KURSVAL) VALUES (1, ?, 'грн', 1)", {Day(2024, 1, 1)});
    db.exec("INSERT INTO VALUTA (VALUTAID, DATEKURSGR, SOKRVAL, KURSVAL) VALUES (2, ?, 'евро', 41.2575)", {Day(2024, 1, 1)});
    // The target date has no KURSGRUP row yet; the procedure makes it along with the rates.
    db.exec("EXECUTE PROCEDURE COPY_KURS(?, ?)", {Day(2024, 1, 1), Day(2024, 6, 30)});

    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM KURSGRUP WHERE DATEKURSGR = ?", {Day(2024, 6, 30)}).toInt(), 1);
    // The cast to text shows all four decimals, so 1 reads as 1.0000 and a rounded 41.2575 would
    // be noticed.
    EXPECT_EQ(db.column("SELECT SOKRVAL || '=' || CAST(KURSVAL AS VARCHAR(20)) FROM VALUTA "
                        "WHERE DATEKURSGR = ? ORDER BY SOKRVAL", {Day(2024, 6, 30)}),
              QVariantList({"грн=1.0000", "евро=41.2575"}));
    // New rows take ids above the largest; the source date is untouched.
    EXPECT_EQ(db.column("SELECT VALUTAID FROM VALUTA ORDER BY VALUTAID"), QVariantList({1, 2, 3, 4}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM VALUTA WHERE DATEKURSGR = ?", {Day(2024, 1, 1)}).toInt(), 2);
}

// A rate already typed for the target date is kept; the missing currencies are added;
// copying a date onto itself changes nothing.
TEST_F(MainProcedures, CopyKursKeepsRatesTheTargetDateAlreadyHas) {
    // Here the target date has its KURSGRUP row beforehand, so the copy must cope with an existing
    // one.
    for (const QDateTime& d : {Day(2024, 1, 1), Day(2024, 2, 1)})
        db.exec("INSERT INTO KURSGRUP (DATEKURSGR) VALUES (?)", {d});
    db.exec("INSERT INTO VALUTA (VALUTAID, DATEKURSGR, SOKRVAL, KURSVAL) VALUES (1, ?, 'грн', 1)", {Day(2024, 1, 1)});
    db.exec("INSERT INTO VALUTA (VALUTAID, DATEKURSGR, SOKRVAL, KURSVAL) VALUES (2, ?, 'евро', 40)", {Day(2024, 1, 1)});
    // The euro rate differs from the source (42 against 40), which tells a kept rate from an
    // overwritten one.
    db.exec("INSERT INTO VALUTA (VALUTAID, DATEKURSGR, SOKRVAL, KURSVAL) VALUES (3, ?, 'евро', 42)", {Day(2024, 2, 1)});
    db.exec("EXECUTE PROCEDURE COPY_KURS(?, ?)", {Day(2024, 1, 1), Day(2024, 2, 1)});
    // Source and target are the same date: no doubled rates and no error are expected.
    db.exec("EXECUTE PROCEDURE COPY_KURS(?, ?)", {Day(2024, 2, 1), Day(2024, 2, 1)});
    EXPECT_EQ(db.column("SELECT SOKRVAL || '=' || CAST(KURSVAL AS INTEGER) FROM VALUTA "
                        "WHERE DATEKURSGR = ? ORDER BY SOKRVAL", {Day(2024, 2, 1)}),
              QVariantList({"грн=1", "евро=42"}));
}

TEST_F(MainProcedures, ArhZakCreateNumbersTheLinesOfThePeriodFromOne) {
    addOrder(1, 15, Day(2024, 3, 10));
    addOrder(2, 7, Day(2024, 3, 20));
    addOrder(3, 9, Day(2024, 4, 2));  // paid after the period
    addSketch(10, 1, 2);
    addSketch(11, 1, 1);
    // This sketch belongs to the order paid in April, so it must not bring that order into the
    // March archive.
    addSketch(12, 3, 1);
    db.exec("EXECUTE PROCEDURE ARHZAK_CREATE(?, ?)", {Day(2024, 3, 1), Day(2024, 3, 31)});

    // The period itself is stored once in GROUPZAK, however many lines it has.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM GROUPZAK WHERE DATEZAKOT = ? AND DATEZAKDO = ?",
                        {Day(2024, 3, 1), Day(2024, 3, 31)}).toInt(), 1);
    // Order 7 has no sketch: one line with an empty sketch number.
    EXPECT_EQ(db.column("SELECT ARHZAKID || ':' || NZAKAZ || '.' || COALESCE(ESKIZN, '-') FROM ARHZAK "
                        "WHERE DATEZAKOT = ? AND DATEZAKDO = ? ORDER BY ARHZAKID",
                        {Day(2024, 3, 1), Day(2024, 3, 31)}),
              QVariantList({"1:7.-", "2:15.1", "3:15.2"}));
    EXPECT_EQ(db.scalar("SELECT DATAOPLAT FROM ARHZAK WHERE ARHZAKID = 1").toDateTime(), Day(2024, 3, 20));
}

// Archiving a period again replaces its lines by the current list, numbered from 1; other
// periods keep theirs.
TEST_F(MainProcedures, ArhZakCreateReplacesAPeriodArchivedBefore) {
    addOrder(1, 15, Day(2024, 3, 10));
    db.exec("EXECUTE PROCEDURE ARHZAK_CREATE(?, ?)", {Day(2024, 3, 1), Day(2024, 3, 31)});
    // Same start but another end: a period is identified by both dates, so this makes a second
    // archive beside the first.
    db.exec("EXECUTE PROCEDURE ARHZAK_CREATE(?, ?)", {Day(2024, 3, 1), Day(2024, 3, 15)});
    addOrder(2, 16, Day(2024, 3, 11));
    db.exec("EXECUTE PROCEDURE ARHZAK_CREATE(?, ?)", {Day(2024, 3, 1), Day(2024, 3, 31)});
    EXPECT_EQ(db.column("SELECT ARHZAKID || ':' || NZAKAZ FROM ARHZAK WHERE DATEZAKDO = ? ORDER BY ARHZAKID",
                        {Day(2024, 3, 31)}),
              QVariantList({"1:15", "2:16"}));
    // Order 16, paid on 11 March, also falls within this shorter period, but its archive was made
    // earlier and not run again, so it keeps one line.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ARHZAK WHERE DATEZAKDO = ?", {Day(2024, 3, 15)}).toInt(), 1);
    // Three calls covered two different periods, and the repeated one did not add a second
    // GROUPZAK row.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM GROUPZAK").toInt(), 2);
}

TEST_F(MainProcedures, MontagStatCountsTheLettersOfThePeriod) {
    struct Letter { int id; QDateTime montage; const char *quality, *inTime, *tidy, *manager, *source; };
    // Letters 1 and 3 lie exactly on the first and last day of May, so both bounds are tested as
    // inclusive. Only letters 1 to 3 count.
    const Letter letters[] = {
        {1, Day(2024, 5, 1), "Y", "Y", "Y", "П", "1"},
        {2, Day(2024, 5, 15), "N", "Y", "N", "Х", "2"},
        {3, Day(2024, 5, 31), "Y", "N", "Y", "П", "5"},
        {4, Day(2024, 6, 1), "Y", "Y", "Y", "П", "3"},  // after the period
        {5, QDateTime(), "Y", "Y", "Y", "П", "4"},      // not mounted yet
    };
    // A missing montage date is bound as a null of the date-time type, so the row gets NULL
    // instead of a date.
    for (const Letter& l : letters)
        db.exec("INSERT INTO GROUPZAKAZ (GROUPZAKID, DATEMONTAG, MONTAGKACHESTV, MONTAGVSROK, "
                "PORADOKPOSLEMONTAG, WORKMENEGER, ISTINF) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {l.id, l.montage.isValid() ? QVariant(l.montage) : QVariant(QMetaType(QMetaType::QDateTime)),
                 l.quality, l.inTime, l.tidy, l.manager, l.source});
    // Mounted within the period but with NULL answers: it must count neither as yes nor as no, so
    // each pair adds up to 3, not 4.
    db.exec("INSERT INTO GROUPZAKAZ (GROUPZAKID, DATEMONTAG) VALUES (6, ?)", {Day(2024, 5, 20)});  // no letter

    QSqlQuery q = db.exec("SELECT * FROM MONTAGSTAT(?, ?)", {Day(2024, 5, 1), Day(2024, 5, 31)});
    ASSERT_TRUE(q.next());
    // The names and the expected numbers are parallel arrays; a change to one needs the same
    // change at the same place in the other.
    const char* names[] = {"MONTAG_KACH_Y", "MONTAG_KACH_N", "MONTAG_SROK_Y", "MONTAG_SROK_N",
                           "PORADOK_Y", "PORADOK_N", "MENEGER_GOOD", "MENEGER_BED", "INF_TV",
                           "INF_GAZETA", "INF_RADIO", "INF_POST", "INF_ANOTHER"};
    // Letters 1 to 3 answer Y, N, Y for quality, which gives 2 and 1; the other pairs work out
    // alike. Their sources 1, 2 and 5 give one each to INF_TV, INF_GAZETA and INF_ANOTHER, and the
    // two between stay 0.
    const int expected[] = {2, 1, 2, 1, 2, 1, 2, 1, 1, 1, 0, 0, 1};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(q.value(names[i]).toInt(), expected[i]) << names[i];
    // The statistics are a single row of totals, not one row per letter.
    EXPECT_FALSE(q.next());
}

}  // namespace
