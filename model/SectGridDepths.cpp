// The grid's side of the depths of shelves and posts: writing a line's depth along its
// joined walls, and the smallest wall depth around a section. The depths themselves, with
// the door reductions, are computed by the model (ModelDepths.cpp).
#include "model/SectGrid.h"

#include "model/SectWalk.h"

#include <algorithm>

void TArrSect_ListCollection::SetGlubLine(int n, SectSide side, Fixed d, const char* names[2]) {
    // Every wall reached gets the depth; the walk stops after a wall that is inactive or not
    // joined on towards the next section, so the line's end is set too.
    for (int dir = 0; dir < 2; ++dir) {
        WalkSections(names[dir], WalkCount::EveryStep, n, [&](int i) { return NextOnLine(i, side, dir + 1); },
                     [&](int i) {
                         TStenk* wall = Wall(i, side);
                         wall->SetGlub(d);
                         return wall->Act() && (dir == 0 ? wall->OpenTop() : wall->OpenBottom());
                     });
    }
}

void TArrSect_ListCollection::SetGlubPolkBottom(int n, Fixed d) {
    const char* names[2] = {"SetGlubPolkBottom(1).", "SetGlubPolkBottom(2)."};
    SetGlubLine(n, SectSide::Bottom, d, names);
}

void TArrSect_ListCollection::SetGlubPolkTop(int n, Fixed d) {
    const char* names[2] = {"SetGlubPolkTop(1).", "SetGlubPolkTop(2)."};
    SetGlubLine(n, SectSide::Top, d, names);
}

void TArrSect_ListCollection::SetGlubStoikLeft(int n, Fixed d) {
    const char* names[2] = {"SetGlubStoikLeft.", "SetGlubStoikLeft."};
    SetGlubLine(n, SectSide::Left, d, names);
}

void TArrSect_ListCollection::SetGlubStoikRight(int n, Fixed d) {
    const char* names[2] = {"SetGlubStoikRight(1).", "SetGlubStoikRight(2)."};
    SetGlubLine(n, SectSide::Right, d, names);
}

Fixed TArrSect_ListCollection::MinGlubSten(int n) const {
    const TSect_CollectionItem* s = Sect(n);
    Fixed smallest = kNoSize;
    // Each side: n's own wall, or the wall another section holds along that edge.
    auto take = [&](SectSide side, const TMyPoint& corner) {
        const TStenk* wall = Wall(n, side);
        if (!wall->Act()) {
            bool isFirst = false;
            const bool vertical = side == SectSide::Left || side == SectSide::Right;
            const int found = vertical ? FindVertStenk(corner, isFirst) : FindHorStenk(corner, isFirst);
            if (found == -1) return;
            wall = vertical ? FoundVertWall(found, isFirst) : FoundHorWall(found, isFirst);
        }
        smallest = std::min(smallest, wall->Glub());
    };
    const Fixed x1 = s->Top()->X(), y1 = s->Top()->Y(), x2 = s->Bottom()->X(), y2 = s->Bottom()->Y();
    take(SectSide::Left, {x1, y1, {}});
    take(SectSide::Right, {x2, y1, {}});
    take(SectSide::Top, {x1, y1, {}});
    take(SectSide::Bottom, {x1, y2, {}});
    return smallest;
}
