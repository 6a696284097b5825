/*
 * Builds a fresh test database from the script files that a table under db/ lists for it, and runs
 * queries on it for the tests. The row order in that table is the order of execution, since the
 * constructor runs the files one after another. Demo data follow in a second pass over the same
 * names. The query helpers all go through exec, which turns a driver error into an exception
 * carrying the statement, so a broken script or query stops the test at its cause.
 */
#include "tests/db/SchemaDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QTextStream>
#include <stdexcept>

namespace {

// The rows of a blank-separated table file of db/, without comments and blank lines.
std::vector<QStringList> ReadTable(const QString& relativePath) {
    QFile file(SourceFile(relativePath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + relativePath.toStdString());
    std::vector<QStringList> rows;
    QTextStream in(&file);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        // The line is split at every run of blanks, so a cell can be neither empty nor contain a
        // blank. A '#' starts a comment only at the beginning of a line.
        rows.push_back(line.split(blanks));
    }
    return rows;
}

QString ReadSource(const QString& relativePath) {
    QFile file(SourceFile(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + relativePath.toStdString());
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QStringList DdlFiles(const QString& database) {
    // The first row with the name wins; its other cells keep their order.
    for (const QStringList& row : ReadTable(QStringLiteral("db/databases.tsv")))
        if (row.first() == database) return row.mid(1);
    throw std::runtime_error("no database " + database.toStdString() + " in db/databases.tsv");
}

std::vector<TreeSpec> TreeSpecs() {
    std::vector<TreeSpec> specs;
    for (const QStringList& r : ReadTable(QStringLiteral("db/trees.tsv"))) {
        if (r.size() != 8) throw std::runtime_error("db/trees.tsv: a row needs eight columns");
        specs.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
    }
    return specs;
}

SchemaDatabase::SchemaDatabase(const QString& database, bool demo) {
    const QStringList files = DdlFiles(database);
    for (const QString& f : files) runScriptFile(SourceFile("db/" + f));
    if (!demo) return;
    // Demo files run only after all the DDL, so their rows may use tables from any of the files. A
    // DDL file without a demo counterpart is skipped.
    for (const QString& f : files) {
        const QString demoFile = "db/demo/" + f;
        if (!QFile::exists(SourceFile(demoFile))) continue;
        QString text = ReadSource(demoFile);
        text.replace(QStringLiteral("@ADMIN_HASH@"), QStringLiteral("test-admin"));
        text.replace(QStringLiteral("@CLERK_HASH@"), QStringLiteral("test-clerk"));
        runScript(text);
    }
}

QSqlQuery SchemaDatabase::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery q(connection().database());
    if (!q.prepare(sql))
        throw std::runtime_error(("prepare failed: " + q.lastError().text() + "\n" + sql).toStdString());
    // Values bind by position, one for each '?' from left to right.
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error(("exec failed: " + q.lastError().text() + "\n" + sql).toStdString());
    return q;
}

QVariant SchemaDatabase::scalar(const QString& sql, const QVariantList& values) {
    QSqlQuery q = exec(sql, values);
    // A caller that uses toInt() gets 0 for a missing row as well as for a stored 0.
    return q.next() ? q.value(0) : QVariant();
}

QVariantList SchemaDatabase::column(const QString& sql, const QVariantList& values) {
    QSqlQuery q = exec(sql, values);
    QVariantList out;
    while (q.next()) out << q.value(0);
    return out;
}

// googletest finds PrintTo by the argument's namespace, so both overloads stay global like the Qt
// types.
void PrintTo(const QVariant& value, std::ostream* os) {
    *os << '"' << value.toString().toStdString() << '"';
}

void PrintTo(const QString& value, std::ostream* os) { *os << '"' << value.toStdString() << '"'; }
