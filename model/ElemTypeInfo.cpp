/*
 * Passes the question on to whatever reference data is currently installed.
 */
#include "model/ElemTypeInfo.h"

#include "model/RefData.h"

std::optional<TInfoElem> GetNameTypeElem(int elemTypeId) {
    RefData* refData = CurrentRefData();
    if (!refData) return std::nullopt;
    return refData->GetNameTypeElem(elemTypeId);
}
