// What the names of a script text resolved to is kept with the parsed text, so that the many
// runs of one stored script (each in a fresh interpreter) do not look them up again. What is
// kept must never outlive what it was true for: the host's answers stay the host's to give at
// every run, and a registration made meanwhile is seen.
#include "script/ScriptInterpProgram.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"

#include <gtest/gtest.h>

namespace {

// One run of `text` in a fresh interpreter whose host answers `name` with `answer`.
int RunWithHost(const QString& text, const QString& name, int answer) {
    ScopedScriptRun run;
    TScriptInterpProgram program;
    program.OnGetValue = [&](TScriptInterpExpression*, const QString& asked, ScriptValue& value, TScriptInterpArgs&,
                             bool& done) {
        if (SameName(asked, name)) {
            value = ScriptValue::fromInt(answer);
            done = true;
        }
    };
    program.SetSource(text);
    program.Run();
    return program.Result.toInt();
}

TEST(ScriptNameCache, RunsOfOneTextAskTheirOwnHostAndSeeLaterRegistrations) {
    const QString text = QStringLiteral("begin Result := CacheProbeAnswer + CacheProbeAnswer; end;");
    EXPECT_EQ(RunWithHost(text, QStringLiteral("CacheProbeAnswer"), 1), 2);
    EXPECT_EQ(RunWithHost(text, QStringLiteral("CacheProbeAnswer"), 5), 10);  // not the first run's value
    try {
        RunWithHost(text, QStringLiteral("SomethingElse"), 5);
        ADD_FAILURE() << "a name no host answers ran";
    } catch (const EScriptInterpError& e) {
        EXPECT_EQ(e.Code, se::Undeclared);
    }

    // A function registered meanwhile comes before the host, as the registries always do.
    TScriptInterpAdapter::global().AddFun(QStringLiteral("Test"), QStringLiteral("CacheProbeAnswer"),
                                          [](ScriptValue& v, TScriptInterpArgs&) { v = ScriptValue::fromInt(21); }, 0,
                                          TScriptInterpAdapter::kNoTypes, 0);
    EXPECT_EQ(RunWithHost(text, QStringLiteral("CacheProbeAnswer"), 1), 42);
}

// A unit declares a variable of the name the host answers for plain scripts: its runs read
// the variable, and a plain script of the same name still asks the host.
TEST(ScriptNameCache, AProgramsOwnNamesComeBeforeWhatOtherRunsKept) {
    const QString plain = QStringLiteral("begin Result := CacheProbeVar; end;");
    EXPECT_EQ(RunWithHost(plain, QStringLiteral("CacheProbeVar"), 3), 3);
    const QString unit = QStringLiteral(
        "unit U; var CacheProbeVar: Integer; function main: Integer; begin CacheProbeVar := 8; "
        "Result := CacheProbeVar; end; end.");
    EXPECT_EQ(RunWithHost(unit, QStringLiteral("CacheProbeVar"), 3), 8);
    EXPECT_EQ(RunWithHost(unit, QStringLiteral("CacheProbeVar"), 3), 8);
    EXPECT_EQ(RunWithHost(plain, QStringLiteral("CacheProbeVar"), 4), 4);
}

}  // namespace
