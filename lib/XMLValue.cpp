/*
 * Converts between the values of Qt properties and the Windows-1251 text stored inside XML
 * elements. Both directions switch on an XMLKind: AppendPropertyXMLText reads the property and
 * appends its text to a buffer, while SetPropertyFromXMLText parses the element's text and writes
 * the result to the property. An object held in a property is not replaced but filled in place by
 * its own reader. Text that cannot be converted to a simple value raises an exception before the
 * property is written. PropertyToXMLText and XMLTextToProperty are the same pair for callers that
 * have not looked up the kind.
 */
#include "lib/XMLValue.h"

#include "platform/base/Fixed.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Win1251.h"
#include "lib/XMLException.h"
#include "lib/XMLObject.h"
#include "lib/XMLProperties.h"
#include "lib/XMLReadLog.h"
#include "lib/XMLScanner.h"
#include "lib/XMLVariant.h"

#include <QDate>
#include <QDateTime>
#include <QMetaEnum>
#include <QTime>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace {

// Bytes written as they are; every other byte becomes "&#xHH;".
constexpr std::array<bool, 256> makeKeptSet() {
    // The set leaves out "&", "<", ">" and both quotes, so escaped text cannot be taken for markup
    // and each "&" in it starts a reference. 0xC0 to 0xFF are the Cyrillic letters А to я; Ё is
    // 0xA8, outside that range, and becomes "&#xA8;".
    std::array<bool, 256> kept{};
    kept[0x20] = kept[0x21] = kept[0x3D] = kept[0x5F] = true;
    for (int b = 0x2C; b <= 0x3B; ++b) kept[b] = true;
    for (int b = 0x41; b <= 0x5D; ++b) kept[b] = true;
    for (int b = 0x61; b <= 0x7A; ++b) kept[b] = true;
    for (int b = 0xC0; b <= 0xFF; ++b) kept[b] = true;
    return kept;
}
constexpr std::array<bool, 256> kKept = makeKeptSet();

constexpr QByteArrayView kCData = "<![CDATA[";
constexpr qsizetype kCDataEnd = 3;     // "]]>"
constexpr qsizetype kReferenceSize = 6;  // "&#xHH;"
constexpr char kHex[] = "0123456789ABCDEF";

QString quoted(QByteArrayView text) { return u'\'' + win1251::decode(text) + u'\''; }

[[noreturn]] void notInteger(QByteArrayView text) {
    throw EConvertError(quoted(text) + QStringLiteral(" is not a valid integer value"));
}
[[noreturn]] void notFloat(QByteArrayView text) {
    throw EConvertError(quoted(text) + QStringLiteral(" is not a valid floating point value"));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

QByteArrayView trimmed(QByteArrayView t) {
    qsizetype b = 0, e = t.size();
    while (b < e && isBlankOrControl(t[b])) ++b;
    while (e > b && isBlankOrControl(t[e - 1])) --e;
    return t.sliced(b, e - b);
}

// The platform's integer reader: optional sign, decimal digits or "$"/"0x" and hex digits.
std::optional<qint64> parseInteger(QByteArrayView t) {
    qsizetype i = 0;
    bool negative = false;
    // The sign stands before the base prefix, so "-$10" reads as -16.
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    int base = 10;
    if (i < t.size() && t[i] == '$') { base = 16; ++i; }
    else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) { base = 16; i += 2; }
    // Empty text, or a sign or prefix with no digit after it, is not a number.
    if (i == t.size()) return std::nullopt;
    // 128 bits leave room for one digit more before the limit is checked: the largest value kept,
    // 2^64 - 1, times 16 plus 15 still fits.
    unsigned __int128 value = 0;
    for (; i < t.size(); ++i) {
        int d = base == 16 ? hexDigit(t[i]) : (t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : -1);
        if (d < 0) return std::nullopt;
        value = value * base + d;
        if (value > (unsigned __int128)std::numeric_limits<quint64>::max()) return std::nullopt;
    }
    // Decimal text must fit the signed range, which reaches one further on the negative side:
    // "-9223372036854775808" passes, the same digits without the sign do not. Hexadecimal text may
    // use all 64 bits, so "$FFFFFFFFFFFFFFFF" gives -1.
    if (base == 10 && value > (unsigned __int128)std::numeric_limits<qint64>::max() + (negative ? 1 : 0))
        return std::nullopt;
    // Hexadecimal texts may spell a negative number in two's complement.
    // Negated as unsigned: the magnitude of the lowest value has no signed counterpart.
    const quint64 magnitude = quint64(value);
    return qint64(negative ? quint64(0) - magnitude : magnitude);
}

QByteArrayView unescaped(QByteArrayView text, QByteArray& storage);

qint64 readInteger(QByteArrayView text, qint64 low, qint64 high) {
    QByteArray storage;
    QByteArrayView t = unescaped(text, storage);
    auto v = parseInteger(t);
    if (!v) notInteger(t);
    // A hexadecimal text may give a 32-bit value with the sign bit set.
    bool hex = t.contains('$') || t.contains('x') || t.contains('X');
    // "$FFFFFFFF" parses as 4294967295, which is above the int range, and becomes -1 here. Types
    // with another upper limit skip this step: an unsigned int takes 4294967295 as it is, and a
    // short rejects it below.
    if (hex && *v > high && high == std::numeric_limits<qint32>::max() && *v <= 0xFFFFFFFFLL) *v = qint32(*v);
    if (*v < low || *v > high) notInteger(t);
    return *v;
}

// Gives readInteger its limits by the property's type. An unsigned long is held to 32 bits
// whatever its size on the platform, and a type without a case of its own gets the range of int.
std::pair<qint64, qint64> integerRange(QMetaType type) {
    switch (type.id()) {
    case QMetaType::UInt: case QMetaType::ULong: return {0, std::numeric_limits<quint32>::max()};
    case QMetaType::Short: return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case QMetaType::UShort: return {0, std::numeric_limits<quint16>::max()};
    case QMetaType::SChar: return {-128, 127};
    case QMetaType::UChar: return {0, 255};
    default: return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    }
}

QByteArray ascii(const QString& s) { return s.toLatin1(); }

constexpr int kGeneralDigits = 15;     // significant digits of the general float form
constexpr qsizetype kShortText = 64;   // number texts converted on the stack up to this size

// General form with up to 15 significant digits, as the platform wrote fixed-point values.
// Straight from the decimal digits when they fit in 15 (always, but for the largest values).
void appendFixed(QByteArray& out, Fixed f) {
    // Negating as unsigned gives the right magnitude for the lowest raw value too, which has no
    // positive counterpart.
    uint64_t magnitude = f.raw() < 0 ? uint64_t(0) - uint64_t(f.raw()) : uint64_t(f.raw());
    char digits[24];
    int n = 0;
    for (uint64_t m = magnitude; m; m /= 10) digits[n++] = char('0' + m % 10);  // reversed
    int low = 0;  // trailing zeros
    while (low < n && digits[low] == '0') ++low;
    // Trailing zeros are not significant, so a raw value of more than 15 digits can still be
    // written exactly. Only when over 15 digits remain without them does the value go through a
    // double.
    if (n - low > kGeneralDigits) {
        out += ascii(FloatToStrGeneral(f.toDouble()));
        return;
    }
    if (magnitude == 0) { out += '0'; return; }
    if (f.raw() < 0) out += '-';
    // If kDecimals is 4, raw 12500 is held reversed as 0, 0, 5, 2, 1 with low = 2: position 4
    // gives the whole part "1", and positions 3 and 2 give the decimals "25". Raw 50 has no digit
    // at position 4, so its whole part is this "0".
    if (n <= Fixed::kDecimals) out += '0';
    for (int i = n - 1; i >= Fixed::kDecimals; --i) out += digits[i];
    if (low < Fixed::kDecimals) {
        out += char(AppFormatSettings().decimalSeparator.unicode());
        // Positions at or above n are the zeros between the separator and the first digit: with
        // four decimals, raw 50 has n = 2 and low = 1 and gives the decimals "005".
        for (int i = Fixed::kDecimals - 1; i >= low; --i) out += i < n ? digits[i] : '0';
    }
}

// The string's Windows-1251 bytes, escaped, appended without a temporary copy.
void appendEscaped(QByteArray& out, const QString& text) {
    for (QChar ch : text) {
        int b = win1251::toByte(ch);
        // A character outside the code page turns into "?", which is not in the kept set itself,
        // so it is stored as "&#x3F;".
        if (b < 0) b = '?';
        if (kKept[b]) {
            out += char(b);
        } else {
            const char ref[] = {'&', '#', 'x', kHex[b >> 4], kHex[b & 0xF], ';'};
            out.append(ref, sizeof ref);
        }
    }
}

// The unescaped text, as a view of the element when it holds no reference or CDATA.
QByteArrayView unescaped(QByteArrayView text, QByteArray& storage) {
    // The result points into either text or storage, so both must outlive it. CDATA needs its own
    // test because it may hold no "&", and it must not be trimmed as the plain text is.
    if (!text.contains('&') && !(text.size() >= kCData.size() && xmlscan::SameName(text.first(kCData.size()), kCData)))
        return trimmed(text);
    storage = UnescapeXMLText(text);
    return storage;
}

// Calls f with the text as UTF-16, on the stack when it is short.
template <class F>
auto withUtf16(QByteArrayView latin, F f) {
    // The decoded string is a temporary that lives until f returns, and the buffer below ends with
    // this function, so the result of f must not refer to the view it was given.
    if (latin.size() > kShortText) return f(QStringView(win1251::decode(latin)));
    char16_t buf[kShortText];
    for (qsizetype i = 0; i < latin.size(); ++i) buf[i] = win1251::toChar(static_cast<unsigned char>(latin[i])).unicode();
    return f(QStringView(buf, latin.size()));
}

QByteArray enumName(const QMetaProperty& p, const QVariant& v) {
    // A bool property has no enumerator to ask for names, so it is settled before the lookup.
    if (p.metaType().id() == QMetaType::Bool) return v.toBool() ? "True" : "False";
    QMetaEnum e = p.enumerator();
    int value = v.toInt();
    if (const char* key = e.valueToKey(value)) return EscapeXMLText(key);
    return QByteArray::number(value);  // a value outside the type: its number
}

int enumValue(const QMetaProperty& p, QByteArrayView text) {
    QByteArray storage;
    QByteArrayView name = unescaped(text, storage);
    if (p.metaType().id() == QMetaType::Bool) {
        if (xmlscan::SameName(name, "True")) return 1;
        if (xmlscan::SameName(name, "False")) return 0;
    } else {
        QMetaEnum e = p.enumerator();
        // Case is ignored, so if two keys differ by case alone, the first one declared wins. The
        // result is the key's value, not its index.
        for (int i = 0; i < e.keyCount(); ++i)
            if (xmlscan::SameName(name, e.key(i))) return e.value(i);
    }
    throw EConvertError(quoted(name) + QStringLiteral(" is not a valid value of ")
                        + QString::fromLatin1(p.metaType().name()));
}

QByteArray rgbText(int colour) {
    QByteArray out = "$";
    // Red is the lowest byte of the number but is written first: 0x0000FF gives "$FF0000" and
    // 0xFF0000 gives "$0000FF". The top byte is not written.
    for (int shift : {0, 8, 16}) {  // red, green, blue
        int byte = (colour >> shift) & 0xFF;
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

int rgbValue(QByteArrayView text) {
    int v = int(readInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    // Swaps the red and blue bytes and leaves green and the top byte where they are: "$FF0000" is
    // read as 0xFF0000 and becomes 0x0000FF, the reverse of rgbText.
    return (v & int(0xFF00FF00)) | ((v >> 16) & 0xFF) | ((v & 0xFF) << 16);
}

// Rules for an object held in a property, the first that applies.
QByteArray objectText(QObject* held) {
    if (!held) return {};
    // The interface is asked first, so a collection or object that also implements it supplies its
    // own text. readObject tests in the same order; the two must agree, or an object would be
    // given text in a form it did not write.
    if (auto* p = dynamic_cast<IXMLPersistence*>(held)) return p->GetXMLText();
    if (auto* c = qobject_cast<TXMLCollection*>(held)) return c->GetInnerXML();
    if (auto* i = qobject_cast<TXMLCollectionItem*>(held)) return i->GetInnerXML();
    if (auto* o = qobject_cast<TXMLObject*>(held)) return o->GetInnerXML();
    return {};
}

// Whether objects of the held object's class keep their own XML text. A read asks this of
// every held object, and a cast across to the interface costs more than a lookup; the
// answer depends on the class alone.
bool keepsOwnText(QObject* held) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    // try_emplace adds an entry only for a class not seen before, so the cast runs once per class
    // and thread. The map belongs to the thread and needs no lock; a second type_info address for
    // one class would just cost another entry.
    auto [it, added] = known.try_emplace(&typeid(*held), false);
    if (added) it->second = dynamic_cast<IXMLPersistence*>(held) != nullptr;
    return it->second;
}

// The object a property holds, read straight into a pointer rather than through a variant:
// the property's type is a pointer to a QObject class, whose QObject part comes first.
QObject* heldObject(QObject* object, const QMetaProperty& p) {
    QObject* held = nullptr;
    int status = -1;
    // The meta-object call stores the property's value through the first pointer. If nothing is
    // stored, held stays null and readObject passes the property over.
    void* argv[] = {&held, nullptr, &status};
    QMetaObject::metacall(object, QMetaObject::ReadProperty, p.propertyIndex(), argv);
    return held;
}

void readObject(QObject* object, const QMetaProperty& p, QByteArrayView text) {
    QObject* held = heldObject(object, p);
    // No object is created for a null property; its text is ignored.
    if (!held) return;
    xmlread::Level level(p.name());
    try {
        // The guard stands inside the try, so the error for too deep nesting also gets the
        // property's name. Each enclosing readObject that the error passes through wraps it again,
        // innermost name first: "((...)Error with property - Inner)Error with property - Outer".
        xmlread::Nesting nesting;
        if (keepsOwnText(held)) dynamic_cast<IXMLPersistence*>(held)->SetXMLText(text);
        else if (auto* c = qobject_cast<TXMLCollection*>(held)) c->SetInnerXML(text);
        else if (auto* i = qobject_cast<TXMLCollectionItem*>(held)) i->SetInnerXML(text);
        else if (auto* o = qobject_cast<TXMLObject*>(held)) o->SetInnerXML(text);
    } catch (const std::exception& e) {
        throw EXMLException(u'(' + ErrorMessage(e) + QStringLiteral(")Error with property - ")
                            + QString::fromLatin1(p.name()));
    }
}

// An integer as a variant of the property's own type where that is an int or an int-sized
// enumeration (most are), so that writing it converts nothing; otherwise as it is, for the
// write to convert. The value is within the type's range.
template <class Integer>
QVariant integerOf(const QMetaProperty& p, Integer value) {
    const QMetaType type = p.metaType();
    if (type.id() == QMetaType::Int) return QVariant(int(value));
    if (type.flags().testFlag(QMetaType::IsEnumeration) && type.sizeOf() == sizeof(int)) {
        // The variant copies its bytes from this address as if they were the enumeration, which is
        // why the size had to equal that of int. An enumeration of another size takes the last
        // line and is converted in write.
        const int bits = int(value);
        return QVariant(type, &bits);
    }
    return QVariant(value);
}

void write(QObject* object, const QMetaProperty& p, QVariant value) {
    // A property of type QVariant keeps whatever type the reader chose; the others get their value
    // converted to the declared type when it differs.
    if (value.metaType() != p.metaType() && p.metaType().id() != QMetaType::QVariant)
        value.convert(p.metaType());
    p.write(object, value);
}

}  // namespace

QByteArray EscapeXMLText(QByteArrayView text) {
    QByteArray out;
    // This is the least the result can take; each escaped byte needs six, so the buffer may still
    // grow.
    out.reserve(text.size());
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (kKept[b]) {
            out += c;
        } else {
            out += "&#x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
            out += ';';
        }
    }
    return out;
}

QByteArray UnescapeXMLText(QByteArrayView text) {
    if (text.size() >= kCData.size() && xmlscan::SameName(text.first(kCData.size()), kCData)) {
        // CDATA content is returned as it stands, neither trimmed nor decoded. "<![CDATA[ab]]>"
        // has 14 bytes, less 9 for the opening and 3 for the end, which leaves "ab"; a text too
        // short for both markers gives an empty result.
        qsizetype n = text.size() - kCData.size() - kCDataEnd;
        return n > 0 ? text.sliced(kCData.size(), n).toByteArray() : QByteArray();
    }
    if (!text.contains("&#x")) return trimmed(text).toByteArray();
    // References are decoded from the sixth-last byte back to the first, each on the text as
    // already decoded after it. The decoded tail is kept reversed so every step is O(1).
    std::string tail;  // reversed: tail.back() is the byte right after the current position
    tail.reserve(text.size());
    // A full reference takes six bytes, so none can start in the last five, and these go to the
    // tail unexamined. A text shorter than six gives -1, and the decoding loop does not run.
    const qsizetype start = std::max<qsizetype>(text.size() - kReferenceSize, -1);
    for (qsizetype i = text.size() - 1; i > start; --i) tail.push_back(text[i]);
    // Going backwards lets a decoded byte become part of an earlier reference: in "&#x4&#x31;;"
    // the inner one gives "1", which leaves "&#x41;", and that gives "A".
    for (qsizetype i = start; i >= 0; --i) {
        tail.push_back(text[i]);
        const size_t n = tail.size();
        if (n < 3 || tail[n - 1] != '&' || tail[n - 2] != '#' || tail[n - 3] != 'x') continue;
        // The (up to) two characters after "x" are the value.
        std::string digits;
        // The byte after "x" is tail[n - 4] and the next one tail[n - 5]. The test against n
        // matters because earlier decoding may have left fewer bytes than that.
        for (size_t k = 4; k <= 5 && k <= n; ++k) digits += tail[n - k];
        int value = 0;
        for (char c : digits) {
            int d = hexDigit(c);
            if (d < 0) notInteger(QByteArray("$") + QByteArray::fromStdString(digits));
            value = value * 16 + d;
        }
        if (digits.empty()) notInteger("$");
        // Drops the reference and puts the decoded byte in its place. The minimum keeps the size
        // from wrapping below zero when fewer than six bytes are left.
        tail.resize(n - std::min<size_t>(n, kReferenceSize));
        tail.push_back(char(value));
    }
    std::string out(tail.rbegin(), tail.rend());
    // Trimming comes after decoding, so blanks and control codes written as references at either
    // end go too: "&#x09;a" gives "a".
    return trimmed(QByteArrayView(out.data(), qsizetype(out.size()))).toByteArray();
}

QByteArray EscapeXMLString(const QString& text) {
    QByteArray out;
    appendEscaped(out, text);
    return out;
}

QString UnescapeXMLString(QByteArrayView text) {
    QByteArray storage;
    return win1251::decode(unescaped(text, storage));
}

QString StringsToCommaText(const QStringList& lines) {
    // A single empty line is written as a quoted empty item, since an empty text stands for a list
    // with no lines. Two empty lines need no such case: they give ",", which reads back as two.
    if (lines.size() == 1 && lines[0].isEmpty()) return QStringLiteral("\"\"");
    QStringList parts;
    for (const QString& s : lines) {
        bool quote = std::any_of(s.begin(), s.end(), [](QChar c) {
            return c.unicode() <= 0x20 || c == u'"' || c == u',';
        });
        // Inner quotes are doubled so that the reader can tell them from the closing one: a"b
        // becomes "a""b". An item with a blank is quoted because a bare blank would split it in
        // two.
        parts << (quote ? u'"' + QString(s).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"' : s);
    }
    return parts.join(u',');
}

QStringList CommaTextToStrings(const QString& text) {
    QStringList out;
    // The text ends at its first code 0, as the class library's reader of the form saw it.
    const qsizetype nul = text.indexOf(QChar(0));
    const qsizetype n = nul < 0 ? text.size() : nul;
    auto blank = [&](qsizetype i) { return i < n && text[i].unicode() >= 1 && text[i].unicode() <= 0x20; };
    qsizetype i = 0;
    while (blank(i)) ++i;
    // Each pass reads one item and then its separator, which may be blanks, a comma or both, so an
    // unquoted "a b" gives two items. At the top of a pass i is never on a blank, so either an
    // item or a comma is consumed and the loop ends.
    while (i < n) {
        QString s;
        if (text[i] == u'"') {
            for (++i; i < n; ++i) {
                if (text[i] == u'"') {
                    // A doubled quote is one quote of the content; a single one closes the item.
                    // An item that is never closed runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == u'"') { s += u'"'; ++i; }
                    else { ++i; break; }
                } else {
                    s += text[i];
                }
            }
        } else {
            qsizetype from = i;
            while (i < n && text[i].unicode() > 0x20 && text[i] != u',') ++i;
            s = text.mid(from, i - from);
        }
        out << s;
        while (blank(i)) ++i;
        if (i < n && text[i] == u',') {
            // A comma at the very end has an empty item after it, which the loop would not reach:
            // "a," gives "a" and an empty string.
            if (i + 1 == n) out << QString();
            do ++i; while (blank(i));
        }
    }
    return out;
}

// Appends to out without clearing it, so a caller can build a whole element in one buffer. The
// object must not be null and kind must suit the property's type; PropertyToXMLText checks the
// first and looks up the second.
void AppendPropertyXMLText(QByteArray& out, const QObject* object, const QMetaProperty& p, XMLKind kind) {
    const QVariant v = p.read(object);
    switch (kind) {
    case XMLKind::Integer: case XMLKind::Set: out += QByteArray::number(v.toLongLong()); return;
    case XMLKind::Int64:
        out += p.metaType().id() == QMetaType::ULongLong ? QByteArray::number(v.toULongLong())
                                                          : QByteArray::number(v.toLongLong());
        return;
    case XMLKind::Character:
        // A char property already holds a byte of the code page, while a QChar has to be encoded
        // first.
        if (p.metaType().id() == QMetaType::Char) out += EscapeXMLText(QByteArray(1, v.value<char>()));
        else appendEscaped(out, QString(v.value<QChar>()));
        return;
    case XMLKind::Enumeration: out += enumName(p, v); return;
    case XMLKind::Float: out += ascii(FloatToStrGeneral(v.toDouble())); return;
    case XMLKind::Fixed: appendFixed(out, v.value<Fixed>()); return;
    case XMLKind::Date: out += ascii(FormatDate(v.toDate())); return;
    case XMLKind::Time: out += ascii(FormatTime(v.toTime())); return;
    case XMLKind::DateTime: out += ascii(FormatDateTime(v.toDateTime())); return;
    case XMLKind::String: appendEscaped(out, v.toString()); return;
    // Written without escaping, so the value must itself be text that can stand inside an element.
    // Reading takes it back the same way, with no trimming or decoding of references.
    case XMLKind::RawString: out += win1251::encode(v.value<XMLString>().value); return;
    case XMLKind::MIMEString: out += win1251::encode(v.value<XMLMIMEString>().value).toBase64(); return;
    case XMLKind::RGBColor: out += rgbText(v.value<XMLRGBTColor>().value); return;
    case XMLKind::StringList: appendEscaped(out, StringsToCommaText(v.toStringList())); return;
    case XMLKind::Variant: out += VariantToXML(v); return;
    case XMLKind::Object: out += objectText(v.value<QObject*>()); return;
    case XMLKind::Unsupported: return;
    }
}

void SetPropertyFromXMLText(QObject* object, const QMetaProperty& p, XMLKind kind, QByteArrayView text) {
    // An empty element leaves the property at its present value; it does not clear a string or a
    // list.
    if (text.isEmpty()) return;
    // Objects are handled before the check for a setter, because the held object is filled in
    // place and its property is not written.
    if (kind == XMLKind::Object) return readObject(object, p, text);
    if (!p.isWritable()) return;
    QByteArray storage;
    // Every branch converts the text before it calls write, so a text that raises an error leaves
    // the old value in the property.
    switch (kind) {
    case XMLKind::Integer: case XMLKind::Set: {
        auto [low, high] = integerRange(p.metaType());
        return write(object, p, integerOf(p, readInteger(text, low, high)));
    }
    case XMLKind::Int64: {
        QByteArrayView t = unescaped(text, storage);
        auto v = parseInteger(t);
        if (!v) notInteger(t);
        // The cast restores unsigned values that were spelled in hexadecimal: "$FFFFFFFFFFFFFFFF"
        // is parsed as -1 and becomes 18446744073709551615.
        return write(object, p, p.metaType().id() == QMetaType::ULongLong ? QVariant(quint64(*v)) : QVariant(*v));
    }
    case XMLKind::Character: {
        QByteArrayView t = unescaped(text, storage);
        // Text that is empty once unescaped has no first byte to take. Of a longer text the bytes
        // after the first are ignored.
        if (t.isEmpty()) throw std::range_error("Range check error");
        QChar c = win1251::toChar(static_cast<unsigned char>(t[0]));
        return write(object, p, p.metaType().id() == QMetaType::Char ? QVariant::fromValue(char(t[0]))
                                                                     : QVariant::fromValue(c));
    }
    case XMLKind::Enumeration:
        return write(object, p, p.metaType().id() == QMetaType::Bool ? QVariant(enumValue(p, text) != 0)
                                                                     : integerOf(p, enumValue(p, text)));
    case XMLKind::Float: {
        QByteArrayView t = unescaped(text, storage);
        // The parser returns an optional number, which does not refer to the stack buffer that
        // withUtf16 may have used.
        auto v = withUtf16(t, [](QStringView s) { return ParseFloat(s); });
        if (!v) notFloat(t);
        return write(object, p, QVariant(*v));
    }
    case XMLKind::Fixed: {
        QByteArrayView t = unescaped(text, storage);
        auto v = withUtf16(t, [](QStringView s) { return Fixed::parse(s); });
        if (!v) notFloat(t);
        return write(object, p, QVariant::fromValue(*v));
    }
    case XMLKind::Date: {
        QByteArrayView t = unescaped(text, storage);
        auto v = ParseDate(win1251::decode(t));
        if (!v) throw EConvertError(quoted(t) + QStringLiteral(" is not a valid date"));
        return write(object, p, QVariant(*v));
    }
    case XMLKind::Time: {
        QByteArrayView t = unescaped(text, storage);
        auto v = ParseTime(win1251::decode(t));
        if (!v) throw EConvertError(quoted(t) + QStringLiteral(" is not a valid time"));
        return write(object, p, QVariant(*v));
    }
    case XMLKind::DateTime: {
        QByteArrayView t = unescaped(text, storage);
        auto v = ParseDateTime(win1251::decode(t));
        if (!v) throw EConvertError(quoted(t) + QStringLiteral(" is not a valid date and time"));
        return write(object, p, QVariant(*v));
    }
    case XMLKind::String: return write(object, p, win1251::decode(unescaped(text, storage)));
    case XMLKind::RawString: return write(object, p, QVariant::fromValue(XMLString(win1251::decode(text))));
    case XMLKind::MIMEString:
        // Base64 wraps the Windows-1251 bytes of the string, so the bytes are recovered first and
        // decoded to characters second, the reverse of the writing order.
        return write(object, p, QVariant::fromValue(XMLMIMEString(win1251::decode(QByteArray::fromBase64(text.toByteArray())))));
    case XMLKind::RGBColor: return write(object, p, QVariant::fromValue(XMLRGBTColor(rgbValue(text))));
    case XMLKind::StringList: return write(object, p, CommaTextToStrings(win1251::decode(unescaped(text, storage))));
    case XMLKind::Variant: return write(object, p, XMLToVariant(p.read(object), text));
    case XMLKind::Object: case XMLKind::Unsupported: return;
    }
}

// A null object or an invalid property gives an empty text, the same result as a property of an
// unsupported kind.
QByteArray PropertyToXMLText(const QObject* object, const QMetaProperty& p) {
    QByteArray out;
    if (object && p.isValid()) AppendPropertyXMLText(out, object, p, XMLKindOf(p));
    return out;
}

// Does nothing for a null object or an invalid property, but errors from the conversion itself
// pass on to the caller.
void XMLTextToProperty(QObject* object, const QMetaProperty& p, QByteArrayView text) {
    if (object && p.isValid()) SetPropertyFromXMLText(object, p, XMLKindOf(p), text);
}
