#pragma once
// One script run of the host: a fresh interpreter that knows the program's objects under
// their global names (the firm settings, the model and its editor window, the drawing, the
// reference data, the selection the event is about), its own run context and its own format
// settings with the decimal separator ".". Window events are handled on a time slice while
// the script runs, with the program's format settings in effect. Nothing of a script
// (variables, functions, objects it made) survives its run.
#include "model/ModelScriptHost.h"

#include <QPointer>
#include <QString>

#include "script/ScriptArgs.h"

class TdmDedar_Compilers;
class TFirm_Dedar_Sets;

class TdmDedarCompiler_Objects {
public:
    // `firm` is the settings object a firm script fills; null for the one in use.
    TdmDedarCompiler_Objects(TdmDedar_Compilers& host, const TSelectDedarObj& selection,
                             TFirm_Dedar_Sets* firm = nullptr);

    // Runs the text. A script error is shown as "<code>: <message>" (line feeds as blanks)
    // and ends the run quietly; any other error is shown the same way with the interpreter's
    // last error and passed on.
    void Execute(const QString& text);

    // The global names of the run (ip_FirmsGetValue): true when `name` is one of them.
    bool GetValue(const QString& name, TScriptInterpArgs& args, ScriptValue& value);

private:
    TdmDedar_Compilers& host_;
    TSelectDedarObj selection_;           // the numbers and texts of the selection
    QPointer<QObject> sect_, elem_;       // its objects; null once they are gone
    QPointer<TFirm_Dedar_Sets> firm_;
    bool firmGiven_ = false;
};

// What the run's names raise and make, kept apart from the model's headers: errors 181 or 182
// for a wrong number of arguments, the class library's range error, and EZeroDivide.Create.
[[noreturn]] void RaiseArgumentCount(int given, int wanted);
[[noreturn]] void RaiseRangeError(const QString& message);
bool IsZeroDivideClass(const TScriptInterpArgs& args);
ScriptValue NewZeroDivide(const QString& message);  // adopted by the run
