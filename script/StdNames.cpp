#include "script/StdNames.h"

#include "script/StdSysUtils.h"
#include "script/StdSystem.h"

void RegisterStandardNames(TScriptInterpAdapter& registry) {
    RegisterSystemAdapter(registry);
    RegisterSysUtilsAdapter(registry);
}
