#pragma once
// The standard-library unit "System" for scripts. So far it registers the text routines
// Length and Copy; the rest of the unit's names follow with the standard library.
class TScriptInterpAdapter;

void RegisterSystemAdapter(TScriptInterpAdapter& registry);
