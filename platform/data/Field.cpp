/*
 * Converts values between QVariant types and implements typed field access. Writing goes from
 * SetValue() through Convert() and ConvertFieldValue() to the owning dataset, so the dataset
 * receives the field type's canonical form. Reading fetches the value from the dataset and
 * converts it again to the type the caller asked for. A Field stores only its description and
 * position; the values live in the dataset. Values that the conversions refuse are reported
 * through badValue() as a DbError.
 */
#include "platform/data/Field.h"

#include "platform/base/FormatSettings.h"
#include "platform/data/DataSet.h"
#include "platform/data/DbError.h"

#include <cmath>
#include <limits>

namespace {

// The name serves both as the text's field and as the error's place, so what() reads "QTY: 'abc'
// is not a valid value for field 'QTY'". Both arguments go into one arg() call, so a "%2" inside
// the value is not replaced in turn.
[[noreturn]] void badValue(const QVariant& value, const QString& what) {
    throw DbError(DbError::Kind::Other, 0,
                  QStringLiteral("'%1' is not a valid value for field '%2'")
                      .arg(value.toString(), what),
                  what);
}

bool isText(const QVariant& v) { return v.metaType().id() == QMetaType::QString; }

Fixed toFixed(const QVariant& v, const QString& what) {
    if (v.metaType() == QMetaType::fromType<Fixed>()) return v.value<Fixed>();
    if (isText(v)) {
        if (auto f = Fixed::parse(v.toString())) return *f;
        badValue(v, what);
    }
    // Integers skip the double path below, because a double holds whole numbers exactly only up to
    // 2^53.
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Bool:
        return Fixed::fromInt64(v.toLongLong());
    default: break;
    }
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok) badValue(v, what);
    // Callers are promised a DbError for an impossible value, so the overflow exception is
    // translated here.
    try {
        return Fixed::fromDouble(d);
    } catch (const FixedOverflow&) {
        badValue(v, what);
    }
}

double toDouble(const QVariant& v, const QString& what) {
    if (v.metaType() == QMetaType::fromType<Fixed>()) return v.value<Fixed>().toDouble();
    if (isText(v)) {
        if (auto d = ParseFloat(v.toString())) return *d;
        badValue(v, what);
    }
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok) badValue(v, what);
    return d;
}

// Text must be a whole number, while numeric types are rounded: the text "12.5" is refused, but
// the double 12.5 gives 12 and 13.5 gives 14.
qint64 toInt64(const QVariant& v, const QString& what) {
    if (v.metaType() == QMetaType::fromType<Fixed>()) return v.value<Fixed>().round();
    if (isText(v)) {
        bool ok = false;
        qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok) badValue(v, what);
        return n;
    }
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
        double d = v.toDouble();
        // The limit lies just under 2^63, about 9.22e18, since casting a larger double to qint64
        // is undefined. NaN and infinities are refused for the same reason.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18) badValue(v, what);
        return qint64(std::nearbyint(d));  // halves to even, as the platform rounds
    }
    bool ok = false;
    qint64 n = v.toLongLong(&ok);
    if (!ok) badValue(v, what);
    return n;
}

}  // namespace

QVariant ConvertFieldValue(FieldType type, const QVariant& v, const QString& what) {
    // Null in any type becomes an invalid QVariant, so later steps see one form of null and never
    // a typed one.
    if (v.isNull() || !v.isValid()) return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        // Bytes are read as UTF-8, the reverse of what the Blob case does with text.
        if (v.metaType().id() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
        if (v.metaType() == QMetaType::fromType<Fixed>()) return v.value<Fixed>().toString();
        return v.toString();
    case FieldType::Integer: {
        qint64 n = toInt64(v, what);
        // The conversion runs in 64 bits first so that an overflow is seen: 3000000000 parses but
        // exceeds 2147483647 and is refused instead of wrapping.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            badValue(v, what);
        return int(n);
    }
    case FieldType::LargeInt: return qlonglong(toInt64(v, what));
    case FieldType::Float: return toDouble(v, what);
    case FieldType::Fixed: return QVariant::fromValue(toFixed(v, what));
    case FieldType::Boolean:
        if (isText(v)) {
            // Case and outer spaces do not matter, so " y " is true. Text outside these six words
            // is an error, not false.
            QString t = v.toString().trimmed().toUpper();
            if (t == u"TRUE" || t == u"1" || t == u"Y") return true;
            if (t == u"FALSE" || t == u"0" || t == u"N") return false;
            badValue(v, what);
        }
        return v.toBool();
    case FieldType::Date:
        if (isText(v)) {
            if (auto d = ParseDate(v.toString())) return *d;
            badValue(v, what);
        }
        // Only the calendar day is kept; the time of day is dropped.
        if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
        if (!v.toDate().isValid()) badValue(v, what);
        return v.toDate();
    case FieldType::Time:
        if (isText(v)) {
            if (auto t = ParseTime(v.toString())) return *t;
            badValue(v, what);
        }
        if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().time();
        return v.toTime();
    case FieldType::DateTime:
        if (isText(v)) {
            if (auto dt = ParseDateTime(v.toString())) return *dt;
            badValue(v, what);
        }
        // A bare date becomes midnight of that day.
        if (v.metaType().id() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        if (!v.toDateTime().isValid()) badValue(v, what);
        return v.toDateTime();
    case FieldType::Blob:
        if (isText(v)) return v.toString().toUtf8();
        return v.toByteArray();
    // With no known type there is no canonical form, so the value passes through as it came.
    case FieldType::Unknown:
        return v;
    }
    return v;
}

// Expects a value already in the type's canonical form, because it reads the QVariant without
// checking. Null gives empty text, which makes it look the same as an empty string.
QString FieldValueText(FieldType type, const QVariant& v) {
    if (v.isNull()) return QString();
    switch (type) {
    case FieldType::Float: return FloatToStrGeneral(v.toDouble());
    // The regional separator is used here, whereas converting a Fixed to a String field uses
    // toString() with its default.
    case FieldType::Fixed: return v.value<Fixed>().toString(AppFormatSettings().decimalSeparator);
    case FieldType::Date: return FormatDate(v.toDate());
    case FieldType::Time: return FormatTime(v.toTime());
    case FieldType::DateTime: return FormatDateTime(v.toDateTime());
    // These words are accepted again by ConvertFieldValue(), which compares in upper case.
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

// Starts from the number of UTF-16 units and takes one off for each surrogate pair: the letter a
// followed by one emoji is 3 units and counts as 2. A lone surrogate still counts as one.
qsizetype CharacterCount(QStringView text) {
    qsizetype n = text.size();
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) --n;
    return n;
}

void CheckTextFits(const Field& field, const QVariant& value) {
    // Only String fields are limited; a Memo passes at any length. With Size() 5, a text of 5
    // characters passes and one of 6 throws.
    if (field.DataType() != FieldType::String || field.Size() <= 0 || value.isNull()) return;
    const qsizetype length = CharacterCount(value.toString());
    if (length > field.Size())
        throw DbError(DbError::Kind::ValueTooLong, 0,
                      QStringLiteral("Текст поля «%1» длиннее допустимого: длина %2, наибольшая длина %3")
                          .arg(field.DisplayLabel())
                          .arg(length)
                          .arg(field.Size()),
                      field.Owner().Name);
}

// index_ is not set here: it stays -1 until the friend class DataSet gives the field its position,
// and access to values depends on it.
Field::Field(DataSet& owner, QString name, FieldType type, int size, FieldKind kind)
    : owner_(owner), name_(std::move(name)), type_(type), size_(size), kind_(kind) {}

QVariant Field::Value() const { return owner_.fieldValue(index_); }
QVariant Field::OldValue() const { return owner_.fieldOldValue(index_); }

QVariant Field::Convert(const QVariant& value) const {
    return ConvertFieldValue(type_, value, name_);
}

QString Field::AsString() const { return FieldValueText(type_, Value()); }

// Null reads as 0 here and in the other numeric getters, so use IsNull() where the difference
// matters. A value that cannot be converted throws DbError, for example a text field holding
// "abc".
int Field::AsInteger() const {
    QVariant v = Value();
    return v.isNull() ? 0 : ConvertFieldValue(FieldType::Integer, v, name_).toInt();
}

qint64 Field::AsLargeInt() const {
    QVariant v = Value();
    return v.isNull() ? 0 : ConvertFieldValue(FieldType::LargeInt, v, name_).toLongLong();
}

double Field::AsFloat() const {
    QVariant v = Value();
    return v.isNull() ? 0.0 : ConvertFieldValue(FieldType::Float, v, name_).toDouble();
}

Fixed Field::AsFixed() const {
    QVariant v = Value();
    return v.isNull() ? Fixed() : ConvertFieldValue(FieldType::Fixed, v, name_).value<Fixed>();
}

// Null gives an invalid QDateTime, not a default date.
QDateTime Field::AsDateTime() const {
    QVariant v = Value();
    return v.isNull() ? QDateTime() : ConvertFieldValue(FieldType::DateTime, v, name_).toDateTime();
}

QByteArray Field::AsBytes() const {
    QVariant v = Value();
    return v.isNull() ? QByteArray() : ConvertFieldValue(FieldType::Blob, v, name_).toByteArray();
}

// Null counts as false and skips the conversion.
bool Field::AsBoolean() const {
    QVariant v = Value();
    return !v.isNull() && ConvertFieldValue(FieldType::Boolean, v, name_).toBool();
}

// Conversion comes first, so a refused value throws before the dataset is touched.
void Field::SetValue(const QVariant& value) { owner_.setFieldValue(index_, Convert(value)); }

void Field::SetAsString(const QString& text) {
    // Clearing the editor of a number or date field means null, as the empty text would fail to
    // convert. Text of spaces only is not empty: in an Integer field it goes to conversion and is
    // refused.
    if (text.isEmpty() && type_ != FieldType::String && type_ != FieldType::Memo)
        SetValue(QVariant());
    else
        SetValue(text);
}
