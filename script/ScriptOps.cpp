/*
 * Runs script operators whose operands are not both plain integers, and all negations and nots.
 * ScriptBinarySlow settles comparisons, sets, Null, joined texts and boolean logic in that order;
 * what remains is read by toNum into a Num and computed by class. ScriptCompare has its own ladder
 * of special cases and likewise ends in toNum. The order of the tests decides the meaning, since a
 * value caught by an early one is never read as a number. Kinds without a numeric reading end in
 * EVariantError.
 */
#include "script/ScriptOps.h"

#include "script/ScriptError.h"
#include "script/ScriptText.h"

#include <cmath>

namespace {

using Tag = ScriptValue::Tag;

// Being noreturn, it can end a branch of a function that returns a value.
[[noreturn]] void invalidOp() {
    throw EVariantError(QStringLiteral("Invalid variant operation"));
}

[[noreturn]] void overflowOp() {
    throw EVariantError(QStringLiteral("Overflow while executing variant operation"));
}

// An operand of arithmetic, read as one numeric class.
struct Num {
    // The class tells which field counts: Int keeps its value in i, Cur keeps the raw scaled
    // currency in i, Float and Date use d.
    enum Cls { Int, Float, Cur, Date } cls = Int;
    int64_t i = 0;
    double d = 0;

    double asDouble() const {
        switch (cls) {
        case Int: return double(i);
        case Cur: return Fixed::fromRaw(i).toDouble();
        default: return d;
        }
    }
    int64_t asInt() const {
        switch (cls) {
        case Int: return i;
        case Cur: return Fixed::fromRaw(i).round();
        default: {
            // Rounds by the current floating-point mode, by default halves to even, so 2.5 gives 2
            // and 3.5 gives 4.
            double r = std::nearbyint(d);
            // The upper bound is exclusive because 2^63 itself does not fit int64_t. The test is
            // written negated so that NaN, which fails both comparisons, raises the overflow too
            // instead of reaching an undefined cast.
            if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) overflowOp();
            return int64_t(r);
        }
        }
    }
    Fixed asFixed() const {
        try {
            return cls == Cur ? Fixed::fromRaw(i) : cls == Int ? Fixed::fromInt64(i) : Fixed::fromDouble(d);
        } catch (const FixedOverflow&) {
            overflowOp();
        }
    }
};

// Null has no case here and would raise the invalid operation, so callers deal with it first.
// Empty reads as integer 0.
Num toNum(const ScriptValue& v) {
    Num n;
    switch (v.tag()) {
    case Tag::Empty: return n;
    case Tag::SmallInt: case Tag::Integer: case Tag::Byte: case Tag::Word:
        n.i = v.rawInt();
        return n;
    case Tag::Boolean:
        n.i = v.asBool() ? 1 : 0;
        return n;
    case Tag::Single: case Tag::Double:
        n.cls = Num::Float;
        n.d = v.rawDouble();
        return n;
    case Tag::Date:
        n.cls = Num::Date;
        n.d = v.rawDouble();
        return n;
    case Tag::Currency:
        n.cls = Num::Cur;
        n.i = v.rawInt();
        return n;
    case Tag::String: {
        ScriptValue x = TextToNumber(v.asString());
        if (x.isEmpty())
            throw EVariantError(QStringLiteral("Could not convert variant of type (String) into type (Double)"));
        // The parsed number goes through the switch again, so the text takes the class of the
        // number it holds.
        return toNum(x);
    }
    default: invalidOp();
    }
}

// Empty counts as text, so adding it to a text joins them instead of failing to read a number.
bool isTextLike(const ScriptValue& v) { return v.isString() || v.isEmpty(); }

bool isIdentityKind(const ScriptValue& v) {
    switch (v.tag()) {
    case Tag::Object: case Tag::Class: case Tag::Pointer: case Tag::Set:
    case Tag::Array: case Tag::Record: case Tag::VarArray: case Tag::Dispatch:
        return true;
    default:
        return false;
    }
}

ScriptValue fromFixed(Fixed f) { return ScriptValue::fromCurrency(f); }

// The wider class wins: Date, then Float, then Cur, then Int. Only Add, Sub and Mul arrive here,
// which is why each default multiplies.
ScriptValue arithmetic(ScriptOp op, const Num& x, const Num& y) {
    if (x.cls == Num::Date || y.cls == Num::Date) {
        double a = x.asDouble(), b = y.asDouble();
        switch (op) {
        case ScriptOp::Add: return ScriptValue::fromDate(a + b);
        case ScriptOp::Sub:
            // Two dates leave a span in days: 45000.5 - 45000 gives the float 0.5. A number on
            // either side keeps the result a date.
            if (x.cls == Num::Date && y.cls == Num::Date) return ScriptValue::fromDouble(a - b);
            return ScriptValue::fromDate(a - b);
        default: return ScriptValue::fromDouble(a * b);
        }
    }
    if (x.cls == Num::Float || y.cls == Num::Float) {
        double a = x.asDouble(), b = y.asDouble();
        switch (op) {
        case ScriptOp::Add: return ScriptValue::fromDouble(a + b);
        case ScriptOp::Sub: return ScriptValue::fromDouble(a - b);
        default: return ScriptValue::fromDouble(a * b);
        }
    }
    if (x.cls == Num::Cur || y.cls == Num::Cur) {
        // Floats were taken above, so both sides are integer or currency and the sum stays in
        // fixed point.
        Fixed a = x.asFixed(), b = y.asFixed();
        try {
            switch (op) {
            case ScriptOp::Add: return fromFixed(a + b);
            case ScriptOp::Sub: return fromFixed(a - b);
            default: return fromFixed(a * b);
            }
        } catch (const FixedOverflow&) {
            overflowOp();
        }
    }
    // Both integers of at most 32 bits: 64-bit results cannot overflow.
    switch (op) {
    case ScriptOp::Add: return ScriptValue::fromInt64(x.i + y.i);
    case ScriptOp::Sub: return ScriptValue::fromInt64(x.i - y.i);
    default: {
        // The product is formed in 128 bits and kept only if narrowing leaves it unchanged. 2^32 *
        // 2^32 is 2^64, which narrows to 0, so the answer becomes a double.
        __int128 p = __int128(x.i) * y.i;
        if (p != int64_t(p)) return ScriptValue::fromDouble(double(x.i) * double(y.i));
        return ScriptValue::fromInt64(int64_t(p));
    }
    }
}

// Gives -1, 0 or 1. With a NaN the 0 means nothing, so callers must look at unordered first.
int compareNums(const Num& x, const Num& y, bool& unordered) {
    unordered = false;
    if (x.cls == Num::Int && y.cls == Num::Int) return x.i < y.i ? -1 : x.i > y.i;
    // Currency and integers are compared in fixed point, without the rounding of a double.
    if ((x.cls == Num::Int || x.cls == Num::Cur) && (y.cls == Num::Int || y.cls == Num::Cur)) {
        Fixed a = x.asFixed(), b = y.asFixed();
        return a < b ? -1 : a > b;
    }
    double a = x.asDouble(), b = y.asDouble();
    if (std::isnan(a) || std::isnan(b)) {
        unordered = true;
        return 0;
    }
    return a < b ? -1 : a > b;
}

bool answer(ScriptOp op, int c) {
    switch (op) {
    case ScriptOp::Equal: return c == 0;
    case ScriptOp::NotEqual: return c != 0;
    case ScriptOp::Less: return c < 0;
    case ScriptOp::Greater: return c > 0;
    case ScriptOp::LessEqual: return c <= 0;
    case ScriptOp::GreaterEqual: return c >= 0;
    default: return false;
    }
}

// Relies on the enum listing the comparisons last, starting with Equal.
bool isComparison(ScriptOp op) { return op >= ScriptOp::Equal; }

}  // namespace

bool ScriptCompare(ScriptOp op, const ScriptValue& a, const ScriptValue& b) {
    const bool equality = op == ScriptOp::Equal || op == ScriptOp::NotEqual;
    if (equality && isIdentityKind(a)) return answer(op, a.payloadWord() == b.payloadWord() ? 0 : 1);
    // Null = Null and Null <> 5 are true, while every ordering with Null is false, even Null <=
    // Null.
    if (a.isNull() || b.isNull()) {
        if (!equality) return false;
        return answer(op, a.isNull() && b.isNull() ? 0 : 1);
    }
    // Two texts compare as texts even when both hold numbers, so "10" is less than "9"; "10"
    // against the integer 9 goes on to toNum and is greater.
    if (isTextLike(a) && isTextLike(b)) return answer(op, CompareByCodes(a.asString(), b.asString()));
    if (a.isBool() && b.isBool()) return answer(op, int(a.asBool()) - int(b.asBool()));
    // The left side is of another kind when equality gets here, so the two are simply unequal.
    if (isIdentityKind(b)) {
        if (equality) return answer(op, 1);
        invalidOp();
    }
    bool unordered = false;
    int c = compareNums(toNum(a), toNum(b), unordered);
    // NaN differs from everything, itself included: only <> answers true.
    if (unordered) return op == ScriptOp::NotEqual;
    return answer(op, c);
}

ScriptValue ScriptConcat(const QString& a, const QString& b) {
    // The length is added in 64 bits and checked before the joined text is allocated.
    CheckScriptStringLength(int64_t(a.size()) + b.size());
    return ScriptValue::fromString(a + b);
}

ScriptValue ScriptBinarySlow(ScriptOp op, const ScriptValue& a, const ScriptValue& b) {
    // Comparisons leave before the Null test below, which would otherwise turn their boolean
    // answer into Null.
    if (isComparison(op)) return ScriptValue::fromBool(ScriptCompare(op, a, b));
    if (a.tag() == Tag::Set || b.tag() == Tag::Set) {
        uint32_t x = ValueToSet(a), y = ValueToSet(b);
        switch (op) {
        case ScriptOp::Add: return ScriptValue::fromSet(x | y);
        // Clears the bits of y from x: 6 - 3 is 0110 without 0011, leaving 4.
        case ScriptOp::Sub: return ScriptValue::fromSet(x & ~y);
        case ScriptOp::Mul: return ScriptValue::fromSet(x & y);
        default: invalidOp();
        }
    }
    if (a.isNull() || b.isNull()) return ScriptValue::null();
    // Must precede toNum: "1" + "2" is "12", while "1" + 2 is 3.
    if (op == ScriptOp::Add && isTextLike(a) && isTextLike(b)) return ScriptConcat(a.asString(), b.asString());
    if ((op == ScriptOp::And || op == ScriptOp::Or) && a.isBool() && b.isBool())
        return ScriptValue::fromBool(op == ScriptOp::And ? a.asBool() && b.asBool()
                                                         : a.asBool() || b.asBool());
    Num x = toNum(a), y = toNum(b);
    switch (op) {
    case ScriptOp::Div: return ScriptValue::fromDouble(x.asDouble() / y.asDouble());
    case ScriptOp::Mod: {
        // Both sides are rounded to integers first, so 7.5 mod 2 is 8 mod 2, which is 0.
        int64_t p = x.asInt(), q = y.asInt();
        if (q == 0) throw EDivByZero(QStringLiteral("Division by zero"));
        // The remainder by -1 is always 0; answering directly avoids the overflow of INT64_MIN %
        // -1. Otherwise the sign follows the dividend: -7 mod 3 is -1.
        return ScriptValue::fromInt64(q == -1 ? 0 : p % q);
    }
    case ScriptOp::And: return ScriptValue::fromInt64(x.asInt() & y.asInt());
    case ScriptOp::Or: return ScriptValue::fromInt64(x.asInt() | y.asInt());
    default: return arithmetic(op, x, y);
    }
}

ScriptValue ScriptNegate(const ScriptValue& a) {
    if (a.isNull()) return a;
    Num x = toNum(a);
    switch (x.cls) {
    case Num::Int: return ScriptValue::fromInt64(-x.i);
    case Num::Cur:
        // The lowest raw value has no positive counterpart in 64 bits.
        if (x.i == INT64_MIN) overflowOp();
        return ScriptValue::fromCurrency(Fixed::fromRaw(-x.i));
    case Num::Date: return ScriptValue::fromDate(-x.d);
    default: return ScriptValue::fromDouble(-x.d);
    }
}

ScriptValue ScriptNot(const ScriptValue& a) {
    if (a.isNull()) return a;
    if (a.isBool()) return ScriptValue::fromBool(!a.asBool());
    // The words true and false are negated as booleans in any letter case; other texts must read
    // as numbers.
    if (a.isString()) {
        const QString& s = a.asString();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return ScriptValue::fromBool(false);
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return ScriptValue::fromBool(true);
    }
    // Bitwise, so not 5 is -6 and not Empty is -1.
    return ScriptValue::fromInt64(~toNum(a).asInt());
}
