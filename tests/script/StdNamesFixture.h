#pragma once
// Runs scripts against the standard names in a run of their own, with the run's decimal
// separator ".", and shows results as "Kind:text" so one table covers value and kind.
#include "platform/base/FormatSettings.h"
#include "script/ScriptError.h"
#include "script/ScriptExceptionObject.h"
#include "script/ScriptInterpProgram.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptRun.h"
#include "script/StdNames.h"

#include <QObject>
#include <gtest/gtest.h>

class StdNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool registered = (RegisterStandardNames(TScriptInterpAdapter::global()), true);
        (void)registered;
    }

    // The Result of a source (an expression, or a block that sets Result).
    ScriptValue Run(const QString& source) {
        TScriptInterpProgram program;
        program.OnGetValue = [this](TScriptInterpExpression*, const QString& name, ScriptValue& value,
                                    TScriptInterpArgs&, bool& done) {
            if (name.compare(QLatin1String("PlainObject"), Qt::CaseInsensitive) == 0) {
                value = ScriptValue::fromObject(&plain);
                done = true;
            }
        };
        program.SetSource(source);
        program.Run();
        return program.Result;
    }

    static QString Shown(const ScriptValue& v) { return v.kindName() + QLatin1Char(':') + v.toString(); }

    // "Kind:text" of the result, or "Class: message" of the error that ended the run.
    QString Outcome(const QString& source) {
        try {
            return Shown(Run(source));
        } catch (const EScriptInterpError& e) {
            return QStringLiteral("error %1: %2").arg(e.Code).arg(e.Text);
        } catch (const std::exception& e) {
            return ScriptExceptionClassName(e) + QStringLiteral(": ") + ScriptExceptionMessage(e);
        }
    }

    // Runs a table of (source, outcome) pairs.
    void ExpectOutcomes(std::initializer_list<std::pair<const char*, const char*>> cases) {
        for (auto [source, outcome] : cases)
            EXPECT_EQ(Outcome(QString::fromUtf8(source)).toStdString(), outcome) << source;
    }

    QObject plain;
    ScopedScriptRun run;
    ScopedDecimalSeparator point{QLatin1Char('.')};
};
