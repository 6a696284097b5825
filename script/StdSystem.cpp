/*
 * Gives scripts the unit System as free functions that share one signature: arguments come in
 * through the argument block and a result goes out through `value`. RegisterSystemAdapter binds
 * those functions to script names, and the interpreter then calls them by pointer. Members asked
 * of an object go through ClassOf, so they answer for a class value as well as for an instance. A
 * by-reference parameter is returned by writing the new value back into `args.Values` at that
 * parameter's index. The lasting state here is the random seed, which Randomize overwrites and
 * Random advances.
 */
#include "script/StdSystem.h"

#include "platform/base/DateTimeFormat.h"
#include "platform/base/Win1251.h"
#include "script/ScriptError.h"
#include "script/ScriptExceptionObject.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptText.h"
#include "script/StdArgs.h"

#include <QCoreApplication>
#include <QMetaType>
#include <chrono>
#include <cmath>

// A null class gives the empty text. The root is recognised by address before the name is read,
// since its own name would come out as QObject. The search for "::" runs from the end, so with
// nested scopes only the last part stays: "a::b::TThing" gives "TThing".
QString ScriptClassName(const QMetaObject* cls) {
    if (!cls) return {};
    if (cls == &QObject::staticMetaObject) return QStringLiteral("TObject");
    const QString full = QString::fromLatin1(cls->className());
    const qsizetype colons = full.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? full : full.mid(colons + 2);
}

// Exception objects share one native class and carry their script class as a name, so the
// metaobject alone could not tell them apart. The name is looked up, and one that has no class
// answers the base Exception. Null in gives null out, which callers have to handle.
const QMetaObject* ScriptClassOf(const QObject* object) {
    if (!object) return nullptr;
    if (auto* e = qobject_cast<const TScriptExceptionObject*>(object)) {
        const QMetaObject* cls = ScriptExceptionClass(e->ClassName());
        return cls ? cls : &ScriptClass::Exception::staticMetaObject;
    }
    return object->metaObject();
}

// Returned by reference so that the same variable can be both stepped and reseeded. As long as
// nobody writes it, the sequence is identical in every run.
uint32_t& ScriptRandomSeed() {
    static uint32_t seed = 0;
    return seed;
}

// The unsigned multiplication wraps modulo 2^32, which the generator relies on. Scaling by the
// high half keeps the result in 0..range-1 for a positive range. From seed 0 with range 100, the
// first step makes the seed 1 and returns 0; the second makes it 134775814, and 13477581400 >> 32
// returns 3. A range of 0 returns 0 but still advances the seed.
int32_t ScriptRandom(int32_t range) {
    uint32_t& seed = ScriptRandomSeed();
    seed = seed * 134775813u + 1u;
    return int32_t((uint64_t(seed) * uint64_t(uint32_t(range))) >> 32);
}

namespace {

using V = ScriptValue;
using Args = TScriptInterpArgs;

// Members of every object ------------------------------------------------------------------

// The class a member is asked of: the class value itself, or the object's class.
const QMetaObject* ClassOf(const Args& args) {
    // The kind is tested first because Obj then holds a class and there is no instance to ask. The
    // result can be null, so the members below test it or pass it to something that accepts null.
    if (args.ObjTyp == sk::Class) return args.Obj.asClass();
    return ScriptClassOf(args.object());
}

void ClassType(V& value, Args& args) { value = ClassToValue(ClassOf(args)); }
void ClassName(V& value, Args& args) { value = TextValue(ScriptClassName(ClassOf(args))); }
void ClassNameIs(V& value, Args& args) {
    value = V::fromBool(SameName(ScriptClassName(ClassOf(args)), LibText(args.arg(0))));
}
// The parent of the root is null, which is how a script walking up the ancestry finds the end. For
// an exception object the walk starts at its script exception class, because ClassOf has already
// translated it.
void ClassParent(V& value, Args& args) {
    const QMetaObject* cls = ClassOf(args);
    value = ClassToValue(cls ? cls->superClass() : nullptr);
}
// The address of the metaobject serves as the class's identity: two objects of one class give the
// same pointer.
void ClassInfo(V& value, Args& args) { value = PointerToValue(uintptr_t(ClassOf(args))); }
// This is the size of the native C++ object, taken from the class's metatype. Without a class or a
// valid metatype the answer is 0.
void InstanceSize(V& value, Args& args) {
    const QMetaObject* cls = ClassOf(args);
    value = V::fromInt(cls && cls->metaType().isValid() ? int32_t(cls->metaType().sizeOf()) : 0);
}
// A class counts as inheriting from itself. If either side is no class, the answer is false and no
// error is raised.
void InheritsFrom(V& value, Args& args) {
    const QMetaObject* cls = ClassOf(args);
    const QMetaObject* other = ValueToClass(args.arg(0));
    value = V::fromBool(cls && other && cls->inherits(other));
}
// An object that does not descend from TInterfacedObject has no counter and answers 0.
void RefCount(V& value, Args& args) {
    auto* o = qobject_cast<TInterfacedObject*>(args.object());
    value = V::fromInt(o ? o->RefCount() : 0);
}

// Raw copy and the command line --------------------------------------------------------------

// Move(source, var destination, count): bytes of the source's storage into the destination's;
// a count beyond either storage is refused.
void Move(V&, Args& args) {
    // A zero or negative count returns before any storage is read, so it is valid whatever the
    // other two arguments hold.
    const int32_t count = LibInt(args.arg(2));
    if (count <= 0) return;
    const QByteArray source = StorageOf(args.arg(0));
    const QByteArray destination = StorageOf(args.arg(1));
    if (count > source.size() || count > destination.size())
        throw ERangeError(QStringLiteral("range check error"));
    // The destination keeps its length, as the tail behind the copied bytes is put back. With
    // count 2, source bytes 1 2 3 and destination bytes 9 8 7 6, the new storage is 1 2 7 6. The
    // value is rebuilt from the old destination and stored at index 1, the by-reference parameter.
    args.Values[1] = WithStorage(args.arg(1), source.left(count) + destination.mid(count));
}

// The first entry of the argument list is the program itself and is not counted. Qt's list needs
// an application object, so without one the count is 0.
void ParamCount(V& value, Args&) {
    value = V::fromInt(QCoreApplication::instance() ? int32_t(QCoreApplication::arguments().size()) - 1 : 0);
}

// Index 0 is the program and the parameters start at 1. An index outside the list, negative ones
// included, gives the empty text.
void ParamStr(V& value, Args& args) {
    const QStringList all = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    const int32_t i = LibInt(args.arg(0));
    value = TextValue(i >= 0 && i < all.size() ? all[i] : QString());
}

// Only the low 32 bits of the clock's tick count are kept; they change fastest, so runs started
// close together still differ.
void Randomize(V&, Args&) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    ScriptRandomSeed() = uint32_t(ticks);
}

void Random(V& value, Args& args) { value = V::fromInt(ScriptRandom(LibInt(args.arg(0)))); }

// Values ----------------------------------------------------------------------------------

void UpCase(V& value, Args& args) {
    // Only the letters a to z are raised; accented and Cyrillic letters come back unchanged.
    QChar c = FirstChar(args.arg(0));
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    value = TextValue(QString(c));
}

void VarType(V& value, Args& args) { value = V::fromInt(args.arg(0).kind()); }

void VarAsType(V& value, Args& args) {
    // Only the low 16 bits of the requested kind are used.
    const uint16_t kind = uint16_t(LibInt(args.arg(1)));
    const V& v = args.arg(0);
    // A boolean headed for one of these four kinds is first turned into a number by LibInt and
    // then converted, so LibInt decides which number true becomes. Other combinations go straight
    // to ConvertToKind.
    const bool ordinal = kind == sk::Integer || kind == sk::SmallInt || kind == 17 || kind == 18;
    value = v.isBool() && ordinal ? ConvertToKind(V::fromInt(LibInt(v)), kind) : ConvertToKind(v, kind);
}

void VarIsEmpty(V& value, Args& args) { value = V::fromBool(args.arg(0).isEmpty()); }
void VarIsNull(V& value, Args& args) { value = V::fromBool(args.arg(0).isNull()); }
void VarToStr(V& value, Args& args) { value = TextValue(LibText(args.arg(0))); }
void VarFromDateTime(V& value, Args& args) { value = V::fromDate(LibFloat(args.arg(0))); }

// Text has to parse as a date; when it does not, an error is raised and the text is never tried as
// a number. A value that is not text is read as a number and taken as the date's serial value.
void VarToDateTime(V& value, Args& args) {
    const V& v = args.arg(0);
    if (v.isString()) {
        if (auto d = ScanDateTime(v.asString())) {
            value = V::fromDate(*d);
            return;
        }
        throw EVariantError(QStringLiteral("Could not convert variant of type (String) into type (Date)"));
    }
    value = V::fromDate(LibFloat(v));
}

// ord: the code of a text's first character in the 1251 code page (0 for the empty text).
void Ord(V& value, Args& args) {
    // A value that is not text is simply read as an integer, so numbers pass through.
    const V& v = args.arg(0);
    if (!v.isString()) {
        value = V::fromInt(LibInt(v));
        return;
    }
    const QString& s = v.asString();
    const int code = s.isEmpty() ? 0 : win1251::toByte(s[0]);
    // A negative code means the character has no place in the code page; it is reported as the
    // question mark, 63.
    value = V::fromInt(code < 0 ? '?' : code);
}

// The cast keeps the low 8 bits, so codes wrap at 256: 321 gives the same character as 65, "A".
void Chr(V& value, Args& args) { value = TextValue(QString(win1251::toChar(uint8_t(LibInt(args.arg(0)))))); }

// Numbers ---------------------------------------------------------------------------------

void Abs(V& value, Args& args) {
    // Ordinal values stay integers and are handled in 64 bits, so a large whole number loses no
    // digits by passing through a double. Other values are read as floats.
    const V& v = args.arg(0);
    if (v.isOrdinal()) value = V::fromInt64(std::abs(v.rawInt()));
    else value = V::fromDouble(std::fabs(LibFloat(v)));
}

// The integer of a float for Round and Trunc: outside the 32-bit range an overflow error,
// never the low 32 bits of a larger number.
int32_t ToInt32(double r) {
    // NaN has to be caught before the range test: comparisons with it are false, so it would pass
    // and reach a cast that C++ leaves undefined. Callers round or truncate first, so 2147483647.9
    // passes through Trunc but overflows through Round.
    if (std::isnan(r) || std::isinf(r)) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    if (r < -2147483648.0 || r > 2147483647.0) throw EIntOverflow(QStringLiteral("Integer overflow"));
    return int32_t(r);
}

// Halves go to the even neighbour (the platform's rounding mode).
void Round(V& value, Args& args) { value = V::fromInt(ToInt32(std::nearbyint(LibFloat(args.arg(0))))); }
// Truncation goes toward zero, so Trunc(-2.7) is -2. Round on the same value gives -3, and
// Round(2.5) gives 2.
void Trunc(V& value, Args& args) { value = V::fromInt(ToInt32(std::trunc(LibFloat(args.arg(0))))); }

// The result is a float even for a whole argument.
void Sqr(V& value, Args& args) {
    const double x = LibFloat(args.arg(0));
    value = V::fromDouble(x * x);
}

// Turns a plain double function into a handler with the registry's signature. F is a template
// argument, so each instance is an ordinary function whose address can be registered without any
// captured state.
template <double (*F)(double)>
void Math(V& value, Args& args) {
    value = V::fromDouble(F(LibFloat(args.arg(0))));
}

// These wrappers give Math one unambiguous function each, as the std versions are overloaded.
// Arguments outside a function's domain follow floating-point rules: Ln(0) is minus infinity,
// which Round and Trunc then refuse.
double Tangent(double x) { return std::sin(x) / std::cos(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return std::exp(x); }
double Ln(double x) { return std::log(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double ArcTan(double x) { return std::atan(x); }

// Texts -----------------------------------------------------------------------------------

// Length(value): characters of the value's text (a number counts its text form).
void Length(V& value, Args& args) {
    // The count is in 16-bit units, so a character stored as a surrogate pair counts as two.
    const V& v = args.arg(0);
    value = V::fromInt(int32_t(v.isString() ? v.asString().size() : v.toString().size()));
}

// Copy(text, start, count): at most count characters from the 1-based start; a start
// before the text counts from its first character, one beyond it gives the empty text.
void Copy(V& value, Args& args) {
    const V& t = args.arg(0);
    const QString text = LibText(t);
    // Start and count are read as 64-bit numbers, so a script may pass a huge count to mean "up to
    // the end".
    int64_t start = args.arg(1).toInt64();
    const int64_t count = args.arg(2).toInt64();
    if (start < 1) start = 1;
    if (count <= 0 || start > text.size()) {
        value = TextValue(QString());
        return;
    }
    // The count is capped at the text's size before the cast, and `mid` stops at the end by
    // itself. Copy("script", 3, 100) becomes mid(2, 6) and gives "ript".
    value = TextValue(text.mid(qsizetype(start - 1), qsizetype(std::min<int64_t>(count, text.size()))));
}

// `indexOf` counts from 0 and answers -1 when nothing is found, so adding 1 gives a 1-based
// position with 0 for "not found": Pos("ri", "script") is 3. The empty part is handled apart
// because `indexOf` would find it at 0 and report position 1. The search is case-sensitive.
void Pos(V& value, Args& args) {
    const QString part = LibText(args.arg(0));
    value = V::fromInt(part.isEmpty() ? 0 : int32_t(LibText(args.arg(1)).indexOf(part) + 1));
}

// Delete(var text, start, count): the variable receives the shortened text, also returned.
void Delete(V& value, Args& args) {
    QString text = LibText(args.arg(0));
    const int64_t start = LibInt(args.arg(1));
    const int64_t count = LibInt(args.arg(2));
    // Unlike Copy, a start below 1 is not moved to the first character; the text stays as it is.
    // The count is cut to what remains: for "script", start 5 and count 10, min(10, 6 - 5 + 1)
    // removes 2 characters and leaves "scri".
    if (start >= 1 && start <= text.size() && count > 0)
        text.remove(qsizetype(start - 1), qsizetype(std::min<int64_t>(count, text.size() - start + 1)));
    value = TextValue(text);
    args.Values[0] = value;
}

// Insert(part, var text, position): a position before the text inserts at its start, one
// beyond it appends.
void Insert(V& value, Args& args) {
    QString text = LibText(args.arg(1));
    // The upper bound is one past the last character, so it is at least 1 even for an empty text
    // and the clamp stays valid. With "abc", position 9 becomes 4 and the part is appended;
    // position 0 becomes 1.
    const int64_t position = std::clamp<int64_t>(LibInt(args.arg(2)), 1, text.size() + 1);
    text.insert(qsizetype(position - 1), LibText(args.arg(0)));
    value = TextValue(text);
    args.Values[1] = value;
}

// SetLength(var text, length): cut, or extended with characters of code 0.
void SetLength(V&, Args& args) {
    QString text = LibText(args.arg(0));
    const int32_t length = CheckedTextLength(LibInt(args.arg(1)));
    // At equal lengths the second branch appends nothing, so the text is unchanged.
    if (length < text.size()) text.truncate(length);
    else text.append(QString(length - text.size(), QChar(0)));
    args.Values[0] = TextValue(std::move(text));
}

}  // namespace

// The number after a handler is its argument count and has to cover the highest index the handler
// reads. The type list runs in the same order, with 0 where no kind is named.
void RegisterSystemAdapter(TScriptInterpAdapter& r) {
    const QString unit = QStringLiteral("System");
    const auto& none = TScriptInterpAdapter::kNoTypes;
    const QMetaObject* object = &QObject::staticMetaObject;
    r.AddClass(unit, object, QStringLiteral("TObject"));
    r.AddClass(unit, &TInterfacedObject::staticMetaObject, QStringLiteral("TInterfacedObject"));

    // These are attached to the root class, which is why they are offered on every object;
    // RefCount is attached to the counted base class only.
    r.AddGet(object, QStringLiteral("ClassType"), ClassType, 0, none, 0);
    r.AddGet(object, QStringLiteral("ClassName"), ClassName, 0, none, 0);
    r.AddGet(object, QStringLiteral("ClassNameIs"), ClassNameIs, 1, none, 0);
    r.AddGet(object, QStringLiteral("ClassParent"), ClassParent, 0, none, 0);
    r.AddGet(object, QStringLiteral("ClassInfo"), ClassInfo, 0, none, 0);
    r.AddGet(object, QStringLiteral("InstanceSize"), InstanceSize, 0, none, 0);
    r.AddGet(object, QStringLiteral("InheritsFrom"), InheritsFrom, 1, none, 0);
    r.AddGet(&TInterfacedObject::staticMetaObject, QStringLiteral("RefCount"), RefCount, 0, none, 0);

    // The ByRef flag has to stand at the index the handler writes in `args.Values`: 1 for Move and
    // Insert, 0 for Delete and SetLength.
    r.AddFun(unit, QStringLiteral("Move"), Move, 3, {0, sk::ByRef, 0}, 0);
    r.AddFun(unit, QStringLiteral("ParamCount"), ParamCount, 0, none, 0);
    r.AddFun(unit, QStringLiteral("ParamStr"), ParamStr, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Randomize"), Randomize, 0, none, 0);
    r.AddFun(unit, QStringLiteral("Random"), Random, 1, {sk::Integer}, 0);
    r.AddFun(unit, QStringLiteral("UpCase"), UpCase, 1, none, 0);
    r.AddFun(unit, QStringLiteral("VarType"), VarType, 1, none, 0);
    r.AddFun(unit, QStringLiteral("VarAsType"), VarAsType, 2, none, 0);
    r.AddFun(unit, QStringLiteral("VarIsEmpty"), VarIsEmpty, 1, none, 0);
    r.AddFun(unit, QStringLiteral("VarIsNull"), VarIsNull, 1, none, 0);
    r.AddFun(unit, QStringLiteral("VarToStr"), VarToStr, 1, none, 0);
    r.AddFun(unit, QStringLiteral("VarFromDateTime"), VarFromDateTime, 1, none, 0);
    r.AddFun(unit, QStringLiteral("VarToDateTime"), VarToDateTime, 1, none, 0);
    r.AddFun(unit, QStringLiteral("ord"), Ord, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Chr"), Chr, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Abs"), Abs, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Length"), Length, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Copy"), Copy, 3, none, 0);
    r.AddFun(unit, QStringLiteral("Round"), Round, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Trunc"), Trunc, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Pos"), Pos, 2, none, 0);
    r.AddFun(unit, QStringLiteral("Delete"), Delete, 3, {sk::ByRef, 0, 0}, 0);
    r.AddFun(unit, QStringLiteral("Insert"), Insert, 3, {0, sk::ByRef, 0}, 0);
    r.AddFun(unit, QStringLiteral("Sqr"), Sqr, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Sqrt"), Math<Sqrt>, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Exp"), Math<Exp>, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Ln"), Math<Ln>, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Sin"), Math<Sin>, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Cos"), Math<Cos>, 1, none, 0);
    r.AddFun(unit, QStringLiteral("Tan"), Math<Tangent>, 1, none, 0);
    r.AddFun(unit, QStringLiteral("ArcTan"), Math<ArcTan>, 1, none, 0);
    r.AddFun(unit, QStringLiteral("SetLength"), SetLength, 2, {sk::String | sk::ByRef, sk::Integer}, 0);
}
