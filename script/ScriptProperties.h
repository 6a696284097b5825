#pragma once
// Published properties as scripts read and write them, through the meta-object. Each class
// gets a table from property name (letter case ignored) to property on its first use, so a
// member access costs one hash probe instead of a walk over all the class's properties.
#include "script/ScriptValue.h"

#include <QMetaProperty>
#include <QStringView>

// How a property's value crosses to a script value (see ScriptProperties.cpp); None for the
// kinds scripts do not read or write.
enum class ScriptPropertyKind : uint8_t {
    None, Integer, Bool, Enum, Flags, Char, QtChar, Float, FixedPoint, Text, AliasText, Colour, Object,
};

struct ScriptProperty {
    QMetaProperty meta;
    ScriptPropertyKind kind = ScriptPropertyKind::None;
    bool readable = false;  // of a kind scripts read, with a read accessor
    bool writable = false;
    // The declaring class's own accessor and the property's index there, so that a read
    // need not walk the class chain nor pass through a variant.
    QMetaObject::Data::StaticMetacallFunction staticCall = nullptr;
    int relativeIndex = -1;
    QMetaType type;  // the property's own type, as the accessor hands it over
};

// The property of that name of the class (letter case ignored); of several of one name, the
// one the most derived class declares. Null when the class has none.
const ScriptProperty* FindScriptProperty(const QMetaObject* cls, QStringView name);
// Reads or writes a property the object's class has (see ReadPublishedProperty).
ScriptValue ReadScriptProperty(QObject* obj, const ScriptProperty& p);
bool WriteScriptProperty(QObject* obj, const ScriptProperty& p, const ScriptValue& value);

// A published property of the object, found by name without regard to letter case.
// Integers and enumerations read as integers (a bool property as a boolean), characters as
// one-character texts, floats and fixed-point numbers as doubles, texts as strings, flags as
// sets and object pointers as objects. Other kinds are not read here: false.
bool ReadPublishedProperty(QObject* obj, QStringView name, ScriptValue& value);
// Writes such a property; an object property takes only an object of its class (error 183
// otherwise). False when the object has no such property of these kinds.
bool WritePublishedProperty(QObject* obj, QStringView name, const ScriptValue& value);
