#pragma once
// Seam to the reference data for the name and unit of an element type. The reference-data
// module installs the real lookup when it is created; until then (and in tests that install
// nothing) there is no lookup, and callers keep the values they have.
#include <QString>
#include <functional>
#include <optional>

struct TInfoElem {
    int ID = 0;
    QString Name;
    QString EdIzm;
};

using ElemTypeLookup = std::function<TInfoElem(int elemTypeId)>;

// The element type's name and unit, or nullopt when no reference data is installed.
std::optional<TInfoElem> GetNameTypeElem(int elemTypeId);

// Installs a lookup (an empty function removes it) and returns the previous one.
ElemTypeLookup InstallElemTypeLookup(ElemTypeLookup lookup);
