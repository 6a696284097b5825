/*
 * Builds WHERE clauses step by step in one string and compares the exact SQL text. The first
 * condition brings "WHERE " with it, later ones are joined to what is there, and unset bounds add
 * nothing. LIKE patterns travel apart from the text, in a parameter list.
 */
#include "lib/SqlWhere.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlWhere, AddsOnlyTheConditionsThatAreSet) {
    QString where;
    // For integer and currency bounds -1 means "not set".
    AddIntRange(where, "A", -1, -1);
    AddCurrRange(where, "B", -1, -1);
    AddDateRange(where, "C", ZeroDate(), QDate());
    AddDateRangeVar(where, "C", QDate(2024, 1, 1), QVariant());
    WhereParams params;
    AddAndLike(where, "N", "   ", params);
    EXPECT_EQ(where, "");  // not even "WHERE "
    EXPECT_TRUE(params.empty());

    AddIntRange(where, "A", 1, 5);
    EXPECT_EQ(where, "WHERE (A>=1)And(A<=5)");
    where.clear();
    AddIntRange(where, "A", -1, 0);  // 0 is a bound; the missing lower one leaves no joiner
    EXPECT_EQ(where, "WHERE (A<=0)");
    // The decimal comma of the input becomes a point in SQL.
    AddCurrRange(where, "S", *Fixed::parse(u"12,50"), *Fixed::parse(u"-0,0001"));
    EXPECT_EQ(where, "WHERE (A<=0)And(S>=12.5)And(S<=-0.0001)");
    where.clear();
    AddDateRangeVar(where, "D", QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(where, "WHERE (D>='01.03.2024')And(D<='31.03.2024')");
    where.clear();
    AddWhereInt(where, "K", 7, "Or", "=");
    AddWhereInt(where, "K", 8, "Or", "=");
    EXPECT_EQ(where, "WHERE (K=7)Or(K=8)");
}

TEST(SqlWhere, LikePatternsComeBackAsParameters) {
    // The text already holds :LIKE1 while the list is empty, so numbering must go on at 2 or two
    // patterns would share a name.
    QString where = "WHERE (X=:LIKE1)";
    WhereParams params;
    AddAndLike(where, "NAME", "it's' OR 1=1", params);
    AddAndLike(where, "CITY", "%ев%", params);
    EXPECT_EQ(where, "WHERE (X=:LIKE1)And(NAME LIKE :LIKE2)And(CITY LIKE :LIKE3)");
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].name, "LIKE2");
    EXPECT_EQ(params[0].value.toString(), "it's' OR 1=1");
}

}  // namespace
