#pragma once
// The one generator of INSERT, UPDATE and DELETE statements, shared by the client dataset's
// apply and the record writer. Columns are written as named; a null value is written as
// " NULL ", any other as the parameter ":NAME"; the row is found by the parameters
// ":Whe_NAME" carrying the values from before the edit.
#include "platform/data/Field.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// How a column is compared with its value from before the edit: exactly, or within what the
// driver loses when it reads such a value (timestamps and times keep whole milliseconds only;
// numerics beyond 2^51 ten-thousandths pass through a double).
enum class OldValueCompare { Exact, Timestamp, Time, Approximate };

struct ColumnValue {
    QString name;
    bool isNull = false;
    OldValueCompare compare = OldValueCompare::Exact;
};

// The comparison that finds a value of a field of that type as it was read.
OldValueCompare OldValueCompareFor(FieldType type, const QVariant& value);

inline const QString kOldValuePrefix = QStringLiteral("Whe_");

// "A,B"
QString InsertColumnsText(const std::vector<ColumnValue>& columns);
// ":A, NULL "
QString InsertValuesText(const std::vector<ColumnValue>& columns);
// "A=:A,B= NULL "
QString AssignmentsText(const std::vector<ColumnValue>& columns);
// "(ID=:Whe_ID)And(PART IS NULL)"; an item is the null test when its value is null, a range
// or a closeness test by its compare mode.
QString KeyConditionText(const std::vector<ColumnValue>& keys);

// Statements as lines (sent joined by line breaks).
QStringList InsertStatement(const QString& table, const std::vector<ColumnValue>& keys,
                            const std::vector<ColumnValue>& fields);
QStringList UpdateStatement(const QString& table, const std::vector<ColumnValue>& keys,
                            const std::vector<ColumnValue>& fields, const QString& condition);
QStringList DeleteStatement(const QString& table, const QString& condition);

// The field whose old value a parameter carries: the name after the "Whe_" prefix (removed
// once), or nothing when the parameter carries a current value.
std::optional<QString> OldValueFieldOf(const QString& paramName);
