// The size lookup: which catalogue size record a parts-list line refers to. The element
// type's script chooses the compared columns and their operators just before each lookup
// (event 4); the reference data answers the query from the catalogue in memory, accepting
// only comparison operators, with the columns fixed and the values as values.
#include "model/ModelDedar.h"

#include "model/RefData.h"

#include <array>

int TModelDedar_ListCollection::FindRazm(int razmId, int typeId, Fixed width, Fixed height, Fixed lookupTolst,
                                         Fixed power, Fixed dlin, Fixed tolst, const QString& dopType) {
    if (TModelScriptHost* host = ScriptHost()) host->RunEventScript(typeId, EventFindSize, TSelectDedarObj{});
    RefData* ref = CurrentRefData();
    if (!ref) return razmId;

    // One condition per set operator, in the order the records are then sorted by.
    const Fixed thickness = !dlin.isZero() ? dlin : !tolst.isZero() ? tolst : lookupTolst;
    std::array<SizeCondition, 9> conditions;
    size_t count = 0;
    auto add = [&](const QString& op, RazmColumn column, Fixed number, const QString& text = QString()) {
        if (!op.trimmed().isEmpty()) conditions[count++] = {column, op, number, text};
    };
    const TFindShirin& ops = findAlg_;
    add(ops.XRazm, RazmColumn::XRazm, width);
    add(ops.XRazm2, RazmColumn::XRazm2, width);
    add(ops.YRazm, RazmColumn::YRazm, height);
    add(ops.YRazm2, RazmColumn::YRazm2, height);
    add(ops.HRazm, RazmColumn::HRazm, thickness);
    add(ops.Power, RazmColumn::Power, power);
    add(ops.DopTypeElem, RazmColumn::DopTypeElem, Fixed(), dopType);
    add(ops.Code, RazmColumn::Code, Fixed(), dopType);
    add(ops.IDRazm, RazmColumn::RecID, Fixed(razmId));
    try {
        return ref->FindSize(typeId, std::span(conditions.data(), count)).value_or(razmId);
    } catch (const RefDataError& e) {
        // A refused operator or an unreadable catalogue: the line keeps the caller's size.
        AddCalcError(e.text());
        return razmId;
    }
}
