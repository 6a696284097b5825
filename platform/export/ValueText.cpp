/*
 * Turns field values into texts that do not depend on the locale and reads such texts back.
 * InvariantText and ParseInvariant switch on the field type and must change together: a format
 * altered on one side may no longer read on the other. The type names work the same way, both
 * directions going through one table. XmlSafe stands apart and checks the characters of a text.
 */
#include "platform/export/ValueText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace {

// Both name lookups scan this table, so a new field type needs its row here; without one it is
// written as Unknown and reads back as Unknown.
const std::pair<FieldType, const char*> kTypeNames[] = {
    {FieldType::String, "String"},   {FieldType::Integer, "Integer"}, {FieldType::LargeInt, "LargeInt"},
    {FieldType::Float, "Float"},     {FieldType::Fixed, "Fixed"},     {FieldType::Date, "Date"},
    {FieldType::Time, "Time"},       {FieldType::DateTime, "DateTime"}, {FieldType::Blob, "Blob"},
    {FieldType::Memo, "Memo"},       {FieldType::Boolean, "Boolean"}, {FieldType::Unknown, "Unknown"},
};

const QString kTimeFormat = QStringLiteral("HH:mm:ss.zzz");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

}  // namespace

// A null gives an empty text, just as an empty string does, so a caller that must tell the two
// apart has to record the null itself.
QString InvariantText(FieldType type, const QVariant& v) {
    if (v.isNull()) return {};
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt: return QString::number(v.toLongLong());
    // The shortest digits that read back as the same double: 0.1 gives 0.1, not a run of seventeen
    // digits.
    case FieldType::Float: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Fixed: return v.value<Fixed>().toString(QLatin1Char('.'));
    case FieldType::Date: return v.toDate().toString(Qt::ISODate);
    case FieldType::Time: return v.toTime().toString(kTimeFormat);
    case FieldType::DateTime: return v.toDateTime().toString(kDateTimeFormat);
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case FieldType::Blob: return QString::fromLatin1(v.toByteArray().toBase64());
    default: return v.toString();
    }
}

std::optional<QVariant> ParseInvariant(FieldType type, const QString& text) {
    bool ok = true;
    switch (type) {
    case FieldType::Integer: {
        // The int range is checked too: 3000000000 gives nullopt here but reads as a LargeInt.
        int n = text.toInt(&ok);
        return ok ? std::optional<QVariant>(n) : std::nullopt;
    }
    case FieldType::LargeInt: {
        qlonglong n = text.toLongLong(&ok);
        return ok ? std::optional<QVariant>(n) : std::nullopt;
    }
    case FieldType::Float: {
        double d = text.toDouble(&ok);  // C locale: a point
        return ok ? std::optional<QVariant>(d) : std::nullopt;
    }
    case FieldType::Fixed:
        if (auto f = Fixed::parse(text)) return QVariant::fromValue(*f);
        return std::nullopt;
    case FieldType::Date: {
        QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? std::optional<QVariant>(d) : std::nullopt;
    }
    case FieldType::Time: {
        QTime t = QTime::fromString(text, kTimeFormat);
        // A time without milliseconds, such as 12:30:00, does not fit the first format and is read
        // here.
        if (!t.isValid()) t = QTime::fromString(text, Qt::ISODate);
        return t.isValid() ? std::optional<QVariant>(t) : std::nullopt;
    }
    case FieldType::DateTime: {
        QDateTime dt = QDateTime::fromString(text, kDateTimeFormat);
        if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        return dt.isValid() ? std::optional<QVariant>(dt) : std::nullopt;
    }
    case FieldType::Boolean:
        if (text == u"true") return QVariant(true);
        if (text == u"false") return QVariant(false);
        return std::nullopt;
    case FieldType::Blob: {
        // Strict decoding: a stray character gives nullopt instead of being skipped.
        auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<QVariant>(*decoded) : std::nullopt;
    }
    default: return QVariant(text);
    }
}

QString FieldTypeName(FieldType type) {
    for (const auto& [t, name] : kTypeNames)
        if (t == type) return QString::fromLatin1(name);
    return QStringLiteral("Unknown");
}

FieldType FieldTypeFromName(const QString& name) {
    for (const auto& [t, n] : kTypeNames)
        if (name == QLatin1String(n)) return t;
    return FieldType::Unknown;
}

bool XmlSafe(const QString& text) {
    for (QChar c : text) {
        ushort u = c.unicode();
        if (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) return false;
        if (u == 0xFFFE || u == 0xFFFF) return false;
    }
    // Lone surrogates cannot be written either.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return false;
            // Steps over the low half of a good pair, which the next pass would otherwise take for
            // a lone one.
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}
