/*
 * Compares the change marks read from the database with those remembered from the previous call
 * and returns the tables that differ.
 */
#include "lib/db/TableChanges.h"

#include "platform/data/DbError.h"
#include "platform/data/SqlParams.h"

#include <QSqlQuery>

namespace {

// Every table's mark in one statement: a table that never changed has no row (mark 0).
const QString kMarks = QStringLiteral("SELECT TABLENAME, SUM(CHANGEN) FROM DEDAR_CHANGES GROUP BY TABLENAME");

}  // namespace

TableChanges::TableChanges(QStringList tables) : tables_(std::move(tables)) {}

QStringList TableChanges::Changed(SqlConnection& connection) {
    QHash<QString, qint64> marks;
    try {
        QSqlQuery q = RunSql(connection, kMarks, Params(), QStringLiteral("change marks"));
        while (q.next()) marks.insert(q.value(0).toString().trimmed(), q.value(1).toLongLong());
    } catch (const DbError&) {
        // Forgetting the marks makes the next successful call report every table too.
        seen_.clear();
        return tables_;
    }
    QStringList changed;
    for (const QString& table : tables_) {
        const qint64 mark = marks.value(table, 0);
        auto seen = seen_.constFind(table);
        // A table not seen before is reported even when its mark is 0.
        if (seen == seen_.constEnd() || *seen != mark) changed << table;
        seen_.insert(table, mark);
    }
    return changed;
}
