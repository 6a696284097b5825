/*
 * Keeps the rows tied to a sketch or an order consistent when it is deleted, redated, numbered or
 * detached. The functions send their statements through Run on the caller's connection; deleting
 * and moving span several tables and commit once at the end.
 */
#include "app/SketchRows.h"

#include "platform/data/NewId.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"

namespace {

// Values must match the markers in number and order; the result is the affected row count.
int Run(SqlConnection& connection, const QString& sql, const QVariantList& values) {
    SqlQuery q(&connection);
    q.SetSQL(sql);
    for (int i = 0; i < values.size(); ++i) q.Params()[i].SetValue(values[i]);  // in the order of the markers
    return q.ExecWrite();
}

}  // namespace

bool DeleteSketchRows(SqlConnection& connection, const QDateTime& docDate, int docN) {
    SqlTransaction transaction(connection);
    const QVariantList key{docDate, docN};
    Run(connection, QStringLiteral("DELETE FROM RASHOD WHERE (DOCDATE=:DOCDATE) AND (DOCN=:DOCN)"), key);
    Run(connection, QStringLiteral("DELETE FROM CALCZAK WHERE (DOCDATE=:DOCDATE) AND (DOCN=:DOCN)"), key);
    // Only this count decides the result; leftover dependent rows alone give false.
    const int sketches = Run(connection, QStringLiteral("DELETE FROM ZAKAZ WHERE (DOCDATE=:DOCDATE) AND (DOCN=:DOCN)"), key);
    transaction.commit();
    return sketches > 0;
}

void MoveSketchRows(SqlConnection& connection, const QDateTime& from, const QDateTime& to, int docN) {
    SqlTransaction transaction(connection);
    // ZAKAZ itself is not updated here.
    for (const char* table : {"RASHOD", "CALCZAK"})
        Run(connection,
            QStringLiteral("UPDATE %1 SET DOCDATE=:NEWDATE WHERE (DOCDATE=:DOCDATE) AND (DOCN=:DOCN)").arg(QLatin1String(table)),
            {to, from, docN});
    transaction.commit();
}

int NumberSketchInOrder(SqlConnection& connection, const QDateTime& docDate, int docN, int groupZakId) {
    // Declared outside the lambda because a retry runs it again: with highest 7 it tries 8, and if
    // 8 was taken meanwhile, 9.
    int number = 0;
    const auto collides = [](const DbError& e) { return IsUniqueIndexCollision(e, QStringLiteral("UX_ZAKAZ_ESKIZN")); };
    RetryOnCollision(connection, collides, [&] {
        number = int(MaxPlusOneWithin(connection, QStringLiteral("ZAKAZ"), QStringLiteral("ESKIZN"),
                                      QStringLiteral("GROUPZAKID"), groupZakId));
        Run(connection, QStringLiteral("UPDATE ZAKAZ SET ESKIZN=:ESKIZN WHERE (DOCDATE=:DOCDATE) AND (DOCN=:DOCN)"),
            {number, docDate, docN});
    });
    return number;
}

// A single statement, so it opens no transaction itself.
void DetachOrderSketches(SqlConnection& connection, int groupZakId) {
    Run(connection, QStringLiteral("UPDATE ZAKAZ SET GROUPZAKID=NULL WHERE (GROUPZAKID=:GROUPZAKID)"), {groupZakId});
}
