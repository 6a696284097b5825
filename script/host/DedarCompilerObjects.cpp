#include "script/host/DedarCompilerObjects.h"

#include "lib/VMess.h"
#include "platform/base/FormatSettings.h"
#include "script/ScriptError.h"
#include "script/ScriptExceptionClasses.h"
#include "script/ScriptExceptionObject.h"
#include "script/ScriptRun.h"
#include "script/forms/ScriptInterpFm.h"

#include <QCoreApplication>

namespace {

// The error box's text for a script error: the code, ": " and the message on one line.
QString ErrorText(int code, QString message) {
    return QString::number(code) + QStringLiteral(": ") + message.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// What the run does on its time slice: handles pending window events, as the program formats.
void HandleWindowEvents() {
    if (!QCoreApplication::instance()) return;
    ScopedProgramFormatSettings program;
    QCoreApplication::processEvents();
}

}  // namespace

void TdmDedarCompiler_Objects::Execute(const QString& text) {
    try {
        ScopedScriptRun run;  // refused past the nesting limit: error 52
        ScopedDecimalSeparator point(QLatin1Char('.'));
        TScriptInterpFm interp;
        interp.OnGetValue = [this](TScriptInterpExpression*, const QString& name, ScriptValue& value,
                                   TScriptInterpArgs& args, bool& done) { done = GetValue(name, args, value); };
        interp.OnStatement = [](TScriptInterpProgram*) { HandleWindowEvents(); };
        interp.SetSource(text);
        try {
            interp.Run();
        } catch (const EScriptInterpError&) {
            throw;
        } catch (const std::exception&) {
            ShowError(ErrorText(interp.LastError.Code, interp.LastError.message()));
            throw;
        }
    } catch (const EScriptInterpError& e) {
        ShowError(ErrorText(e.Code, e.message()));
    }
}

void RaiseArgumentCount(int given, int wanted) {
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
