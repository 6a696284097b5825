#pragma once
// One embedded database for the rebuilder's tests: the real tables of material consumption
// (RASHOD) with the element types and door systems they join, filled with a few rows.
#include "platform/data/SqlQuery.h"
#include "platform/data/TSQLClientDataSet.h"
#include "platform/grid/DBGridEh.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

// Runs the event loop until the grid has its rows and footers from the server (bounded).
void WaitForGrid(DBGridEh& grid);

class ConsumptionDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static TestDatabase& db() { return *db_; }
    // The first column of the first row of a statement.
    static QVariant scalar(const QString& sql);

    // The consumption list of a sketch (the rows query of the consumption window).
    static QString rowsQuery();
    // The same grouped by material, with summed quantity and price.
    static QString groupedQuery();

    // A client dataset over `sql` with the sketch's key set, shown in a grid (and opened).
    void open(const QString& sql, bool openNow = true);
    // The values of one field, row by row.
    QStringList values(const QString& field);
    // Runs the event loop until the grid has its rows and footers from the background.
    void waitForGrid() { WaitForGrid(*grid); }

    std::unique_ptr<TSQLClientDataSet> ds;
    std::unique_ptr<DBGridEh> grid;

private:
    static TestDatabase* db_;
};
