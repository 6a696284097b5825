/*
 * Checks script calls against declared parameters, prepares mixed value lists, and calls functions
 * in shared libraries. An external call turns each argument into one machine-word slot, picks an
 * invoker by argument count, then copies by-reference results back into the argument block. Slots
 * may point into local buffers, so these and the library must live until the copying is done.
 * Automation names are recognised here too, but calling one ends in an error.
 */
#include "script/ScriptCalls.h"

#include "script/ScriptError.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <utility>

// A negative count means the callee takes any arguments: nothing is checked, and Types and HasVars
// stay as they were.
void CheckScriptArgs(int paramCount, const TScriptInterpTypes& paramTypes, TScriptInterpArgs& args) {
    if (paramCount < 0) return;
    if (args.Count > paramCount) RaiseScriptError(se::TooManyParams);
    if (args.Count < paramCount) RaiseScriptError(se::NotEnoughParams);
    args.Types = paramTypes;
    // Only an argument written as a bare identifier has a variable to write back to, so an
    // expression passed to a var parameter does not set HasVars. The flag is only raised here;
    // Clear() lowers it.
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
        // Byte values and other kinds not listed keep their tag.
        switch (v.tag()) {
        case ScriptValue::Tag::SmallInt: out << ScriptValue::fromInt(int32_t(v.rawInt())); break;
        case ScriptValue::Tag::Currency: out << ScriptValue::fromDouble(v.toDouble()); break;
        case ScriptValue::Tag::Single: out << ScriptValue::fromDouble(v.rawDouble()); break;
        default: out << v; break;
        }
    }
    return out;
}

// External functions -----------------------------------------------------------------------

namespace {

using Slot = intptr_t;
using Invoker = Slot (*)(void*, const Slot*);

// The comma expression yields the type Slot once per index, so F gets as many Slot parameters as
// there are indexes: for two, Slot (*)(Slot, Slot).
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

// Indexed by argument count; the + 1 makes room for both ends, 0 and kMaxArgs.
constexpr auto kInvokers = makeInvokers(std::make_index_sequence<TScriptInterpArgs::kMaxArgs + 1>());

// Loads the library for one call and releases it afterwards, keeping errno of the call.
class LibraryForCall {
public:
    // A module handed in is borrowed and stays loaded; only one opened here is closed again.
    // RTLD_NOW makes unresolved symbols fail at this point instead of in the middle of the call.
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
    // By-reference slots hold addresses of elements in the arrays below. Fixed-size arrays never
    // move their elements, so the addresses stay valid through the call and the copying back.
    std::array<Slot, TScriptInterpArgs::kMaxArgs> argSlots{};
    std::array<int32_t, TScriptInterpArgs::kMaxArgs> refInts{};
    std::array<int16_t, TScriptInterpArgs::kMaxArgs> refShorts{};
    std::array<QByteArray, TScriptInterpArgs::kMaxArgs> texts;
    std::array<char*, TScriptInterpArgs::kMaxArgs> refTexts{};
    // A true boolean is passed as -1, all bits set, rather than 1.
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
            // By value, a smallint is zero-extended: -1 goes out as 65535, while an integer below
            // is sign-extended.
            argSlots[size_t(i)] = byRef ? Slot(&refShorts[size_t(i)]) : Slot(uint16_t(refShorts[size_t(i)]));
            break;
        case sk::Integer: case sk::Boolean:
            refInts[size_t(i)] = toInt32(v);
            argSlots[size_t(i)] = byRef ? Slot(&refInts[size_t(i)]) : Slot(refInts[size_t(i)]);
            break;
        case sk::String:
            // The UTF-8 bytes stay owned by texts. By reference, the callee gets the address of
            // the pointer and may redirect it to a text of its own.
            texts[size_t(i)] = v.toString().toUtf8();
            refTexts[size_t(i)] = texts[size_t(i)].data();
            argSlots[size_t(i)] = byRef ? Slot(&refTexts[size_t(i)]) : Slot(refTexts[size_t(i)]);
            break;
        default:
            RaiseScriptError(se::ExtArgType, -1, entryName);
        }
    }
    // The result type is checked before the call, so an unsupported one raises an error without
    // the function having run.
    switch (d.ResTyp) {
    case 0: case sk::SmallInt: case sk::Integer: case sk::Boolean: break;
    default: RaiseScriptError(se::ExtResultType, -1, entryName);
    }

    // The count selects the invoker and must not exceed kMaxArgs; TScriptInterpArgs::add() keeps
    // to that.
    const Slot r = kInvokers[size_t(n)](fn, argSlots.data());

    for (int i = 0; i < n; ++i) {
        const uint16_t type = d.ParamTypes[size_t(i)];
        if (!(type & sk::ByRef)) continue;
        ScriptValue& v = args.Values[size_t(i)];
        switch (type & ~sk::ByRef) {
        case sk::SmallInt: v = ScriptValue::fromSmallInt(refShorts[size_t(i)]); break;
        case sk::Integer: v = ScriptValue::fromInt(refInts[size_t(i)]); break;
        case sk::Boolean: v = ScriptValue::fromBool(refInts[size_t(i)] != 0); break;
        // Reads through the pointer as the callee left it. The text is copied while the library is
        // still loaded, since it may lie in the library's memory.
        case sk::String: v = ScriptValue::fromString(QString::fromUtf8(refTexts[size_t(i)])); break;
        default: break;
        }
    }
    switch (d.ResTyp) {
    case sk::SmallInt: result = ScriptValue::fromWord(uint16_t(r)); break;
    case sk::Integer: result = ScriptValue::fromInt(int32_t(r)); break;
    // Only the low byte decides, as a C bool result leaves the upper bits undefined: 256 counts as
    // false.
    case sk::Boolean: result = ScriptValue::fromBool(uint8_t(r) != 0); break;
    default: break;
    }
    return result;
}

// Automation -------------------------------------------------------------------------------

bool IsAutomationName(QStringView name) {
    // Case is ignored, so "createoleobject" matches too.
    for (const char* n : {"CreateOleObject", "GetActiveOleObject", "GetOleObject"})
        if (name.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void CallAutomation(const QString& name, TScriptInterpArgs& args) {
    TScriptInterpTypes types{};
    types[0] = sk::String;
    // A wrong argument count is reported as such, ahead of the not-implemented error.
    CheckScriptArgs(1, types, args);
    throw EScriptInterpError::notImplemented(name);
}
