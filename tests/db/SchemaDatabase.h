#pragma once
// Databases made from the DDL under db/ for the schema tests, and small query helpers.
//
//   SchemaDatabase db("main");          // fresh database with the main DDL
//   db.exec("EXECUTE PROCEDURE COPY_KURS(?, ?)", {d1, d2});
//   int n = db.scalar("SELECT COUNT(*) FROM VALUTA").toInt();
#include "tests/fixtures/db/TestDatabase.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <ostream>
#include <vector>

// The DDL files of a database ("main", "catalogue", "dedar", "reports", "settings",
// "users"), in order, as db/databases.tsv lists them (paths relative to db/).
QStringList DdlFiles(const QString& database);

// One tree table of db/trees.tsv.
struct TreeSpec {
    QString database, table, id, parent, name, count, pathProc, branchProc;
};
std::vector<TreeSpec> TreeSpecs();

// Readable failure messages for the values the schema tests compare.
void PrintTo(const QVariant& value, std::ostream* os);
void PrintTo(const QString& value, std::ostream* os);

class SchemaDatabase : public TestDatabase {
public:
    // A fresh database with the DDL of `database` (and its demo data when `demo`; the users'
    // password placeholders then get fixed test values).
    explicit SchemaDatabase(const QString& database, bool demo = false);

    // Runs a statement with bound values; throws std::runtime_error with the driver's text.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row (invalid when there is no row).
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // The first column of every row.
    QVariantList column(const QString& sql, const QVariantList& values = {});
};
