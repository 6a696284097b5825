/*
 * Reads script values as the integers, floats, Booleans and texts that library routines expect,
 * and maps values to raw bytes and back. StorageOf and WithStorage form a pair that must agree on
 * the width of each kind: a caller takes the bytes, changes some of them and rebuilds a value of
 * the same kind. Nothing is kept between calls except two collators built on first use.
 */
#include "script/StdArgs.h"

#include "platform/base/Win1251.h"
#include "script/ScriptError.h"

#include <QCollator>
#include <cstring>

int32_t LibInt(const ScriptValue& v) {
    if (v.isBool()) return v.asBool() ? -1 : 0;
    return v.toInt();
}

double LibFloat(const ScriptValue& v) {
    if (v.isBool()) return v.asBool() ? -1.0 : 0.0;
    return v.toDouble();
}

bool LibBool(const ScriptValue& v) { return v.toBool(); }

int CollateTexts(const QString& a, const QString& b, Qt::CaseSensitivity cs) {
    // Two collators are kept because case sensitivity is a setting of the object; switching one
    // collator on each call would change state that all callers share.
    static const QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::Russian, QLocale::Russia));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static const QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Russian, QLocale::Russia));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int c = (cs == Qt::CaseSensitive ? sensitive : insensitive).compare(a, b);
    // A collator promises only the sign of its result, so 7 or -3 is folded to 1 or -1 here.
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QChar FirstChar(const ScriptValue& v) {
    const QString text = LibText(v);
    return text.isEmpty() ? QChar(0) : text[0];
}

int32_t CheckedTextLength(int32_t length) {
    // A length of exactly kMaxTextLength still passes, one more throws, and a negative length such
    // as -5 becomes 0.
    if (length > kMaxTextLength) throw EOutOfMemory(QStringLiteral("Out of memory"));
    return std::max(length, 0);
}

void NotImplemented(ScriptValue&, TScriptInterpArgs& args) {
    throw EScriptInterpError::notImplemented(QString::fromLatin1(reinterpret_cast<const char*>(args.Data)));
}

namespace {

template <class T>
QByteArray BytesOf(T v) {
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

// The old value supplies the bytes that the new ones do not reach: two bytes put over a four-byte
// integer change its first two in memory and keep the other two. Surplus bytes are ignored.
template <class T>
T FromBytes(T old, const QByteArray& bytes) {
    std::memcpy(&old, bytes.constData(), std::min<size_t>(sizeof old, size_t(bytes.size())));
    return old;
}

}  // namespace

QByteArray StorageOf(const ScriptValue& v) {
    using T = ScriptValue::Tag;
    switch (v.tag()) {
    case T::SmallInt: return BytesOf(int16_t(v.rawInt()));
    case T::Word: return BytesOf(uint16_t(v.rawInt()));
    case T::Boolean: return BytesOf(int16_t(v.asBool() ? -1 : 0));
    case T::Integer: return BytesOf(int32_t(v.rawInt()));
    case T::Set: return BytesOf(v.asSet());
    case T::Byte: return BytesOf(uint8_t(v.rawInt()));
    case T::Single: return BytesOf(float(v.rawDouble()));
    case T::Double: case T::Date: return BytesOf(v.rawDouble());
    case T::Currency: return BytesOf(v.asCurrency().raw());
    case T::String: return win1251::encode(v.asString());
    default: return {};
    }
}

ScriptValue WithStorage(const ScriptValue& v, const QByteArray& bytes) {
    using T = ScriptValue::Tag;
    switch (v.tag()) {
    case T::SmallInt: return ScriptValue::fromSmallInt(FromBytes(int16_t(v.rawInt()), bytes));
    case T::Word: return ScriptValue::fromWord(FromBytes(uint16_t(v.rawInt()), bytes));
    // Both bytes count, so clearing one byte of a true (FF FF) still reads as true.
    case T::Boolean: return ScriptValue::fromBool(FromBytes(int16_t(v.asBool() ? -1 : 0), bytes) != 0);
    case T::Integer: return ScriptValue::fromInt(FromBytes(int32_t(v.rawInt()), bytes));
    case T::Set: return ScriptValue::fromSet(FromBytes(v.asSet(), bytes));
    case T::Byte: return ScriptValue::fromByte(FromBytes(uint8_t(v.rawInt()), bytes));
    case T::Single: return ScriptValue::fromSingle(FromBytes(float(v.rawDouble()), bytes));
    case T::Double: return ScriptValue::fromDouble(FromBytes(v.rawDouble(), bytes));
    case T::Date: return ScriptValue::fromDate(FromBytes(v.rawDouble(), bytes));
    case T::Currency: return ScriptValue::fromCurrency(Fixed::fromRaw(FromBytes(v.asCurrency().raw(), bytes)));
    case T::String: {
        QString text = v.asString();
        // Cutting before decoding keeps the length: "abcdef" with the bytes of "XY" becomes
        // "XYcdef", and bytes past the sixth are dropped.
        const QString head = win1251::decode(bytes.left(text.size()));
        text.replace(0, head.size(), head);
        return ScriptValue::fromString(std::move(text));
    }
    default: return v;
    }
}
