#pragma once
// The sections of a grid by corner point and by the line of each edge, so that the neighbour
// and wall searches of a recalculation cost a binary search instead of a scan of every
// section: they run for every section at every step, and a scan made a wide cabinet's
// recalculation grow with the square of its sections.
//
// A recalculation moves no section: while it runs (SectGridIndexScope) the searches of its
// grid answer from an index built at the first search. A script may change anything, so the
// index is left aside while a script runs and rebuilt at the first search after it
// (SectGridScriptRun); a change in the number of sections rebuilds it too. Outside a
// recalculation the searches look at every section.
#include "platform/base/Fixed.h"

#include <cstdint>
#include <span>
#include <vector>

class TArrSect_ListCollection;

class TSectGridIndex {
public:
    // The tables: sections by a corner, or by the line of an edge (X1, X2, Y1 or Y2).
    enum Table { TopLeft, TopRight, BottomLeft, BottomRight, LeftLine, RightLine, TopLine, BottomLine, TableCount };

    explicit TSectGridIndex(const TArrSect_ListCollection& grid) : grid_(grid) {}
    const TArrSect_ListCollection& Grid() const { return grid_; }
    // The sections whose key in the table is (a, b) (b is 0 for a line), ascending.
    std::span<const int> Find(Table table, Fixed a, Fixed b);
    // Built afresh at the next search.
    void Stale() { built_ = false; }

private:
    struct Key {
        int64_t a, b;
        int index;
        bool operator<(const Key& o) const { return a != o.a ? a < o.a : b != o.b ? b < o.b : index < o.index; }
    };
    void build();

    const TArrSect_ListCollection& grid_;
    bool built_ = false;
    int count_ = 0;
    std::vector<Key> keys_[TableCount];
    std::vector<int> indexes_[TableCount];  // beside the keys, for the spans
};

// The index of the grid while a recalculation of it runs and no script does; null otherwise.
TSectGridIndex* ActiveSectGridIndex(const TArrSect_ListCollection& grid);

// A recalculation of the grid: its searches use an index meanwhile.
class SectGridIndexScope {
public:
    explicit SectGridIndexScope(const TArrSect_ListCollection& grid);
    ~SectGridIndexScope();
    SectGridIndexScope(const SectGridIndexScope&) = delete;
    SectGridIndexScope& operator=(const SectGridIndexScope&) = delete;
};

// A script run: no index answers meanwhile, and every index is rebuilt after it.
class SectGridScriptRun {
public:
    SectGridScriptRun();
    ~SectGridScriptRun();
    SectGridScriptRun(const SectGridScriptRun&) = delete;
    SectGridScriptRun& operator=(const SectGridScriptRun&) = delete;
};
