/*
 * Turns a native event into a script call: the values fill an argument block, which goes to the
 * evaluator in Owner together with the instance and the function's name.
 */
#include "script/ScriptEvent.h"

#include "script/ScriptError.h"

TScriptInterpEvent::~TScriptInterpEvent() = default;

TScriptInterpArgs& TScriptInterpEvent::ownArgs() {
    if (!args_) args_ = std::make_unique<TScriptInterpArgs>();
    return *args_;
}

ScriptValue TScriptInterpEvent::callFunction(TScriptInterpArgs* args, const QList<ScriptValue>& values) {
    TScriptInterpArgs& block = args ? *args : ownArgs();
    // A reused block still holds the previous call's arguments.
    block.Clear();
    for (const ScriptValue& v : values)
        if (!block.add(v)) RaiseScriptError(se::TooManyParams);
    if (!Owner) throw EScriptInterpError::notImplemented(FunName);
    return Owner->CallFunctionEx(Instance, UnitName, FunName, &block, values);
}
