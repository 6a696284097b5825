#pragma once
// Typed variables and their list: unit variables in the registry and local variables of a
// function body. A variable keeps its declared kind; storing converts to it.
#include "script/ScriptArgs.h"
#include "script/ScriptValue.h"

#include <QString>
#include <memory>
#include <vector>

class TScriptInterpVar {
public:
    QString UnitName;
    QString Identifier;
    QString Typ;        // the declared type name as written
    uint16_t VTyp = 0;  // declared kind (0 none, 12 variant), by-reference flag included
    ScriptValue Value;

    // Stores by the declared kind (ConvertForVariable).
    void assign(const ScriptValue& v) { Value = ConvertForVariable(v, VTyp); }
};

// Newest first; owns its variables. Found variables stay at their address until deleted.
class TScriptInterpVarList {
public:
    // Error 111 when the unit already has a variable of that name.
    TScriptInterpVar* add(const QString& unitName, const QString& identifier,
                          const QString& typeName, uint16_t kind, const ScriptValue& value);
    // The newest variable of the name in the unit; any unit when unitName is null.
    TScriptInterpVar* find(const QString* unitName, QStringView identifier) const;
    // Reads a variable for a block: no object named: any unit; a unit object: that unit;
    // any other object: not found.
    bool getValue(QStringView identifier, const TScriptInterpArgs& args, ScriptValue& value) const;
    // Stores into a variable of any unit, only when the block names no object.
    bool setValue(QStringView identifier, const ScriptValue& value, const TScriptInterpArgs& args);
    void remove(const QString* unitName, QStringView identifier);
    void clear();
    int count() const { return int(vars_.size()); }
    // Changes whenever a variable is added or removed (see ScriptVersion).
    unsigned Version() const { return version_; }

private:
    std::vector<std::unique_ptr<TScriptInterpVar>> vars_;  // oldest first; searched from the back
    unsigned version_ = 0;
};

// Versions of what lookups depend on (the registries and their variable lists): each change
// takes the next number of one process-wide counter, so a version names one state of one
// registry, and the larger of two versions is the later change.
unsigned NextScriptVersion();
