#pragma once
// Base of every registry entry: the unit it belongs to, its name, and a word that a
// registration may attach (the engine only stores and copies it).
#include <QString>
#include <cstdint>

class TScriptInterpIdentifer {
public:
    virtual ~TScriptInterpIdentifer() = default;
    QString UnitName;
    QString Identifier;
    intptr_t Data = 0;
};
