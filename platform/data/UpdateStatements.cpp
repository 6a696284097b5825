/*
 * Builds the text of INSERT, UPDATE and DELETE statements from column names and null flags; the
 * values themselves never enter the text. A current value goes in as ":NAME" and a value from
 * before the edit as ":Whe_NAME", so one UPDATE can carry both for the same column.
 * OldValueCompareFor chooses the compare mode that KeyConditionText turns into SQL, and the
 * finished condition is then handed to UpdateStatement or DeleteStatement as text.
 */
#include "platform/data/UpdateStatements.h"

namespace {
// An empty side brings no comma: "ID" and "" give "ID", not "ID,", so a table with keys only still
// gets a valid list.
QString joinBoth(const QString& a, const QString& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a + u',' + b;
}
}  // namespace

QString InsertColumnsText(const std::vector<ColumnValue>& columns) {
    QStringList items;
    for (const auto& c : columns) items << c.name;
    return items.join(u',');
}

QString InsertValuesText(const std::vector<ColumnValue>& columns) {
    QStringList items;
    for (const auto& c : columns) items << (c.isNull ? QStringLiteral(" NULL ") : u':' + c.name);
    return items.join(u',');
}

QString AssignmentsText(const std::vector<ColumnValue>& columns) {
    QStringList items;
    for (const auto& c : columns)
        items << (c.isNull ? c.name + QStringLiteral("= NULL ") : c.name + QStringLiteral("=:") + c.name);
    return items.join(u',');
}

OldValueCompare OldValueCompareFor(FieldType type, const QVariant& value) {
    // Scaled numerics read through a double come back exactly below 2^51 ten-thousandths.
    constexpr qint64 kExactlyRead = qint64(1) << 51;
    switch (type) {
    case FieldType::DateTime: return OldValueCompare::Timestamp;
    case FieldType::Time: return OldValueCompare::Time;
    case FieldType::Fixed: {
        // Both signs are tested because the loss depends on magnitude. The limit itself, 2^51 =
        // 2251799813685248 raw units, already counts as Approximate.
        const qint64 raw = value.value<Fixed>().raw();
        return raw >= kExactlyRead || raw <= -kExactlyRead ? OldValueCompare::Approximate : OldValueCompare::Exact;
    }
    default: return OldValueCompare::Exact;
    }
}

namespace {
QString oldValueTest(const ColumnValue& c) {
    // In SQL "=" against NULL is never true, so a row whose old value was null would not be found
    // without this test.
    if (c.isNull) return c.name + QStringLiteral(" IS NULL");
    const QString old = u':' + kOldValuePrefix + c.name;
    switch (c.compare) {
    case OldValueCompare::Exact: return c.name + u'=' + old;
    // The stored value lies within the millisecond that was read.
    case OldValueCompare::Timestamp:
        // Half-open range: an old value read as 10:00:00.123 matches a stored 10:00:00.1234 but
        // not 10:00:00.124. The cast gives the parameter a type inside DATEADD.
        return QStringLiteral("%1>=%2 And %1<DATEADD(1 MILLISECOND TO CAST(%2 AS TIMESTAMP))").arg(c.name, old);
    case OldValueCompare::Time:
        return QStringLiteral("%1>=%2 And %1<DATEADD(1 MILLISECOND TO CAST(%2 AS TIME))").arg(c.name, old);
    // The read is off by less than 5e-16 of the value; anything closer than 4e-15 is the same.
    case OldValueCompare::Approximate:
        // (in doubles: the difference and the magnitude of the extremes overflow the numeric)
        return QStringLiteral("ABS(CAST(%1 AS DOUBLE PRECISION)-CAST(%2 AS DOUBLE PRECISION))<="
                              "ABS(CAST(%2 AS DOUBLE PRECISION))*4E-15")
            .arg(c.name, old);
    }
    return {};
}
}  // namespace

QString KeyConditionText(const std::vector<ColumnValue>& keys) {
    QString text;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each item after the first closes the one before it, and the last is closed after the
        // loop. An empty list gives an empty text, while the statements below write WHERE
        // regardless, so callers must pass at least one item.
        text += i == 0 ? QStringLiteral("(") : QStringLiteral(")And(");
        text += oldValueTest(keys[i]);
    }
    if (!keys.empty()) text += u')';
    return text;
}

QStringList InsertStatement(const QString& table, const std::vector<ColumnValue>& keys,
                            const std::vector<ColumnValue>& fields) {
    // Keys come before fields in both lists, so names and values pair up by position.
    return {QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ("),
            joinBoth(InsertColumnsText(keys), InsertColumnsText(fields)),
            QStringLiteral(") VALUES ("),
            joinBoth(InsertValuesText(keys), InsertValuesText(fields)),
            QStringLiteral(")")};
}

QStringList UpdateStatement(const QString& table, const std::vector<ColumnValue>& keys,
                            const std::vector<ColumnValue>& fields, const QString& condition) {
    // Keys are assigned their current values while the condition looks for the old ones, which is
    // how a changed key still finds its row.
    return {QStringLiteral("UPDATE ") + table + QStringLiteral(" SET "),
            joinBoth(AssignmentsText(fields), AssignmentsText(keys)) + QStringLiteral(" WHERE "),
            condition};
}

QStringList DeleteStatement(const QString& table, const QString& condition) {
    return {QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE "), condition};
}

std::optional<QString> OldValueFieldOf(const QString& paramName) {
    // The match is case-sensitive, and "Whe_Whe_X" gives "Whe_X".
    if (!paramName.startsWith(kOldValuePrefix)) return std::nullopt;
    return paramName.mid(kOldValuePrefix.size());
}
