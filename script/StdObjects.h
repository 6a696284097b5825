#pragma once
// What the wrappers of the object units (Classes, Graphics) share: the object a member is
// asked of, object arguments of a named class, new objects handed to the script, and the
// registration of a class's members in their order.
#include "platform/base/LibErrors.h"
#include "script/ScriptRegistry.h"
#include "script/StdArgs.h"

[[noreturn]] inline void InvalidCast() { throw EInvalidCast(QStringLiteral("Invalid class typecast")); }

// The object a member is asked of, of the class the member was registered for.
template <class T>
T* Self(const TScriptInterpArgs& args) {
    T* self = qobject_cast<T*>(args.object());
    if (!self) InvalidCast();
    return self;
}

// An object argument of a named class: nil, or an object of the class or a descendant;
// EInvalidCast for anything else.
template <class T>
T* ObjectArg(const ScriptValue& value) {
    QObject* o = ConvertToKind(value, sk::Object).asObject();
    if (!o) return nullptr;
    T* t = qobject_cast<T*>(o);
    if (!t) InvalidCast();
    return t;
}

// A new object for the script: the run may free it and frees it at its end unless it has
// found an owner by then.
ScriptValue AdoptObject(QObject* object);

// Registers the members of one class in the order given; entries have untyped parameters,
// indexed writers an index of code 1.
class StdMembers {
public:
    using Types = TScriptInterpAdapter::Types;
    StdMembers(TScriptInterpAdapter& r, const QMetaObject* cls) : r_(r), cls_(cls) {}
    StdMembers& get(const char* name, TScriptInterpFunc f, int params = 0, Types types = TScriptInterpAdapter::kNoTypes);
    StdMembers& set(const char* name, TScriptInterpFunc f);
    StdMembers& getSet(const char* name, TScriptInterpFunc g, TScriptInterpFunc s) { return get(name, g).set(name, s); }
    StdMembers& iget(const char* name, TScriptInterpFunc f);
    StdMembers& iset(const char* name, TScriptInterpFunc f);
    StdMembers& byDefault(TScriptInterpFunc g, TScriptInterpFunc s);
    // Registered but not offered: error 2 "<full name> not implemented".
    StdMembers& absent(const char* name, const char* fullName, int params = 0,
                       Types types = TScriptInterpAdapter::kNoTypes);
    StdMembers& absentWrite(const char* name, const char* fullName);

private:
    TScriptInterpAdapter& r_;
    const QMetaObject* cls_;
};

// Constants counting from 0 in the order given.
void AddCountedConstants(TScriptInterpAdapter& r, const QString& unit, std::initializer_list<const char*> names);
