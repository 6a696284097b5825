#pragma once
// The standard-library unit "Classes" for scripts: lists, collections, string lists,
// streams and components with the constants of their enumerations, and the handlers through
// which a script procedure serves as a notify event or a help event.
#include "script/ScriptEvent.h"

#include <cstdint>

class TScriptInterpAdapter;

// The event class of the unit: it calls the script procedure it was made for.
class TScriptInterpClassesEvent : public TScriptInterpEvent {
    Q_OBJECT
public:
    // TNotifyEvent: the procedure gets the sender.
    static void Notify(TScriptInterpEvent* event, QObject* sender);
    // THelpEvent: the procedure gets the command, the data and the call-help flag, which it may
    // change; its result read as a Boolean is the event's result.
    static bool Help(TScriptInterpEvent* event, uint16_t command, int32_t data, bool& callHelp);
};
using TNotifyEventCode = void (*)(TScriptInterpEvent*, QObject*);
using THelpEventCode = bool (*)(TScriptInterpEvent*, uint16_t, int32_t, bool&);

void RegisterClassesAdapter(TScriptInterpAdapter& registry);
