/*
 * Creates script arrays and handles the element access that the inline paths of the header pass
 * on. Creation checks the shape and fills exactly one of three stores: packed bytes, texts or
 * object pointers. Indexes are first turned into one element number, which then addresses
 * whichever store belongs to the item kind. That number is not checked again on reading or
 * writing, so it has to come from the bounds-checked index functions.
 */
#include "script/ScriptArray.h"

#include "script/ScriptError.h"

#include <cstring>

// Zero is a valid answer, meaning no packed bytes, so callers must test for a negative size to
// find an unsupported kind.
int ScriptArray::elementSizeOf(uint16_t itemType) {
    switch (itemType) {
    case sk::SmallInt: return 2;
    case sk::Integer: return 4;
    case sk::Double: case sk::Date: return 8;
    case sk::Object: return 8;
    case sk::Byte: case sk::Boolean: return 1;
    case sk::String: return 0;
    default: return -1;
    }
}

ScriptValue ScriptArray::create(int dimensions, const int* low, const int* high,
                                uint16_t itemType) {
    if (dimensions < 1 || dimensions > kMaxDimensions) RaiseScriptError(se::InvalidDimension);
    int elementSize = elementSizeOf(itemType);
    if (elementSize < 0)
        throw EScriptInterpError::notImplemented(ScriptValue::kindName(itemType) +
                                                 QStringLiteral(" array type"));
    // The product cannot overflow int64_t: before each step it is at most INT32_MAX, and one
    // dimension spans at most 2^32 elements. Bounds 1..3 and 0..1 give 3 * 2 = 6.
    int64_t size = 1;
    for (int d = 0; d < dimensions; ++d) {
        if (low[d] > high[d]) RaiseScriptError(se::InvalidRange);
        size *= int64_t(high[d]) - low[d] + 1;
        // An array that cannot be addressed with 32-bit element numbers is no valid range.
        if (size > INT32_MAX) RaiseScriptError(se::InvalidRange);
    }
    // A shape that passed the range checks can still be over the element limit; this is tested
    // before anything is allocated.
    if (size > kMaxScriptArrayElements) RaiseArrayTooLarge(size);
    auto* a = new ScriptArray;
    a->Dimension = dimensions;
    for (int d = 0; d < dimensions; ++d) {
        a->BeginPos[d] = low[d];
        a->EndPos[d] = high[d];
    }
    a->ItemType = itemType;
    a->ElementSize = elementSize;
    a->Size = int(size);
    if (itemType == sk::String)
        a->texts_.resize(size_t(size));
    else if (itemType == sk::Object)
        a->objects_.resize(size_t(size));
    else
        a->memory_.assign(size_t(size) * size_t(elementSize), 0);
    return ScriptValue::fromArray(a);
}

void ScriptArray::outOfBounds() { RaiseScriptError(se::IndexOutOfBounds); }

// Each dimension's stride is the product of the lengths before it. With bounds 1..3 and 0..1,
// indexes (2, 1) give (2 - 1) * 1 + (1 - 0) * 3 = 4. Dimensions without an index add nothing, as
// if at their low bound.
int ScriptArray::elementNumberOf(std::span<const int> indexes) const {
    int64_t number = 0, stride = 1;
    for (size_t d = 0; d < indexes.size() && int(d) < Dimension; ++d) {
        checkBounds(indexes[d], int(d));
        number += (int64_t(indexes[d]) - BeginPos[d]) * stride;
        stride *= int64_t(EndPos[d]) - BeginPos[d] + 1;
    }
    return int(number);
}

int ScriptArray::elementNumberOf(std::span<const ScriptValue> indexes) const {
    int idx[kMaxDimensions];
    size_t n = std::min<size_t>(indexes.size(), kMaxDimensions);
    // Converting the whole list before any bounds check makes a conversion error win over an
    // out-of-bounds error.
    for (size_t d = 0; d < n; ++d) idx[d] = indexOf(indexes[d]);
    return elementNumber(std::span<const int>(idx, n));
}

ScriptValue ScriptArray::getOther(int element) const {
    const unsigned char* p = memory_.data() + size_t(element) * size_t(ElementSize);
    switch (ItemType) {
    case sk::SmallInt: { int16_t v; std::memcpy(&v, p, 2); return ScriptValue::fromSmallInt(v); }
    case sk::Integer: { int32_t v; std::memcpy(&v, p, 4); return ScriptValue::fromInt(v); }
    case sk::Double: { double v; std::memcpy(&v, p, 8); return ScriptValue::fromDouble(v); }
    case sk::Date: { double v; std::memcpy(&v, p, 8); return ScriptValue::fromDate(v); }
    case sk::Byte: return ScriptValue::fromByte(*p);
    case sk::Boolean: return ScriptValue::fromBool(*p != 0);
    // The QPointer turns null when its object is destroyed, so a stale element reads as a null
    // object.
    case sk::Object: return ScriptValue::fromObject(objects_[size_t(element)].data());
    case sk::String: return ScriptValue::fromString(texts_[size_t(element)]);
    default: return {};
    }
}

// Every case converts before it writes, so an element keeps its old value if the conversion raises
// an error.
void ScriptArray::setOther(int element, const ScriptValue& value) {
    unsigned char* p = memory_.data() + size_t(element) * size_t(ElementSize);
    switch (ItemType) {
    // Only the low 16 bits are stored: 70000 becomes 4464.
    case sk::SmallInt: { int16_t v = int16_t(value.toInt64()); std::memcpy(p, &v, 2); break; }
    case sk::Integer: { int32_t v = value.isInteger() ? int32_t(value.rawInt()) : value.toInt(); std::memcpy(p, &v, 4); break; }
    case sk::Double: case sk::Date: { double v = value.toDouble(); std::memcpy(p, &v, 8); break; }
    case sk::Byte: *p = uint8_t(value.toInt64()); break;
    case sk::Boolean: *p = value.toBool() ? 1 : 0; break;
    case sk::Object:
        objects_[size_t(element)] = ConvertToKind(value, sk::Object).asObject();
        break;
    case sk::String: texts_[size_t(element)] = value.toString(); break;
    default: break;
    }
}
