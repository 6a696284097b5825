#pragma once
// The argument block of every script call, property access and element access: what the
// evaluator hands to the registry of names and to the wrappers registered there. One block
// per call level; the evaluator reuses blocks instead of allocating one per call.
#include "script/ScriptValue.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

class TScriptInterpArgs {
public:
    // Arguments of one call, indices 0..32.
    static constexpr int kMaxArgs = 33;

    QString Names[kMaxArgs];      // the bare variable name written as argument i, or empty
    bool HasVars = false;         // some argument is passed by reference and is written back
    QString Identifier;           // the name being called (set by the registry)
    int Count = 0;                // number of arguments
    uint16_t Types[kMaxArgs] = {};  // the callee's declared kinds (sk::ByRef for var parameters)
    ScriptValue Values[kMaxArgs];
    bool HasResult = false;       // the caller uses the value (an operator or ')' ',' '.' follows)
    bool Assignment = false;      // the right side of an assignment is being evaluated
    ScriptValue Obj;              // the object, class, record, unit or automation object asked
    uint16_t ObjTyp = 0;          // its kind: 16, 17, 21, 9; 0 for none
    bool Indexed = false;         // the arguments were written in square brackets
    bool ReturnIndexed = false;   // the callee applied the index itself

    // Count 0, no object, no flags (the values stay until overwritten).
    void Clear() {
        Count = 0;
        Obj = ScriptValue();
        ObjTyp = 0;
        HasVars = false;
        Indexed = false;
        ReturnIndexed = false;
    }

    // Argument i (a bracketed list written as an argument) as the values of an open array,
    // for wrappers that take one (the text formatting routines). Error 53 when the argument
    // is no list; at most 33 elements.
    const QList<ScriptValue>& MakeOpenArray(int i) const;
};
