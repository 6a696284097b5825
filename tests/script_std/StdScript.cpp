/*
 * Turns a script's run into plain text that tests can compare. RunLogged wraps a body into a full
 * script and hands it to RunStdScript, whose OnGetValue callback supplies the host objects and
 * collects Log calls through ShowValue. Errors are caught and become text beside the lines logged
 * so far. The registry is shared by all runs, while the program and the outcome belong to one
 * call.
 */
#include "tests/script_std/StdScript.h"

#include "platform/base/FormatSettings.h"
#include "script/ScriptExceptionObject.h"
#include "script/ScriptInterpProgram.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptRun.h"
#include "script/StdNames.h"

#include <QObject>

namespace {

// The static's initialiser runs on the first call and is skipped afterwards, so the global
// registry is not filled again for every script.
void RegisterOnce() {
    static const bool done = [] {
        RegisterStandardNames(TScriptInterpAdapter::global());
        return true;
    }();
    (void)done;
}

}  // namespace

// Tags whose plain text could be mistaken for another value get a form of their own: a set holding
// bits 0 and 1 shows as set:3, not as the number 3.
QString ShowValue(const ScriptValue& v) {
    switch (v.tag()) {
    case ScriptValue::Tag::Empty: return QStringLiteral("(empty)");
    case ScriptValue::Tag::Null: return QStringLiteral("(null)");
    case ScriptValue::Tag::Boolean: return v.asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ScriptValue::Tag::Set: return QStringLiteral("set:%1").arg(v.asSet());
    case ScriptValue::Tag::Pointer: return QStringLiteral("ptr:%1").arg(v.asPointer());
    case ScriptValue::Tag::Record: return QStringLiteral("(record)");
    case ScriptValue::Tag::Object: {
        QObject* o = v.asObject();
        return o ? QStringLiteral("(object %1)").arg(QLatin1String(o->metaObject()->className()))
                 : QStringLiteral("(nil)");
    }
    case ScriptValue::Tag::Class:
        return QStringLiteral("(class %1)").arg(QLatin1String(v.asClass()->className()));
    default: return v.toString();
    }
}

StdScriptOutcome RunStdScript(const QString& source, const StdScriptObjects& objects) {
    RegisterOnce();
    StdScriptOutcome out;
    ScopedScriptRun run;
    TScriptInterpProgram program;
    // The callback holds references to out and objects, so it must not outlive this call; program
    // is destroyed before out.
    program.OnGetValue = [&](TScriptInterpExpression*, const QString& name, ScriptValue& value,
                             TScriptInterpArgs& args, bool& done) {
        // Host objects come first, so one named Log would hide the function.
        for (const auto& [objectName, object] : objects) {
            if (name.compare(objectName, Qt::CaseInsensitive) == 0) {
                value = ObjectToValue(object);
                done = true;
                return;
            }
        }
        // For an unknown name done stays untouched, which leaves the name to the interpreter.
        if (name.compare(QLatin1String("Log"), Qt::CaseInsensitive) != 0) return;
        QStringList parts;
        for (int i = 0; i < args.Count; ++i) parts << ShowValue(args.Values[size_t(i)]);
        out.log << parts.join(QLatin1Char(' '));
        done = true;
    };
    // Keeps the decimal separator a point during the run, whatever the machine's settings.
    ScopedDecimalSeparator point(QLatin1Char('.'));
    program.SetSource(source);
    try {
        program.Run();
    } catch (const EScriptInterpError& e) {
        out.code = e.Code;
        out.error = QStringLiteral("%1: %2").arg(e.Code).arg(e.message());
    } catch (const std::exception& e) {
        // No script code here, so code stays 0 and the class name takes its place in the text.
        out.error = QStringLiteral("%1: %2").arg(ScriptExceptionClassName(e), ScriptExceptionMessage(e));
    }
    return out;
}

QString RunLogged(const QString& body, const QString& vars) {
    const QString decl = vars.isEmpty() ? QString() : QStringLiteral("var ") + vars;
    // Both marks are replaced in one pass, so a %2 inside the declarations would stay as it is.
    StdScriptOutcome r = RunStdScript(QStringLiteral("%1\nbegin\n%2\nend;").arg(decl, body));
    if (!r.error.isEmpty()) r.log << QStringLiteral("error ") + r.error;
    return r.log.join(QLatin1Char('|'));
}
