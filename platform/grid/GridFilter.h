#pragma once
// The filter row's expressions: what a user types under a column title, read as one condition
// on the column's field. The condition is either checked against rows held in memory or
// written as SQL whose values travel as bound parameters, never as statement text.
//
//   text           contains the text, case ignored (text columns); equals the value (others)
//   =v <>v !=v     equal, not equal
//   >v >=v <v <=v  comparisons
//   ~p  !~p        LIKE, NOT LIKE with "*" (any text) and "?" (one character), case ignored
//
// A date typed for a date-and-time column stands for the whole day.
#include "platform/data/Field.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

enum class FilterOperator { Contains, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like, NotLike };

struct FilterCondition {
    FilterOperator op = FilterOperator::Contains;
    // The value in the field's type; text for Contains, Like and NotLike; a QDate for a
    // whole day of a date-and-time column.
    QVariant value;
};

// What reading a filter text gives: no condition for blank text, or the reason the value
// does not fit the column.
struct FilterParse {
    std::optional<FilterCondition> condition;
    QString error;
};

FilterParse ParseFilterText(const QString& text, FieldType type);

// Orders two values of a field type; null comes first.
int CompareFieldValues(FieldType type, const QVariant& a, const QVariant& b);

// Whether a row's value passes; a null value passes no condition (as in SQL).
bool FilterMatches(const FilterCondition& condition, FieldType type, const QVariant& value);

// The condition on the SQL expression `sqlName`, in brackets. `bind` takes each value and
// returns the parameter marker that stands for it. `textSize` is the number of characters a
// text column holds (0: no limit): the server refuses a longer value for its parameter, so a
// text longer than the column cannot be equal to or contained in a value (the condition is
// false, the server is not asked) and is compared as a text of its own length otherwise.
QString FilterConditionSql(const FilterCondition& condition, FieldType type, const QString& sqlName,
                           const std::function<QString(const QVariant&)>& bind, int textSize = 0);

// The condition that no row passes: a filter that cannot be applied shows no rows.
extern const QString kNoRowsCondition;
