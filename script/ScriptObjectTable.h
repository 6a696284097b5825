#pragma once
// How object values name their objects: never by address, always through this table. A slot
// holds a weak pointer to one living object; a value holds the slot's number and the slot's
// generation. When the object goes (freed by the script, by its owner, by the program) the
// weak pointer clears, so every value that still names it reads as a freed object instead of
// pointing at freed memory; a slot taken by another object later gets a new generation, so
// old values never name the newcomer.
//
// One table for the process: scripts run on the user-interface thread only.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <vector>

class ScriptObjectTable {
public:
    // The reference of an object: 0 for null; the same living object always gets the same
    // reference, so references compare as the objects do.
    static uint64_t refOf(QObject* object) {
        if (!object) return 0;
        // The same few objects (the model, the selected element) are asked for over and
        // over: a small memo answers them before the hash.
        ScriptObjectTable& t = instance();
        const Recent& r = t.recent_[recentIndex(object)];
        if (r.object == object && objectOf(r.ref) == object) return r.ref;
        return t.ref(object);
    }
    // The object of a reference; null for 0 and for an object that is gone.
    static QObject* objectOf(uint64_t ref) {
        if (ref == 0) return nullptr;
        const ScriptObjectTable& t = instance();
        const uint32_t index = uint32_t(ref) - 1;
        if (index >= t.slots_.size()) return nullptr;
        const Slot& s = t.slots_[index];
        return s.generation == uint32_t(ref >> 32) ? s.object.data() : nullptr;
    }
    // Slots in use, for tests of the table's upkeep.
    static size_t slotsInUse() { return instance().slots_.size() - instance().free_.size(); }

private:
    struct Slot {
        QPointer<QObject> object;
        QObject* address = nullptr;  // the key of the slot in index_; null while free
        uint32_t generation = 1;
    };
    // Slots at least before the first sweep for freed objects.
    static constexpr size_t kFirstSweep = 1024;
    // A recalculation touches a few thousand objects again and again.
    static constexpr size_t kRecent = 4096;
    struct Recent {
        const QObject* object = nullptr;
        uint64_t ref = 0;
    };

    static ScriptObjectTable& instance() { return table_; }
    static size_t recentIndex(const QObject* object) { return (uintptr_t(object) >> 4) % kRecent; }
    uint64_t ref(QObject* object);
    uint32_t takeSlot();
    void sweep();
    static uint64_t make(uint32_t index, uint32_t generation) {
        return (uint64_t(generation) << 32) | (uint64_t(index) + 1);
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    QHash<const QObject*, uint32_t> index_;
    size_t sweepAt_ = kFirstSweep;
    Recent recent_[kRecent];
    static ScriptObjectTable table_;
};
