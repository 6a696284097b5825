/*
 * Reads a typed filter text into a FilterCondition and then either tests it against a value in
 * memory or writes it as SQL. ParseFilterText splits off the operator and converts the rest to the
 * column's type; FilterMatches and FilterConditionSql take that result and must be given the same
 * FieldType. A condition on a whole day is told apart only by the QDate held in its value, so both
 * check for that type before they make a plain comparison. The functions keep no state between
 * calls.
 */
#include "platform/grid/GridFilter.h"

#include "platform/base/FormatSettings.h"
#include "platform/data/DbError.h"

#include <QRegularExpression>

namespace {

// One spelling of an operator. Two spellings may share an operator, as "<>" and "!=" do.
struct OperatorText {
    const char* text;
    FilterOperator op;
};
// Longest first, so that ">=" is not read as ">" followed by "=".
constexpr OperatorText kOperators[] = {
    {"!~", FilterOperator::NotLike},     {"<>", FilterOperator::NotEqual},
    {"!=", FilterOperator::NotEqual},    {">=", FilterOperator::GreaterOrEqual},
    {"<=", FilterOperator::LessOrEqual}, {"=", FilterOperator::Equal},
    {">", FilterOperator::Greater},      {"<", FilterOperator::Less},
    {"~", FilterOperator::Like},
};

// A field of unknown type counts as text: its filter is a substring search by default and its
// value is not converted.
bool isTextType(FieldType type) {
    return type == FieldType::String || type == FieldType::Memo || type == FieldType::Unknown;
}

// These operators keep their operand as text on a column of any type: "~12*" on an integer column
// stores "12*" and is matched against the number's text.
bool isPattern(FilterOperator op) {
    return op == FilterOperator::Contains || op == FilterOperator::Like || op == FilterOperator::NotLike;
}

QString badValue(const QString& value) {
    return QStringLiteral("Неверное значение фильтра: %1").arg(value);
}

// A text typed for a typed column: the column's value, or nullopt.
std::optional<QVariant> typedValue(const QString& text, FieldType type) {
    // Without a colon the text can only be a date. The QDate returned here, instead of a
    // QDateTime, is what later selects the whole-day branches.
    if (type == FieldType::DateTime && !text.contains(u':')) {
        if (auto day = ParseDate(text)) return QVariant(*day);  // the whole day
        return std::nullopt;
    }
    if (text.isEmpty()) return std::nullopt;
    // A failed conversion becomes nullopt, which ParseFilterText turns into the message for the
    // user. Exceptions other than DbError pass through.
    try {
        return ConvertFieldValue(type, text, QString());
    } catch (const DbError&) {
        return std::nullopt;
    }
}

// Gives a negative, zero or positive order. Nulls have to be dealt with before the call, because
// toLongLong() and the like would turn a null into an ordinary 0.
int compareNonNull(FieldType type, const QVariant& a, const QVariant& b) {
    switch (type) {
    case FieldType::Fixed: {
        Fixed x = a.value<Fixed>(), y = b.value<Fixed>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case FieldType::Integer:
    case FieldType::LargeInt: {
        // Compared rather than subtracted: the difference of two distant 64-bit values could
        // overflow or be cut when narrowed to int.
        qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Float: {
        double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Date: return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    case FieldType::Time: return a.toTime() < b.toTime() ? -1 : (b.toTime() < a.toTime() ? 1 : 0);
    case FieldType::DateTime:
        return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
    case FieldType::Boolean: return int(a.toBool()) - int(b.toBool());
    // Text is ordered by character code with case significant, so "=abc" does not match "ABC" in
    // memory, although Contains and Like would.
    default: return QString::compare(a.toString(), b.toString());
    }
}

// The order is that of the row's value against the filter's, so Greater holds for a positive one.
// Pattern operators are handled before this point and give false here.
bool comparisonHolds(FilterOperator op, int order) {
    switch (op) {
    case FilterOperator::Equal: return order == 0;
    case FilterOperator::NotEqual: return order != 0;
    case FilterOperator::Less: return order < 0;
    case FilterOperator::LessOrEqual: return order <= 0;
    case FilterOperator::Greater: return order > 0;
    case FilterOperator::GreaterOrEqual: return order >= 0;
    default: return false;
    }
}

// A whole day of a date-and-time column: where the row's moment lies against [day, next day).
bool dayHolds(FilterOperator op, const QDateTime& at, const QDate& day) {
    // The upper bound is the next midnight and is excluded, so no last moment of the day has to be
    // named. For day 5, LessOrEqual still accepts 23:59:59.999 on the 5th, while Greater starts at
    // 00:00 on the 6th.
    const QDateTime from(day, QTime(0, 0)), to(day.addDays(1), QTime(0, 0));
    switch (op) {
    case FilterOperator::Equal: return at >= from && at < to;
    case FilterOperator::NotEqual: return at < from || at >= to;
    case FilterOperator::Less: return at < from;
    case FilterOperator::LessOrEqual: return at < to;
    case FilterOperator::Greater: return at >= to;
    case FilterOperator::GreaterOrEqual: return at >= from;
    default: return false;
    }
}

// A typed "%" or "_" is left as it is and so acts as a wildcard too. Each replacement is one
// character for one, so the length does not change: "a*b?" becomes "a%b_".
QString likePattern(const QString& typed) {
    QString p = typed;
    p.replace(u'*', u'%').replace(u'?', u'_');
    return p;
}

// Accepts the same four wildcards as likePattern, so both ways of filtering read a pattern alike.
// Other characters are escaped: "1.5*" becomes "1\.5.*".
QRegularExpression likeExpression(const QString& typed) {
    QString re;
    for (QChar c : typed) {
        if (c == u'*' || c == u'%')
            re += QStringLiteral(".*");
        else if (c == u'?' || c == u'_')
            re += u'.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    // Anchored because LIKE covers the whole value: otherwise "ab" would also match "cab". The dot
    // has to match line breaks as well, or "*" would stop at the end of a line in a memo.
    return QRegularExpression(QRegularExpression::anchoredPattern(re),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::DotMatchesEverythingOption);
}

const char* sqlOperator(FilterOperator op) {
    switch (op) {
    case FilterOperator::Equal: return "=";
    case FilterOperator::NotEqual: return "<>";
    case FilterOperator::Less: return "<";
    case FilterOperator::LessOrEqual: return "<=";
    case FilterOperator::Greater: return ">";
    case FilterOperator::GreaterOrEqual: return ">=";
    default: return "";
    }
}

// The longest text a parameter can be cast to: VARCHAR of 32,765 bytes, 4 bytes a character.
constexpr int kMaxCastChars = 8191;

}  // namespace

const QString kNoRowsCondition = QStringLiteral("(1=0)");

int CompareFieldValues(FieldType type, const QVariant& a, const QVariant& b) {
    // Two nulls give 0 - 0 = 0; a null against a value gives 0 - 1 = -1.
    if (a.isNull() || b.isNull()) return int(!a.isNull()) - int(!b.isNull());
    return compareNonNull(type, a, b);
}

// There are three outcomes: a condition, an error, or neither when there is nothing to filter by.
// On an integer column ">= 10" gives GreaterOrEqual with 10 and a bare "10" gives Equal; on a text
// column "10" gives Contains.
FilterParse ParseFilterText(const QString& text, FieldType type) {
    FilterParse result;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return result;
    FilterCondition c;
    c.op = isTextType(type) ? FilterOperator::Contains : FilterOperator::Equal;
    QString value = trimmed;
    for (const OperatorText& o : kOperators) {
        if (trimmed.startsWith(QLatin1String(o.text))) {
            c.op = o.op;
            value = trimmed.mid(int(qstrlen(o.text))).trimmed();
            break;
        }
    }
    // A lone "=" or "<>" goes on, since on a text column it compares with the empty text.
    if (value.isEmpty() && c.op != FilterOperator::Equal && c.op != FilterOperator::NotEqual)
        return result;  // an operator typed alone: nothing to look for yet
    if (isPattern(c.op)) {
        c.value = value;
    } else if (isTextType(type)) {
        c.value = value;
    } else if (auto v = typedValue(value, type)) {
        c.value = *v;
    } else {
        result.error = badValue(value);
        return result;
    }
    result.condition = c;
    return result;
}

bool FilterMatches(const FilterCondition& c, FieldType type, const QVariant& value) {
    // Comes before the operators so that NotEqual and NotLike fail on null as well.
    if (value.isNull()) return false;
    switch (c.op) {
    case FilterOperator::Contains:
        return FieldValueText(type, value).contains(c.value.toString(), Qt::CaseInsensitive);
    case FilterOperator::Like:
    case FilterOperator::NotLike: {
        bool like = likeExpression(c.value.toString()).match(FieldValueText(type, value)).hasMatch();
        return c.op == FilterOperator::Like ? like : !like;
    }
    default: break;
    }
    // Has to precede the plain comparison, where the QDate would be read as midnight and Equal
    // would match only rows at 00:00.
    if (type == FieldType::DateTime && c.value.metaType().id() == QMetaType::QDate)
        return dayHolds(c.op, value.toDateTime(), c.value.toDate());
    return comparisonHolds(c.op, compareNonNull(type, value, c.value));
}

// Calls bind once for each marker, in the order the markers stand in the text, which positional
// parameters depend on. The name is inserted unchanged, so it must already be valid SQL.
QString FilterConditionSql(const FilterCondition& c, FieldType type, const QString& sqlName,
                           const std::function<QString(const QVariant&)>& bind, int textSize) {
    const int length = isTextType(type) ? int(c.value.toString().size()) : 0;
    if (textSize > 0 && length > textSize) {
        // With a column of 10 characters and a text of 12, Contains and Equal can hold for no row,
        // and NotEqual holds for every row that is not null.
        switch (c.op) {
        case FilterOperator::Contains:
        case FilterOperator::Equal: return kNoRowsCondition;
        case FilterOperator::NotEqual: return QStringLiteral("(%1 IS NOT NULL)").arg(sqlName);
        default: {
            // Bound as a text of its own length, which the column's type would not hold.
            FilterCondition cast = c;
            cast.value = c.value.toString().left(kMaxCastChars);
            const int chars = int(cast.value.toString().size());
            // The inner call leaves textSize at 0, so it cannot come back to this branch. The
            // wrapped bind puts the CAST around the marker, and the value still travels as a
            // parameter.
            return FilterConditionSql(cast, type, sqlName, [&](const QVariant& v) {
                return QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(bind(v)).arg(chars);
            });
        }
        }
    }
    switch (c.op) {
    case FilterOperator::Contains:
        return QStringLiteral("(%1 CONTAINING %2)").arg(sqlName, bind(c.value));
    case FilterOperator::Like:
        // LIKE tells upper and lower case apart, unlike CONTAINING, so both sides are raised to
        // upper case.
        return QStringLiteral("(UPPER(%1) LIKE UPPER(%2))").arg(sqlName, bind(likePattern(c.value.toString())));
    case FilterOperator::NotLike:
        return QStringLiteral("(UPPER(%1) NOT LIKE UPPER(%2))").arg(sqlName, bind(likePattern(c.value.toString())));
    default: break;
    }
    if (type == FieldType::DateTime && c.value.metaType().id() == QMetaType::QDate) {
        const QDate day = c.value.toDate();
        // Lambdas, so that only the bounds a condition uses are bound; an unused one would leave a
        // parameter without a marker.
        auto from = [&] { return bind(QDateTime(day, QTime(0, 0))); };
        auto to = [&] { return bind(QDateTime(day.addDays(1), QTime(0, 0))); };
        switch (c.op) {
        case FilterOperator::Equal: {
            // Bound in a statement of its own because the evaluation order of arguments is not
            // fixed: inside the arg() call the next day could be bound first although its marker
            // stands second.
            QString f = from();
            return QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(sqlName, f, to());
        }
        case FilterOperator::NotEqual: {
            QString f = from();
            return QStringLiteral("(%1 < %2 OR %1 >= %3)").arg(sqlName, f, to());
        }
        case FilterOperator::Less: return QStringLiteral("(%1 < %2)").arg(sqlName, from());
        case FilterOperator::LessOrEqual: return QStringLiteral("(%1 < %2)").arg(sqlName, to());
        case FilterOperator::Greater: return QStringLiteral("(%1 >= %2)").arg(sqlName, to());
        case FilterOperator::GreaterOrEqual: return QStringLiteral("(%1 >= %2)").arg(sqlName, from());
        default: break;
        }
    }
    return QStringLiteral("(%1 %2 %3)").arg(sqlName, QLatin1String(sqlOperator(c.op)), bind(c.value));
}
