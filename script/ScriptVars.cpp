/*
 * Keeps typed variables in one vector and finds, stores and removes them by name. Searches run
 * from the back, so of two variables with one name in different units the later one wins. Storing
 * converts to the declared kind. Adding, removing and clearing give the list a new version;
 * storing a value does not.
 */
#include "script/ScriptVars.h"

#include "script/ScriptEntries.h"
#include "script/ScriptError.h"
#include "script/ScriptText.h"

TScriptInterpVar* TScriptInterpVarList::add(const QString& unitName, const QString& identifier,
                                            const QString& typeName, uint16_t kind,
                                            const ScriptValue& value) {
    if (find(&unitName, identifier)) RaiseScriptError(se::Redeclared, -1, identifier);
    auto v = std::make_unique<TScriptInterpVar>();
    v->UnitName = unitName;
    v->Identifier = identifier;
    v->Typ = typeName;
    v->VTyp = kind;
    // The first value is kept as given, without the conversion that assign() makes.
    v->Value = value;
    // The vector holds pointers, so its growth moves those and not the variables, and the returned
    // address stays good.
    vars_.push_back(std::move(v));
    version_ = NextScriptVersion();
    return vars_.back().get();
}

TScriptInterpVar* TScriptInterpVarList::find(const QString* unitName, QStringView identifier) const {
    for (auto it = vars_.rbegin(); it != vars_.rend(); ++it) {
        TScriptInterpVar* v = it->get();
        if (SameName(v->Identifier, identifier) && (!unitName || SameName(v->UnitName, *unitName)))
            return v;
    }
    return nullptr;
}

bool TScriptInterpVarList::getValue(QStringView identifier, const TScriptInterpArgs& args,
                                    ScriptValue& value) const {
    TScriptInterpVar* v = nullptr;
    if (args.ObjTyp == 0) {
        v = find(nullptr, identifier);
    } else if (args.ObjTyp == sk::Object) {
        auto* unit = qobject_cast<TScriptInterpSrcUnit*>(args.Obj.asObject());
        // An object that is not a source unit leaves v null and is reported as not found.
        if (unit) v = find(&unit->Identifier, identifier);
    }
    if (!v) return false;
    value = v->Value;
    return true;
}

bool TScriptInterpVarList::setValue(QStringView identifier, const ScriptValue& value,
                                    const TScriptInterpArgs& args) {
    if (args.ObjTyp != 0) return false;
    TScriptInterpVar* v = find(nullptr, identifier);
    if (!v) return false;
    v->assign(value);
    return true;
}

void TScriptInterpVarList::remove(const QString* unitName, QStringView identifier) {
    // Walks backwards with a forward iterator, which erase() needs, and removes one match at most.
    for (auto it = vars_.end(); it != vars_.begin();) {
        --it;
        if (SameName((*it)->Identifier, identifier) &&
            (!unitName || SameName((*it)->UnitName, *unitName))) {
            vars_.erase(it);
            version_ = NextScriptVersion();
            return;
        }
    }
}

void TScriptInterpVarList::clear() {
    vars_.clear();
    version_ = NextScriptVersion();
}

unsigned NextScriptVersion() {
    static unsigned counter = 0;
    // The first number is 1, so version 0 marks a list that has never changed.
    return ++counter;
}
