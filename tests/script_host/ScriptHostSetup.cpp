#include "tests/script_host/ScriptHostSetup.h"

#include "script/ScriptExceptionObject.h"
#include "script/ScriptRegistry.h"
#include "script/StdNames.h"
#include "script/forms/ScriptInterpFm.h"

void RegisterScriptNames() {
    static const bool done = [] {
        RegisterStandardNames(TScriptInterpAdapter::global());
        RegisterScriptFormNames(TScriptInterpAdapter::global());
        return true;
    }();
    (void)done;
}

QString ScriptClassOf(const std::exception& e) { return ScriptExceptionClassName(e); }
