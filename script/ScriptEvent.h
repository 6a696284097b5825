#pragma once
// Event objects through which native events call script functions. An event class of the
// standard library derives from TScriptInterpEvent, connects the native event and converts
// its arguments to values before it calls callFunction.
#include "script/ScriptArgs.h"

#include <QObject>
#include <memory>

class TScriptInterpEvent : public QObject {
    Q_OBJECT
public:
    TScriptInterpEvent() = default;
    ~TScriptInterpEvent() override;

    ScriptFunctionCaller* Owner = nullptr;  // the evaluator of the program that made it
    QObject* Instance = nullptr;            // the object whose event it serves
    QString UnitName;
    QString FunName;

    // Runs the script function with `values` as its arguments (in `args`, or in the event's
    // own block when none is given) and gives its result. By-reference arguments can be read
    // back from the block's Values afterwards.
    ScriptValue callFunction(TScriptInterpArgs* args, const QList<ScriptValue>& values);
    TScriptInterpArgs& ownArgs();

private:
    std::unique_ptr<TScriptInterpArgs> args_;
};
