/*
 * Checks the path of a filter text typed over a column: it is parsed for the column's type into a
 * condition, an error or nothing, and the condition is then either written as SQL or matched
 * against a value in memory. The SQL tests hand the writer a callback that takes each value and
 * returns its placeholder, so the statement and its values can be compared apart. The in-memory
 * cases hold the second way to the same meaning as the first, in operators, letter case, NULL and
 * whole days.
 */
#include "platform/grid/GridFilter.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Each text read for a column type: the SQL it gives (values as ?1, ?2...) or the error.
struct ParseCase {
    const char* text;
    FieldType type;
    const char* sql;  // nullptr: no condition
    bool error = false;
};

// Numbers the placeholders in the order the writer asks for them, so ?1 and ?2 also show the order
// of binding. A caller that passes a list gets the values in that same order. A text size of 0
// sets no limit on the length of the text.
QString sqlOf(const FilterCondition& c, FieldType type, QVariantList* values = nullptr, int textSize = 0) {
    int n = 0;
    return FilterConditionSql(
        c, type, "T.C",
        [&](const QVariant& v) {
            if (values) values->push_back(v);
            return QStringLiteral("?%1").arg(++n);
        },
        textSize);
}

TEST(GridFilter, ReadsOperatorsAndWritesConditionsWithBoundValues) {
    // A bare date against a DateTime column means the whole day, so one comparison may need two
    // bounds. Equality with 01.02.2024 runs from that midnight up to, but not including, the next;
    // ">" starts at the next midnight and "<=" ends before it, which is why they come out as >=
    // and <.
    const ParseCase cases[] = {
        {"", FieldType::String, nullptr},
        {"   ", FieldType::Integer, nullptr},
        {"abc", FieldType::String, "(T.C CONTAINING ?1)"},
        {"=abc", FieldType::String, "(T.C = ?1)"},
        {"<> x", FieldType::String, "(T.C <> ?1)"},
        {"~ab*", FieldType::String, "(UPPER(T.C) LIKE UPPER(?1))"},
        {"!~ab?", FieldType::Memo, "(UPPER(T.C) NOT LIKE UPPER(?1))"},
        {"~", FieldType::String, nullptr},
        {"5", FieldType::Integer, "(T.C = ?1)"},
        {">=5", FieldType::Integer, "(T.C >= ?1)"},
        {"!=5", FieldType::Integer, "(T.C <> ?1)"},
        {"<2,5", FieldType::Fixed, "(T.C < ?1)"},
        {"abc", FieldType::Integer, nullptr, true},
        {">", FieldType::Float, nullptr},  // an operator alone: nothing to look for yet
        {"01.02.2024", FieldType::Date, "(T.C = ?1)"},
        {"01.02.2024", FieldType::DateTime, "(T.C >= ?1 AND T.C < ?2)"},
        {"<>01.02.2024", FieldType::DateTime, "(T.C < ?1 OR T.C >= ?2)"},
        {">01.02.2024", FieldType::DateTime, "(T.C >= ?1)"},
        {"<=01.02.2024", FieldType::DateTime, "(T.C < ?1)"},
        {"32.02.2024", FieldType::Date, nullptr, true},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        FilterParse p = ParseFilterText(c.text, c.type);
        EXPECT_EQ(!p.error.isEmpty(), c.error);
        // No condition and an error are separate results: ">" alone gives neither. The assertion
        // also guards the dereference below.
        ASSERT_EQ(p.condition.has_value(), c.sql != nullptr);
        if (c.sql) {
            EXPECT_EQ(sqlOf(*p.condition, c.type), QString(c.sql));
        }
    }
}

TEST(GridFilter, ValuesTravelApartFromTheStatement) {
    QVariantList values;
    FilterParse p = ParseFilterText("it's' OR 1=1 --", FieldType::String);
    EXPECT_EQ(sqlOf(*p.condition, FieldType::String, &values), "(T.C CONTAINING ?1)");
    EXPECT_EQ(values, QVariantList{"it's' OR 1=1 --"});
    values.clear();
    p = ParseFilterText("~a*b?", FieldType::String);
    sqlOf(*p.condition, FieldType::String, &values);
    // The wildcards are translated in the bound value, * to % and ? to _, while the statement
    // keeps its plain placeholder.
    EXPECT_EQ(values, QVariantList{"a%b_"});
    values.clear();
    p = ParseFilterText("<=01.02.2024", FieldType::DateTime);
    sqlOf(*p.condition, FieldType::DateTime, &values);
    EXPECT_EQ(values, QVariantList{QDateTime(QDate(2024, 2, 2), QTime(0, 0))});  // before the next day
}

// The column holds 3 characters and "abcd" has 4. Equality and containment can then never hold,
// and inequality holds for each value that is not NULL, so no value is bound. Ordering and
// patterns still need the text, so it is cast to its own length, 4, instead of taking the column's
// size.
TEST(GridFilter, TextLongerThanTheColumnNeedsNoParameterOfTheColumnsType) {
    const struct {
        const char* text;
        const char* sql;
    } cases[] = {
        {"abcd", "(1=0)"},
        {"=abcd", "(1=0)"},
        {"<>abcd", "(T.C IS NOT NULL)"},
        {">abcd", "(T.C > CAST(?1 AS VARCHAR(4)))"},
        {"~a*c*", "(UPPER(T.C) LIKE UPPER(CAST(?1 AS VARCHAR(4))))"},
        {"abc", "(T.C CONTAINING ?1)"},  // fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sqlOf(*ParseFilterText(c.text, FieldType::String).condition, FieldType::String, nullptr, 3),
                  QString(c.sql));
    }
}

TEST(GridFilter, MatchesRowsInMemoryAsTheServerWould) {
    struct MatchCase {
        const char* text;
        FieldType type;
        QVariant value;
        bool passes;
    };
    // Containment and patterns ignore letter case, while "=" does not. NULL passes no condition
    // here, not even "<>2", as in SQL. The value 1.2501 passes ">1,25" only if the fourth decimal
    // is kept.
    const MatchCase cases[] = {
        {"шкаф", FieldType::String, "Большой ШКАФ", true},
        {"шкаф", FieldType::String, QVariant(), false},
        {"=Шкаф", FieldType::String, "шкаф", false},
        {"~ш*ф", FieldType::String, "ШКАФ", true},
        {"~ш?ф", FieldType::String, "шкаф", false},
        {"!~ш*", FieldType::String, "стол", true},
        {">=2", FieldType::Integer, 2, true},
        {">2", FieldType::Integer, 2, false},
        {"<>2", FieldType::Integer, QVariant(), false},
        {"1,5", FieldType::Fixed, QVariant::fromValue(*Fixed::parse(u"1.5")), true},
        {">1,25", FieldType::Fixed, QVariant::fromValue(*Fixed::parse(u"1.2501")), true},
        {"01.02.2024", FieldType::DateTime, QDateTime(QDate(2024, 2, 1), QTime(23, 59)), true},
        {"01.02.2024", FieldType::DateTime, QDateTime(QDate(2024, 2, 2), QTime(0, 0)), false},
        {">01.02.2024", FieldType::DateTime, QDateTime(QDate(2024, 2, 1), QTime(12, 0)), false},
        {"<=01.02.2024", FieldType::DateTime, QDateTime(QDate(2024, 2, 1), QTime(12, 0)), true},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.text);
        FilterParse p = ParseFilterText(c.text, c.type);
        ASSERT_TRUE(p.condition);
        EXPECT_EQ(FilterMatches(*p.condition, c.type, c.value), c.passes);
    }
}

}  // namespace
