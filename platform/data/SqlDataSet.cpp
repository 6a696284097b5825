#include "platform/data/SqlDataSet.h"

#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {
constexpr int kMaxBytesPerChar = 4;  // UTF8 connection: the driver reports text sizes in bytes
constexpr int kFirebirdChar = 452;   // SQL_TEXT, fixed-length CHAR(n); bit 0 marks nullable

struct ColumnReader {
    FieldType type;
    int scale;     // decimals of a scaled numeric
    int charSize;  // characters of a CHAR column, to drop the driver's extra padding
};

QVariant readValue(const ColumnReader& c, const QVariant& raw) {
    if (raw.isNull()) return QVariant();
    switch (c.type) {
    case FieldType::Fixed:
        // The driver gave value * 10^-scale as a double: round back to the column's decimals.
        return QVariant::fromValue(Fixed::fromDouble(raw.toDouble()));
    case FieldType::Memo: return QString::fromUtf8(raw.toByteArray());
    case FieldType::String:
        if (c.charSize > 0) return raw.toString().left(c.charSize);
        return raw.toString();
    case FieldType::Integer: return raw.toInt();
    case FieldType::LargeInt: return raw.toLongLong();
    default: return raw;
    }
}
}  // namespace

FieldType ColumnFieldType(int metaTypeId, int precision) {
    switch (metaTypeId) {
    case QMetaType::QString: return FieldType::String;
    case QMetaType::Int:
    case QMetaType::Short: return FieldType::Integer;
    case QMetaType::LongLong: return FieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        // Scaled numerics (NUMERIC/DECIMAL) report their decimals as precision.
        return precision > 0 && precision <= Fixed::kDecimals ? FieldType::Fixed : FieldType::Float;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QByteArray:
        // Text blobs report their character set as precision; binary blobs report 0.
        return precision != 0 ? FieldType::Memo : FieldType::Blob;
    case QMetaType::Bool: return FieldType::Boolean;
    default: return FieldType::Unknown;
    }
}

void SqlDataSet::SetSqlText(const QString& sql) {
    if (sql == sql_) return;
    Close();
    sql_ = sql;
    // As with the class library's parameter check: one parameter per marker name, values of
    // parameters that stay are kept.
    ::Params rebuilt;
    for (const QString& name : ParamNames(sql)) {
        if (rebuilt.FindParam(name)) continue;
        Param& p = rebuilt.Add(name);
        if (const Param* old = params_.FindParam(name)) p = *old;
    }
    params_ = rebuilt;
}

SqlConnection& SqlDataSet::requireConnection() const {
    if (!connection_) fail(QStringLiteral("Missing connection"));
    return *connection_;
}

void SqlDataSet::DoOpen(std::vector<RowPtr>& rows) {
    SqlConnection& connection = requireConnection();
    QSqlQuery query = RunSql(connection, sql_, params_, Name.isEmpty() ? sql_ : Name);
    QSqlRecord record = query.record();
    std::vector<ColumnSpec> columns;
    std::vector<ColumnReader> readers;
    for (int i = 0; i < record.count(); ++i) {
        QSqlField f = record.field(i);
        FieldType type = ColumnFieldType(f.metaType().id(), f.precision());
        int size = type == FieldType::String ? f.length() / kMaxBytesPerChar : 0;
        bool computed = f.tableName().isEmpty();
        columns.push_back({f.name(), type, size,
                           computed ? QString() : f.tableName() + u'.' + f.name(),
                           !computed && f.requiredStatus() == QSqlField::Required});
        readers.push_back({type, f.precision(), (f.typeID() & ~1) == kFirebirdChar ? size : 0});
    }
    DefineColumns(columns);
    while (query.next()) {
        RowPtr row = NewRow();
        for (int i = 0; i < record.count(); ++i) row->values[i] = readValue(readers[size_t(i)], query.value(i));
        rows.push_back(row);
    }
    if (query.lastError().isValid()) throw DbError::fromSql(query.lastError(), Name);
    query.finish();
}
