// Script runs: the whole language and the standard names, each run stopped after a budget
// of statements (through the statement hook, which every statement reaches). A script that
// declares a function of a dynamic library is not run, so no library is ever loaded; runs
// happen in an empty temporary folder.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Abort.h"
#include "platform/base/FormatSettings.h"
#include "script/ScriptInterpProgram.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptTokenList.h"
#include "script/StdNames.h"

#include <QDir>
#include <QTemporaryDir>
#include <new>

namespace {

constexpr int kStatementBudget = 20000;  // a few milliseconds of a run

void Start() {
    static QTemporaryDir folder;
    static bool started = false;
    if (started) return;
    started = true;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        FuzzFail(__FILE__, __LINE__, QStringLiteral("no temporary folder to run in"));
    RegisterStandardNames(TScriptInterpAdapter::global());
}

bool DeclaresExternal(const syntax::TokenList& tokens) {
    for (int i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == tk::External) return true;
    return false;
}

}  // namespace

void FuzzOne(QByteArrayView data) {
    Start();
    const QString text = QString::fromUtf8(data);
    if (DeclaresExternal(syntax::TokenList(text))) return;
    int statements = 0;
    TScriptInterpProgram program;
    program.SetStatementSlice(0);
    program.OnStatement = [&](TScriptInterpProgram*) {
        if (++statements > kStatementBudget) Abort();
    };
    // The conformance scripts' own host function, so that their seeds run on.
    program.OnGetValue = [](TScriptInterpExpression*, const QString& name, ScriptValue&, TScriptInterpArgs&,
                            bool& done) { done = name.compare(QLatin1String("Log"), Qt::CaseInsensitive) == 0; };
    ScopedDecimalSeparator point(QLatin1Char('.'));
    program.SetSource(text);
    try {
        program.Run();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {  // script errors and whatever a script raises
    }
}

void FuzzSeeds(FuzzSeedWriter& out) { AddScriptSeeds(out); }
