/*
 * Picks the text form of a variant by its stored type. Fixed, a type of our own, is tested before
 * the switch over Qt's built-in types; dates, date-times and times are each widened to a QDateTime
 * and share one helper, which supplies a default pattern when none is given. Null and invalid
 * values print as empty text.
 */
#include "platform/report/ReportValues.h"

#include "platform/base/DateTimeFormat.h"
#include "platform/base/Fixed.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/NumberFormat.h"

#include <QDateTime>

namespace {

QString dateTimeText(const QDateTime& value, const QString& format, const QString& defaultFormat) {
    if (!value.isValid()) return {};
    return FormatDateTimeText(format.isEmpty() ? defaultFormat : format, DateTimeToDouble(value));
}

}  // namespace

QString ReportValueText(const QVariant& value, const QString& format) {
    if (value.isNull() || !value.isValid()) return {};
    // The meta-type id of Fixed is not one of Qt's enumerators, so it cannot be a case label
    // below.
    if (value.metaType() == QMetaType::fromType<Fixed>()) {
        const Fixed f = value.value<Fixed>();
        return format.isEmpty() ? f.toString(AppFormatSettings().decimalSeparator) : FormatCurr(format, f);
    }
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return format.isEmpty() ? FloatToStrGeneral(value.toDouble()) : FormatFloat(format, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return format.isEmpty() ? value.toString() : FormatFloat(format, value.toDouble());
    case QMetaType::QDate:
        return dateTimeText(QDateTime(value.toDate(), QTime(0, 0)), format, AppFormatSettings().shortDateFormat);
    case QMetaType::QDateTime: return dateTimeText(value.toDateTime(), format, QStringLiteral("c"));
    case QMetaType::QTime:
        // A QDateTime needs a date; 30.12.1899 is day zero of OLE-style date numbers.
        return dateTimeText(QDateTime(QDate(1899, 12, 30), value.toTime()), format, AppFormatSettings().longTimeFormat);
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return value.toString();
    }
}
