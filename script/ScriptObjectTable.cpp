#include "script/ScriptObjectTable.h"

ScriptObjectTable ScriptObjectTable::table_;

uint64_t ScriptObjectTable::ref(QObject* object) {
    uint32_t index;
    if (auto it = index_.constFind(object); it != index_.cend()) {
        index = *it;
        Slot& s = slots_[index];
        if (!s.object) {
            // The object at this address is gone and a new one took its place.
            ++s.generation;
            s.object = object;
        }
    } else {
        index = takeSlot();
        Slot& s = slots_[index];
        s.object = object;
        s.address = object;
        index_.insert(object, index);
    }
    const uint64_t r = make(index, slots_[index].generation);
    recent_[recentIndex(object)] = {object, r};
    return r;
}

uint32_t ScriptObjectTable::takeSlot() {
    if (free_.empty() && slots_.size() >= sweepAt_) {
        sweep();
        // Sweeping again only after the table has doubled keeps the upkeep at a constant
        // cost per slot handed out.
        sweepAt_ = std::max(kFirstSweep, 2 * (slots_.size() - free_.size()));
    }
    if (!free_.empty()) {
        const uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    slots_.emplace_back();
    return uint32_t(slots_.size() - 1);
}

void ScriptObjectTable::sweep() {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.address || s.object) continue;
        index_.remove(s.address);
        s.address = nullptr;
        ++s.generation;  // values of the gone object never name the slot's next object
        free_.push_back(i);
    }
}
