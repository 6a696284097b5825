/*
 * Executes one script text in a new interpreter and turns what ends it into a TScriptRunEnd. Names
 * the interpreter asks for go to GetValue, and each statement gives the watch a time slice. Script
 * errors and exhausted memory become a failure text alone, while another exception raised by the
 * running script is also kept for the caller to throw again.
 */
#include "script/host/DedarCompilerObjects.h"

#include "platform/base/FormatSettings.h"
#include "script/ScriptError.h"
#include "script/ScriptExceptionClasses.h"
#include "script/ScriptExceptionObject.h"
#include "script/ScriptRun.h"
#include "script/forms/ScriptInterpFm.h"
#include "script/host/DedarCompilers.h"
#include "script/host/ScriptRunWatch.h"

#include <QWidget>
#include <new>

TScriptRunEnd TdmDedarCompiler_Objects::Execute(const QString& text, const TScriptRunKind& kind) {
    TScriptRunEnd end;
    try {
        ScopedScriptRun run;  // refused past the nesting limit: error 52
        ScopedDecimalSeparator point(QLatin1Char('.'));
        TScriptRunWatch watch(kind, &host_, qobject_cast<QWidget*>(host_.EditorWindow()));
        // Declared after the watch, so it is destroyed first: its OnStatement handler holds a
        // reference to the watch.
        TScriptInterpFm interp;
        interp.OnGetValue = [this](TScriptInterpExpression*, const QString& name, ScriptValue& value,
                                   TScriptInterpArgs& args, bool& done) { done = GetValue(name, args, value); };
        interp.OnStatement = [&watch](TScriptInterpProgram*) { watch.Slice(); };
        interp.SetSource(text);
        // The inner try is needed because the report uses interp.LastError, and interp no longer
        // exists in the outer handlers. Script errors and bad_alloc are thrown on, since the
        // std::exception handler would otherwise take bad_alloc too.
        try {
            interp.Run();
        } catch (const EScriptInterpError&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            end.failure = ScriptFailureReport(kind, interp.LastError, text);
            end.passOn = std::current_exception();
        }
    } catch (const EScriptInterpError& e) {
        end.failure = ScriptFailureReport(kind, e, text);
    } catch (const std::bad_alloc&) {
        // A string or array past what the workstation holds: the run ends, the program goes on.
        end.failure = ScriptMemoryReport(kind);
    }
    return end;
}

void RaiseArgumentCount(int given, int wanted) {
    // Called once the counts differ: 3 given for 1 wanted is TooManyParams, 0 for 1 is
    // NotEnoughParams.
    throw EScriptInterpError(given > wanted ? se::TooManyParams : se::NotEnoughParams);
}

void RaiseRangeError(const QString& message) { throw ERangeError(message); }

bool IsZeroDivideClass(const TScriptInterpArgs& args) {
    return args.ObjTyp == sk::Class && args.Obj.asClass() == &ScriptClass::EZeroDivide::staticMetaObject;
}

ScriptValue NewZeroDivide(const QString& message) {
    TScriptExceptionObject* e = TScriptExceptionObject::make<EZeroDivide>(message);
    ScriptRunContext::current().adopt(e);
    return ScriptValue::fromObject(e);
}
