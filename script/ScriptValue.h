#pragma once
// The script value: a compact tagged value (16 bytes). Integers, floats, booleans, dates,
// currency, sets, classes, addresses and references to objects (through the object table,
// so a freed object is never reached) are held inline; texts,
// script arrays, records and bracketed value lists live in a reference-counted payload that
// copies share. Arrays and records are shared (a copy names the same array, freed once when
// its last holder goes); texts never change in place (see mutableString).
//
// kind() answers the language's kind codes (0 empty ... 256 string). The codes 17 and 18
// each name two things: class and byte, pointer and word; tag() tells them apart.
#include "platform/base/Fixed.h"
#include "script/ScriptObjectTable.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <iterator>
#include <utility>

class QObject;
struct QMetaObject;
class ScriptArray;
class TScriptInterpRecHolder;

// Kind codes of values and of declarations.
namespace sk {
enum Kind : uint16_t {
    Empty = 0, Null = 1, SmallInt = 2, Integer = 3, Single = 4, Double = 5, Currency = 6,
    Date = 7, OleStr = 8, Dispatch = 9, Boolean = 11, Variant = 12,
    Object = 16, Class = 17, Byte = 17, Pointer = 18, Word = 18, Set = 19, Array = 20,
    Record = 21, String = 256,
    VarArray = 0x2000 | 12,  // a bracketed list of values: array flag on top of Variant
};
constexpr uint16_t ArrayFlag = 0x2000;
constexpr uint16_t ByRef = 0x4000;      // on parameter and declaration types, never on values
constexpr uint16_t KindMask = 0x0FFF;
}  // namespace sk

// Base of the shared payloads. Single-threaded: the count is a plain integer.
class ScriptHeapObject {
public:
    virtual ~ScriptHeapObject() = default;
    int refs = 1;
};

class ScriptValue {
public:
    // Distinct internal tags; heap tags come last so that one comparison tells them.
    enum class Tag : uint8_t {
        Empty, Null, SmallInt, Integer, Single, Double, Currency, Date, Boolean,
        Object, Class, Byte, Pointer, Word, Set, Dispatch,
        String, Array, Record, VarArray,
    };

    ScriptValue() noexcept { u_.i = 0; }
    ~ScriptValue() { if (isHeap()) release(); }
    ScriptValue(const ScriptValue& o) noexcept : tag_(o.tag_), u_(o.u_) {
        if (isHeap()) ++u_.h->refs;
    }
    ScriptValue(ScriptValue&& o) noexcept : tag_(o.tag_), u_(o.u_) { o.tag_ = Tag::Empty; }
    ScriptValue& operator=(const ScriptValue& o) noexcept {
        if (o.isHeap()) ++o.u_.h->refs;
        if (isHeap()) release();
        tag_ = o.tag_;
        u_ = o.u_;
        return *this;
    }
    ScriptValue& operator=(ScriptValue&& o) noexcept {
        if (this != &o) {
            if (isHeap()) release();
            tag_ = o.tag_;
            u_ = o.u_;
            o.tag_ = Tag::Empty;
        }
        return *this;
    }

    // Makers.
    static ScriptValue null() { return make(Tag::Null, 0); }
    static ScriptValue fromInt(int32_t v) { return make(Tag::Integer, v); }
    static ScriptValue fromSmallInt(int16_t v) { return make(Tag::SmallInt, v); }
    static ScriptValue fromByte(uint8_t v) { return make(Tag::Byte, v); }
    static ScriptValue fromWord(uint16_t v) { return make(Tag::Word, v); }
    static ScriptValue fromBool(bool v) { return make(Tag::Boolean, v ? 1 : 0); }
    static ScriptValue fromDouble(double v) { ScriptValue r; r.tag_ = Tag::Double; r.u_.d = v; return r; }
    static ScriptValue fromSingle(float v) { ScriptValue r; r.tag_ = Tag::Single; r.u_.d = v; return r; }
    static ScriptValue fromDate(double v) { ScriptValue r; r.tag_ = Tag::Date; r.u_.d = v; return r; }
    static ScriptValue fromCurrency(Fixed v) { return make(Tag::Currency, v.raw()); }
    static ScriptValue fromSet(uint32_t mask) { return make(Tag::Set, int64_t(mask)); }
    static ScriptValue fromString(const QString& s);
    static ScriptValue fromString(QString&& s);
    // An object value names its object through the object table: once the object is gone,
    // the value reads as a freed object (see isFreedObject), never as a dangling address.
    static ScriptValue fromObject(QObject* o) { return make(Tag::Object, int64_t(ScriptObjectTable::refOf(o))); }
    static ScriptValue fromClass(const QMetaObject* c) { ScriptValue r; r.tag_ = Tag::Class; r.u_.cp = c; return r; }
    static ScriptValue fromPointer(uintptr_t p) { return make(Tag::Pointer, int64_t(p)); }
    // Takes over the caller's reference to the payload.
    static ScriptValue fromArray(ScriptArray* a);
    static ScriptValue fromRecord(TScriptInterpRecHolder* r);
    static ScriptValue fromVarArray(QList<ScriptValue> items);
    // An integer computed in 64 bits: an integer when it fits 32 bits, else a double.
    static ScriptValue fromInt64(int64_t v) {
        return v == int32_t(v) ? fromInt(int32_t(v)) : fromDouble(double(v));
    }

    Tag tag() const { return tag_; }
    uint16_t kind() const { return kKindOfTag[size_t(tag_)]; }
    bool isHeap() const { return tag_ >= Tag::String; }
    bool isEmpty() const { return tag_ == Tag::Empty; }
    bool isNull() const { return tag_ == Tag::Null; }
    bool isEmptyOrNull() const { return tag_ <= Tag::Null; }
    bool isInteger() const { return tag_ == Tag::Integer; }
    bool isString() const { return tag_ == Tag::String; }
    bool isBool() const { return tag_ == Tag::Boolean; }
    // Smallint, integer, byte, word (the ordinal kinds of integer arithmetic).
    bool isOrdinal() const {
        return tag_ == Tag::Integer || tag_ == Tag::SmallInt || tag_ == Tag::Byte || tag_ == Tag::Word;
    }
    bool isFloat() const { return tag_ == Tag::Double || tag_ == Tag::Single; }
    // Values held as one word: smallint, integer, byte, word, object, class, pointer.
    bool isWordKind() const;

    // Raw payload reads; the caller knows the tag.
    int64_t rawInt() const { return u_.i; }
    double rawDouble() const { return u_.d; }
    bool asBool() const { return u_.i != 0; }
    Fixed asCurrency() const { return Fixed::fromRaw(u_.i); }
    uint32_t asSet() const { return uint32_t(u_.i); }
    // The object of an object value; null for nil, for a freed object and for other kinds.
    QObject* asObject() const { return tag_ == Tag::Object ? ScriptObjectTable::objectOf(uint64_t(u_.i)) : nullptr; }
    // An object value whose object is gone (not nil): using it is an access violation.
    bool isFreedObject() const {
        return tag_ == Tag::Object && u_.i != 0 && !ScriptObjectTable::objectOf(uint64_t(u_.i));
    }
    const QMetaObject* asClass() const { return tag_ == Tag::Class ? u_.cp : nullptr; }
    uintptr_t asPointer() const { return uintptr_t(u_.i); }
    const QString& asString() const;  // the empty text for every non-text value
    ScriptArray* asArray() const;      // null unless an array
    TScriptInterpRecHolder* asRecord() const;  // null unless a record
    const QList<ScriptValue>& asVarArray() const;  // empty unless a bracketed list
    // The payload as one word, for identity comparisons of objects, classes, pointers, sets.
    uint64_t payloadWord() const { return uint64_t(u_.i); }
    // The shared payload of a text, array, record or list; null for the inline kinds.
    ScriptHeapObject* heapObject() const { return isHeap() ? u_.h : nullptr; }

    // The text to change in place; unshares it first. Only for string values.
    QString& mutableString();

    // Conversions of the class library (ConvertToKind rules; see ScriptValue.cpp).
    // Throw EVariantError when the value cannot be converted.
    int32_t toInt() const;
    int64_t toInt64() const;
    double toDouble() const;
    bool toBool() const;
    QString toString() const;
    Fixed toCurrency() const;

    // A short name of the kind for messages ("Integer", "String", ...).
    QString kindName() const;
    static QString kindName(uint16_t kind);

private:
    // The language's kind code of each tag, in Tag order.
    static constexpr uint16_t kKindOfTag[] = {
        sk::Empty, sk::Null, sk::SmallInt, sk::Integer, sk::Single, sk::Double, sk::Currency,
        sk::Date, sk::Boolean, sk::Object, sk::Class, sk::Byte, sk::Pointer, sk::Word, sk::Set,
        sk::Dispatch, sk::String, sk::Array, sk::Record, sk::VarArray,
    };
    static_assert(std::size(kKindOfTag) == size_t(Tag::VarArray) + 1);
    static ScriptValue make(Tag t, int64_t v) { ScriptValue r; r.tag_ = t; r.u_.i = v; return r; }
    void release() noexcept { if (--u_.h->refs == 0) delete u_.h; }

    Tag tag_ = Tag::Empty;
    union {
        int64_t i;
        double d;
        const QMetaObject* cp;
        ScriptHeapObject* h;
    } u_;
};
static_assert(sizeof(ScriptValue) == 16, "script values stay two words");

// The conversion used for typed variables, arguments, published properties and the
// evaluator: empty and null give the kind's default; otherwise the class library's
// conversion, with true as 1 for integers. Throws EVariantError when it cannot convert.
ScriptValue ConvertToKind(const ScriptValue& value, uint16_t kind);
// Storing into a variable declared with `kind` (by-reference flag allowed): unchanged for
// kind 0 and 12, for the value's own kind, and for arrays and records; converted otherwise.
ScriptValue ConvertForVariable(const ScriptValue& value, uint16_t kind);
// The kind of a declared type name, letter case ignored; 0 for names it does not know.
uint16_t TypeNameToKind(QStringView typeName);

// Reading a number from a text with the run's decimal separator (blanks around allowed;
// "$1F" hexadecimal). Gives an integer value when the text is a whole 32-bit number, a
// double otherwise, and the empty value when the text is no number.
ScriptValue TextToNumber(QStringView text);

// Objects, classes, pointers and sets as values and back. The reverse operations take the
// payload as it is, whatever the kind (ValueToObject answers null for a non-object).
inline ScriptValue ObjectToValue(QObject* o) { return ScriptValue::fromObject(o); }
inline QObject* ValueToObject(const ScriptValue& v) { return v.asObject(); }
inline ScriptValue ClassToValue(const QMetaObject* c) { return ScriptValue::fromClass(c); }
inline const QMetaObject* ValueToClass(const ScriptValue& v) { return v.asClass(); }
inline ScriptValue PointerToValue(uintptr_t p) { return ScriptValue::fromPointer(p); }
inline uintptr_t ValueToPointer(const ScriptValue& v) { return v.asPointer(); }
inline ScriptValue SetToValue(uint32_t mask) { return ScriptValue::fromSet(mask); }
// From a bracketed list: bit (element mod 32) for every element; otherwise the payload.
uint32_t ValueToSet(const ScriptValue& v);
