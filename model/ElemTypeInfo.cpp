#include "model/ElemTypeInfo.h"

namespace {
ElemTypeLookup& installed() {
    static ElemTypeLookup lookup;
    return lookup;
}
}  // namespace

std::optional<TInfoElem> GetNameTypeElem(int elemTypeId) {
    const ElemTypeLookup& lookup = installed();
    if (!lookup) return std::nullopt;
    return lookup(elemTypeId);
}

ElemTypeLookup InstallElemTypeLookup(ElemTypeLookup lookup) {
    ElemTypeLookup previous = std::move(installed());
    installed() = std::move(lookup);
    return previous;
}
