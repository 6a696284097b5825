/*
 * Checks the value type that scripts compute with: sharing, conversion between kinds, operators,
 * object references, arrays and records. Short builder functions make the operands, and the table
 * tests pass them to ConvertToKind or ScriptBinary and check the tag as well as the value, since
 * values of different kinds can compare equal. The fixture fixes the decimal separator for the
 * length of a test, and tests about handles or object ownership open a script run of their own.
 */
#include "platform/base/FormatSettings.h"
#include "script/ScriptArray.h"
#include "script/ScriptError.h"
#include "script/ScriptOps.h"
#include "script/ScriptRecord.h"
#include "script/ScriptRun.h"
#include "script/ScriptValue.h"

#include <QObject>
#include <cmath>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

using V = ScriptValue;
using T = ScriptValue::Tag;

V I(int v) { return V::fromInt(v); }
V D(double v) { return V::fromDouble(v); }
V S(const char* s) { return V::fromString(QString::fromUtf8(s)); }
V B(bool b) { return V::fromBool(b); }
// Takes text so that the amount does not pass through a double. The parse result is used
// unchecked, so the text must be a valid number.
V C(const char* s) { return V::fromCurrency(*Fixed::parse(QString::fromLatin1(s))); }

// Script runs read numbers with "." as the decimal separator.
class ScriptValues : public ::testing::Test {
protected:
    ScopedDecimalSeparator sep{QLatin1Char('.')};
};

TEST_F(ScriptValues, CompactAndShared) {
    EXPECT_EQ(sizeof(V), 16u);
    V a = S("text");
    V b = a;
    // The append must separate the text from the one a still holds; otherwise a would read "text!"
    // too. Arrays, below, behave the other way and stay shared.
    b.mutableString() += QLatin1Char('!');
    EXPECT_EQ(a.asString(), QStringLiteral("text"));
    EXPECT_EQ(b.asString(), QStringLiteral("text!"));

    int low = 1, high = 3;
    V arr = ScriptArray::create(1, &low, &high, sk::Integer);
    V copy = arr;
    // Element access counts from 0 whatever the declared bounds are, so 0 here is the element a
    // script calls 1.
    arr.asArray()->set(0, I(5));
    EXPECT_EQ(copy.asArray()->get(0).rawInt(), 5);  // one array, two holders
    arr = V();
    EXPECT_EQ(copy.asArray()->get(0).rawInt(), 5);  // freed once, with its last holder
}

TEST_F(ScriptValues, KindCodes) {
    EXPECT_EQ(V().kind(), 0);
    EXPECT_EQ(V::null().kind(), 1);
    EXPECT_EQ(V::fromSmallInt(1).kind(), 2);
    EXPECT_EQ(I(1).kind(), 3);
    EXPECT_EQ(D(1).kind(), 5);
    EXPECT_EQ(C("1").kind(), 6);
    EXPECT_EQ(V::fromDate(1).kind(), 7);
    EXPECT_EQ(B(true).kind(), 11);
    EXPECT_EQ(V::fromObject(nullptr).kind(), 16);
    EXPECT_EQ(V::fromClass(&QObject::staticMetaObject).kind(), 17);
    // Bytes report the same code as class references, so kind() cannot tell the two apart. As a
    // target of ConvertToKind, 17 means a byte.
    EXPECT_EQ(V::fromByte(1).kind(), 17);
    EXPECT_EQ(V::fromPointer(0).kind(), 18);
    EXPECT_EQ(V::fromSet(3).kind(), 19);
    EXPECT_EQ(S("").kind(), 256);
    EXPECT_EQ(V::fromVarArray({}).kind(), 8204);
}

TEST_F(ScriptValues, ConvertToKind) {
    struct Case { V in; uint16_t kind; V out; };
    // Empty and Null turn into the zero value of the target, but Empty asked for as Variant
    // becomes Null. Integers too large for a small target keep their low bits: 70000 - 65536 =
    // 4464 and 300 - 256 = 44. ByRef is a flag on top of the kind and does not affect the result.
    // In the set row, 1 and 3 set bits 1 and 3, giving 0b1010, and 33 adds nothing.
    const Case cases[] = {
        {B(true), sk::Integer, I(1)},
        {B(false), sk::Integer, I(0)},
        {V(), sk::String, S("")},
        {V::null(), sk::Integer, I(0)},
        {V(), sk::Double, D(0)},
        {V(), sk::Boolean, B(false)},
        {V(), sk::Variant, V::null()},
        {D(2.7), sk::Integer, I(3)},
        {D(2.5), sk::Integer, I(2)},      // halves to even
        {D(3.5), sk::Integer, I(4)},
        {I(5), sk::String, S("5")},
        {D(1.5), sk::String, S("1.5")},
        {B(true), sk::String, S("True")},
        {S(" 12 "), sk::Integer, I(12)},
        {S("1.25"), sk::Double, D(1.25)},
        {S("$1F"), sk::Integer, I(31)},
        {I(2), sk::Boolean, B(true)},
        {S("TRUE"), sk::Boolean, B(true)},
        {I(70000), sk::SmallInt, V::fromSmallInt(4464)},
        {I(300), 17, V::fromByte(44)},
        {I(7), sk::Integer | sk::ByRef, I(7)},
        {V::fromVarArray({I(1), I(3), I(33)}), sk::Set, V::fromSet(0b1010)},
        {C("1.5"), sk::Double, D(1.5)},
        {D(1.25), sk::Currency, C("1.25")},
    };
    for (const Case& c : cases) {
        V got = ConvertToKind(c.in, c.kind);
        SCOPED_TRACE(c.in.kindName().toStdString() + " -> " + std::to_string(c.kind));
        // The comparison alone would let a wrong kind through, because currency 1.5 equals double
        // 1.5.
        EXPECT_EQ(got.tag(), c.out.tag());
        EXPECT_TRUE(ScriptCompare(ScriptOp::Equal, got, c.out)) << got.toString().toStdString();
    }
    EXPECT_THROW(ConvertToKind(S("abc"), sk::Integer), EVariantError);
    // Unlike an integer narrowed to a smaller one, a double outside the integer range is an error
    // and does not wrap.
    EXPECT_THROW(ConvertToKind(D(1e12), sk::Integer), EVariantError);
    EXPECT_THROW(ConvertToKind(S("1,5"), sk::Double), EVariantError);  // run separator is "."
    EXPECT_THROW(ConvertToKind(V::fromObject(nullptr), sk::Double), EVariantError);
}

TEST_F(ScriptValues, VariablesKeepTheirDeclaredKind) {
    EXPECT_EQ(ConvertForVariable(I(5), sk::String).asString(), QStringLiteral("5"));
    EXPECT_EQ(ConvertForVariable(D(2.7), sk::Integer).rawInt(), 3);
    EXPECT_EQ(ConvertForVariable(B(true), sk::Integer).rawInt(), 1);
    // With kind 0 or Variant the variable has no fixed kind and takes the value as it comes.
    EXPECT_EQ(ConvertForVariable(D(2.7), 0).tag(), T::Double);
    EXPECT_EQ(ConvertForVariable(D(2.7), sk::Variant).tag(), T::Double);
    int low = 0, high = 0;
    V arr = ScriptArray::create(1, &low, &high, sk::Integer);
    // An array keeps its tag even when the declared kind is that of a single element.
    EXPECT_EQ(ConvertForVariable(arr, sk::Integer).tag(), T::Array);
}

// Names are matched without regard to case, and several share a kind: dword counts as Integer, and
// both char and PChar are text.
TEST_F(ScriptValues, TypeNames) {
    EXPECT_EQ(TypeNameToKind(u"Integer"), 3);
    EXPECT_EQ(TypeNameToKind(u"INTEGER"), 3);
    EXPECT_EQ(TypeNameToKind(u"dword"), 3);
    EXPECT_EQ(TypeNameToKind(u"Word"), 2);
    EXPECT_EQ(TypeNameToKind(u"byte"), 17);
    EXPECT_EQ(TypeNameToKind(u"WordBool"), 11);
    EXPECT_EQ(TypeNameToKind(u"PChar"), 256);
    EXPECT_EQ(TypeNameToKind(u"char"), 256);
    EXPECT_EQ(TypeNameToKind(u"Double"), 5);
    EXPECT_EQ(TypeNameToKind(u"TDateTime"), 7);
    EXPECT_EQ(TypeNameToKind(u"TObject"), 16);
    // Names without a kind give 0, the same code with which ConvertForVariable leaves a value
    // unconverted.
    for (auto n : {u"real", u"extended", u"cardinal", u"currency"}) EXPECT_EQ(TypeNameToKind(n), 0);
}

// The expected value also carries the expected kind, so a result of 5 as a double fails where the
// integer 5 is wanted.
struct OpCase {
    ScriptOp op;
    V a, b, want;
};

TEST_F(ScriptValues, Arithmetic) {
    // Integer results that do not fit 32 bits become doubles: 65536 * 65536 gives 4294967296.0.
    // Div gives a double even for two integers, while Mod rounds its operands to integers first
    // (7.4 counts as 7) and takes the sign of the left one. Add joins two texts but computes when
    // one side is a number, so "2" + 3 is 5. Currency survives an integer partner but not a
    // double. Null swallows the other operand, whereas Empty counts as 0.
    const OpCase cases[] = {
        {ScriptOp::Add, I(2), I(3), I(5)},
        {ScriptOp::Add, I(INT32_MAX), I(1), D(2147483648.0)},
        {ScriptOp::Mul, I(65536), I(65536), D(4294967296.0)},
        {ScriptOp::Sub, I(INT32_MIN), I(1), D(-2147483649.0)},
        {ScriptOp::Add, V::fromSmallInt(2), V::fromByte(3), I(5)},
        {ScriptOp::Div, I(7), I(2), D(3.5)},
        {ScriptOp::Mod, I(7), I(3), I(1)},
        {ScriptOp::Mod, I(-7), I(3), I(-1)},
        {ScriptOp::Mod, D(7.4), I(3), I(1)},
        {ScriptOp::Add, S("ab"), S("cd"), S("abcd")},
        {ScriptOp::Add, S("2"), I(3), I(5)},
        {ScriptOp::Mul, S("1.5"), I(2), D(3.0)},
        {ScriptOp::Add, I(1), D(0.5), D(1.5)},
        {ScriptOp::Add, C("1.5"), I(2), C("3.5")},
        {ScriptOp::Mul, C("1.5"), C("2"), C("3")},
        {ScriptOp::Add, C("1.5"), D(0.25), D(1.75)},
        {ScriptOp::Add, V::fromDate(100), I(2), V::fromDate(102)},
        {ScriptOp::Sub, V::fromDate(100), D(0.5), V::fromDate(99.5)},
        {ScriptOp::Sub, V::fromDate(100), V::fromDate(98), D(2)},
        {ScriptOp::Add, V::null(), I(1), V::null()},
        {ScriptOp::Mul, I(1), V::null(), V::null()},
        {ScriptOp::Add, V(), I(4), I(4)},
        {ScriptOp::Add, B(true), I(1), I(2)},
        {ScriptOp::And, B(true), B(false), B(false)},
        {ScriptOp::Or, B(true), B(false), B(true)},
        {ScriptOp::And, I(6), I(3), I(2)},
        {ScriptOp::Or, I(4), I(1), I(5)},
        {ScriptOp::Add, V::fromSet(1), V::fromSet(4), V::fromSet(5)},
        {ScriptOp::Sub, V::fromSet(7), V::fromSet(2), V::fromSet(5)},
    };
    for (const OpCase& c : cases) {
        V got = ScriptBinary(c.op, c.a, c.b);
        SCOPED_TRACE(int(c.op));
        SCOPED_TRACE(c.a.kindName().toStdString() + " , " + c.b.kindName().toStdString());
        EXPECT_EQ(got.tag(), c.want.tag());
        // Null has no value to compare, so its tag is the whole check.
        if (!c.want.isNull()) {
            EXPECT_TRUE(ScriptCompare(ScriptOp::Equal, got, c.want)) << got.kindName().toStdString();
        }
    }
}

TEST_F(ScriptValues, DivisionByZero) {
    // Div works in floating point, where a zero divisor gives infinity, or NaN for 0 / 0. Mod
    // works on integers, which have no such results, and has to throw.
    EXPECT_TRUE(std::isinf(ScriptDiv(I(1), I(0)).rawDouble()));
    EXPECT_TRUE(std::isnan(ScriptDiv(I(0), I(0)).rawDouble()));
    EXPECT_TRUE(std::isinf(ScriptDiv(D(-1), D(0)).rawDouble()));
    EXPECT_THROW(ScriptMod(I(1), I(0)), EDivByZero);
    EXPECT_THROW(ScriptMod(D(1), D(0.2)), EDivByZero);  // 0.2 reads as the integer 0
    EXPECT_THROW(ScriptAdd(S("x"), I(1)), EVariantError);
    EXPECT_THROW(ScriptAdd(V::fromObject(nullptr), I(1)), EVariantError);
}

TEST_F(ScriptValues, UnaryOperations) {
    EXPECT_EQ(ScriptNegate(I(5)).rawInt(), -5);
    // The positive counterpart of INT32_MIN is one above INT32_MAX, so the result moves to double.
    EXPECT_EQ(ScriptNegate(I(INT32_MIN)).tag(), T::Double);
    EXPECT_EQ(ScriptNegate(D(1.5)).rawDouble(), -1.5);
    EXPECT_TRUE(ScriptNegate(V::null()).isNull());
    EXPECT_EQ(ScriptNot(B(true)).tag(), T::Boolean);
    EXPECT_FALSE(ScriptNot(B(true)).asBool());
    // On integers Not flips every bit, and 0 with all its bits set reads as -1. On a Boolean it is
    // logical and keeps the kind.
    EXPECT_EQ(ScriptNot(I(0)).rawInt(), -1);
    EXPECT_TRUE(ScriptNot(V::null()).isNull());
}

TEST_F(ScriptValues, Comparisons) {
    struct Case { ScriptOp op; V a, b; bool want; };
    // Declared before the cases so that both objects are alive through all comparisons; a value
    // whose object is gone no longer equals a live one.
    QObject o1, o2;
    // Text against a number is compared as a number, two texts by their codes. Null equals Null
    // but not 0, and ordering it against a number gives false without an error. Objects are equal
    // by identity, and a null object equals the zero pointer.
    const Case cases[] = {
        {ScriptOp::Less, I(1), I(2), true},
        {ScriptOp::GreaterEqual, I(2), D(2.0), true},
        {ScriptOp::Equal, S("10"), I(10), true},
        {ScriptOp::Less, S("a"), S("b"), true},
        {ScriptOp::Less, S("Z"), S("a"), true},           // codes, not letter order
        {ScriptOp::Less, S("z"), S("\u0410"), true},      // Cyrillic A is 0xC0 in the code page
        {ScriptOp::Less, S("\u0401"), S("\u0410"), true}, // Cyrillic Yo is 0xA8
        {ScriptOp::Less, S("ab"), S("abc"), true},
        {ScriptOp::Equal, S(""), V(), true},
        {ScriptOp::Equal, V::null(), V::null(), true},
        {ScriptOp::Equal, V::null(), I(0), false},
        {ScriptOp::NotEqual, V::null(), I(0), true},
        {ScriptOp::Less, V::null(), I(1), false},
        {ScriptOp::Greater, B(true), B(false), true},
        {ScriptOp::Equal, C("1.5"), D(1.5), true},
        {ScriptOp::Equal, V::fromObject(&o1), V::fromObject(&o1), true},
        {ScriptOp::Equal, V::fromObject(&o1), V::fromObject(&o2), false},
        {ScriptOp::NotEqual, V::fromObject(&o1), V::fromPointer(0), true},
        {ScriptOp::Equal, V::fromObject(nullptr), V::fromPointer(0), true},
        {ScriptOp::Equal, V::fromSet(5), V::fromSet(5), true},
        {ScriptOp::Equal, D(NAN), D(NAN), false},
        {ScriptOp::NotEqual, D(NAN), D(NAN), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.kindName().toStdString() + " vs " + c.b.kindName().toStdString());
        V got = ScriptBinary(c.op, c.a, c.b);
        EXPECT_EQ(got.tag(), T::Boolean);
        EXPECT_EQ(got.asBool(), c.want);
    }
    // Objects have identity but no order.
    EXPECT_THROW(ScriptBinary(ScriptOp::Less, V::fromObject(&o1), V::fromObject(&o2)), EVariantError);
}

TEST_F(ScriptValues, TextConversionsUseTheRunSeparator) {
    EXPECT_EQ(D(1.5).toString(), QStringLiteral("1.5"));
    // Takes over from the fixture's separator. The same double now prints with a comma, and "1,5"
    // is read as 1.5, which makes the sum 2.5.
    ScopedDecimalSeparator comma(QLatin1Char(','));
    EXPECT_EQ(D(1.5).toString(), QStringLiteral("1,5"));
    EXPECT_EQ(ScriptAdd(S("1,5"), I(1)).rawDouble(), 2.5);
}

TEST_F(ScriptValues, ObjectsBecomeHandlesAndOnlyValidHandlesComeBack) {
    ScopedScriptRun run;
    QObject o;
    V obj = V::fromObject(&o);
    int32_t h = ConvertToKind(obj, sk::Integer).toInt();
    // A handle is an ordinary integer in a script, so the way back to an object has to check it: 0
    // gives a null object, a number that was not handed out throws, and a double is refused even
    // when it is whole.
    EXPECT_GE(h, ScriptRunContext::kFirstHandle);
    EXPECT_EQ(ConvertToKind(obj, sk::Integer).rawInt(), h);  // stable
    EXPECT_EQ(ConvertToKind(I(h), sk::Object).asObject(), &o);
    EXPECT_EQ(ConvertToKind(S(QByteArray::number(h).constData()), sk::Object).asObject(), &o);
    EXPECT_EQ(ConvertToKind(I(0), sk::Object).asObject(), nullptr);
    EXPECT_THROW(ConvertToKind(I(h + 1), sk::Object), EInvalidCast);
    EXPECT_THROW(ConvertToKind(I(12345), sk::Object), EInvalidCast);
    EXPECT_THROW(ConvertToKind(D(1.0), sk::Object), EInvalidCast);
    {
        // Lives only in this block, so its handle works inside it and the object is gone by the
        // check that follows.
        QObject gone;
        int32_t g = ConvertToKind(V::fromObject(&gone), sk::Integer).toInt();
        (void)g;
        EXPECT_EQ(ConvertToKind(I(g), sk::Object).asObject(), &gone);
    }
    EXPECT_THROW(ConvertToKind(I(h + 1), sk::Object), EInvalidCast);  // freed meanwhile
}

// An object value outlives its object safely: it reads as freed, also when a new object
// takes the freed one's address, and the table behind object values does not grow with
// objects that are gone.
TEST_F(ScriptValues, ObjectValuesOfFreedObjectsNeverNameAnotherObject) {
    auto* first = new QObject;
    // Both values are taken while the object is alive, because they must still equal each other
    // after the delete.
    const V stale = V::fromObject(first);
    const V copy = stale;
    delete first;
    EXPECT_EQ(stale.asObject(), nullptr);
    EXPECT_TRUE(stale.isFreedObject());
    // A null object was never there, which is not the same as freed, though asObject() gives
    // nullptr for both.
    EXPECT_FALSE(V::fromObject(nullptr).isFreedObject());
    EXPECT_TRUE(ScriptCompare(ScriptOp::Equal, stale, copy));
    EXPECT_FALSE(ScriptCompare(ScriptOp::Equal, stale, V::fromPointer(0)));  // not nil

    // The allocator hands the same block to the next object of the same size.
    std::vector<std::unique_ptr<QObject>> made;
    V reused;
    // Each object is kept in the vector so that its block stays taken and the next attempt gets
    // another one. The old pointer is only compared, not followed.
    for (int i = 0; i < 64 && reused.isEmpty(); ++i) {
        made.push_back(std::make_unique<QObject>());
        if (made.back().get() == first) reused = V::fromObject(made.back().get());
    }
    // Reuse of the address is up to the allocator; when it does not happen in 64 attempts, these
    // checks are left out.
    if (!reused.isEmpty()) {
        EXPECT_EQ(reused.asObject(), first);
        EXPECT_EQ(stale.asObject(), nullptr);
        EXPECT_FALSE(ScriptCompare(ScriptOp::Equal, stale, reused));
    }

    const size_t before = ScriptObjectTable::slotsInUse();
    for (int round = 0; round < 5; ++round) {
        // Destroyed at the end of each round, which frees its 2000 objects before the next round
        // starts.
        std::vector<std::unique_ptr<QObject>> live(2000);
        for (auto& o : live) {
            o = std::make_unique<QObject>();
            ASSERT_EQ(V::fromObject(o.get()).asObject(), o.get());
        }
    }
    // Five rounds make 10000 objects. If freed ones kept their slots the count would pass this
    // limit, which leaves room for about two rounds.
    EXPECT_LT(ScriptObjectTable::slotsInUse(), before + 4100);
}

TEST_F(ScriptValues, RunFreesOnlyItsOwnObjects) {
    QObject program;
    // QPointer becomes null when its object is deleted, so it can be asked after the run has
    // ended.
    QPointer<QObject> created, kept;
    {
        ScopedScriptRun run;
        ScriptRunContext& ctx = ScriptRunContext::current();
        try {
            // The run did not adopt this object, so it refuses to free it.
            ctx.freeObject(&program);
            FAIL();
        } catch (const EScriptInterpError& e) {
            EXPECT_EQ(e.Code, 7);
        }
        auto* a = new QObject;
        auto* b = new QObject;
        auto* c = new QObject;
        created = a;
        ctx.adopt(a);
        ctx.adopt(b);
        ctx.adopt(c);
        c->setParent(&program);  // found an owner: not the run's to free at its end
        kept = c;
        // Freeing an adopted object early must also take it off the run's list, or the end of the
        // run would delete it a second time.
        ctx.freeObject(b);
    }
    EXPECT_TRUE(created.isNull());
    EXPECT_FALSE(kept.isNull());
}

TEST_F(ScriptValues, Arrays) {
    // The first dimension is 1..3 and the second 1..2, which makes 3 * 2 = 6 elements. The first
    // index moves fastest: [2, 1] is element 1, and [1, 2] comes after a full run of three, at
    // element 3.
    int low[2] = {1, 1}, high[2] = {3, 2};
    V v = ScriptArray::create(2, low, high, sk::Integer);
    ScriptArray* a = v.asArray();
    EXPECT_EQ(a->Size, 6);
    EXPECT_EQ(a->elementNumber(std::vector<int>{2, 1}), 1);
    EXPECT_EQ(a->elementNumber(std::vector<int>{1, 2}), 3);
    try {
        a->elementNumber(std::vector<int>{4, 1});
        FAIL();
    } catch (const EScriptInterpError& e) {
        EXPECT_EQ(e.Code, 171);
    }
    int one = 1, three = 3;
    V single = ScriptArray::create(1, &one, &three, 17);
    EXPECT_THROW(single.asArray()->elementNumber(std::vector<int>{0}), EScriptInterpError);
    // Writing converts to the element kind, so the byte array keeps 300 - 256 = 44.
    single.asArray()->set(0, I(300));
    EXPECT_EQ(single.asArray()->get(0).tag(), T::Byte);
    EXPECT_EQ(single.asArray()->get(0).rawInt(), 44);
    V small = ScriptArray::create(1, &one, &three, sk::SmallInt);
    small.asArray()->set(0, I(70000));
    EXPECT_EQ(small.asArray()->get(0).rawInt(), 4464);
    V texts = ScriptArray::create(1, &one, &three, sk::String);
    EXPECT_EQ(texts.asArray()->get(2).asString(), QString());
    texts.asArray()->set(2, D(2.5));
    EXPECT_EQ(texts.asArray()->get(2).asString(), QStringLiteral("2.5"));

    // All bounds are 0..0, which is valid, so the errors below can only come from the number of
    // dimensions. Eleven entries cover the largest count passed.
    int lows[11] = {}, highs[11] = {};
    // Turns the outcome into a number, with 0 when nothing was thrown.
    auto code = [](auto fn) {
        try { fn(); } catch (const EScriptInterpError& e) { return e.Code; }
        return 0;
    };
    EXPECT_EQ(code([&] { ScriptArray::create(11, lows, highs, sk::Integer); }), 174);
    EXPECT_EQ(code([&] { ScriptArray::create(0, lows, highs, sk::Integer); }), 174);
    int five = 5;
    EXPECT_EQ(code([&] { ScriptArray::create(1, &five, &one, sk::Integer); }), 175);
    // The bounds are in order here, so it is Currency as the element kind that is refused.
    EXPECT_EQ(code([&] { ScriptArray::create(1, &one, &five, sk::Currency); }), 2);
}

TEST_F(ScriptValues, RecordsAreZeroFilledAndShared) {
    // A Boolean field takes a 32-bit integer in memory, hence the type of flag.
    struct Rec { int32_t a; int16_t b; int32_t flag; QString name; };
    TScriptInterpRecord type;
    type.Identifier = QStringLiteral("TRec");
    type.RecordSize = sizeof(Rec);
    // Offsets come from offsetof because of padding: with the usual alignment flag starts at 8,
    // not at 4 + 2 = 6.
    type.Fields = {{QStringLiteral("A"), int(offsetof(Rec, a)), sk::Integer},
                   {QStringLiteral("B"), int(offsetof(Rec, b)), sk::SmallInt},
                   {QStringLiteral("Flag"), int(offsetof(Rec, flag)), sk::Boolean},
                   {QStringLiteral("Name"), int(offsetof(Rec, name)), sk::String}};
    V r = RecordToValue(QStringLiteral("TRec"), type.createMemory(), &type);
    void* mem = ValueToRecord(r);
    EXPECT_EQ(ReadRecordField(mem, type.Fields[0]).rawInt(), 0);
    EXPECT_EQ(ReadRecordField(mem, type.Fields[1]).rawInt(), 0);
    EXPECT_FALSE(ReadRecordField(mem, type.Fields[2]).asBool());
    EXPECT_EQ(ReadRecordField(mem, type.Fields[3]).asString(), QString());
    // A write converts to the field's kind, so 2.6 is stored as 3.
    WriteRecordField(mem, type.Fields[0], D(2.6));
    WriteRecordField(mem, type.Fields[2], B(true));
    WriteRecordField(mem, type.Fields[3], S("x"));
    EXPECT_EQ(static_cast<Rec*>(mem)->a, 3);
    EXPECT_EQ(static_cast<Rec*>(mem)->flag, 1);
    EXPECT_EQ(ReadRecordField(mem, type.Fields[2]).tag(), T::Boolean);
    V copy = r;
    // Copies of a record value point at the same memory, so a write through one shows in the
    // other.
    EXPECT_EQ(ValueToRecord(copy), mem);
    try {
        ValueToRecord(I(1));
        FAIL();
    } catch (const EScriptInterpError& e) {
        EXPECT_EQ(e.Code, 109);
    }
}

}  // namespace
