#pragma once
// The event properties of script windows and their controls. Qt has no properties of a
// method type: an event of a control (OnClick of a button) is one of its signals, known here
// by the class library's event name and typed by the event type that scripts register
// handlers for (TNotifyEvent: the handler receives the sender). A form file names a handler
// as a string property named after the event; a script assigns one of its functions to the
// event property by name (Button1.OnClick := Button1Click).
#include <QMetaObject>
#include <QStringView>
#include <functional>

class QObject;

struct ScriptFormEvent {
    const QMetaObject* cls;  // the class (and its descendants) that has the event
    const char* name;        // "OnClick"
    const char* typeName;    // "TNotifyEvent"
    // Connects the event's signal of `sender` to `fire`; the connection ends with `context`.
    QMetaObject::Connection (*connect)(QObject* sender, QObject* context, std::function<void()> fire);
};

// The event property `name` (letter case ignored) of the object; null when it has none.
const ScriptFormEvent* FindFormEvent(const QObject* object, QStringView name);
