#pragma once
// Script arrays: 1 to 10 dimensions with their own bounds, elements of one kind stored
// packed. Held by values of kind 20 and shared between the variables that hold them.
#include "script/ScriptValue.h"

#include <QPointer>
#include <QString>
#include <cstring>
#include <span>
#include <vector>

class ScriptArray final : public ScriptHeapObject {
public:
    static constexpr int kMaxDimensions = 10;

    // Error 174 for a dimension count outside 1..10, 175 for a low bound above its high
    // bound, 2 for an element kind the engine does not store (see ElementSize).
    static ScriptValue create(int dimensions, const int* low, const int* high, uint16_t itemType);

    // Bytes per element of a kind: smallint 2, integer 4, double and date 8, object 8 (a
    // reference), byte and boolean 1, string 0 (a text per element); -1 when not stored.
    static int elementSizeOf(uint16_t itemType);

    int Dimension = 0;
    int BeginPos[kMaxDimensions] = {};
    int EndPos[kMaxDimensions] = {};
    uint16_t ItemType = 0;
    int ElementSize = 0;
    int Size = 0;

    // Element number of the indexes, the first index varying fastest. The caller checks the
    // index count (172, 173); every index is converted first, then an index outside its
    // bounds raises 171.
    int elementNumber(std::span<const int> indexes) const {
        if (indexes.size() == 1 && Dimension == 1) return elementAt(indexes[0]);
        if (indexes.size() == 2 && Dimension == 2) return elementAt(indexes[0], indexes[1]);
        return elementNumberOf(indexes);
    }
    int elementNumber(std::span<const ScriptValue> indexes) const {
        if (indexes.size() == 1 && Dimension == 1) return elementAt(indexOf(indexes[0]));
        if (indexes.size() == 2 && Dimension == 2) return elementAt(indexOf(indexes[0]), indexOf(indexes[1]));
        return elementNumberOf(indexes);
    }
    // The element of a 1-D and of a 2-D array.
    int elementAt(int i) const {
        checkBounds(i, 0);
        return i - BeginPos[0];
    }
    int elementAt(int i, int j) const {
        checkBounds(i, 0);
        checkBounds(j, 1);
        return (i - BeginPos[0]) + (j - BeginPos[1]) * (EndPos[0] - BeginPos[0] + 1);
    }

    ScriptValue get(int element) const {
        if (ItemType == sk::Integer) return ScriptValue::fromInt(load<int32_t>(element));
        if (ItemType == sk::Double) return ScriptValue::fromDouble(load<double>(element));
        return getOther(element);
    }
    void set(int element, const ScriptValue& value) {
        if (ItemType == sk::Integer && value.isInteger()) store(element, int32_t(value.rawInt()));
        else if (ItemType == sk::Double && value.tag() == ScriptValue::Tag::Double) store(element, value.rawDouble());
        else setOther(element, value);
    }
    ScriptValue get(std::span<const ScriptValue> indexes) const { return get(elementNumber(indexes)); }
    void set(std::span<const ScriptValue> indexes, const ScriptValue& value) {
        set(elementNumber(indexes), value);
    }

private:
    ScriptArray() = default;
    static int indexOf(const ScriptValue& v) { return v.isInteger() ? int(v.rawInt()) : v.toInt(); }
    void checkBounds(int index, int dimension) const {
        if (index < BeginPos[dimension] || index > EndPos[dimension]) outOfBounds();
    }
    [[noreturn]] static void outOfBounds();
    int elementNumberOf(std::span<const int> indexes) const;
    int elementNumberOf(std::span<const ScriptValue> indexes) const;
    ScriptValue getOther(int element) const;
    void setOther(int element, const ScriptValue& value);
    // A numeric element of the packed memory.
    template <class T>
    T load(int element) const {
        T v;
        std::memcpy(&v, memory_.data() + size_t(element) * sizeof(T), sizeof(T));
        return v;
    }
    template <class T>
    void store(int element, T v) {
        std::memcpy(memory_.data() + size_t(element) * sizeof(T), &v, sizeof(T));
    }
    std::vector<unsigned char> memory_;        // numeric elements, zero-filled
    std::vector<QString> texts_;               // string elements
    std::vector<QPointer<QObject>> objects_;   // object elements (cleared when freed)
};

// The array a value holds, or null.
inline ScriptArray* ArrayOf(const ScriptValue& v) {
    return v.tag() == ScriptValue::Tag::Array ? static_cast<ScriptArray*>(v.heapObject()) : nullptr;
}
