/*
 * Checks the text handling behind grid sorting and filtering: how a SELECT is taken apart, given a
 * filter and an order, and brought back to its original form. SqlSelectShape parses the statement
 * and Compose inserts the new parts between marker comments; CutSQLTail removes marked parts and a
 * top-level ORDER BY. The two have to stay inverse to each other, because a rebuilt query is the
 * input of the next rebuild. No database is needed, as the functions are compared on strings.
 */
#include "lib/grid/SqlClauses.h"
#include "tests/lib/grid/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlClauses, CutsOnlyTheTopLevelOrderByAndWhatARebuildAdded) {
    struct Case {
        const char* sql;
        const char* head;
    };
    // ORDER BY inside a literal, a quoted name, a subquery or a comment is no clause and must
    // survive, as must names that merely contain the word. In the bracketed case two marked spans
    // go, "(" and ") AND (1=1)", which leaves A=1 OR B=2 as it was written.
    const Case cases[] = {
        {"SELECT * FROM T ORDER BY A DESC", "SELECT * FROM T"},
        {"SELECT * FROM T order\n  by A", "SELECT * FROM T"},
        {"SELECT DESCR, BORDER_COLOR FROM ORDERS", "SELECT DESCR, BORDER_COLOR FROM ORDERS"},
        {"SELECT 'ORDER BY X' AS T FROM \"ORDER BY\"", "SELECT 'ORDER BY X' AS T FROM \"ORDER BY\""},
        {"SELECT A, (SELECT FIRST 1 B FROM U ORDER BY B) FROM T", "SELECT A, (SELECT FIRST 1 B FROM U ORDER BY B) FROM T"},
        {"SELECT A FROM T -- ORDER BY A\nWHERE A=1", "SELECT A FROM T -- ORDER BY A\nWHERE A=1"},
        {"SELECT A FROM T /*FILTER*/ WHERE (1=1) /*END FILTER*/ /*FILTER*/\nORDER BY A\n/*END FILTER*/", "SELECT A FROM T"},
        {"SELECT A FROM T WHERE /*FILTER*/(/*END FILTER*/ A=1 OR B=2 /*FILTER*/) AND (1=1) /*END FILTER*/",
         "SELECT A FROM T WHERE A=1 OR B=2"},
        {"SELECT A FROM T /*FILTER*/ WHERE (1=1) ORDER BY A", "SELECT A FROM T"},  // an end lost: cut to the end
        {"SELECT A FROM T WHERE B = 'it''s ORDER BY' ORDER BY A", "SELECT A FROM T WHERE B = 'it''s ORDER BY'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(CutSQLTail(c.sql), QString(c.head));
    }
}

TEST(SqlClauses, PutsTheFilterInTheTopLevelWhereBeforeGroupBy) {
    struct Case {
        const char* head;
        const char* where;
        const char* having;
        const char* tail;
        const char* composed;
    };
    // The query's own condition is bracketed because AND binds tighter than OR: without brackets,
    // A=1 OR B=2 AND C=3 would let through rows with A=1 whatever C is. An empty having or tail
    // adds nothing, while a missing WHERE is created ahead of GROUP BY.
    const Case cases[] = {
        {"SELECT * FROM T", "1=1", "", "",  //
         "SELECT * FROM T /*FILTER*/ WHERE (1=1) /*END FILTER*/"},
        {"SELECT * FROM T WHERE A=1 OR B=2", "C=3", "", "ORDER BY A",
         "SELECT * FROM T WHERE /*FILTER*/(/*END FILTER*/ A=1 OR B=2 /*FILTER*/) AND (C=3) /*END FILTER*/"
         " /*FILTER*/\nORDER BY A\n/*END FILTER*/"},
        {"SELECT A, SUM(K) K FROM T WHERE A>0 GROUP BY A", "A=1", "SUM(K) > 2", "",
         "SELECT A, SUM(K) K FROM T WHERE /*FILTER*/(/*END FILTER*/ A>0 /*FILTER*/) AND (A=1) /*END FILTER*/"
         " GROUP BY A /*FILTER*/ HAVING (SUM(K) > 2) /*END FILTER*/"},
        {"SELECT A FROM T GROUP BY A HAVING COUNT(*) > 1 PLAN (T NATURAL)", "1=1", "A<>2", "",
         "SELECT A FROM T /*FILTER*/ WHERE (1=1) /*END FILTER*/ GROUP BY A HAVING /*FILTER*/(/*END FILTER*/"
         " COUNT(*) > 1 /*FILTER*/) AND (A<>2) /*END FILTER*/ PLAN (T NATURAL)"},
        {"SELECT A FROM T WHERE A IN (SELECT B FROM U WHERE C=1 GROUP BY B) -- note", "1=1", "", "ORDER BY A",
         "SELECT A FROM T WHERE /*FILTER*/(/*END FILTER*/ A IN (SELECT B FROM U WHERE C=1 GROUP BY B)"
         " /*FILTER*/) AND (1=1) /*END FILTER*/ /*FILTER*/\nORDER BY A\n/*END FILTER*/ -- note"},
        {"SELECT WHERE_USED FROM ORDERS_WHERE", "1=1", "", "",
         "SELECT WHERE_USED FROM ORDERS_WHERE /*FILTER*/ WHERE (1=1) /*END FILTER*/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        const QString composed = SqlSelectShape(c.head).Compose(c.where, c.having, c.tail);
        EXPECT_EQ(composed, QString(c.composed));
        EXPECT_EQ(CutSQLTail(composed), QString(c.head));  // the next rebuild starts from the same head
    }
}

TEST(SqlClauses, ReadsTheSelectListAndTheAliasesOfTheFromClause) {
    // The entries are keyed by output name: the alias if there is one, else the last part of a
    // qualified column. DISTINCT and FIRST 10 must not end up in the first expression.
    SqlSelectShape shape(
        "SELECT DISTINCT FIRST 10 R.*, TE.NAMETYPEELEM, R.KOL * R.CENA AS SUMMA, SUM(R.KOL) KOL,"
        " CAST(R.DOCDATE AS DATE) D, (SELECT MAX(X) FROM U) M, \"Mixed\" FROM RASHOD R"
        " INNER JOIN TYPEELEM AS TE ON R.TYPEELEMID = TE.TYPEELEMID LEFT JOIN SYST ON SYST.SYSTID = R.SYSTID,"
        " GETPARENTS(:ID) P, TYPEELEM TE2 WHERE 1=1");
    const auto& list = shape.selectList();
    EXPECT_EQ(list.value("NAMETYPEELEM"), "TE.NAMETYPEELEM");
    EXPECT_EQ(list.value("SUMMA"), "R.KOL * R.CENA");
    EXPECT_EQ(list.value("KOL"), "SUM(R.KOL)");
    EXPECT_EQ(list.value("D"), "CAST(R.DOCDATE AS DATE)");
    EXPECT_EQ(list.value("M"), "(SELECT MAX(X) FROM U)");
    // The key loses its quotes but the expression keeps them, since without them the server would
    // fold the name to upper case.
    EXPECT_EQ(list.value("Mixed"), "\"Mixed\"");
    // R.* has no single output name, so it gives no entry.
    EXPECT_FALSE(list.contains("*"));
    EXPECT_TRUE(shape.isAggregate("KOL"));
    // The MAX belongs to the subquery, so M is an ordinary value of the row and not an aggregate
    // of the outer query.
    EXPECT_FALSE(shape.isAggregate("M"));
    EXPECT_FALSE(shape.isAggregate("SUMMA"));
    EXPECT_EQ(shape.aliasesOf("rashod"), QStringList{"R"});
    EXPECT_EQ(shape.aliasesOf("TYPEELEM"), QStringList({"TE", "TE2"}));
    // A table without an alias answers under its own name.
    EXPECT_EQ(shape.aliasesOf("SYST"), QStringList{"SYST"});
    EXPECT_EQ(shape.aliasesOf("GETPARENTS"), QStringList{"P"});
}

}  // namespace
