#pragma once
// Registers every standard-library unit of the script language (System, SysUtils, Classes,
// Windows, Graphics) in a registry. The program calls it once at start, before any script
// runs and before the cabinet's own bindings.
class TScriptInterpAdapter;

void RegisterStandardNames(TScriptInterpAdapter& registry);
