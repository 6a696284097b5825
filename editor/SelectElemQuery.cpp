/*
 * Builds the chooser's query from a fixed selection by element action, a node condition chosen by
 * the scope, and a closing order by name.
 */
#include "editor/SelectElemQuery.h"

QString SelectElemSql(TTypeScope scope) {
    // EXISTS rather than a join: a type with two rows of the action is listed once.
    QString sql = QStringLiteral(
                      "SELECT TE.TYPEELEMID, TE.EDIZM, TE.NAMETYPEELEM, TE.KOEFOTHOD, TE.TREETYPEELEMID, TE.COMMENT "
                      "FROM TYPEELEM TE WHERE EXISTS (SELECT 1 FROM EACTIONS EA WHERE EA.TYPEELEMID = TE.TYPEELEMID "
                      "AND EA.ACTELEMID = %1)")
                      .arg(kChooserAction);
    // The WHERE clause is already open, so each condition begins with AND; All adds nothing and
    // leaves the text without a parameter.
    switch (scope) {
    case TTypeScope::Node: sql += QStringLiteral(" AND TE.TREETYPEELEMID = :NODE"); break;
    case TTypeScope::Subtree:
        sql += QStringLiteral(
            " AND (TE.TREETYPEELEMID = :NODE OR TE.TREETYPEELEMID IN (SELECT DID FROM GETCHILDS_TREETYPEELEM(:NODE)))");
        break;
    case TTypeScope::All: break;
    }
    return sql + QStringLiteral(" ORDER BY TE.NAMETYPEELEM");
}
