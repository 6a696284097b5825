/*
 * Keeps the extra column values of an insert as one ordered list of name and value pairs, and
 * tells which kinds of value a column cannot take. GetNames and GetValues walk the same list, so
 * the n-th name belongs to the n-th value as long as nothing is added between the two calls.
 */
#include "lib/tree/TValues_Array.h"

#include "platform/base/Fixed.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

void TValues_Array::AddValue(const QString& name, const QVariant& value) {
    // Case is ignored: adding "Color" = 1 and then "COLOR" = 2 leaves one entry, still spelled
    // "Color", with the value 2.
    for (TFieldValue& item : items_)
        if (item.Name.compare(name, Qt::CaseInsensitive) == 0) {
            item.Value = value;
            return;
        }
    items_.push_back({name, value});
}

QStringList TValues_Array::GetNames() const {
    QStringList names;
    for (const TFieldValue& item : items_) names << item.Name;
    return names;
}

QVariantList TValues_Array::GetValues() const {
    QVariantList values;
    for (const TFieldValue& item : items_) values << item.Value;
    return values;
}

QString UnsupportedValueKind(const QVariant& value) {
    // Tested before the type, so a null variant passes even when its type is refused below, such
    // as a null bool.
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return {};
    case QMetaType::Bool:
        return QStringLiteral("varBoolean");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return QStringLiteral("varArray");
    case QMetaType::QObjectStar:
        return QStringLiteral("varDispatch");
    default:
        // Fixed gets its type id at run time, so it cannot be a case label.
        if (value.typeId() == qMetaTypeId<Fixed>()) return {};
        return QStringLiteral("varUnknown");
    }
}
