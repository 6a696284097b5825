#pragma once
// Whether tables of a database changed since a workstation last looked: each watched table
// has a change mark in DEDAR_CHANGES (db/README.md), kept by a trigger of the table, that
// moves with every committed change. A reader that keeps a table in memory asks before it
// uses it (one query for all its tables) and reads again what changed.
//
//   TableChanges catalogue({"RAZM", "COLORELEM"});
//   for (const QString& table : catalogue.Changed(connection)) ...forget what was read of it...
//
// Read the marks before the table itself: a change committed in between is then reported at
// the next call rather than missed.
#include <QHash>
#include <QStringList>

class SqlConnection;

class TableChanges {
public:
    // The tables to follow, by the names their triggers count them under (upper case).
    explicit TableChanges(QStringList tables);

    const QStringList& Tables() const { return tables_; }
    // The followed tables whose mark differs from the one seen at the previous call: every one
    // at the first call and after Forget. Every one as well when the marks cannot be read (a
    // database made before they existed, a lost connection), so nothing old is kept then.
    QStringList Changed(SqlConnection& connection);
    // The next call reports every followed table.
    void Forget() { seen_.clear(); }

private:
    QStringList tables_;
    QHash<QString, qint64> seen_;  // the marks at the previous call
};
