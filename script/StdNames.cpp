/*
 * Runs the five unit registrations in a fixed order on the same registry, System first and
 * Graphics last, and keeps no state.
 */
#include "script/StdNames.h"

#include "script/StdClasses.h"
#include "script/StdGraphics.h"
#include "script/StdSysUtils.h"
#include "script/StdSystem.h"
#include "script/StdWindows.h"

void RegisterStandardNames(TScriptInterpAdapter& registry) {
    RegisterSystemAdapter(registry);
    RegisterSysUtilsAdapter(registry);
    RegisterClassesAdapter(registry);
    RegisterWindowsAdapter(registry);
    RegisterGraphicsAdapter(registry);
}
