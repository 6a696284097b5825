#pragma once
// What the host tests need of the interpreter, apart from the model's headers.
#include <QString>
#include <exception>

// Registers the program's script names in the global registry, once.
void RegisterScriptNames();
// The class name scripts see for an exception.
QString ScriptClassOf(const std::exception& e);
