/*
 * Builds tagged script values, converts them between kinds and pools the small holders behind text
 * values. A maker puts a payload with one reference under a heap tag, copies share that payload,
 * and mutableString splits a shared text before it is written. The conversion methods switch on
 * the tag and throw EVariantError for a tag they do not handle; numeric ones read texts through
 * TextToNumber. ConvertToKind chooses among these methods by kind code, and ConvertForVariable
 * stands in front of it to let some values through unchanged.
 */
#include "script/ScriptValue.h"

#include "platform/base/FormatSettings.h"
#include "script/ScriptArray.h"
#include "script/ScriptError.h"
#include "script/ScriptRecord.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"

#include <cmath>
#include <new>

namespace {

// Under the address sanitizer every holder goes back to the heap, so that a use after
// free stays visible to it.
#if defined(__SANITIZE_ADDRESS__)
#define DEDAR_KEEP_TEXT_HOLDERS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The test is nested because a compiler without
// that macro could not parse the call, even behind a defined() check on the same line.
#define DEDAR_KEEP_TEXT_HOLDERS 0
#endif
#endif
#ifndef DEDAR_KEEP_TEXT_HOLDERS
#define DEDAR_KEEP_TEXT_HOLDERS 1
#endif

// Every text value has a holder; they are the blocks a run makes and frees most. Freed
// holders are kept on a list of the thread and reused, so that a text value costs one
// allocation (its characters) instead of two.
class TextHolderBlocks {
public:
    // Blocks kept at most (about 128 KB): what a burst of texts leaves goes back to the heap.
    static constexpr int kMaxKept = DEDAR_KEEP_TEXT_HOLDERS ? 4096 : 0;

    // Hands out the block freed last. The size does not matter on reuse because only
    // ScriptStringData allocates here and it is final, so all blocks are equally large.
    void* take(size_t size) {
        if (!free_) return ::operator new(size);
        Block* b = free_;
        free_ = b->next;
        --kept_;
        return b;
    }
    void give(void* p) {
        // With a limit of 0 this test holds from the start, which is how the sanitizer setting
        // turns the pooling off.
        if (closed_ || kept_ >= kMaxKept) {
            ::operator delete(p);
            return;
        }
        // The holder is already destroyed at this point, so its own memory can carry the link and
        // the list needs no extra storage.
        free_ = new (p) Block{free_};
        ++kept_;
    }
    // Holders freed after the thread's list is gone (values of statics) go to the heap.
    ~TextHolderBlocks() {
        closed_ = true;
        while (free_) {
            Block* b = free_;
            // The link lives inside the block, so it is read before the block is deleted.
            free_ = b->next;
            ::operator delete(b);
        }
    }

private:
    struct Block {
        Block* next;
    };
    Block* free_ = nullptr;
    int kept_ = 0;
    bool closed_ = false;
};

thread_local TextHolderBlocks textHolderBlocks;

class ScriptStringData final : public ScriptHeapObject {
public:
    explicit ScriptStringData(QString s) : text(std::move(s)) {}
    QString text;

    static void* operator new(size_t size) { return textHolderBlocks.take(size); }
    // release() deletes through ScriptHeapObject. Its virtual destructor makes the language choose
    // this operator for a text holder, so the block reaches give() although the caller knows only
    // the base class.
    static void operator delete(void* p) { textHolderBlocks.give(p); }
};

class ScriptVarArrayData final : public ScriptHeapObject {
public:
    explicit ScriptVarArrayData(QList<ScriptValue> v) : items(std::move(v)) {}
    QList<ScriptValue> items;
};

// asString returns a reference, so the text it gives for other kinds must outlive the call; a
// local empty text would dangle.
const QString& emptyText() {
    static const QString empty;
    return empty;
}

// The source is named by its tag, which tells Class from Byte; the target is named by its code
// alone. Being noreturn lets the conversions end in a default case without a return value.
[[noreturn]] void cannotConvert(const ScriptValue& v, uint16_t kind) {
    throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(v.kindName(), ScriptValue::kindName(kind)));
}

[[noreturn]] void overflow(const ScriptValue& v, uint16_t kind) {
    throw EVariantError(QStringLiteral("Overflow while converting variant of type (%1) into type (%2)")
                            .arg(v.kindName(), ScriptValue::kindName(kind)));
}

// Rounds halves to even, as the platform's float-to-integer conversion does.
int64_t roundToInt64(const ScriptValue& v, double d, uint16_t kind) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    double r = std::nearbyint(d);
    // The range test is negated so that NaN, which fails both comparisons, also overflows. The
    // upper bound is exclusive because 2^63 is an exact double but one more than int64_t can hold.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) overflow(v, kind);
    return int64_t(r);
}

bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

}  // namespace

ScriptValue ScriptValue::fromString(const QString& s) {
    ScriptValue r;
    r.tag_ = Tag::String;
    // A new holder starts with refs at 1, and that reference belongs to r, so nothing is
    // incremented here.
    r.u_.h = new ScriptStringData(s);
    return r;
}

ScriptValue ScriptValue::fromString(QString&& s) {
    ScriptValue r;
    r.tag_ = Tag::String;
    r.u_.h = new ScriptStringData(std::move(s));
    return r;
}

ScriptValue ScriptValue::fromArray(ScriptArray* a) {
    // Null becomes the empty value, because copying and releasing a value with a heap tag use its
    // payload pointer without checking it.
    if (!a) return {};
    ScriptValue r;
    r.tag_ = Tag::Array;
    r.u_.h = a;
    return r;
}

ScriptValue ScriptValue::fromRecord(TScriptInterpRecHolder* h) {
    if (!h) return {};
    ScriptValue r;
    r.tag_ = Tag::Record;
    r.u_.h = h;
    return r;
}

ScriptValue ScriptValue::fromVarArray(QList<ScriptValue> items) {
    ScriptValue r;
    r.tag_ = Tag::VarArray;
    r.u_.h = new ScriptVarArrayData(std::move(items));
    return r;
}

// Boolean, Currency and Set also keep an integer payload but are left out, so this is not a test
// for whether rawInt() makes sense.
bool ScriptValue::isWordKind() const {
    switch (tag_) {
    case Tag::SmallInt: case Tag::Integer: case Tag::Byte: case Tag::Word:
    case Tag::Object: case Tag::Class: case Tag::Pointer:
        return true;
    default:
        return false;
    }
}

// The reference points into the holder, so it is good only while some value still holds that text.
// Checking the tag first is what makes the downcast valid.
const QString& ScriptValue::asString() const {
    return tag_ == Tag::String ? static_cast<ScriptStringData*>(u_.h)->text : emptyText();
}

// Gives a borrowed pointer: the count is not raised, so the array may go when the last value
// holding it does.
ScriptArray* ScriptValue::asArray() const {
    return tag_ == Tag::Array ? static_cast<ScriptArray*>(u_.h) : nullptr;
}

TScriptInterpRecHolder* ScriptValue::asRecord() const {
    return tag_ == Tag::Record ? static_cast<TScriptInterpRecHolder*>(u_.h) : nullptr;
}

const QList<ScriptValue>& ScriptValue::asVarArray() const {
    static const QList<ScriptValue> none;
    return tag_ == Tag::VarArray ? static_cast<ScriptVarArrayData*>(u_.h)->items : none;
}

QString& ScriptValue::mutableString() {
    // A value of another kind first turns into its text. If toString() throws, the value keeps its
    // old content.
    if (tag_ != Tag::String) *this = fromString(toString());
    auto* s = static_cast<ScriptStringData*>(u_.h);
    // Other values still hold this text, so the old holder loses one reference, which cannot bring
    // it to zero, and this value gets a copy of its own. A copy of the value made after this call
    // shares the new holder again, so do not write through an older reference then.
    if (s->refs > 1) {
        --s->refs;
        s = new ScriptStringData(s->text);
        u_.h = s;
    }
    return s->text;
}

QString ScriptValue::kindName(uint16_t kind) {
    // The mask drops the array and by-reference flags: 0x200C, a value list, becomes 12 and lands
    // on Variant, where the array flag is looked up in the unmasked code.
    switch (kind & sk::KindMask) {
    case sk::Empty: return QStringLiteral("Empty");
    case sk::Null: return QStringLiteral("Null");
    case sk::SmallInt: return QStringLiteral("Smallint");
    case sk::Integer: return QStringLiteral("Integer");
    case sk::Single: return QStringLiteral("Single");
    case sk::Double: return QStringLiteral("Double");
    case sk::Currency: return QStringLiteral("Currency");
    case sk::Date: return QStringLiteral("Date");
    case sk::OleStr: return QStringLiteral("OleStr");
    case sk::Dispatch: return QStringLiteral("Dispatch");
    case sk::Boolean: return QStringLiteral("Boolean");
    case sk::Variant: return (kind & sk::ArrayFlag) ? QStringLiteral("Array Variant") : QStringLiteral("Variant");
    case sk::Object: return QStringLiteral("Object");
    case 17: return QStringLiteral("Byte");
    case 18: return QStringLiteral("Word");
    case sk::Set: return QStringLiteral("Set");
    case sk::Array: return QStringLiteral("Array");
    case sk::Record: return QStringLiteral("Record");
    case sk::String: return QStringLiteral("String");
    default: return QStringLiteral("Unknown");
    }
}

// Class and Pointer are answered from the tag, since their codes 17 and 18 would come out as Byte
// and Word.
QString ScriptValue::kindName() const {
    switch (tag_) {
    case Tag::Class: return QStringLiteral("Class");
    case Tag::Pointer: return QStringLiteral("Pointer");
    default: return kindName(kind());
    }
}

// Conversions. Empty reads as 0, false or the empty text; Null likewise (the wrappers of the
// standard library take Null where they take nothing).

int64_t ScriptValue::toInt64() const {
    switch (tag_) {
    case Tag::Empty: case Tag::Null: return 0;
    case Tag::SmallInt: case Tag::Integer: case Tag::Byte: case Tag::Word: case Tag::Set:
    case Tag::Pointer:
        return u_.i;
    case Tag::Boolean: return u_.i ? 1 : 0;
    case Tag::Single: case Tag::Double: case Tag::Date: return roundToInt64(*this, u_.d, sk::Integer);
    case Tag::Currency: return Fixed::fromRaw(u_.i).round();
    // asObject() is null for nil and for a freed object alike, so both reach handleOf the same
    // way. toObject does the reverse through objectOf.
    case Tag::Object: return ScriptRunContext::current().handleOf(asObject());
    case Tag::String: {
        // TextToNumber answers with an Integer, a Double or the empty value, so the nested call
        // goes one level deep. A text that reads as 2.5 is rounded to 2.
        ScriptValue n = TextToNumber(asString());
        if (n.isEmpty()) cannotConvert(*this, sk::Integer);
        return n.toInt64();
    }
    default: cannotConvert(*this, sk::Integer);
    }
}

int32_t ScriptValue::toInt() const {
    if (tag_ == Tag::Integer) return int32_t(u_.i);
    int64_t v = toInt64();
    // A double of 3000000000 passes toInt64 but narrows to -1294967296; the mismatch is reported
    // instead of returning the wrapped number.
    if (v != int32_t(v)) overflow(*this, sk::Integer);
    return int32_t(v);
}

// Narrower than toInt64: sets, pointers and objects have no floating-point reading and throw here.
double ScriptValue::toDouble() const {
    switch (tag_) {
    case Tag::Empty: case Tag::Null: return 0.0;
    case Tag::SmallInt: case Tag::Integer: case Tag::Byte: case Tag::Word: return double(u_.i);
    case Tag::Boolean: return u_.i ? 1.0 : 0.0;
    case Tag::Single: case Tag::Double: case Tag::Date: return u_.d;
    case Tag::Currency: return Fixed::fromRaw(u_.i).toDouble();
    case Tag::String: {
        ScriptValue n = TextToNumber(asString());
        if (n.isEmpty()) cannotConvert(*this, sk::Double);
        return n.toDouble();
    }
    default: cannotConvert(*this, sk::Double);
    }
}

bool ScriptValue::toBool() const {
    switch (tag_) {
    case Tag::Empty: case Tag::Null: return false;
    case Tag::Boolean: case Tag::SmallInt: case Tag::Integer: case Tag::Byte: case Tag::Word:
    case Tag::Currency:
        return u_.i != 0;
    case Tag::Single: case Tag::Double: case Tag::Date: return u_.d != 0.0;
    case Tag::String: {
        const QString& s = asString();
        // The two words are tried before numbers and must match without surrounding blanks, while
        // TextToNumber trims: " 0 " is false, but " true " throws.
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        ScriptValue n = TextToNumber(s);
        if (n.isEmpty()) cannotConvert(*this, sk::Boolean);
        return n.toBool();
    }
    default: cannotConvert(*this, sk::Boolean);
    }
}

QString ScriptValue::toString() const {
    switch (tag_) {
    case Tag::Empty: case Tag::Null: return {};
    case Tag::String: return asString();
    case Tag::SmallInt: case Tag::Integer: case Tag::Byte: case Tag::Word:
        return QString::number(u_.i);
    case Tag::Boolean: return u_.i ? QStringLiteral("True") : QStringLiteral("False");
    case Tag::Single: case Tag::Double: return FloatToStrGeneral(u_.d);
    case Tag::Currency:
        // Uses the same decimal separator that TextToNumber expects, so the text can be read back
        // as a number.
        return Fixed::fromRaw(u_.i).toString(AppFormatSettings().decimalSeparator);
    case Tag::Date: return FormatDateTime(DoubleToDateTime(u_.d));
    default: cannotConvert(*this, sk::String);
    }
}

Fixed ScriptValue::toCurrency() const {
    try {
        switch (tag_) {
        case Tag::Currency: return Fixed::fromRaw(u_.i);
        case Tag::SmallInt: case Tag::Integer: case Tag::Byte: case Tag::Word:
            return Fixed::fromInt64(u_.i);
        case Tag::Boolean: return Fixed(u_.i ? 1 : 0);
        case Tag::Empty: case Tag::Null: return Fixed();
        default: return Fixed::fromDouble(toDouble());
        }
    } catch (const FixedOverflow&) {
        overflow(*this, sk::Currency);
    }
}

ScriptValue TextToNumber(QStringView text) {
    QStringView t = text.trimmed();
    if (t.isEmpty()) return {};
    bool ok = false;
    if (t.startsWith(QLatin1Char('$'))) {
        qint64 v = t.mid(1).toLongLong(&ok, 16);
        // "$1F" gives Integer 31, while "$FFFFFFFF" is 4294967295, too large for 32 bits, and
        // becomes a Double. A lone "$" gives the empty value.
        return ok ? ScriptValue::fromInt64(v) : ScriptValue();
    }
    // [sign] digits [separator digits] [e [sign] digits], the run's separator only.
    const QChar sep = AppFormatSettings().decimalSeparator;
    QString plain;
    plain.reserve(t.size());
    qsizetype i = 0;
    bool digits = false, fraction = false, exponent = false;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) plain += t[i++];
    for (; i < t.size() && isAsciiDigit(t[i]); ++i, digits = true) plain += t[i];
    if (i < t.size() && t[i] == sep) {
        fraction = true;
        plain += QLatin1Char('.');
        for (++i; i < t.size() && isAsciiDigit(t[i]); ++i, digits = true) plain += t[i];
    }
    // One digit on either side of the separator is enough, so a lone sign or separator is no
    // number.
    if (!digits) return {};
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        exponent = true;
        plain += QLatin1Char('e');
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) plain += t[i++];
        bool expDigits = false;
        for (; i < t.size() && isAsciiDigit(t[i]); ++i, expDigits = true) plain += t[i];
        if (!expDigits) return {};
    }
    // Anything left over, such as a second separator or a letter, rejects the whole text.
    if (i != t.size()) return {};
    if (!fraction && !exponent) {
        qint64 v = plain.toLongLong(&ok);
        // A whole number beyond 32 bits falls through to the double below: "3000000000" becomes a
        // Double. "1e3" never gets here and is a Double too.
        if (ok && v == int32_t(v)) return ScriptValue::fromInt(int32_t(v));
    }
    double d = plain.toDouble(&ok);
    return ok ? ScriptValue::fromDouble(d) : ScriptValue();
}

uint32_t ValueToSet(const ScriptValue& v) {
    if (v.tag() != ScriptValue::Tag::VarArray) return uint32_t(v.payloadWord());
    uint32_t mask = 0;
    // The elements 1 and 3 give 2 + 8 = 10. Only the low five bits count, so 33 sets the same bit
    // as 1, and -1 sets bit 31.
    for (const ScriptValue& e : v.asVarArray()) mask |= 1u << (uint32_t(e.toInt64()) & 31u);
    return mask;
}

namespace {

ScriptValue defaultOf(uint16_t kind) {
    switch (kind) {
    case sk::SmallInt: return ScriptValue::fromSmallInt(0);
    case sk::Integer: return ScriptValue::fromInt(0);
    case 17: return ScriptValue::fromByte(0);
    case 18: return ScriptValue::fromWord(0);
    case sk::Single: return ScriptValue::fromSingle(0);
    case sk::Double: return ScriptValue::fromDouble(0);
    case sk::Currency: return ScriptValue::fromCurrency(Fixed());
    case sk::Date: return ScriptValue::fromDate(0);
    case sk::OleStr: case sk::String: return ScriptValue::fromString(QString());
    case sk::Boolean: return ScriptValue::fromBool(false);
    case sk::Variant: case sk::Null: return ScriptValue::null();
    case sk::Object: return ScriptValue::fromObject(nullptr);
    case sk::Set: return ScriptValue::fromSet(0);
    // Kinds without a default of their own, such as arrays and records, give the empty value
    // instead of an error.
    default: return {};
    }
}

QObject* toObject(const ScriptValue& v) {
    switch (v.tag()) {
    case ScriptValue::Tag::Object: return v.asObject();
    case ScriptValue::Tag::Pointer:
        if (v.asPointer() == 0) return nullptr;
        break;
    case ScriptValue::Tag::SmallInt: case ScriptValue::Tag::Integer:
    case ScriptValue::Tag::Byte: case ScriptValue::Tag::Word:
        return ScriptRunContext::current().objectOf(v.rawInt());
    case ScriptValue::Tag::String: {
        ScriptValue n = TextToNumber(v.asString());
        // Only a text holding a whole 32-bit number can be a handle; one that reads as a Double
        // ends in the cast error.
        if (n.isInteger()) return ScriptRunContext::current().objectOf(n.rawInt());
        break;
    }
    default: break;
    }
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

}  // namespace

ScriptValue ConvertToKind(const ScriptValue& value, uint16_t kind) {
    kind &= uint16_t(~sk::ByRef);
    // Handled before the switch, so an empty value converted to Variant comes out as Null, while
    // other values pass through that kind unchanged.
    if (value.isEmptyOrNull()) return defaultOf(kind);
    using T = ScriptValue::Tag;
    switch (kind) {
    case sk::Empty: return value;
    case sk::Null: return ScriptValue::null();
    // Narrowing wraps instead of throwing: 70000 becomes 4464. Byte and Word below do the same,
    // with 300 becoming the byte 44, whereas Integer goes through toInt() and overflows.
    case sk::SmallInt: return ScriptValue::fromSmallInt(int16_t(value.toInt64()));
    case sk::Integer: return ScriptValue::fromInt(value.toInt());
    case sk::Single: return ScriptValue::fromSingle(float(value.toDouble()));
    case sk::Double: return ScriptValue::fromDouble(value.toDouble());
    case sk::Currency: return ScriptValue::fromCurrency(value.toCurrency());
    case sk::Date:
        // A text is tried as a date first; if that fails, it must read as a number.
        if (value.isString()) {
            if (auto dt = ParseDateTime(value.asString()))
                return ScriptValue::fromDate(DateTimeToDouble(*dt));
        }
        return ScriptValue::fromDate(value.toDouble());
    case sk::OleStr: case sk::String: return ScriptValue::fromString(value.toString());
    case sk::Boolean: return ScriptValue::fromBool(value.toBool());
    case sk::Variant: return value;
    case sk::Object: return ScriptValue::fromObject(toObject(value));
    case 17:
        // Code 17 also means Class, and a class value must not be forced into a byte. Code 18
        // keeps pointers for the same reason.
        if (value.tag() == T::Class) return value;
        return ScriptValue::fromByte(uint8_t(value.toInt64()));
    case 18:
        if (value.tag() == T::Pointer) return value;
        return ScriptValue::fromWord(uint16_t(value.toInt64()));
    case sk::Set:
        if (value.tag() == T::Set) return value;
        if (value.tag() == T::VarArray) return ScriptValue::fromSet(ValueToSet(value));
        if (value.isOrdinal()) return ScriptValue::fromSet(uint32_t(value.rawInt()));
        break;
    case sk::Array: case sk::Record: case sk::VarArray: case sk::Dispatch:
        if (value.kind() == kind) return value;
        break;
    default: break;
    }
    cannotConvert(value, kind);
}

ScriptValue ConvertForVariable(const ScriptValue& value, uint16_t kind) {
    uint16_t k = kind & uint16_t(~sk::ByRef);
    if (k == sk::Empty || k == sk::Variant || kind == value.kind()) return value;
    // Arrays and records pass whatever the declared kind is, where ConvertToKind would throw for
    // most of them.
    if (value.tag() == ScriptValue::Tag::Array || value.tag() == ScriptValue::Tag::Record)
        return value;
    return ConvertToKind(value, k);
}

uint16_t TypeNameToKind(QStringView name) {
    struct Entry { const char* name; uint16_t kind; };
    static constexpr Entry kNames[] = {
        {"integer", sk::Integer}, {"longint", sk::Integer}, {"dword", sk::Integer},
        {"word", sk::SmallInt}, {"smallint", sk::SmallInt}, {"byte", 17},
        {"wordbool", sk::Boolean}, {"boolean", sk::Boolean}, {"bool", sk::Boolean},
        {"string", sk::String}, {"pchar", sk::String}, {"ansistring", sk::String},
        {"shortstring", sk::String}, {"char", sk::String}, {"double", sk::Double},
        {"tdatetime", sk::Date}, {"tobject", sk::Object},
    };
    for (const Entry& e : kNames)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return e.kind;
    // As a declared kind, 0 makes ConvertForVariable store values unconverted.
    return 0;
}
