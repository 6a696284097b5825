/*
 * Exercises the registry that resolves the names in a script to class members, functions,
 * constants, records, units, variables, events and library routines. A test gets a fresh registry
 * filled by SetUp, prepares the shared args as a call would and asks GetValue or SetValue for a
 * name. The target (object, class, record or unit) goes into args.Obj with its kind in ObjTyp, the
 * values follow through add. A lookup can write into args, so they are set up anew wherever
 * leftovers would matter.
 */
#include "platform/base/FormatSettings.h"
#include "script/ScriptCalls.h"
#include "script/ScriptError.h"
#include "script/ScriptEvent.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptRun.h"
#include "tests/script/ScriptTestObjects.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using V = ScriptValue;

// Gives the code of a script error thrown by fn and 0 when nothing is thrown. Exceptions of other
// types pass through and fail the test.
int errorCode(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const EScriptInterpError& e) {
        return e.Code;
    }
    return 0;
}

// Wrappers as the library units write them.
void getCountPlus(V& value, TScriptInterpArgs& args) {
    // The cast is unchecked: the wrapper relies on the registry to call it for objects of the
    // class it was registered for.
    auto* o = static_cast<TTestBase*>(args.object());
    value = V::fromInt(o->Count + (args.Count ? args.arg(0).toInt() : 0));
}
void getDerivedName(V& value, TScriptInterpArgs&) { value = V::fromString(QStringLiteral("derived")); }
void getBaseName(V& value, TScriptInterpArgs&) { value = V::fromString(QStringLiteral("base")); }
void setCount(V& value, TScriptInterpArgs& args) {
    // In a setter value is the input, while getters use the same parameter for their result.
    static_cast<TTestBase*>(args.object())->Count = value.toInt();
}
void sum(V& value, TScriptInterpArgs& args) {
    int s = 0;
    // Looping over the actual count lets one wrapper serve both Sum, with any number of values,
    // and Sum2, with exactly two.
    for (int i = 0; i < args.Count; ++i) s += args.arg(i).toInt();
    value = V::fromInt(s);
}
// The result goes back into the argument slot, from where the caller can copy it to the script's
// variable.
void incVar(V&, TScriptInterpArgs& args) { args.Values[0] = V::fromInt(args.arg(0).toInt() + 1); }
// The factors 10 and 100 differ so that a result shows which of the two index getters ran.
void itemGet(V& value, TScriptInterpArgs& args) { value = V::fromInt(args.arg(0).toInt() * 10); }
void defaultGet(V& value, TScriptInterpArgs& args) { value = V::fromInt(args.arg(0).toInt() * 100); }
void freeGetter(V& value, TScriptInterpArgs&) { value = V::fromString(QStringLiteral("own Free")); }
void createObject(V& value, TScriptInterpArgs&) {
    auto* o = new TTestBase;
    // The object is handed to the current run, so a test must open a ScopedScriptRun before it
    // calls this.
    ScriptRunContext::current().adopt(o);
    value = V::fromObject(o);
}
void recLength(V& value, TScriptInterpArgs& args) {
    // Reads two 32-bit integers at offsets 0 and 4, where TPair keeps A and B; the record must
    // have at least 8 bytes.
    auto* p = static_cast<int32_t*>(args.Obj.asRecord()->Memory);
    value = V::fromInt(p[0] + p[1]);
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        r.AddClass(QStringLiteral("Test"), &TTestBase::staticMetaObject, QStringLiteral("TTestBase"));
        r.AddClass(QStringLiteral("Test"), &TTestDerived::staticMetaObject, QStringLiteral("TTestDerived"));
        // After the wrapper come the number of parameters, their kinds and the kind of the result.
        // With no parameters the list is a filling {0}.
        r.AddGet(&TTestBase::staticMetaObject, QStringLiteral("CountPlus"), getCountPlus, 1, {sk::Integer}, sk::Integer);
        r.AddGet(&TTestBase::staticMetaObject, QStringLiteral("Name"), getBaseName, 0, {0}, sk::String);
        r.AddGet(&TTestDerived::staticMetaObject, QStringLiteral("Name"), getDerivedName, 0, {0}, sk::String);
        r.AddGet(&TTestDerived::staticMetaObject, QStringLiteral("Create"), createObject, 0, {0}, sk::Object);
        // Total has a setter under a name of its own but writes Count, so a test can tell it from
        // the published property.
        r.AddSet(&TTestBase::staticMetaObject, QStringLiteral("Total"), setCount, 0, {0});
        r.AddIGet(&TTestBase::staticMetaObject, QStringLiteral("Items"), itemGet, 1, {sk::Integer}, sk::Integer);
        // The default index getter has no name; it is reached through GetElement with just an
        // object and an index.
        r.AddIDGet(&TTestBase::staticMetaObject, defaultGet, 1, {sk::Integer}, sk::Integer);
        r.AddFun(QStringLiteral("System"), QStringLiteral("Sum"), sum, -1, {0}, sk::Integer);
        r.AddFun(QStringLiteral("System"), QStringLiteral("Sum2"), sum, 2, {sk::Integer, sk::Integer}, sk::Integer);
        // ByRef is a flag added to the kind; it is what makes a call set HasVars.
        r.AddFun(QStringLiteral("System"), QStringLiteral("Inc"), incVar, 1, {sk::Integer | sk::ByRef}, 0);
        r.AddConst(QStringLiteral("System"), QStringLiteral("MaxInt"), V::fromInt(INT32_MAX));
    }
    // False means that the name was not resolved. A name that is found but given wrong arguments
    // throws instead.
    bool get(const QString& name, V& out) { return r.GetValue(nullptr, name, args, out); }
    V getOk(const QString& name) {
        V out;
        // A failed lookup is reported but does not end the test, which goes on with an empty
        // value.
        EXPECT_TRUE(get(name, out)) << name.toStdString();
        return out;
    }
    void on(QObject* o) {
        // Clears the values of the previous call, so arguments have to be added after this, not
        // before.
        args.Clear();
        args.Obj = V::fromObject(o);
        args.ObjTyp = sk::Object;
    }

    TScriptInterpAdapter r;
    TScriptInterpArgs args;
    // Fixes the decimal point while the test runs, so that converting "2.25" does not depend on
    // the system's settings.
    ScopedDecimalSeparator sep{QLatin1Char('.')};
};

TEST_F(Registry, MembersAreFoundByInheritance) {
    TTestDerived d;
    d.Count = 5;
    on(&d);
    args.add(V::fromInt(2));
    // A getter registered for the base class serves the derived object, and case does not matter:
    // Count 5 plus the argument 2 gives 7.
    EXPECT_EQ(getOk(QStringLiteral("countplus")).toInt(), 7);
    on(&d);
    // Both classes register Name; the one nearest to the object's own class wins.
    EXPECT_EQ(getOk(QStringLiteral("NAME")).asString(), QStringLiteral("derived"));
    TTestBase b;
    on(&b);
    EXPECT_EQ(getOk(QStringLiteral("Name")).asString(), QStringLiteral("base"));
    TTestOther o;
    on(&o);
    V out;
    EXPECT_FALSE(get(QStringLiteral("Name"), out));
}

TEST_F(Registry, ConstructorsMatchTheExactClass) {
    // The run must be open before Create is called, as its wrapper hands the new object to the
    // current run.
    ScopedScriptRun run;
    args.Clear();
    args.Obj = V::fromClass(&TTestDerived::staticMetaObject);
    args.ObjTyp = sk::Class;
    V made = getOk(QStringLiteral("Create"));
    ASSERT_NE(made.asObject(), nullptr);
    args.Clear();
    args.Obj = V::fromClass(&TTestBase::staticMetaObject);
    args.ObjTyp = sk::Class;
    V out;
    EXPECT_FALSE(get(QStringLiteral("Create"), out));  // registered for the derived class only
}

TEST_F(Registry, ArgumentCountsAndKinds) {
    V out;
    args.Clear();
    for (int i = 1; i <= 5; ++i) args.add(V::fromInt(i));
    EXPECT_EQ(getOk(QStringLiteral("Sum")).toInt(), 15);  // -1 takes any number
    args.Clear();
    for (int i = 0; i < 3; ++i) args.add(V::fromInt(i));
    // The wrapper would add up any number of values, so these errors come from the registry's
    // check against the two declared parameters: 181 for three values, 182 for one.
    EXPECT_EQ(errorCode([&] { get(QStringLiteral("Sum2"), out); }), 181);
    args.Clear();
    args.add(V::fromInt(1));
    EXPECT_EQ(errorCode([&] { get(QStringLiteral("Sum2"), out); }), 182);
    args.Clear();
    args.add(V::fromInt(1));
    args.add(V::fromInt(2));
    EXPECT_EQ(getOk(QStringLiteral("Sum2")).toInt(), 3);
    EXPECT_EQ(args.Types[1], sk::Integer);
    EXPECT_FALSE(args.HasVars);

    // A by-reference parameter given a variable asks for the write-back.
    args.Clear();
    // The second argument of add is the name of the variable the value came from.
    args.add(V::fromInt(41), QStringLiteral("x"));
    getOk(QStringLiteral("Inc"));
    EXPECT_TRUE(args.HasVars);
    // The new value, 41 + 1, waits in the slot; copying it to x is left to the caller.
    EXPECT_EQ(args.Values[0].toInt(), 42);
    EXPECT_EQ(args.Identifier, QStringLiteral("Inc"));
}

TEST_F(Registry, PlainNames) {
    args.Clear();
    // nil and null differ: the first is a pointer value, the second a null value.
    EXPECT_EQ(getOk(QStringLiteral("NIL")).tag(), V::Tag::Pointer);
    EXPECT_TRUE(getOk(QStringLiteral("null")).isNull());
    EXPECT_EQ(getOk(QStringLiteral("maxint")).toInt(), INT32_MAX);
    EXPECT_EQ(getOk(QStringLiteral("TTestBase")).asClass(), &TTestBase::staticMetaObject);

    // Casts by a type name.
    args.add(V::fromDouble(2.6));
    // The cast rounds to the nearest integer: 2.6 gives 3, not 2.
    EXPECT_EQ(getOk(QStringLiteral("Integer")).rawInt(), 3);
    args.Clear();
    args.add(V::fromInt(5));
    EXPECT_EQ(getOk(QStringLiteral("string")).asString(), QStringLiteral("5"));
    args.Clear();
    V out;
    // A type name without a value counts as a cast short of its argument (182), not as an unknown
    // name.
    EXPECT_EQ(errorCode([&] { get(QStringLiteral("integer"), out); }), 182);
    EXPECT_FALSE(get(QStringLiteral("Nothing"), out));
}

TEST_F(Registry, ClassCastsAcceptOnlyObjectsAndValidHandles) {
    ScopedScriptRun run;
    TTestBase b;
    // An object turned into an integer gives a handle, and within the run a cast by class name
    // leads from that handle back to the same object.
    int32_t h = ConvertToKind(V::fromObject(&b), sk::Integer).toInt();
    args.Clear();
    args.add(V::fromInt(h));
    EXPECT_EQ(getOk(QStringLiteral("TTestBase")).asObject(), &b);
    args.Clear();
    args.add(V::fromObject(&b));
    // A cast hands an object through without checking its class: a TTestBase comes back from a
    // cast to TTestDerived.
    EXPECT_EQ(getOk(QStringLiteral("TTestDerived")).asObject(), &b);
    args.Clear();
    args.add(V::fromInt(1234));
    V out;
    // 1234 was not given out as a handle, so it is refused instead of being taken for an address.
    EXPECT_THROW(get(QStringLiteral("TTestBase"), out), EInvalidCast);
    args.Clear();
    args.add(V::fromString(QStringLiteral("text")));
    EXPECT_THROW(get(QStringLiteral("TTestBase"), out), EInvalidCast);
    args.Clear();
    args.add(V::fromObject(&b));
    args.add(V::fromObject(&b));
    EXPECT_EQ(errorCode([&] { get(QStringLiteral("TTestBase"), out); }), 181);
}

TEST_F(Registry, PublishedPropertiesReadAndWrittenFromACall) {
    TTestBase b, other;
    TTestDerived derived;
    TTestOther stranger;
    b.Count = 3;
    b.Small = 65535;
    b.Visible = true;
    b.Form = TTestBase::Oval;
    b.Edges = TTestBase::Sides(TTestBase::Left) | TTestBase::Right;
    b.Caption = QStringLiteral("box");
    b.Price = 1.5;
    // The raw number counts ten-thousandths: 25000 stands for 2.5, and 12.5 written further down
    // is stored as 125000.
    b.Width = Fixed::fromRaw(25000);
    b.Buddy = &other;
    on(&b);
    EXPECT_EQ(getOk(QStringLiteral("count")).tag(), V::Tag::Integer);
    on(&b);
    EXPECT_EQ(getOk(QStringLiteral("Small")).rawInt(), 65535);  // unsigned, read at its own width
    on(&b);
    V vis = getOk(QStringLiteral("Visible"));
    EXPECT_EQ(vis.tag(), V::Tag::Boolean);  // a Boolean property reads as a boolean, not 1
    EXPECT_TRUE(vis.asBool());
    on(&b);
    EXPECT_EQ(getOk(QStringLiteral("Form")).rawInt(), 2);
    on(&b);
    // A set reads as a bit mask; Left and Right together make 5.
    EXPECT_EQ(getOk(QStringLiteral("Edges")).asSet(), 5u);
    on(&b);
    EXPECT_EQ(getOk(QStringLiteral("Caption")).asString(), QStringLiteral("box"));
    on(&b);
    EXPECT_EQ(getOk(QStringLiteral("Price")).rawDouble(), 1.5);
    on(&b);
    EXPECT_EQ(getOk(QStringLiteral("Width")).rawDouble(), 2.5);
    on(&b);
    EXPECT_EQ(getOk(QStringLiteral("Letter")).asString(), QStringLiteral("x"));
    on(&b);
    EXPECT_EQ(getOk(QStringLiteral("Buddy")).asObject(), &other);
    on(&b);
    V out;
    EXPECT_FALSE(get(QStringLiteral("Big"), out));  // 64-bit integers are not read

    // Aims args at b again before each assignment, so no call works with what the previous one
    // left.
    auto set = [&](const char* name, const V& v) {
        on(&b);
        return r.SetValue(nullptr, QString::fromLatin1(name), args, v);
    };
    EXPECT_TRUE(set("Count", V::fromBool(true)));
    EXPECT_EQ(b.Count, 1);  // true is 1
    EXPECT_TRUE(set("Count", V::fromDouble(2.5)));
    // A half is not rounded up here: 2.5 is stored as 2.
    EXPECT_EQ(b.Count, 2);
    EXPECT_TRUE(set("small", V::fromInt(65537)));
    // The value is cut to the 16 bits of the property without an error: 65537 - 65536 leaves 1.
    EXPECT_EQ(b.Small, 1);
    EXPECT_TRUE(set("Visible", V::fromBool(false)));
    EXPECT_FALSE(b.Visible);
    EXPECT_TRUE(set("Form", V::fromInt(1)));
    EXPECT_EQ(b.Form, TTestBase::Square);
    // The array lists bit numbers, not masks: 1 and 2 give 2 + 4 = 6.
    EXPECT_TRUE(set("Edges", V::fromVarArray({V::fromInt(1), V::fromInt(2)})));
    EXPECT_EQ(int(b.Edges), 6);
    EXPECT_TRUE(set("Caption", V::fromInt(12)));
    EXPECT_EQ(b.Caption, QStringLiteral("12"));
    EXPECT_TRUE(set("Price", V::fromString(QStringLiteral("2.25"))));
    EXPECT_EQ(b.Price, 2.25);
    EXPECT_TRUE(set("Width", V::fromDouble(12.5)));
    EXPECT_EQ(b.Width.raw(), 125000);
    EXPECT_TRUE(set("Letter", V::fromString(QString())));
    EXPECT_EQ(b.Letter, QChar());  // the empty text stores code 0
    EXPECT_TRUE(set("Buddy", V::fromObject(&derived)));
    EXPECT_EQ(b.Buddy, &derived);
    // A zero pointer, the script's nil, empties an object property.
    EXPECT_TRUE(set("Buddy", V::fromPointer(0)));
    EXPECT_EQ(b.Buddy, nullptr);
    // An object of an unrelated class is refused as an incompatible type, and the property keeps
    // the nullptr it had.
    EXPECT_EQ(errorCode([&] { set("Buddy", V::fromObject(&stranger)); }), 183);
    EXPECT_EQ(b.Buddy, nullptr);
    EXPECT_TRUE(set("Total", V::fromInt(9)));  // a registered setter
    EXPECT_EQ(b.Count, 9);
}

TEST_F(Registry, IndexedAndDefaultIndexedProperties) {
    TTestBase b;
    on(&b);
    args.Indexed = true;
    args.add(V::fromInt(4));
    EXPECT_EQ(getOk(QStringLiteral("Items")).toInt(), 40);
    // Tells the caller that an indexed getter has already used the index.
    EXPECT_TRUE(args.ReturnIndexed);
    // An indexed read of a name without indexed getter tries only variables and units.
    on(&b);
    args.Indexed = true;
    args.add(V::fromInt(1));
    V out;
    EXPECT_FALSE(get(QStringLiteral("Name"), out));

    TScriptInterpArgs ea;
    ea.add(V::fromInt(3));
    // The element getter takes its index from its own argument list: 3 times 100 gives 300. A
    // plain integer has no such getter, so the same call returns false.
    ASSERT_TRUE(r.GetElement(nullptr, V::fromObject(&b), out, ea));
    EXPECT_EQ(out.toInt(), 300);
    EXPECT_FALSE(r.GetElement(nullptr, V::fromInt(1), out, ea));
}

TEST_F(Registry, FreeReleasesOnlyTheRunsObjects) {
    ScopedScriptRun run;
    auto* mine = new TTestBase;
    // QPointer turns null when its object is destroyed, which proves the deletion without touching
    // freed memory.
    QPointer<TTestBase> watch = mine;
    ScriptRunContext::current().adopt(mine);
    on(mine);
    EXPECT_TRUE(getOk(QStringLiteral("Free")).isNull());
    EXPECT_TRUE(watch.isNull());
    // The kind is reset so that args no longer present the deleted object as a target.
    EXPECT_EQ(args.ObjTyp, 0);

    // This object was not adopted by the run, so the script may not free it: code 7, with the
    // class name in the message.
    TTestBase program;
    on(&program);
    V out;
    try {
        get(QStringLiteral("free"), out);
        FAIL();
    } catch (const EScriptInterpError& e) {
        EXPECT_EQ(e.Code, 7);
        EXPECT_EQ(e.message(), QStringLiteral("Access denied to 'TTestBase'"));
    }
    // A getter registered under the name Free goes before the built-in one and its access check.
    r.AddGet(&TTestBase::staticMetaObject, QStringLiteral("Free"), freeGetter, 0, {0}, 0);
    on(&program);
    EXPECT_EQ(getOk(QStringLiteral("Free")).asString(), QStringLiteral("own Free"));
}

TEST_F(Registry, SortingHappensAgainAfterLateRegistrations) {
    args.Clear();
    // This lookup has to come before the additions: names added after a first search, and sorting
    // to both ends of the list, must still be found.
    getOk(QStringLiteral("MaxInt"));
    r.AddConst(QStringLiteral("X"), QStringLiteral("AAA"), V::fromInt(1));
    r.AddConst(QStringLiteral("X"), QStringLiteral("zzz"), V::fromInt(2));
    EXPECT_EQ(getOk(QStringLiteral("aaa")).toInt(), 1);
    EXPECT_EQ(getOk(QStringLiteral("ZZZ")).toInt(), 2);
}

TEST_F(Registry, Records) {
    r.AddRecGet(QStringLiteral("U"), QStringLiteral("TPair"), QStringLiteral("Early"), recLength, 0, {0}, sk::Integer);
    // The numbers are the record's size in bytes and the offset of each field; A and B take 4
    // bytes each, so On starts at 8.
    r.AddRec(QStringLiteral("U"), QStringLiteral("TPair"), 12,
             {{QStringLiteral("A"), 0, sk::Integer}, {QStringLiteral("B"), 4, sk::Integer},
              {QStringLiteral("On"), 8, sk::Boolean}});
    // Same wrapper as Early, but registered after the record type, and so it is found.
    r.AddRecGet(QStringLiteral("U"), QStringLiteral("TPair"), QStringLiteral("Sum"), recLength, 0, {0}, sk::Integer);
    V rec;
    EXPECT_FALSE(r.NewRecord(QStringLiteral("TNone"), rec));
    ASSERT_TRUE(r.NewRecord(QStringLiteral("tpair"), rec));
    // Copies of rec share one block of memory, so a field written through args in one step is read
    // back in the next.
    auto onRec = [&] {
        args.Clear();
        args.Obj = rec;
        args.ObjTyp = sk::Record;
    };
    onRec();
    EXPECT_EQ(getOk(QStringLiteral("A")).toInt(), 0);  // zero-filled
    onRec();
    EXPECT_TRUE(r.SetValue(nullptr, QStringLiteral("a"), args, V::fromDouble(2.6)));
    onRec();
    EXPECT_TRUE(r.SetValue(nullptr, QStringLiteral("B"), args, V::fromInt(4)));
    onRec();
    EXPECT_TRUE(r.SetValue(nullptr, QStringLiteral("On"), args, V::fromBool(true)));
    onRec();
    // A was given 2.6 and holds 3; with B at 4 the sum is 7.
    EXPECT_EQ(getOk(QStringLiteral("Sum")).toInt(), 7);
    onRec();
    EXPECT_TRUE(getOk(QStringLiteral("On")).asBool());
    onRec();
    V out;
    EXPECT_FALSE(get(QStringLiteral("Early"), out));  // registered before its type

    // A record value without memory must be harmless to drop.
    V loose = RecordToValue(QStringLiteral("TPair"), nullptr);
    loose = V();
    V unlinked = RecordToValue(QStringLiteral("TPair"), ::operator new(12));
    // The value knows just the name of its type; SetRecord links it to the registered description
    // and returns false for a name it does not have.
    EXPECT_TRUE(r.SetRecord(unlinked));
    EXPECT_NE(unlinked.asRecord()->Type, nullptr);
    V strange = RecordToValue(QStringLiteral("TStrange"), ::operator new(4));
    EXPECT_FALSE(r.SetRecord(strange));
}

TEST_F(Registry, SourceEntriesAndVariables) {
    // Spaces around the names in the uses list are cut, and the list ends at the first empty
    // entry, so D is lost.
    r.AddSrcUnit(QStringLiteral("A"), QStringLiteral("unit A;"), QStringLiteral(" B , C,,D"));
    // A second unit of the same name, whatever its case, is ignored and the first source stays.
    r.AddSrcUnit(QStringLiteral("a"), QStringLiteral("other"), QString());
    EXPECT_EQ(r.GetUnitSource(u"A"), QStringLiteral("unit A;"));
    EXPECT_EQ(r.FindSrcUnit(u"A")->UsesList, QStringList({QStringLiteral("B"), QStringLiteral("C")}));
    r.AddExtUnit(QStringLiteral("SysUtils"));
    EXPECT_TRUE(r.UnitExists(u"sysutils"));
    EXPECT_FALSE(r.UnitExists(u"Graphics"));

    TScriptInterpFunDesc f;
    f.UnitName = QStringLiteral("B");
    f.Identifier = QStringLiteral("Calc");
    f.PosBeg = 10;
    r.AddSrcFun(f);
    const QString unitA = QStringLiteral("A");
    ASSERT_NE(r.FindSourceFunction(&unitA, u"calc"), nullptr);  // repeated for any unit
    EXPECT_EQ(r.FindSourceFunction(nullptr, u"CALC")->PosBeg, 10);
    EXPECT_EQ(r.FindSourceFunction(nullptr, u"Other"), nullptr);

    // One name may exist in several units; the same unit and name again, compared without case, is
    // error 111.
    r.Variables().add(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("integer"), sk::Integer, V::fromInt(1));
    r.Variables().add(QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("string"), sk::String, V::fromString(QStringLiteral("b")));
    EXPECT_EQ(errorCode([&] {
        r.Variables().add(QStringLiteral("a"), QStringLiteral("x"), QString(), 0, V());
    }), 111);
    args.Clear();
    EXPECT_EQ(getOk(QStringLiteral("x")).asString(), QStringLiteral("b"));  // the newest
    args.Clear();
    V unit = getOk(QStringLiteral("A"));  // a unit name gives the unit
    args.Clear();
    // With the unit as target the search stays inside it: X of A is 1, though the plain name gives
    // the newer X of B.
    args.Obj = unit;
    args.ObjTyp = sk::Object;
    EXPECT_EQ(getOk(QStringLiteral("X")).toInt(), 1);
    args.Clear();
    args.add(V::fromInt(1));
    V out;
    EXPECT_EQ(errorCode([&] { get(QStringLiteral("A"), out); }), 181);

    args.Clear();
    // Writing a plain name reaches the newest variable too and converts to its declared kind, so
    // the string X of B receives "5".
    EXPECT_TRUE(r.SetValue(nullptr, QStringLiteral("X"), args, V::fromInt(5)));
    EXPECT_EQ(r.Variables().find(nullptr, u"X")->Value.asString(), QStringLiteral("5"));

    r.AddSrcClass(QStringLiteral("A"), QStringLiteral("TForm1"), QStringLiteral("TForm"));
    EXPECT_NE(r.FindSourceClass(u"tform1"), nullptr);

    // Clears units that came with source, and the variables, but keeps registered units and
    // constants; ClearNonSource then removes those.
    r.ClearSource();
    EXPECT_FALSE(r.UnitExists(u"A"));
    EXPECT_TRUE(r.UnitExists(u"SysUtils"));
    EXPECT_EQ(r.Variables().count(), 0);
    args.Clear();
    EXPECT_EQ(getOk(QStringLiteral("MaxInt")).toInt(), INT32_MAX);
    r.ClearNonSource();
    EXPECT_FALSE(get(QStringLiteral("MaxInt"), out));
}

// Calls the owner's function with the event's arguments.
class RecordingCaller : public ScriptFunctionCaller {
public:
    QString called;
    // -1 stands for not called or called without an argument list, which keeps it apart from a
    // call with no values.
    int argCount = -1;
    ScriptValue CallFunctionEx(QObject*, const QString& unit, const QString& name,
                               TScriptInterpArgs* a, const QList<ScriptValue>&) override {
        called = unit + QLatin1Char('.') + name;
        argCount = a ? a->Count : -1;
        return V::fromInt(argCount);
    }
};

// Does nothing, as the test compares just its address with the Code of the pair.
void noHandler() {}

TEST_F(Registry, EventsCallTheirScriptFunction) {
    r.AddHandler(QStringLiteral("Classes"), QStringLiteral("TNotifyEvent"),
                 [] { return new TScriptInterpEvent; }, noHandler);
    RecordingCaller caller;
    TTestBase button;
    // No handler is registered for this event type, so the pair comes back with null Data instead
    // of an error.
    TScriptInterpMethodPair none = r.NewEvent(QStringLiteral("U"), QStringLiteral("F"), u"TKeyEvent", &caller, &button);
    EXPECT_EQ(none.Data, nullptr);
    TScriptInterpMethodPair pair = r.NewEvent(QStringLiteral("U"), QStringLiteral("OnClick"), u"tnotifyevent", &caller, &button);
    ASSERT_NE(pair.Data, nullptr);
    EXPECT_EQ(pair.Code, &noHandler);
    // The event made by NewEvent belongs to the caller, who has to delete it.
    std::unique_ptr<TScriptInterpEvent> ev(pair.Data);
    EXPECT_EQ(ev->Instance, &button);
    // One value goes in, and the caller returns the count it saw, so 1 shows that both arguments
    // and result pass through.
    V result = ev->callFunction(nullptr, {V::fromObject(&button)});
    EXPECT_EQ(caller.called, QStringLiteral("U.OnClick"));
    EXPECT_EQ(result.toInt(), 1);
}

TEST_F(Registry, AutomationIsNotImplemented) {
    args.Clear();
    args.add(V::fromString(QStringLiteral("Excel.Application")));
    V out;
    try {
        get(QStringLiteral("CreateOleObject"), out);
        FAIL();
    } catch (const EScriptInterpError& e) {
        EXPECT_EQ(e.Code, 2);
        // The name is known but raises an error when called, which a script can tell from an
        // undeclared name.
        EXPECT_EQ(e.message(), QStringLiteral("Internal interpreter error: CreateOleObject not implemented"));
    }
    args.Clear();
    // The number of arguments is checked first: without one the error is 182, not 2.
    EXPECT_EQ(errorCode([&] { get(QStringLiteral("GetOleObject"), out); }), 182);
}

TEST_F(Registry, ExternalFunctionsOfTheCLibrary) {
    const QString libc = QStringLiteral("libc.so.6");
    // Takes unit, script name, library, name of the entry and its index (-1 when found by name),
    // then parameters and result as for AddFun.
    r.AddExtFun(QStringLiteral("Windows"), QStringLiteral("strlen"), nullptr, libc, QStringLiteral("strlen"), -1, 1, {sk::String}, sk::Integer);
    r.AddExtFun(QStringLiteral("U"), QStringLiteral("CAbs"), nullptr, libc, QStringLiteral("abs"), -1, 1, {sk::Integer}, sk::Integer);
    // Result kind 0 means that the routine's result is dropped and the script gets null.
    r.AddExtFun(QStringLiteral("U"), QStringLiteral("Quiet"), nullptr, libc, QStringLiteral("abs"), -1, 1, {sk::Integer}, 0);
    r.AddExtFun(QStringLiteral("U"), QStringLiteral("Dbl"), nullptr, libc, QStringLiteral("abs"), -1, 1, {sk::Double}, sk::Integer);
    r.AddExtFun(QStringLiteral("U"), QStringLiteral("DblRes"), nullptr, libc, QStringLiteral("abs"), -1, 1, {sk::Integer}, sk::Double);
    // Registering does not look for the library or the entry; a wrong one shows up at the call.
    r.AddExtFun(QStringLiteral("U"), QStringLiteral("Missing"), nullptr, libc, QStringLiteral("no_such_entry_dedar"), -1, 0, {0}, 0);
    r.AddExtFun(QStringLiteral("U"), QStringLiteral("ByIndex"), nullptr, libc, QString(), 3, 0, {0}, 0);
    r.AddExtFun(QStringLiteral("U"), QStringLiteral("NoLib"), nullptr, QStringLiteral("user32.dll"), QStringLiteral("MessageBoxA"), -1, 0, {0}, 0);
    r.AddExtFun(QStringLiteral("U"), QStringLiteral("Time"), nullptr, libc, QStringLiteral("time"), -1, 1, {sk::Integer | sk::ByRef}, 0);

    auto call = [&](const char* name, std::initializer_list<V> values) {
        args.Clear();
        for (const V& v : values) args.add(v);
        V out;
        EXPECT_TRUE(r.GetValue(nullptr, QString::fromLatin1(name), args, out));
        return out;
    };
    EXPECT_EQ(call("STRLEN", {V::fromString(QStringLiteral("hello"))}).toInt(), 5);
    EXPECT_EQ(call("strlen", {V::fromString(QStringLiteral("\u0416"))}).toInt(), 2);  // UTF-8 bytes
    EXPECT_EQ(call("CAbs", {V::fromInt(-42)}).toInt(), 42);
    EXPECT_EQ(call("CAbs", {V::fromBool(true)}).toInt(), 1);  // true travels as -1
    EXPECT_TRUE(call("Quiet", {V::fromInt(-1)}).isNull());

    V out;
    // Gives code and message of the error together, or 0 and an empty text when the call succeeds.
    auto failing = [&](const char* name, std::initializer_list<V> values) {
        args.Clear();
        for (const V& v : values) args.add(v);
        try {
            r.GetValue(nullptr, QString::fromLatin1(name), args, out);
        } catch (const EScriptInterpError& e) {
            return std::make_pair(e.Code, e.message());
        }
        return std::make_pair(0, QString());
    };
    // Doubles are accepted neither as argument (185) nor as result (186). The message names the
    // library's entry abs, not the script's name Dbl.
    EXPECT_EQ(failing("Dbl", {V::fromDouble(1)}),
              std::make_pair(185, QStringLiteral("Invalid type of argument in call to function 'abs'")));
    EXPECT_EQ(failing("DblRes", {V::fromInt(1)}).first, 186);
    EXPECT_EQ(failing("Missing", {}),
              std::make_pair(187, QStringLiteral("Can't get proc address for function 'no_such_entry_dedar'")));
    // An entry given by index instead of name is not resolved and ends in the same code as a
    // missing one.
    EXPECT_EQ(failing("ByIndex", {}).first, 187);
    EXPECT_EQ(failing("NoLib", {}), std::make_pair(184, QStringLiteral("Error loading library 'user32.dll'")));
    EXPECT_EQ(failing("CAbs", {}).first, 182);

    // A by-reference integer receives what the routine writes (time() writes low 32 bits of
    // the clock into the first half of its time_t on this little-endian platform).
    args.Clear();
    args.add(V::fromInt(0), QStringLiteral("t"));
    ASSERT_TRUE(r.GetValue(nullptr, QStringLiteral("Time"), args, out));
    EXPECT_NE(args.Values[0].toInt(), 0);
    EXPECT_TRUE(args.HasVars);
}

}  // namespace
