#pragma once
// The bounded walk from section to section. The sections of a damaged model can form a
// cycle, so every walk along a line of walls stops after the firm's loop limit (LoopBreak)
// with a message naming the walk, and the operation goes on with what it gathered so far.
//
//   WalkEnd end = WalkSections("MinHeightBottom.", WalkCount::FoundSection, n,
//       [&](int i) { return grid.RightSectBottom(i); },
//       [&](int i) { smallest = std::min(smallest, height(i)); return i != m; });
#include <QString>

// When a walk counts a step against the limit: after every step, also one that found no
// further section (and so shows the message although the walk would end anyway), or only
// after a step that found a section.
enum class WalkCount { EveryStep, FoundSection };

// Where a walk ended.
struct WalkEnd {
    int last;     // the last section visited
    int reached;  // the section the last step led to; -1 at the grid's edge
    bool cut;     // the loop limit stopped it (after its message)
};

// Counts the steps of one walk against the firm's LoopBreak.
class WalkGuard {
public:
    explicit WalkGuard(const char* walkName);
    // True when the walk may go on to the next section; false, after the message
    // "Возникло зацикливание. Прерываю расчёт." and the walk's name, when the count of steps
    // already taken is above the limit. So a walk takes at most LoopBreak + 1 steps.
    bool step();

private:
    const char* name_;
    int limit_;
    int count_ = 0;
};

// Visits `start`, then the sections that `next` leads to, one after another, while `visit`
// returns true. The next section is looked up before the current one is visited, so a visit
// may change the current section's coordinates.
template <class Next, class Visit>
WalkEnd WalkSections(const char* walkName, WalkCount count, int start, Next&& next, Visit&& visit) {
    WalkGuard guard(walkName);
    for (int current = start;;) {
        const int following = next(current);
        if (!visit(current)) return {current, following, false};
        if ((count == WalkCount::EveryStep || following != -1) && !guard.step())
            return {current, following, true};
        if (following == -1) return {current, -1, false};
        current = following;
    }
}
