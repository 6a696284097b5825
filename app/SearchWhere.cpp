/*
 * Turns a list of criteria into a WHERE text and a matching parameter list. BuildSearchWhere
 * passes them in order to addCriterion, which drops unset bounds and hands the rest to one Builder
 * that keeps text and parameters in step.
 */
#include "app/SearchWhere.h"

#include <QDate>
#include <cmath>

namespace {

class Builder {
public:
    void add(const QString& column, const char* op, const QVariant& value) {
        out_.where += out_.where.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("And");
        // The name is formed before the parameter is stored, so the first is P1. A range with both
        // bounds set takes two numbers.
        const QString name = QStringLiteral("P%1").arg(out_.params.size() + 1);
        out_.where += u'(' + column + QLatin1String(op) + u':' + name + u')';
        out_.params.push_back({name, value});
    }
    SearchWhere take() { return std::move(out_); }

private:
    SearchWhere out_;
};

bool intSet(const QVariant& v) { return !v.isNull() && v.toInt() != -1; }
bool moneySet(const QVariant& v) { return !v.isNull() && v.toDouble() != -1.0; }
bool dateGiven(const QVariant& v) { return !v.isNull() && v.toDate().isValid(); }
bool dateSet(const QVariant& v) { return dateGiven(v) && v.toDate() != ZeroDate(); }
// For example, 12.34567 becomes 123456.7, rounds to 123457 and goes out as 12.3457.
double fourDecimals(const QVariant& v) { return std::round(v.toDouble() * 10000.0) / 10000.0; }

void addCriterion(Builder& b, const SearchCriterion& c) {
    switch (c.kind) {
    case SearchKind::IntRange:
        if (intSet(c.from)) b.add(c.column, ">=", c.from.toInt());
        if (intSet(c.to)) b.add(c.column, "<=", c.to.toInt());
        break;
    case SearchKind::MoneyRange:
        if (moneySet(c.from)) b.add(c.column, ">=", fourDecimals(c.from));
        if (moneySet(c.to)) b.add(c.column, "<=", fourDecimals(c.to));
        break;
    case SearchKind::DateRange:
        // A null or invalid date on either side drops both bounds, whereas a zero date drops just
        // its own.
        if (!dateGiven(c.from) || !dateGiven(c.to)) break;
        if (dateSet(c.from)) b.add(c.column, ">=", c.from.toDate());
        if (dateSet(c.to)) b.add(c.column, "<=", c.to.toDate());
        break;
    case SearchKind::DateFrom:
        if (dateSet(c.from)) b.add(c.column, ">=", c.from.toDate());
        break;
    case SearchKind::DateTo:
        if (dateSet(c.from)) b.add(c.column, "<=", c.from.toDate());
        break;
    case SearchKind::Text:
        // Trimming serves the blank test alone; the pattern keeps its spaces.
        if (!c.from.toString().trimmed().isEmpty()) b.add(c.column, " LIKE ", c.from.toString());
        break;
    }
}

}  // namespace

SearchWhere BuildSearchWhere(const std::vector<SearchCriterion>& criteria) {
    Builder b;
    for (const SearchCriterion& c : criteria) addCriterion(b, c);
    return b.take();
}
