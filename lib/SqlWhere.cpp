/*
 * Builds the WHERE text of a search by appending one bracketed condition for each value that is
 * set. The int, date and amount functions only decide whether a value counts as set and turn it
 * into text; like the LIKE function they end in addCondition, which alone handles the prefix and
 * the joiner. Field names, operators and joiners go into the text as given.
 */
#include "lib/SqlWhere.h"

#include "platform/base/FormatSettings.h"

namespace {

// Needs no blanks around it because each condition brings its own brackets.
const QString kAnd = QStringLiteral("And");
const QString kWhere = QStringLiteral("WHERE ");
// An amount of exactly -1 therefore cannot be searched for.
const Fixed kCurrNotSet = -1;

void addCondition(QString& where, const QString& field, const QString& op, const QString& value,
                  const QString& joiner) {
    if (where.trimmed().isEmpty()) where = kWhere;
    // Text that is more than the bare prefix already holds a condition, so the joiner goes first:
    // "WHERE (A>=1)" becomes "WHERE (A>=1)And(A<=5)".
    if (where != kWhere) where += joiner;
    where += u'(' + field + op + value + u')';
}

bool dateSet(const QDate& date) { return date.isValid() && date != ZeroDate(); }

}  // namespace

QDate ZeroDate() { return QDate(1899, 12, 30); }

void AddWhereInt(QString& where, const QString& field, int value, const QString& joiner, const QString& op) {
    if (value != -1) addCondition(where, field, op, QString::number(value), joiner);
}

void AddWhereDate(QString& where, const QString& field, const QString& op, const QString& joiner, const QDate& date) {
    if (dateSet(date)) addCondition(where, field, op, u'\'' + FormatDate(date) + u'\'', joiner);
}

void AddWhereCurr(QString& where, const QString& field, const QString& op, const QString& joiner, Fixed amount) {
    if (amount != kCurrNotSet) addCondition(where, field, op, amount.toString(QLatin1Char('.')), joiner);
}

void AddAndInt(QString& where, const QString& field, int value, const QString& op) {
    AddWhereInt(where, field, value, kAnd, op);
}

void AddAndDate(QString& where, const QString& field, const QString& op, const QDate& date) {
    AddWhereDate(where, field, op, kAnd, date);
}

void AddAndCurr(QString& where, const QString& field, const QString& op, Fixed amount) {
    AddWhereCurr(where, field, op, kAnd, amount);
}

void AddIntRange(QString& where, const QString& field, int from, int to) {
    AddAndInt(where, field, from, QStringLiteral(">="));
    AddAndInt(where, field, to, QStringLiteral("<="));
}

void AddCurrRange(QString& where, const QString& field, Fixed from, Fixed to) {
    AddAndCurr(where, field, QStringLiteral(">="), from);
    AddAndCurr(where, field, QStringLiteral("<="), to);
}

void AddDateRange(QString& where, const QString& field, const QDate& from, const QDate& to) {
    AddAndDate(where, field, QStringLiteral(">="), from);
    AddAndDate(where, field, QStringLiteral("<="), to);
}

void AddDateRangeVar(QString& where, const QString& field, const QVariant& from, const QVariant& to) {
    // A non-null zero or invalid date passes here but is still dropped, bound by bound, further
    // down.
    if (from.isNull() || to.isNull()) return;
    AddDateRange(where, field, from.toDate(), to.toDate());
}

void AddAndLike(QString& where, const QString& field, const QString& pattern, WhereParams& params) {
    if (pattern.trimmed().isEmpty()) return;
    int n = int(params.size());
    QString name;
    do {
        // Counting starts after the parameters already held: with one in the list LIKE2 is tried
        // first. A name that begins a longer one, as LIKE1 does LIKE10, also counts as taken.
        name = QStringLiteral("LIKE%1").arg(++n);
    } while (where.contains(u':' + name, Qt::CaseInsensitive));
    addCondition(where, field, QStringLiteral(" LIKE "), u':' + name, kAnd);
    params.push_back({name, pattern});
}
