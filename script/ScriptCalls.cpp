#include "script/ScriptCalls.h"

#include "platform/base/Fixed.h"
#include "platform/base/Win1251.h"
#include "lib/XMLValue.h"
#include "script/ScriptError.h"

#include <QFile>
#include <QMetaProperty>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <utility>

void CheckScriptArgs(int paramCount, const TScriptInterpTypes& paramTypes, TScriptInterpArgs& args) {
    if (paramCount < 0) return;
    if (args.Count > paramCount) RaiseScriptError(se::TooManyParams);
    if (args.Count < paramCount) RaiseScriptError(se::NotEnoughParams);
    args.Types = paramTypes;
    for (int i = 0; i < args.Count; ++i)
        if (!args.Names[size_t(i)].isEmpty() && (paramTypes[size_t(i)] & sk::ByRef))
            args.HasVars = true;
}

QList<ScriptValue> ArrayToConstants(const ScriptValue& value) {
    if (value.tag() != ScriptValue::Tag::VarArray) RaiseScriptError(se::TypeMismatch);
    const QList<ScriptValue>& items = value.asVarArray();
    if (items.size() > TScriptInterpArgs::kMaxArgs)
        throw EScriptInterpError::notImplemented(QStringLiteral("A list of more than 33 values"));
    QList<ScriptValue> out;
    out.reserve(items.size());
    for (const ScriptValue& v : items) {
        switch (v.tag()) {
        case ScriptValue::Tag::SmallInt: out << ScriptValue::fromInt(int32_t(v.rawInt())); break;
        case ScriptValue::Tag::Currency: out << ScriptValue::fromDouble(v.toDouble()); break;
        case ScriptValue::Tag::Single: out << ScriptValue::fromDouble(v.rawDouble()); break;
        default: out << v; break;
        }
    }
    return out;
}

// Published properties --------------------------------------------------------------------

namespace {

enum class PropKind {
    None, Integer, Bool, Enum, Flags, Char, QtChar, Float, FixedPoint, Text, AliasText, Colour, Object,
};

PropKind kindOf(const QMetaProperty& p) {
    const QMetaType t = p.metaType();
    if (p.isFlagType()) return PropKind::Flags;
    if (p.isEnumType()) return PropKind::Enum;
    switch (t.id()) {
    case QMetaType::Bool: return PropKind::Bool;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::SChar: case QMetaType::UChar:
        return PropKind::Integer;
    case QMetaType::Char: return PropKind::Char;
    case QMetaType::QChar: case QMetaType::Char16: return PropKind::QtChar;
    case QMetaType::Double: case QMetaType::Float: return PropKind::Float;
    case QMetaType::QString: return PropKind::Text;
    default: break;
    }
    if (t == QMetaType::fromType<Fixed>()) return PropKind::FixedPoint;
    // The serializer's aliases are a text and a colour to scripts.
    if (t == QMetaType::fromType<XMLString>() || t == QMetaType::fromType<XMLMIMEString>())
        return PropKind::AliasText;
    if (t == QMetaType::fromType<XMLRGBTColor>()) return PropKind::Colour;
    if (t.flags() & QMetaType::PointerToQObject) return PropKind::Object;
    return PropKind::None;
}

int findProperty(const QMetaObject* mo, QStringView name) {
    for (int i = mo->propertyCount() - 1; i >= 0; --i) {
        const char* n = mo->property(i).name();
        if (qsizetype(std::strlen(n)) == name.size() &&
            name.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Enumerations and flags travel as their integer; the variant holds the enum type itself.
int64_t rawOrdinal(const QVariant& v) {
    int64_t out = 0;
    qsizetype size = v.metaType().sizeOf();
    if (size == 1) out = *static_cast<const int8_t*>(v.constData());
    else if (size == 2) out = *static_cast<const int16_t*>(v.constData());
    else if (size == 4) out = *static_cast<const int32_t*>(v.constData());
    else if (size == 8) out = *static_cast<const int64_t*>(v.constData());
    return out;
}

QVariant ordinalVariant(QMetaType t, int64_t value) {
    int8_t b = int8_t(value);
    int16_t s = int16_t(value);
    int32_t i = int32_t(value);
    switch (t.sizeOf()) {
    case 1: return QVariant(t, &b);
    case 2: return QVariant(t, &s);
    case 8: return QVariant(t, &value);
    default: return QVariant(t, &i);
    }
}

QString classNameOf(const QMetaObject* mo) { return QString::fromLatin1(mo->className()); }

}  // namespace

bool ReadPublishedProperty(QObject* obj, QStringView name, ScriptValue& value) {
    if (!obj) return false;
    int index = findProperty(obj->metaObject(), name);
    if (index < 0) return false;
    QMetaProperty p = obj->metaObject()->property(index);
    PropKind kind = kindOf(p);
    if (kind == PropKind::None || !p.isReadable()) return false;
    QVariant v = p.read(obj);
    switch (kind) {
    case PropKind::Integer: value = ScriptValue::fromInt64(v.toLongLong()); break;
    case PropKind::Bool: value = ScriptValue::fromBool(v.toBool()); break;
    case PropKind::Enum: value = ScriptValue::fromInt64(rawOrdinal(v)); break;
    case PropKind::Flags: value = ScriptValue::fromSet(uint32_t(rawOrdinal(v))); break;
    case PropKind::Char:
        value = ScriptValue::fromString(QString(win1251::toChar(uchar(*static_cast<const char*>(v.constData())))));
        break;
    case PropKind::QtChar: value = ScriptValue::fromString(QString(v.value<QChar>())); break;
    case PropKind::Float: value = ScriptValue::fromDouble(v.toDouble()); break;
    case PropKind::FixedPoint: value = ScriptValue::fromDouble(v.value<Fixed>().toDouble()); break;
    case PropKind::Text: value = ScriptValue::fromString(v.toString()); break;
    case PropKind::AliasText:
        value = ScriptValue::fromString(v.metaType() == QMetaType::fromType<XMLString>()
                                            ? v.value<XMLString>().value
                                            : v.value<XMLMIMEString>().value);
        break;
    case PropKind::Colour: value = ScriptValue::fromInt(v.value<XMLRGBTColor>().value); break;
    case PropKind::Object:
        value = ScriptValue::fromObject(*static_cast<QObject* const*>(v.constData()));
        break;
    case PropKind::None: return false;
    }
    return true;
}

bool WritePublishedProperty(QObject* obj, QStringView name, const ScriptValue& value) {
    if (!obj) return false;
    int index = findProperty(obj->metaObject(), name);
    if (index < 0) return false;
    QMetaProperty p = obj->metaObject()->property(index);
    PropKind kind = kindOf(p);
    if (kind == PropKind::None || !p.isWritable()) return false;
    const QMetaType t = p.metaType();
    QVariant v;
    switch (kind) {
    case PropKind::Integer: v = QVariant::fromValue(ConvertToKind(value, sk::Integer).rawInt()); break;
    case PropKind::Bool: v = QVariant(ConvertToKind(value, sk::Integer).rawInt() != 0); break;
    case PropKind::Enum: v = ordinalVariant(t, ConvertToKind(value, sk::Integer).rawInt()); break;
    case PropKind::Flags: v = ordinalVariant(t, ValueToSet(ConvertToKind(value, sk::Set))); break;
    case PropKind::Char: {
        QString s = value.toString();
        int code = s.isEmpty() ? 0 : win1251::toByte(s[0]);
        char c = char(code < 0 ? '?' : code);
        v = QVariant(t, &c);
        break;
    }
    case PropKind::QtChar: {
        QString s = value.toString();
        v = QVariant::fromValue(s.isEmpty() ? QChar() : s[0]);
        break;
    }
    case PropKind::Float: v = QVariant(value.toDouble()); break;
    case PropKind::FixedPoint:
        try {
            v = QVariant::fromValue(Fixed::fromDouble(value.toDouble()));
        } catch (const FixedOverflow&) {
            throw EVariantError(QStringLiteral("Overflow while converting variant of type (%1) into type (Fixed)")
                                    .arg(value.kindName()));
        }
        break;
    case PropKind::Text: v = QVariant(value.toString()); break;
    case PropKind::AliasText:
        if (t == QMetaType::fromType<XMLString>())
            v = QVariant::fromValue(XMLString(value.toString()));
        else
            v = QVariant::fromValue(XMLMIMEString(value.toString()));
        break;
    case PropKind::Colour: v = QVariant::fromValue(XMLRGBTColor(value.toInt())); break;
    case PropKind::Object: {
        QObject* o = ConvertToKind(value, sk::Object).asObject();
        const QMetaObject* want = t.metaObject();
        if (o && want && !o->metaObject()->inherits(want))
            RaiseScriptError(se::Incompatible, -1, classNameOf(o->metaObject()), classNameOf(want));
        v = QVariant(t, &o);
        break;
    }
    case PropKind::None: return false;
    }
    return p.write(obj, v);  // converts to the property's own integer width
}

// External functions -----------------------------------------------------------------------

namespace {

using Slot = intptr_t;
using Invoker = Slot (*)(void*, const Slot*);

template <size_t... I>
Slot invokeWith(void* fn, const Slot* a, std::index_sequence<I...>) {
    using F = Slot (*)(decltype((void)I, Slot())...);
    return reinterpret_cast<F>(fn)(a[I]...);
}

template <size_t N>
Slot invokeN(void* fn, const Slot* a) {
    return invokeWith(fn, a, std::make_index_sequence<N>());
}

template <size_t... N>
constexpr std::array<Invoker, sizeof...(N)> makeInvokers(std::index_sequence<N...>) {
    return {&invokeN<N>...};
}

constexpr auto kInvokers = makeInvokers(std::make_index_sequence<TScriptInterpArgs::kMaxArgs + 1>());

// Loads the library for one call and releases it afterwards, keeping errno of the call.
class LibraryForCall {
public:
    LibraryForCall(void* module, const QString& name) : handle_(module) {
        if (!handle_) {
            handle_ = dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);
            owned_ = handle_ != nullptr;
            if (!handle_) RaiseScriptError(se::LoadLibrary, -1, name);
        }
    }
    ~LibraryForCall() {
        if (owned_) {
            int saved = errno;
            dlclose(handle_);
            errno = saved;
        }
    }
    void* handle() const { return handle_; }

private:
    void* handle_ = nullptr;
    bool owned_ = false;
};

}  // namespace

ScriptValue CallExternalFunction(const TScriptInterpExtFun& fun, TScriptInterpArgs& args) {
    const TScriptInterpFunDesc& d = fun.FunDesc;
    const QString& entryName = fun.FunName;
    ScriptValue result = ScriptValue::null();
    LibraryForCall library(fun.DllInstance, fun.DllName);
    void* fn = entryName.isEmpty() ? nullptr : dlsym(library.handle(), entryName.toLatin1().constData());
    if (!fn) RaiseScriptError(se::ProcAddress, -1, entryName);

    const int n = args.Count;
    std::array<Slot, TScriptInterpArgs::kMaxArgs> argSlots{};
    std::array<int32_t, TScriptInterpArgs::kMaxArgs> refInts{};
    std::array<int16_t, TScriptInterpArgs::kMaxArgs> refShorts{};
    std::array<QByteArray, TScriptInterpArgs::kMaxArgs> texts;
    std::array<char*, TScriptInterpArgs::kMaxArgs> refTexts{};
    auto toInt32 = [](const ScriptValue& v) -> int32_t {
        return v.isBool() ? (v.asBool() ? -1 : 0) : v.toInt();
    };
    for (int i = 0; i < n; ++i) {
        const uint16_t type = d.ParamTypes[size_t(i)];
        const bool byRef = type & sk::ByRef;
        const ScriptValue& v = args.Values[size_t(i)];
        switch (type & ~sk::ByRef) {
        case sk::SmallInt:
            refShorts[size_t(i)] = int16_t(v.toInt64());
            argSlots[size_t(i)] = byRef ? Slot(&refShorts[size_t(i)]) : Slot(uint16_t(refShorts[size_t(i)]));
            break;
        case sk::Integer: case sk::Boolean:
            refInts[size_t(i)] = toInt32(v);
            argSlots[size_t(i)] = byRef ? Slot(&refInts[size_t(i)]) : Slot(refInts[size_t(i)]);
            break;
        case sk::String:
            texts[size_t(i)] = v.toString().toUtf8();
            refTexts[size_t(i)] = texts[size_t(i)].data();
            argSlots[size_t(i)] = byRef ? Slot(&refTexts[size_t(i)]) : Slot(refTexts[size_t(i)]);
            break;
        default:
            RaiseScriptError(se::ExtArgType, -1, entryName);
        }
    }
    switch (d.ResTyp) {
    case 0: case sk::SmallInt: case sk::Integer: case sk::Boolean: break;
    default: RaiseScriptError(se::ExtResultType, -1, entryName);
    }

    const Slot r = kInvokers[size_t(n)](fn, argSlots.data());

    for (int i = 0; i < n; ++i) {
        const uint16_t type = d.ParamTypes[size_t(i)];
        if (!(type & sk::ByRef)) continue;
        ScriptValue& v = args.Values[size_t(i)];
        switch (type & ~sk::ByRef) {
        case sk::SmallInt: v = ScriptValue::fromSmallInt(refShorts[size_t(i)]); break;
        case sk::Integer: v = ScriptValue::fromInt(refInts[size_t(i)]); break;
        case sk::Boolean: v = ScriptValue::fromBool(refInts[size_t(i)] != 0); break;
        case sk::String: v = ScriptValue::fromString(QString::fromUtf8(refTexts[size_t(i)])); break;
        default: break;
        }
    }
    switch (d.ResTyp) {
    case sk::SmallInt: result = ScriptValue::fromWord(uint16_t(r)); break;
    case sk::Integer: result = ScriptValue::fromInt(int32_t(r)); break;
    case sk::Boolean: result = ScriptValue::fromBool(uint8_t(r) != 0); break;
    default: break;
    }
    return result;
}

// Automation -------------------------------------------------------------------------------

bool IsAutomationName(QStringView name) {
    for (const char* n : {"CreateOleObject", "GetActiveOleObject", "GetOleObject"})
        if (name.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void CallAutomation(const QString& name, TScriptInterpArgs& args) {
    TScriptInterpTypes types{};
    types[0] = sk::String;
    CheckScriptArgs(1, types, args);
    throw EScriptInterpError::notImplemented(name);
}
