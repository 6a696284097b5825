#pragma once
// The name and unit of an element type, as the model objects ask the reference data for
// them (model/RefData.h). Without reference data installed there is no answer, and callers
// keep the values they have.
#include <QString>
#include <optional>

struct TInfoElem {
    int ID = 0;
    QString Name;
    QString EdIzm;
};

// The element type's name and unit, or nullopt when no reference data is installed.
std::optional<TInfoElem> GetNameTypeElem(int elemTypeId);

// The element type of fibreboard: back panels of it are set into the back, and the firm's
// fibreboard thicknesses stand for theirs in depths (TolstDVP) and consumption (TolstDVPRash).
inline constexpr int kFibreboardType = 1;
