/*
 * Finds the sections that share a corner point or an edge line by binary search in sorted tables.
 * A scope object registers an index for its grid, ActiveSectGridIndex hands it out while no script
 * runs, and Find fills the tables at the first lookup. The list of indexes and the script counter
 * serve all grids, so scopes must end in the reverse order of their start.
 */
#include "model/SectGridIndex.h"

#include "model/SectGrid.h"

#include <algorithm>
#include <memory>

namespace {

// The model is used from the thread that owns it alone; recalculations of several models
// may nest (a script of one recalculating another).
std::vector<std::unique_ptr<TSectGridIndex>>& Indexes() {
    // Held by pointer, so an index keeps its address when a nested scope grows the list.
    static std::vector<std::unique_ptr<TSectGridIndex>> indexes;
    return indexes;
}

int scriptRuns = 0;  // script runs in progress

}  // namespace

void TSectGridIndex::build() {
    for (std::vector<Key>& k : keys_) k.clear();
    count_ = grid_.Count();
    for (int i = 0; i < count_; ++i) {
        const TSect_CollectionItem* s = grid_.Sect(i);
        const int64_t x1 = s->Top()->X().raw(), y1 = s->Top()->Y().raw();
        const int64_t x2 = s->Bottom()->X().raw(), y2 = s->Bottom()->Y().raw();
        keys_[TopLeft].push_back({x1, y1, i});
        keys_[TopRight].push_back({x2, y1, i});
        keys_[BottomLeft].push_back({x1, y2, i});
        keys_[BottomRight].push_back({x2, y2, i});
        keys_[LeftLine].push_back({x1, 0, i});
        keys_[RightLine].push_back({x2, 0, i});
        keys_[TopLine].push_back({y1, 0, i});
        keys_[BottomLine].push_back({y2, 0, i});
    }
    for (int t = 0; t < TableCount; ++t) {
        std::sort(keys_[t].begin(), keys_[t].end());
        indexes_[t].resize(keys_[t].size());
        for (size_t i = 0; i < keys_[t].size(); ++i) indexes_[t][i] = keys_[t][i].index;
    }
    built_ = true;
}

std::span<const int> TSectGridIndex::Find(Table table, Fixed a, Fixed b) {
    // The count reveals only added or removed sections; a moved one needs Stale first.
    if (!built_ || count_ != grid_.Count()) build();
    const std::vector<Key>& keys = keys_[table];
    // INT32_MIN sorts before any section number, so with raw keys (0, 0, 0), (600, 0, 1), (600, 0,
    // 3) a search for (600, 0) starts at the second and yields sections 1 and 3.
    const auto from = std::lower_bound(keys.begin(), keys.end(), Key{a.raw(), b.raw(), INT32_MIN});
    auto to = from;
    while (to != keys.end() && to->a == a.raw() && to->b == b.raw()) ++to;
    // The span views the table itself and holds only until the next build.
    return {indexes_[table].data() + (from - keys.begin()), size_t(to - from)};
}

TSectGridIndex* ActiveSectGridIndex(const TArrSect_ListCollection& grid) {
    if (scriptRuns > 0) return nullptr;
    for (const auto& index : Indexes())
        if (&index->Grid() == &grid) return index.get();
    return nullptr;
}

SectGridIndexScope::SectGridIndexScope(const TArrSect_ListCollection& grid) {
    Indexes().push_back(std::make_unique<TSectGridIndex>(grid));
}

SectGridIndexScope::~SectGridIndexScope() { Indexes().pop_back(); }

SectGridScriptRun::SectGridScriptRun() { ++scriptRuns; }

SectGridScriptRun::~SectGridScriptRun() {
    --scriptRuns;
    for (const auto& index : Indexes()) index->Stale();
}
