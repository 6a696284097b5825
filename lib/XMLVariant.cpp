#include "lib/XMLVariant.h"

#include "platform/base/Fixed.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Win1251.h"
#include "lib/XMLException.h"
#include "lib/XMLScanner.h"
#include "lib/XMLValue.h"

#include <QDateTime>

using namespace varcode;

namespace {

constexpr int kBooleanTrue = 65535;  // a Boolean element of an array is its 16-bit value

QByteArray element(QByteArrayView tag, const QByteArray& content) {
    return '<' + tag.toByteArray() + '>' + content + "</" + tag.toByteArray() + '>';
}

// First "<tag>...</tag>" without counting nesting; empty when missing.
QByteArrayView firstBetween(QByteArrayView text, QByteArrayView tag) {
    qsizetype pos = 0;
    return xmlscan::ExtractBetween(text, '<' + tag.toByteArray() + '>', "</" + tag.toByteArray() + '>', pos);
}

bool isScalarCode(int code) {
    return (code >= kSmallint && code <= kOleStr) || code == kError || code == kBoolean
           || (code >= kShortInt && code <= kInt64) || code == kStrArg || code == kString;
}

QDateTime asDateTime(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (v.metaType().id() == QMetaType::QTime) return DoubleToDateTime(0).addMSecs(v.toTime().msecsSinceStartOfDay());
    return v.toDateTime();
}

// The platform's conversion of a scalar variant to a string.
QString scalarText(int code, const QVariant& v) {
    switch (code) {
    case kSingle: case kDouble: return FloatToStrGeneral(v.toDouble());
    case kCurrency: return FloatToStrGeneral(v.value<Fixed>().toDouble());
    case kDate: return FormatDateTime(asDateTime(v));
    case kBoolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

[[noreturn]] void cannotConvert(const QString& text, const char* to) {
    throw EConvertError(QStringLiteral("Could not convert variant of type (String) into type (%1): '%2'")
                            .arg(QLatin1String(to), text));
}

qint64 toInteger(const QString& text) {
    bool ok = false;
    qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok) cannotConvert(text, "Integer");
    return v;
}

// A string converted to the variant kind of a code.
QVariant fromText(int code, const QString& text) {
    switch (code) {
    case kSmallint: return QVariant::fromValue(short(toInteger(text)));
    case kInteger: case kError: return QVariant(int(toInteger(text)));
    case kShortInt: return QVariant::fromValue(qint8(toInteger(text)));
    case kByte: return QVariant::fromValue(quint8(toInteger(text)));
    case kWord: return QVariant::fromValue(quint16(toInteger(text)));
    case kLongWord: return QVariant::fromValue(quint32(toInteger(text)));
    case kInt64: return QVariant::fromValue(toInteger(text));
    case kSingle: case kDouble: {
        auto v = ParseFloat(text);
        if (!v) cannotConvert(text, "Double");
        return code == kSingle ? QVariant(float(*v)) : QVariant(*v);
    }
    case kCurrency: {
        auto v = Fixed::parse(text);
        if (!v) cannotConvert(text, "Currency");
        return QVariant::fromValue(*v);
    }
    case kDate: {
        auto v = ParseDateTime(text);
        if (!v) cannotConvert(text, "Date");
        return QVariant(*v);
    }
    case kBoolean: {
        QString t = text.trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0) return QVariant(true);
        if (t.compare(u"False", Qt::CaseInsensitive) == 0) return QVariant(false);
        bool ok = false;
        double d = ParseFloat(t).value_or(0);
        ok = ParseFloat(t).has_value();
        if (!ok) cannotConvert(text, "Boolean");
        return QVariant(d != 0);
    }
    default: return QVariant(text);  // the string codes
    }
}

XMLVariantArray asArray(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<XMLVariantArray>()) return v.value<XMLVariantArray>();
    XMLVariantArray a;
    a.elements = v.toList();
    a.bounds = {{0, int(a.elements.size()) - 1}};
    return a;
}

bool isArray(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<XMLVariantArray>()
           || v.metaType().id() == QMetaType::QVariantList;
}

QByteArray arrayElementText(int type, const QVariant& v) {
    switch (type) {
    case kSmallint: case kInteger: case kShortInt: case kByte: case kWord: case kInt64:
        return QByteArray::number(v.toLongLong());
    case kLongWord: return QByteArray::number(v.toULongLong());
    case kSingle: case kDouble: return FloatToStrGeneral(v.toDouble()).toLatin1();
    case kCurrency: return FloatToStrGeneral(v.value<Fixed>().toDouble()).toLatin1();
    case kDate: return FormatDateTime(asDateTime(v)).toLatin1();
    case kOleStr: case kString: case kStrArg: return win1251::encode(v.toString());
    case kBoolean: return QByteArray::number(v.toBool() ? kBooleanTrue : 0);
    case kVariant: return VariantToXML(v);
    default: return {};
    }
}

QVariant arrayElementValue(int type, const QVariant& current, QByteArrayView text) {
    if (type == kVariant) return XMLToVariant(current, text);
    if (type == kBoolean) return QVariant(toInteger(win1251::decode(text)) != 0);
    if (type == kOleStr || type == kString || type == kStrArg) return QVariant(win1251::decode(text));
    if (isScalarCode(type)) return fromText(type, win1251::decode(text));
    return current;
}

QByteArray arrayToXML(const QVariant& value) {
    const XMLVariantArray a = asArray(value);
    QByteArray out = element("VariantType", QByteArray::number(kArray | a.elementType));
    out += element("DimCount", QByteArray::number(a.bounds.size()));
    for (qsizetype d = 0; d < a.bounds.size(); ++d)
        out += element("DimBound" + QByteArray::number(d + 1),
                       QByteArray::number(a.bounds[d].first) + ':' + QByteArray::number(a.bounds[d].second));
    out += "<VariantArrayElements>";
    for (qsizetype n = 0; n < a.elements.size(); ++n)
        out += element("ArrayElement" + QByteArray::number(n), arrayElementText(a.elementType, a.elements[n]));
    out += "</VariantArrayElements>";
    return out;
}

qsizetype elementCount(const QList<std::pair<int, int>>& bounds) {
    qsizetype count = bounds.isEmpty() ? 0 : 1;
    for (auto [low, high] : bounds) count *= std::max(0, high - low + 1);
    return count;
}

QVariant arrayFromXML(int code, const QVariant& current, QByteArrayView text) {
    XMLVariantArray a;
    a.elementType = code & kTypeMask;
    const qint64 dims = toInteger(win1251::decode(firstBetween(text, "DimCount")));
    for (qint64 d = 1; d <= dims; ++d) {
        QString bound = win1251::decode(firstBetween(text, "DimBound" + QByteArray::number(d)));
        qsizetype colon = bound.indexOf(u':');
        if (colon < 0) cannotConvert(bound, "Integer");
        a.bounds.append({int(toInteger(bound.left(colon))), int(toInteger(bound.mid(colon + 1)))});
    }
    XMLVariantArray old = isArray(current) ? asArray(current) : XMLVariantArray{};
    bool sameShape = isArray(current) && old.elementType == a.elementType && old.bounds == a.bounds;
    a.elements = sameShape ? old.elements : QVariantList(elementCount(a.bounds));
    qsizetype pos = 0;
    QByteArrayView elements = xmlscan::GetElementContent(text, "VariantArrayElements", pos);
    pos = 0;
    for (qsizetype n = 0; n < a.elements.size(); ++n) {
        qsizetype from = pos;
        QByteArrayView content = xmlscan::GetElementContent(elements, "ArrayElement" + QByteArray::number(n), pos);
        if (pos == xmlscan::kNoPos) { pos = from; continue; }  // missing element: kept as it is
        a.elements[n] = arrayElementValue(a.elementType, a.elements[n], content);
    }
    if (a.elementType == kVariant && a.bounds.size() == 1 && a.bounds[0].first == 0) return a.elements;
    return QVariant::fromValue(a);
}

}  // namespace

int VariantTypeCode(const QVariant& v) {
    if (!v.isValid()) return kEmpty;
    if (isArray(v)) return kArray | asArray(v).elementType;
    switch (v.metaType().id()) {
    case QMetaType::Nullptr: return kNull;
    case QMetaType::Short: return kSmallint;
    case QMetaType::Int: return kInteger;
    case QMetaType::Float: return kSingle;
    case QMetaType::Double: return kDouble;
    case QMetaType::QDate: case QMetaType::QTime: case QMetaType::QDateTime: return kDate;
    case QMetaType::Bool: return kBoolean;
    case QMetaType::SChar: return kShortInt;
    case QMetaType::UChar: return kByte;
    case QMetaType::UShort: return kWord;
    case QMetaType::UInt: return kLongWord;
    case QMetaType::LongLong: return kInt64;
    case QMetaType::QString: return kString;
    default: break;
    }
    if (v.metaType() == QMetaType::fromType<Fixed>()) return kCurrency;
    return kUnsupported;
}

QByteArray VariantToXML(const QVariant& value) {
    const int code = VariantTypeCode(value);
    if (code & kArray) return arrayToXML(value);
    QByteArray data;
    const int kind = code & ~kByRef;
    if (kind == kNull) data = "null";
    else if (isScalarCode(kind)) data = EscapeXMLString(scalarText(kind, value));
    else if (kind != kEmpty) data = "Unsupported Variant Type";
    return element("VariantType", EscapeXMLText(QByteArray::number(code))) + element("VariantData", data);
}

QVariant XMLToVariant(const QVariant& current, QByteArrayView text) {
    QString codeText = UnescapeXMLString(firstBetween(text, "VariantType"));
    const int code = int(toInteger(codeText)) & ~kByRef;
    if (code & kArray) return arrayFromXML(code, current, text);
    if (code == kEmpty) return QVariant();
    if (code == kNull) return QVariant::fromValue(nullptr);
    if (isScalarCode(code)) return fromText(code, UnescapeXMLString(firstBetween(text, "VariantData")));
    return current;  // interfaces and unknown codes: nothing this program can hold
}
