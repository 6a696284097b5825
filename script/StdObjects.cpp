/*
 * Hands new objects to the script run and turns the registry's calls into a chain: each StdMembers
 * method makes its entries for the one class the builder was made for and returns the same
 * builder.
 */
#include "script/StdObjects.h"

#include "script/ScriptRun.h"

ScriptValue AdoptObject(QObject* object) {
    ScriptRunContext::current().adopt(object);
    return ObjectToValue(object);
}

StdMembers& StdMembers::get(const char* name, TScriptInterpFunc f, int params, Types types) {
    r_.AddGet(cls_, QString::fromLatin1(name), f, params, types, 0);
    return *this;
}

StdMembers& StdMembers::set(const char* name, TScriptInterpFunc f) {
    r_.AddSet(cls_, QString::fromLatin1(name), f, 0, TScriptInterpAdapter::kNoTypes);
    return *this;
}

StdMembers& StdMembers::iget(const char* name, TScriptInterpFunc f) {
    r_.AddIGet(cls_, QString::fromLatin1(name), f, 1, TScriptInterpAdapter::kNoTypes, 0);
    return *this;
}

StdMembers& StdMembers::iset(const char* name, TScriptInterpFunc f) {
    r_.AddISet(cls_, QString::fromLatin1(name), f, 1, {1});
    return *this;
}

// Enters reader and writer together, so a default indexed property made here has both; neither
// carries a name.
StdMembers& StdMembers::byDefault(TScriptInterpFunc g, TScriptInterpFunc s) {
    r_.AddIDGet(cls_, g, 1, TScriptInterpAdapter::kNoTypes, 0);
    r_.AddIDSet(cls_, s, 1, {1});
    return *this;
}

// The full name travels as the entry's data, because all such entries share the one function
// NotImplemented.
StdMembers& StdMembers::absent(const char* name, const char* fullName, int params, Types types) {
    r_.AddGet(cls_, QString::fromLatin1(name), NotImplemented, params, types, 0, NameData(fullName));
    return *this;
}

StdMembers& StdMembers::absentWrite(const char* name, const char* fullName) {
    r_.AddSet(cls_, QString::fromLatin1(name), NotImplemented, 0, TScriptInterpAdapter::kNoTypes, NameData(fullName));
    return *this;
}

// Three names get 0, 1 and 2, so a name put in the middle shifts the value of each one after it.
void AddCountedConstants(TScriptInterpAdapter& r, const QString& unit, std::initializer_list<const char*> names) {
    int value = 0;
    for (const char* n : names) r.AddConst(unit, QString::fromLatin1(n), ScriptValue::fromInt(value++));
}
