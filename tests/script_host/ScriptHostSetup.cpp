/*
 * Forwards each call unchanged to the interpreter's own name registration and exception class
 * lookup.
 */
#include "tests/script_host/ScriptHostSetup.h"

#include "script/ScriptExceptionObject.h"
#include "script/host/DedarCompilers.h"

void RegisterScriptNames() { RegisterDedarScriptNames(); }

QString ScriptClassOf(const std::exception& e) { return ScriptExceptionClassName(e); }
