#pragma once
// The standard-library unit "SysUtils" for scripts. So far it registers IntToStr; the rest
// of the unit's names follow with the standard library.
class TScriptInterpAdapter;

void RegisterSysUtilsAdapter(TScriptInterpAdapter& registry);
