#pragma once
// Operations on script values: arithmetic, logic and comparisons, with the kind rules of
// the class library's variants:
// - integers (smallint, integer, byte, word) compute + - * in 64 bits and give an integer
//   when the result fits 32 bits, a double otherwise; / always gives a float (a division by
//   zero gives an infinity or NaN); mod by zero raises EDivByZero;
// - currency with an integer stays currency, with a float becomes a float;
// - date plus or minus a number is a date, date minus date a float;
// - a text with a number reads as that number (run's decimal separator); two texts add by
//   concatenation and compare by their Windows-1251 codes;
// - booleans count 1 for true; and, or, not on two booleans give a boolean, on integers
//   work bitwise;
// - Null propagates through arithmetic; comparisons with Null are false except Null = Null;
// - sets: + is the union, - the difference; = and <> compare objects, classes, pointers and
//   sets by identity.
// What the kinds do not support raises EVariantError (the evaluator's error 53).
#include "script/ScriptValue.h"

enum class ScriptOp : uint8_t {
    Add, Sub, Mul, Div, Mod, And, Or,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
};

ScriptValue ScriptBinarySlow(ScriptOp op, const ScriptValue& a, const ScriptValue& b);
// Two texts joined; error 2 when the result would pass the strings' limit.
ScriptValue ScriptConcat(const QString& a, const QString& b);
ScriptValue ScriptNegate(const ScriptValue& a);
ScriptValue ScriptNot(const ScriptValue& a);
// Comparison as a plain answer (Null rules included).
bool ScriptCompare(ScriptOp op, const ScriptValue& a, const ScriptValue& b);

// The binary operation; two integers take an inline path.
inline ScriptValue ScriptBinary(ScriptOp op, const ScriptValue& a, const ScriptValue& b) {
    if (a.isInteger() && b.isInteger()) {
        const int64_t x = a.rawInt(), y = b.rawInt();
        switch (op) {
        case ScriptOp::Add: return ScriptValue::fromInt64(x + y);
        case ScriptOp::Sub: return ScriptValue::fromInt64(x - y);
        case ScriptOp::Mul: return ScriptValue::fromInt64(x * y);
        case ScriptOp::Div: return ScriptValue::fromDouble(double(x) / double(y));
        case ScriptOp::Mod:
            if (y == 0) break;
            return ScriptValue::fromInt64(x % y);
        case ScriptOp::And: return ScriptValue::fromInt64(x & y);
        case ScriptOp::Or: return ScriptValue::fromInt64(x | y);
        case ScriptOp::Equal: return ScriptValue::fromBool(x == y);
        case ScriptOp::NotEqual: return ScriptValue::fromBool(x != y);
        case ScriptOp::Less: return ScriptValue::fromBool(x < y);
        case ScriptOp::Greater: return ScriptValue::fromBool(x > y);
        case ScriptOp::LessEqual: return ScriptValue::fromBool(x <= y);
        case ScriptOp::GreaterEqual: return ScriptValue::fromBool(x >= y);
        }
    }
    return ScriptBinarySlow(op, a, b);
}

inline ScriptValue ScriptAdd(const ScriptValue& a, const ScriptValue& b) { return ScriptBinary(ScriptOp::Add, a, b); }
inline ScriptValue ScriptSub(const ScriptValue& a, const ScriptValue& b) { return ScriptBinary(ScriptOp::Sub, a, b); }
inline ScriptValue ScriptMul(const ScriptValue& a, const ScriptValue& b) { return ScriptBinary(ScriptOp::Mul, a, b); }
inline ScriptValue ScriptDiv(const ScriptValue& a, const ScriptValue& b) { return ScriptBinary(ScriptOp::Div, a, b); }
inline ScriptValue ScriptMod(const ScriptValue& a, const ScriptValue& b) { return ScriptBinary(ScriptOp::Mod, a, b); }
