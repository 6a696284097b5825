#pragma once
// Script arrays: 1 to 10 dimensions with their own bounds, elements of one kind stored
// packed. Held by values of kind 20 and shared between the variables that hold them.
#include "script/ScriptValue.h"

#include <QPointer>
#include <QString>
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
    // index count (172, 173); an index outside its bounds raises 171.
    int elementNumber(std::span<const int> indexes) const;
    int elementNumber(std::span<const ScriptValue> indexes) const;

    ScriptValue get(int element) const;
    void set(int element, const ScriptValue& value);
    ScriptValue get(std::span<const ScriptValue> indexes) const { return get(elementNumber(indexes)); }
    void set(std::span<const ScriptValue> indexes, const ScriptValue& value) {
        set(elementNumber(indexes), value);
    }

private:
    ScriptArray() = default;
    std::vector<unsigned char> memory_;        // numeric elements, zero-filled
    std::vector<QString> texts_;               // string elements
    std::vector<QPointer<QObject>> objects_;   // object elements (cleared when freed)
};
