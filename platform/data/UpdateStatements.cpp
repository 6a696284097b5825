#include "platform/data/UpdateStatements.h"

namespace {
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

QString KeyConditionText(const std::vector<ColumnValue>& keys) {
    QString text;
    for (size_t i = 0; i < keys.size(); ++i) {
        text += i == 0 ? QStringLiteral("(") : QStringLiteral(")And(");
        text += keys[i].isNull ? keys[i].name + QStringLiteral(" IS NULL")
                               : keys[i].name + QStringLiteral("=:") + kOldValuePrefix + keys[i].name;
    }
    if (!keys.empty()) text += u')';
    return text;
}

QStringList InsertStatement(const QString& table, const std::vector<ColumnValue>& keys,
                            const std::vector<ColumnValue>& fields) {
    return {QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ("),
            joinBoth(InsertColumnsText(keys), InsertColumnsText(fields)),
            QStringLiteral(") VALUES ("),
            joinBoth(InsertValuesText(keys), InsertValuesText(fields)),
            QStringLiteral(")")};
}

QStringList UpdateStatement(const QString& table, const std::vector<ColumnValue>& keys,
                            const std::vector<ColumnValue>& fields, const QString& condition) {
    return {QStringLiteral("UPDATE ") + table + QStringLiteral(" SET "),
            joinBoth(AssignmentsText(fields), AssignmentsText(keys)) + QStringLiteral(" WHERE "),
            condition};
}

QStringList DeleteStatement(const QString& table, const QString& condition) {
    return {QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE "), condition};
}

std::optional<QString> OldValueFieldOf(const QString& paramName) {
    if (!paramName.startsWith(kOldValuePrefix)) return std::nullopt;
    return paramName.mid(kOldValuePrefix.size());
}
