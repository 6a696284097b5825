#pragma once
// The WHERE clause of the order and sketch searches, built from the criteria a user filled in.
// Every value, the LIKE patterns included, goes as a parameter (:P1, :P2, ...); the text holds
// only the program's own column names and operators. A criterion that is not set adds nothing:
//
//   SearchWhere w = BuildSearchWhere({{"NZAKAZ", SearchKind::IntRange, 5, -1},
//                                     {"F.FIO", SearchKind::Text, typedName}});
//   // w.where == "WHERE (NZAKAZ>=:P1)And(F.FIO LIKE :P2)", w.params == {P1=5, P2=typedName}
#include "lib/SqlWhere.h"

#include <QVariant>
#include <vector>

enum class SearchKind {
    IntRange,    // from/to: ints; -1 is not set
    MoneyRange,  // from/to: doubles, to four decimals; -1 is not set
    DateRange,   // from/to: dates; only when both are given, each bound left out at the zero date
    DateFrom,    // from: a date the column is not before (null, invalid or zero: not set)
    DateTo,      // from: a date the column is not after
    Text,        // from: a LIKE pattern as typed ("%" and "_" are its wildcards); blank: not set
};

struct SearchCriterion {
    QString column;
    SearchKind kind;
    QVariant from;
    QVariant to = {};
};

struct SearchWhere {
    QString where;  // empty when no criterion is set
    WhereParams params;
};

SearchWhere BuildSearchWhere(const std::vector<SearchCriterion>& criteria);
