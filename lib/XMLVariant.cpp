/*
 * Turns variant values into tagged text and back. On writing, VariantToXML asks VariantTypeCode
 * for the value's code and hands arrays to arrayToXML, which calls VariantToXML again for elements
 * that are variants themselves. On reading, XMLToVariant starts a new VariantReader, whose read
 * and readArray call each other through element in the same way. The reader carries the remaining
 * element budget and the nesting depth across that recursion. Malformed numbers and bounds end in
 * EConvertError, exceeded limits in EXMLException.
 */
#include "lib/XMLVariant.h"

#include "platform/base/Fixed.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Win1251.h"
#include "lib/XMLException.h"
#include "lib/XMLScanner.h"
#include "lib/XMLValue.h"

#include <QDateTime>
#include <QStringList>
#include <limits>

using namespace varcode;

namespace {

constexpr int kBooleanTrue = 65535;  // a Boolean element of an array is its 16-bit value

// The content goes in as it is, so callers must pass markup or text that is already escaped.
QByteArray element(QByteArrayView tag, const QByteArray& content) {
    return '<' + tag.toByteArray() + '>' + content + "</" + tag.toByteArray() + '>';
}

// First "<tag>...</tag>" without counting nesting; empty when missing.
QByteArrayView firstBetween(QByteArrayView text, QByteArrayView tag) {
    // Each search starts at the beginning of the text, so the fields may be asked for in any
    // order. The writer puts an array's header before its elements; the first match is therefore
    // the outer array's field even when elements hold arrays with the same tags.
    qsizetype pos = 0;
    return xmlscan::ExtractBetween(text, '<' + tag.toByteArray() + '>', "</" + tag.toByteArray() + '>', pos);
}

// Accepts codes 2 to 8, 10, 11, 16 to 20, 72 and 256. Writer and reader both decide by it whether
// VariantData holds a converted value, so a code added here also needs a matching conversion in
// scalarText and fromText.
bool isScalarCode(int code) {
    return (code >= kSmallint && code <= kOleStr) || code == kError || code == kBoolean
           || (code >= kShortInt && code <= kInt64) || code == kStrArg || code == kString;
}

// A date without a time becomes midnight of that day; a time without a date is laid on the day
// that the number 0 stands for, so both can go through the one date formatter.
QDateTime asDateTime(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (v.metaType().id() == QMetaType::QTime) return DoubleToDateTime(0).addMSecs(v.toTime().msecsSinceStartOfDay());
    return v.toDateTime();
}

// The platform's conversion of a scalar variant to a string.
QString scalarText(int code, const QVariant& v) {
    // Integer and string codes need no format settings and take the default branch.
    switch (code) {
    case kSingle: case kDouble: return FloatToStrGeneral(v.toDouble());
    case kCurrency: return FloatToStrGeneral(v.value<Fixed>().toDouble());
    case kDate: return FormatDateTime(asDateTime(v));
    case kBoolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

// Being noreturn, it lets callers use the parsed value straight after their check.
[[noreturn]] void cannotConvert(const QString& text, const char* to) {
    throw EConvertError(QStringLiteral("Could not convert variant of type (String) into type (%1): '%2'")
                            .arg(QLatin1String(to), text));
}

// Empty text fails too. Since firstBetween gives empty text for a missing tag, a missing
// VariantType or DimCount raises EConvertError instead of counting as 0.
qint64 toInteger(const QString& text) {
    bool ok = false;
    qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok) cannotConvert(text, "Integer");
    return v;
}

// A string converted to the variant kind of a code.
QVariant fromText(int code, const QString& text) {
    // The exact C++ type matters: VariantTypeCode later derives the code from it, so a quint8 is
    // written as 17 again and a short as 2. Some codes merge on the way: kError comes back as an
    // int and is next written as 3, and kOleStr and kStrArg come back as strings and are next
    // written as 256.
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
    // The words are tried first, in any letter case, then a number: "true" and "-1" give true, "0"
    // gives false, and "abc" is a conversion error.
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

// A plain list gets the default element type kVariant and bounds from 0: three elements give 0:2,
// an empty list gives 0:-1, which takeElements counts as no elements.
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

// A string element keeps its text as it is (blanks and line breaks included) but for the
// characters that would read as markup, written as character references. Older documents
// wrote them raw: a text without references reads as it always did.
QByteArray escapeMarkup(const QByteArray& text) {
    // The ampersand has to be escaped as well, or a string that itself contains "&#x3C;" would
    // come back as "<". It is written as "&#x26;#x3C;", and unescapeMarkup restores the original.
    QByteArray out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += "&#x3C;";
        else if (c == '>') out += "&#x3E;";
        else if (c == '&') out += "&#x26;";
        else out += c;
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Every well-formed "&#xHH;" becomes its byte; anything else stays, nothing is trimmed.
QByteArray unescapeMarkup(QByteArrayView text) {
    constexpr qsizetype kReference = 6;  // "&#x", two digits, ";"
    QByteArray out;
    out.reserve(text.size());
    // One forward pass; decoded bytes are not looked at again, so "&#x26;#x3C;" yields "&#x3C;"
    // and stops there. The length is tested before the characters, which keeps the reads up to i +
    // 5 inside the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + kReference <= text.size() && text[i + 1] == '#' && text[i + 2] == 'x' &&
            text[i + 5] == ';') {
            const int high = hexDigit(text[i + 3]), low = hexDigit(text[i + 4]);
            if (high >= 0 && low >= 0) {
                out += char(high * 16 + low);
                // Together with the loop's own step this moves on by the six characters of the
                // reference.
                i += kReference - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The array's element type decides the form, not the type the element happens to hold. Numbers and
// dates are written without escaping; strings are encoded to bytes first, because the references
// stand for bytes.
QByteArray arrayElementText(int type, const QVariant& v) {
    switch (type) {
    case kSmallint: case kInteger: case kShortInt: case kByte: case kWord: case kInt64:
        return QByteArray::number(v.toLongLong());
    case kLongWord: return QByteArray::number(v.toULongLong());
    case kSingle: case kDouble: return FloatToStrGeneral(v.toDouble()).toLatin1();
    case kCurrency: return FloatToStrGeneral(v.value<Fixed>().toDouble()).toLatin1();
    case kDate: return FormatDateTime(asDateTime(v)).toLatin1();
    case kOleStr: case kString: case kStrArg: return escapeMarkup(win1251::encode(v.toString()));
    case kBoolean: return QByteArray::number(v.toBool() ? kBooleanTrue : 0);
    case kVariant: return VariantToXML(v);
    default: return {};
    }
}

// An element of a scalar type (variants are read by the reader of the whole value).
QVariant arrayElementValue(int type, const QVariant& current, QByteArrayView text) {
    // Booleans must be caught before the general scalar branch: array elements store them as
    // numbers, and any number but 0, such as the written 65535, reads as true.
    if (type == kBoolean) return QVariant(toInteger(win1251::decode(text)) != 0);
    if (type == kOleStr || type == kString || type == kStrArg) return QVariant(win1251::decode(unescapeMarkup(text)));
    if (isScalarCode(type)) return fromText(type, win1251::decode(text));
    // Element types that have no scalar form keep the value already in place.
    return current;
}

QByteArray arrayToXML(const QVariant& value) {
    const XMLVariantArray a = asArray(value);
    // A list of the ints 5 and 6 gives type 8204 (0x2000 | 12), DimCount 1, DimBound1 "0:1", then
    // ArrayElement0 and ArrayElement1, each holding its own VariantType and VariantData.
    // Dimensions are numbered from 1 and elements from 0; readBounds and elementIndex rely on
    // that.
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

[[noreturn]] void refuse(const QString& what) { throw EXMLException(QStringLiteral("Variant array ") + what); }

// One bound "low:high" of a dimension; each must be a 32-bit integer.
std::pair<int, int> boundFromText(const QString& bound) {
    // "-2:5" gives -2 and 5; a text without a colon, or "1:2:3", is a conversion error. The
    // numbers are read as 64-bit so that the range can be tested before they are narrowed. A low
    // bound above the high one passes here and makes the array empty.
    const qsizetype colon = bound.indexOf(u':');
    if (colon < 0) cannotConvert(bound, "Integer");
    const qint64 low = toInteger(bound.left(colon));
    const qint64 high = toInteger(bound.mid(colon + 1));
    constexpr qint64 kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (low < kMin || low > kMax || high < kMin || high > kMax) cannotConvert(bound, "Integer");
    return {int(low), int(high)};
}

// The index n of an element named "ArrayElement<n>" as the writer names them; -1 otherwise.
qsizetype elementIndex(QByteArrayView name) {
    constexpr QByteArrayView kPrefix = "ArrayElement";
    constexpr qsizetype kMaxDigits = 9;  // more than any count within the element limit
    if (!name.startsWith(kPrefix)) return -1;
    const QByteArrayView digits = name.sliced(kPrefix.size());
    // Leading zeros are refused so that each index has one spelling: "ArrayElement7" gives 7,
    // "ArrayElement07" gives -1. The digit limit keeps the sum below from overflowing.
    if (digits.isEmpty() || digits.size() > kMaxDigits || (digits.size() > 1 && digits[0] == '0')) return -1;
    qsizetype n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Reads one variant value, arrays held in array elements included, within the limits of
// the header: the elements of all its arrays are counted together, and their nesting.
class VariantReader {
public:
    QVariant read(const QVariant& current, QByteArrayView text) {
        QString codeText = UnescapeXMLString(firstBetween(text, "VariantType"));
        // The by-reference flag is dropped, so 0x4003 reads like 3. The array flag is tested
        // before the single codes because the low bits of an array code name its element type, not
        // a value.
        const int code = int(toInteger(codeText)) & ~kByRef;
        if (code & kArray) return readArray(code, current, text);
        if (code == kEmpty) return QVariant();
        if (code == kNull) return QVariant::fromValue(nullptr);
        if (isScalarCode(code)) return fromText(code, UnescapeXMLString(firstBetween(text, "VariantData")));
        return current;  // interfaces and unknown codes: nothing this program can hold
    }

private:
    QVariant readArray(int code, const QVariant& current, QByteArrayView text) {
        // The outermost array is read at depth 0, so 32 levels pass and the 33rd is refused,
        // before its bounds are read or a list is made for it.
        if (depth_ >= kMaxVariantArrayNesting)
            refuse(QStringLiteral("nested deeper than %1 levels").arg(kMaxVariantArrayNesting));
        XMLVariantArray a;
        a.elementType = code & kTypeMask;
        a.bounds = readBounds(text);
        // Must come before the list is created: this check is what bounds the size allocated from
        // numbers in the text.
        const qsizetype count = takeElements(a.bounds);
        const XMLVariantArray old = isArray(current) ? asArray(current) : XMLVariantArray{};
        // With equal element type and bounds the old elements are the starting point, so those
        // absent from the text survive. With any other shape they start as invalid variants.
        const bool sameShape = isArray(current) && old.elementType == a.elementType && old.bounds == a.bounds;
        a.elements = sameShape ? old.elements : QVariantList(count);
        // Elements in document order, each read when its number follows the last one read;
        // those missing from the text are kept as they are.
        ++depth_;
        qsizetype next = 0;
        qsizetype pos = 0;
        const QByteArrayView elements = xmlscan::GetElementContent(text, "VariantArrayElements", pos);
        xmlscan::ForEachElement(elements, [&](QByteArrayView name, QByteArrayView content) {
            const qsizetype n = elementIndex(name);
            // Since next is never negative, this also drops foreign names, for which the index is
            // -1. Repeated and backward numbers are skipped: the sequence 0, 2, 1 fills elements 0
            // and 2 only.
            if (n < next || n >= a.elements.size()) return;
            // The old element goes along as the current value, so a nested array of the same shape
            // is filled in place as well.
            a.elements[n] = element(a.elementType, a.elements[n], content);
            next = n + 1;
        });
        --depth_;
        // Such an array loses nothing as a plain list, because asArray rebuilds the same type and
        // bounds on writing. An array with bounds 1:3 keeps its XMLVariantArray form.
        if (a.elementType == kVariant && a.bounds.size() == 1 && a.bounds[0].first == 0) return a.elements;
        return QVariant::fromValue(a);
    }

    QList<std::pair<int, int>> readBounds(QByteArrayView text) {
        // The count is checked before the loop, whose length it sets. A count of 0 or less leaves
        // the bounds empty, and takeElements then gives no elements.
        const qint64 dims = toInteger(win1251::decode(firstBetween(text, "DimCount")));
        if (dims > kMaxVariantArrayDims)
            refuse(QStringLiteral("of %1 dimensions: a stored value may have at most %2").arg(dims).arg(kMaxVariantArrayDims));
        QList<std::pair<int, int>> bounds;
        for (qint64 d = 1; d <= dims; ++d)
            bounds.append(boundFromText(win1251::decode(firstBetween(text, "DimBound" + QByteArray::number(d)))));
        return bounds;
    }

    // The number of elements the bounds give, taken from what the value may still hold.
    qsizetype takeElements(const QList<std::pair<int, int>>& bounds) {
        if (bounds.isEmpty()) return 0;
        qint64 count = 1;
        bool tooMany = false;
        for (auto [low, high] : bounds) {
            // Computed in 64 bits, since the widest int bounds span 2^32 values. Bounds 0:2 and
            // 1:4 give 3 * 4 = 12 elements.
            const qint64 n = std::max<qint64>(0, qint64(high) - low + 1);
            // One empty dimension empties the whole array, whatever the others claim. That is why
            // an excess is only noted in the loop and refused after it: 0:99999 with 0:-1 is
            // accepted as empty.
            if (n == 0) return 0;
            if (count > elementsLeft_ / n) tooMany = true;  // checked before it can overflow
            else count *= n;
        }
        if (tooMany) {
            QStringList shown;
            for (auto [low, high] : bounds) shown << QStringLiteral("%1:%2").arg(low).arg(high);
            refuse(QStringLiteral("%1 holds more elements than the %2 a stored value may hold")
                       .arg(shown.join(u','))
                       .arg(kMaxVariantArrayElements));
        }
        // Arrays nested in the elements draw on what is left here.
        elementsLeft_ -= count;
        return count;
    }

    // Inside the class this name hides the tag-writing function of the same name above.
    QVariant element(int type, const QVariant& current, QByteArrayView text) {
        if (type == kVariant) return read(current, text);
        return arrayElementValue(type, current, text);
    }

    qsizetype elementsLeft_ = kMaxVariantArrayElements;
    int depth_ = 0;
};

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
    // The metatype id of Fixed is assigned at run time, so it cannot be a case label in the
    // switch.
    if (v.metaType() == QMetaType::fromType<Fixed>()) return kCurrency;
    return kUnsupported;
}

QByteArray VariantToXML(const QVariant& value) {
    // The int 5 becomes type 3 with data "5". An empty variant has empty data, and a kind without
    // a code is written as 271 with a fixed phrase; read keeps the current value for that code.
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
    return VariantReader().read(current, text);
}
