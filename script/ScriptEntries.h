#pragma once
// The entries of the registry of script names: what a register operation or a script
// source declares. Each derives from TScriptInterpIdentifer (unit, name, Data).
#include "script/ScriptArgs.h"
#include "script/ScriptIdentifier.h"
#include "script/ScriptRecord.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <memory>

// A wrapper routine: reads the arguments from the block, calls the native routine and puts
// the result into `value` (a setter reads the value to assign from it).
using TScriptInterpFunc = void (*)(ScriptValue& value, TScriptInterpArgs& args);

using TScriptInterpTypes = std::array<uint16_t, TScriptInterpArgs::kMaxArgs>;

// A script unit's source; as an object value (kind 16) it names the unit, so that a script
// can ask it for one of its variables or functions.
class TScriptInterpSrcUnit : public QObject, public TScriptInterpIdentifer {
    Q_OBJECT
public:
    static constexpr int kMaxUses = 33;
    QString Source;
    QStringList UsesList;
};

class TScriptInterpClass : public TScriptInterpIdentifer {
public:
    const QMetaObject* ClassType = nullptr;
};

class TScriptInterpConst : public TScriptInterpIdentifer {
public:
    ScriptValue Value;
};

// A registered member, indexed property or function.
class TScriptInterpMethod : public TScriptInterpIdentifer {
public:
    const QMetaObject* ClassType = nullptr;  // none for functions
    int ParamCount = 0;                      // -1: any number
    TScriptInterpTypes ParamTypes{};
    uint16_t ResTyp = 0;
    TScriptInterpFunc Func = nullptr;
};

class TScriptInterpRecMethod : public TScriptInterpMethod {
public:
    const TScriptInterpRecord* Record = nullptr;
};

// A function declared in a script unit. Compiled is the evaluator's own form of the body
// (its syntax tree), kept with the entry for as long as the source is registered.
struct TScriptInterpFunDesc {
    QString UnitName;
    QString Identifier;
    int ParamCount = 0;
    TScriptInterpTypes ParamTypes{};
    std::array<QString, TScriptInterpArgs::kMaxArgs> ParamNames;
    uint16_t ResTyp = 0;
    int PosBeg = 0;
    int PosEnd = 0;
    std::shared_ptr<void> Compiled;
};

class TScriptInterpSrcFun : public TScriptInterpIdentifer {
public:
    TScriptInterpFunDesc FunDesc;
};

// A function in a dynamic library.
class TScriptInterpExtFun : public TScriptInterpSrcFun {
public:
    void* DllInstance = nullptr;  // a module handle, or null: loaded for each call
    QString DllName;
    QString FunName;              // the entry point's name
    int FunIndex = -1;            // -1 when the import is by name
};

class TScriptInterpEvent;
using TScriptInterpEventFactory = TScriptInterpEvent* (*)();
// The handler routine of an event class: the native side that the binding connects.
using TScriptInterpEventCode = void (*)();

class TScriptInterpEventDesc : public TScriptInterpIdentifer {
public:
    TScriptInterpEventFactory EventClass = nullptr;
    TScriptInterpEventCode Code = nullptr;
};

// A class declared in a script unit (used by script forms).
class TScriptInterpSrcClass : public TScriptInterpIdentifer {
public:
    QString BaseClassName;
};
