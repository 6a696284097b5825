#pragma once
// The argument block of every call, property access and element access that goes through
// the registry: the arguments as values, where they came from (for `var` parameters), the
// types the callee declares, and the object, class, record or unit a member is asked of.
#include "script/ScriptValue.h"

#include <QList>
#include <QString>
#include <array>

class QObject;
class ScriptFunctionCaller;

class TScriptInterpArgs {
public:
    // At most 33 arguments per call (indexes 0..32).
    static constexpr int kMaxArgs = 33;

    // The bare identifier written as argument i, else empty. Views into the parsed script text,
    // which outlives every call made from it; copying names per call cost a fifth of a loop.
    std::array<QStringView, kMaxArgs> Names;
    bool HasVars = false;      // some by-reference argument must be written back
    QStringView Identifier;    // the name being called, set before a registered wrapper runs;
                               // a view of the caller's name, valid while the wrapper runs
    int Count = 0;
    std::array<uint16_t, kMaxArgs> Types{};  // the callee's parameter types (sk::ByRef marks var)
    std::array<ScriptValue, kMaxArgs> Values;
    bool HasResult = false;    // the caller uses the value
    bool Assignment = false;   // set while the right side of an assignment is evaluated
    ScriptValue Obj;           // object (16), class (17), record (21) or dispatch (9); empty for none
    uint16_t ObjTyp = 0;       // Obj's kind, 0 for none
    bool Indexed = false;      // the arguments were written in square brackets
    bool ReturnIndexed = false;  // the wrapper applied the index itself

    // Set by the registry before a wrapper runs: the evaluator that calls (may be null) and
    // the Data word of the entry being called.
    ScriptFunctionCaller* Caller = nullptr;
    intptr_t Data = 0;

    void Clear() {
        Count = 0;
        Obj = ScriptValue();
        ObjTyp = 0;
        HasVars = false;
        Indexed = false;
        ReturnIndexed = false;
    }
    // The object of a member call, or null.
    QObject* object() const { return ObjTyp == sk::Object ? Obj.asObject() : nullptr; }
    // Appends an argument; false when the block is full.
    bool add(const ScriptValue& v, QStringView name = {}) {
        if (Count >= kMaxArgs) return false;
        Names[size_t(Count)] = name;
        Values[size_t(Count++)] = v;
        return true;
    }
    const ScriptValue& arg(int i) const { return Values[size_t(i)]; }
    // The values of a bracketed-list argument (the open array of library routines).
    const QList<ScriptValue>& MakeOpenArray(int i) const { return Values[size_t(i)].asVarArray(); }
};

// What the registry, its wrappers and event objects need of the evaluator: calling a
// script function by name. The evaluator implements it.
class ScriptFunctionCaller {
public:
    virtual ~ScriptFunctionCaller() = default;
    // Runs the script function `name` of `unitName` (any unit when empty) for `instance`,
    // with `args` as its argument block when given, else with `values`; gives its result.
    virtual ScriptValue CallFunctionEx(QObject* instance, const QString& unitName,
                                       const QString& name, TScriptInterpArgs* args,
                                       const QList<ScriptValue>& values) = 0;
};

// A list of values for routines that take mixed values (the text formatting routines):
// smallint and integer elements as integers, double and currency as doubles, booleans as
// booleans, all others as they are. Error 53 for a value that is no bracketed list, error
// 2 for more than 33 elements.
QList<ScriptValue> ArrayToConstants(const ScriptValue& value);
