/*
 * Builds a small consumption database once per test suite and shows queries over it in a grid, so
 * that grid tests run against a real server. SetUpTestSuite creates and fills the database, open()
 * makes a fresh dataset and grid for one query, and values() and scalar() fetch results to
 * compare. The database is a static pointer shared by the tests of a suite, so a row changed by
 * one test is seen by the next.
 */
#include "tests/lib/grid/OrderSqlFixture.h"

#include "platform/data/SqlParams.h"

#include <QElapsedTimer>

TestDatabase* ConsumptionDatabase::db_ = nullptr;

// Returns silently when the limit runs out, so a grid that stays busy shows up as a failed
// expectation in the test and not as a hang.
void WaitForGrid(DBGridEh& grid) {
    QElapsedTimer waited;
    waited.start();
    constexpr int kLimitMs = 10000;
    while ((grid.Waiting() || grid.FootersPending()) && waited.elapsed() < kLimitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (grid.Waiting() && grid.isVisible()) grid.viewport()->repaint();
    }
}

void ConsumptionDatabase::SetUpTestSuite() {
    db_ = new TestDatabase("consumption.fdb");
    db_->runScriptFile(SourceFile("db/shared.sql"));
    db_->runScriptFile(SourceFile("db/main.sql"));
    // Rows 1 and 2 of sketch 7 agree in all grouping columns, so groupedQuery() folds them into
    // one row with KOL 2.5 + 1.5 = 4 and CENA 10.25 + 4.75 = 15.
    db_->runScript(
        "INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM) VALUES (1, 'шт', 'Полка');"
        "INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM) VALUES (2, 'м', 'Штанга');"
        "INSERT INTO TYPEELEM (TYPEELEMID, EDIZM, NAMETYPEELEM) VALUES (3, 'шт', 'Ящик O''Neil');"
        "INSERT INTO SYST (SYSTID, SYSTNAME) VALUES (1, 'Купе');"
        "INSERT INTO SYST (SYSTID, SYSTNAME) VALUES (2, 'Распашные');"
        // Sketch 7 of 01.03.2024: shelves of two sizes, rods, drawers; another sketch's row.
        "INSERT INTO RASHOD VALUES ('2024-03-01', 7, 1, 1, 1, '600', 'м2', 16, NULL, 'БЕЛ', 2.5, 10.25);"
        "INSERT INTO RASHOD VALUES ('2024-03-01', 7, 2, 1, 1, '600', 'м2', 16, NULL, 'БЕЛ', 1.5, 4.75);"
        "INSERT INTO RASHOD VALUES ('2024-03-01', 7, 3, 2, 1, '900', 'м2', 16, NULL, 'ДУБ', 0.5, 3);"
        "INSERT INTO RASHOD VALUES ('2024-03-01', 7, 4, 1, 2, '1200', 'м', NULL, NULL, NULL, 1.2, 7.5);"
        "INSERT INTO RASHOD VALUES ('2024-03-01', 7, 5, 2, 3, '500', 'шт', NULL, NULL, NULL, 4, 100);"
        "INSERT INTO RASHOD VALUES ('2024-03-02', 8, 1, 1, 1, '600', 'м2', 16, NULL, 'БЕЛ', 9, 99);");
}

void ConsumptionDatabase::TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
}

QVariant ConsumptionDatabase::scalar(const QString& sql) {
    SqlQuery q(&db().connection());
    q.SetSQL(sql);
    q.Open();
    return q.FieldAt(0).Value();
}

QString ConsumptionDatabase::rowsQuery() {
    return "SELECT R.*, TE.NAMETYPEELEM, S.SYSTNAME FROM RASHOD R INNER JOIN TYPEELEM TE"
           " ON R.TYPEELEMID=TE.TYPEELEMID LEFT JOIN SYST S ON R.SYSTID=S.SYSTID"
           " WHERE (R.DOCDATE=:DOCDATE) AND(R.DOCN=:DOCN)";
}

QString ConsumptionDatabase::groupedQuery() {
    // The sums keep the names KOL and CENA, so tests address the same fields as in rowsQuery().
    return "SELECT R.SYSTID, S.SYSTNAME, R.TYPEELEMID, TE.NAMETYPEELEM, R.RAZMER, R.EDIZM, R.TOLST,"
           " R.COLORNAME, R.POWER, SUM(R.KOL) KOL, SUM(R.CENA) CENA FROM RASHOD R INNER JOIN TYPEELEM TE"
           " ON R.TYPEELEMID=TE.TYPEELEMID LEFT JOIN SYST S ON R.SYSTID=S.SYSTID"
           " WHERE (R.DOCDATE=:DOCDATE) AND(R.DOCN=:DOCN)"
           " GROUP BY R.SYSTID, S.SYSTNAME, R.TYPEELEMID, TE.NAMETYPEELEM, R.RAZMER, R.EDIZM, R.TOLST,"
           " R.COLORNAME, R.POWER";
}

void ConsumptionDatabase::open(const QString& sql, bool openNow) {
    // The grid was given a plain pointer to the dataset, so it goes first; replacing ds under a
    // live grid would leave it pointing at a freed object.
    grid.reset();
    ds = std::make_unique<TSQLClientDataSet>(&db().connection(), "iqRash");
    ds->SetCommandText(sql);
    ds->ParamByName("DOCDATE").SetValue(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    ds->ParamByName("DOCN").SetValue(7);
    // With openNow false the grid gets a closed dataset that already has its SQL and parameters.
    if (openNow) ds->Open();
    grid = std::make_unique<DBGridEh>();
    grid->resize(800, 300);
    grid->SetDataSet(ds.get());
    grid->show();
    QApplication::processEvents();
}

QStringList ConsumptionDatabase::values(const QString& field) {
    QStringList out;
    for (int r = 0; r < ds->RecordCount(); ++r) out << FieldValueText(ds->FieldByName(field).DataType(), ds->rowValue(r, ds->FieldByName(field).Index()));
    return out;
}
