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
#include <exception>

#include "script/ScriptArgs.h"
#include "script/host/ScriptRunReport.h"

class TdmDedar_Compilers;
class TFirm_Dedar_Sets;
class TScriptRunWatch;

// How a run ended.
struct TScriptRunEnd {
    // The report of what ended the run (ScriptFailureReport); empty when it ran to its end.
    QString failure;
    // An error that is not the script's own (one it raised, or one of the program's code it
    // called), for the run's caller; the failure reports it.
    std::exception_ptr passOn;
};

class TdmDedarCompiler_Objects {
public:
    // `firm` is the settings object a firm script fills; null for the one in use.
    TdmDedarCompiler_Objects(TdmDedar_Compilers& host, const TSelectDedarObj& selection,
                             TFirm_Dedar_Sets* firm = nullptr);

    // Runs the text as the script `kind`, watched (TScriptRunWatch): it can be stopped, and
    // shows the wait window when it takes long. A script error, a stop and a string or array
    // past the limits end the run with a failure; running out of memory too; any other error
    // ends it with a failure and is passed on.
    TScriptRunEnd Execute(const QString& text, const TScriptRunKind& kind);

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
