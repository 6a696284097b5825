#pragma once
// Crossing from script values to native code and back: the argument check before every
// call through an entry, functions in dynamic libraries, and automation objects (not on this
// platform). Published properties: ScriptProperties.h.
#include "script/ScriptEntries.h"
#include "script/ScriptProperties.h"

// Checks the block's arguments against an entry: paramCount -1 accepts any number; more
// arguments raise 181, fewer 182. Copies the types into the block and sets HasVars when a
// by-reference parameter received a script variable.
void CheckScriptArgs(int paramCount, const TScriptInterpTypes& paramTypes, TScriptInterpArgs& args);

// Calls a function of a dynamic library with the block's arguments: integers, booleans and
// texts (NUL-terminated UTF-8) by value or by reference. Errors 184 (library), 185
// (argument kind), 186 (result kind), 187 (entry point).
ScriptValue CallExternalFunction(const TScriptInterpExtFun& fun, TScriptInterpArgs& args);

// "CreateOleObject", "GetActiveOleObject", "GetOleObject".
bool IsAutomationName(QStringView name);
// Automation has no counterpart here: error 2 "<name> not implemented" after the check of
// the one text argument.
[[noreturn]] void CallAutomation(const QString& name, TScriptInterpArgs& args);
