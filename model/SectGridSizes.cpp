// Section sizes and the grid edits: inner sizes from corners and walls, the smallest sizes
// along a row or column, and splitting, moving, resizing and merging sections. The edits
// check nothing beyond the loop limit: the editor keeps them sensible with its own limits.
// Every edit sizes anew the sections whose edges it moved (the editor's commands take their
// limits from these sizes).
#include "model/SectGrid.h"

#include "model/InputNum.h"
#include "model/SectWalk.h"

#include <algorithm>

namespace {

constexpr int kPanelWithWall = 31;  // elements with a panel of their own take the defaults
const Fixed kMinEdgeSize(10);       // the smallest inner size the size dialog allows

}  // namespace

// Turns a section's corners into its stored inner sizes. Width and height lose what ActiveTolst
// gives for the two walls across them, while depth is the plain H difference. With corner X at 100
// and 700 and 16 on both sides, the width is 600 - 32 = 568. Call it after any change to a corner
// or a wall, because the MinHeight and MinWidth walks read the stored values.
void TArrSect_ListCollection::RecalcSectRazm(int n) {
    TSect_CollectionItem* s = Sect(n);
    s->SetWidth(s->Bottom()->X() - s->Top()->X() - VertStenksTolst(n));
    s->SetHeight(s->Bottom()->Y() - s->Top()->Y() - HorStenksTolst(n));
    s->SetGlub(s->Bottom()->H() - s->Top()->H());
    // The default walls go to the elements before RecalcElemsSect runs, so that call already meets
    // their new panels. An element marked NotDefault keeps its own.
    if (defDedarVal_) {
        for (int i = 0; i < s->Elems()->Count(); ++i) {
            TElemCollectionItem* m = s->Elems()->Elem(i)->M()->El();
            if (m->IDElem()->ID() == kPanelWithWall && !m->NotDefault())
                m->ApplyDefStenk(defDedarVal_->StenkFasad(), defDedarVal_->StenkZastr());
        }
    }
    RecalcElemsSect(n);
}

// Computes the height from the corners and walls as they are now, without reading or updating the
// stored Height(). It also recalculates the section's elements first, so it is more than a plain
// getter.
Fixed TArrSect_ListCollection::SectInnerHeight(int n) {
    RecalcElemsSect(n);
    return Sect(n)->Bottom()->Y() - Sect(n)->Top()->Y() - HorStenksTolst(n);
}

Fixed TArrSect_ListCollection::SectInnerWidth(int n) {
    RecalcElemsSect(n);
    return Sect(n)->Bottom()->X() - Sect(n)->Top()->X() - VertStenksTolst(n);
}

// The top and bottom walls take their thickness from the height, the left and right ones from the
// width, so each sum belongs to the other direction than the walls' own run.
Fixed TArrSect_ListCollection::HorStenksTolst(int n) const {
    return ActiveTolst(n, SectSide::Top) + ActiveTolst(n, SectSide::Bottom);
}

Fixed TArrSect_ListCollection::VertStenksTolst(int n) const {
    return ActiveTolst(n, SectSide::Left) + ActiveTolst(n, SectSide::Right);
}

// --- The smallest sizes

namespace {

// The smallest size met from n to m (m included) along the line `next` follows; a walk cut by
// the loop limit gives the smallest size met so far.
template <class Next, class Size>
Fixed SmallestAlong(const char* name, int n, int m, Next&& next, Size&& size) {
    // Section n is visited before any stop is tested, so its size always counts. The visit that
    // meets m returns false only after taking m's size: heights 300, 250 and 400 with m as the
    // third give 250. If m does not lie on the line, the walk runs on to the grid's edge.
    Fixed smallest = TArrSect_ListCollection::kNoSize;
    WalkSections(name, WalkCount::FoundSection, n, next, [&](int i) {
        smallest = std::min(smallest, size(i));
        return i != m;
    });
    return smallest;
}

}  // namespace

Fixed TArrSect_ListCollection::MinHeightBottom(int n, int m) const {
    // Compares stored inner heights, unlike MinSectHeightAtY and MinSectHeightToY, which measure
    // from corner to corner with the walls included.
    return SmallestAlong("MinHeightBottom.", n, m, [&](int i) { return RightSectBottom(i); },
                         [&](int i) { return Sect(i)->Height(); });
}

Fixed TArrSect_ListCollection::MinHeightTop(int n, int m) const {
    return SmallestAlong("MinHeightTop.", n, m, [&](int i) { return RightSectTop(i); },
                         [&](int i) { return Sect(i)->Height(); });
}

Fixed TArrSect_ListCollection::MinWidthLeft(int n, int m) const {
    return SmallestAlong("MinWidthLeft.", n, m, [&](int i) { return BottomSectLeft(i); },
                         [&](int i) { return Sect(i)->Width(); });
}

Fixed TArrSect_ListCollection::MinWidthRight(int n, int m) const {
    return SmallestAlong("MinWidthRight.", n, m, [&](int i) { return BottomSectRight(i); },
                         [&](int i) { return Sect(i)->Width(); });
}

namespace {

// The smallest outer size of the sections whose edge lies on the line; kNoSize when none.
template <class OnLine, class Size>
Fixed SmallestOnLine(const TArrSect_ListCollection& grid, OnLine&& onLine, Size&& size) {
    Fixed smallest = TArrSect_ListCollection::kNoSize;
    // Scans the whole grid instead of walking from neighbour to neighbour, so sections that share
    // the coordinate count even when they do not touch each other.
    for (int i = 0; i < grid.Count(); ++i)
        if (onLine(grid.Sect(i))) smallest = std::min(smallest, size(grid.Sect(i)));
    return smallest;
}

Fixed OuterHeight(const TSect_CollectionItem* s) { return s->Bottom()->Y() - s->Top()->Y(); }
Fixed OuterWidth(const TSect_CollectionItem* s) { return s->Bottom()->X() - s->Top()->X(); }

}  // namespace

// Covers the sections that begin at the line, which are the ones HorLineMove shrinks when delta is
// positive. MinSectHeightToY covers those that end there and shrink when delta is negative. The
// two width methods pair with VertLineMove in the same way.
Fixed TArrSect_ListCollection::MinSectHeightAtY(const TMyPoint& p) const {
    return SmallestOnLine(*this, [&](const TSect_CollectionItem* s) { return s->Top()->Y() == p.Y; }, OuterHeight);
}

Fixed TArrSect_ListCollection::MinSectHeightToY(const TMyPoint& p) const {
    return SmallestOnLine(*this, [&](const TSect_CollectionItem* s) { return s->Bottom()->Y() == p.Y; }, OuterHeight);
}

Fixed TArrSect_ListCollection::MinSectWidthAtX(const TMyPoint& p) const {
    return SmallestOnLine(*this, [&](const TSect_CollectionItem* s) { return s->Top()->X() == p.X; }, OuterWidth);
}

Fixed TArrSect_ListCollection::MinSectWidthToX(const TMyPoint& p) const {
    return SmallestOnLine(*this, [&](const TSect_CollectionItem* s) { return s->Bottom()->X() == p.X; }, OuterWidth);
}

// --- Grid edits

int TArrSect_ListCollection::Split(int n, int d, bool horizontal) {
    // Section n keeps the upper or left part and the new section gets the rest. d is measured from
    // n's outer corner, wall included: a section from Y 0 to 2000 split at 600 becomes 0 to 600
    // and 600 to 2000. The new section copies just the corners from n, not its walls. s is used
    // again after AddSect, so adding must leave existing items in place.
    TSect_CollectionItem* s = Sect(n);
    TSect_CollectionItem* added = AddSect();
    added->Top()->Assign(s->Top());
    added->Bottom()->Assign(s->Bottom());
    if (horizontal) {
        const Fixed y = s->Top()->Y() + Fixed(d);
        added->Top()->SetY(y);
        s->Bottom()->SetY(y);
    } else {
        const Fixed x = s->Top()->X() + Fixed(d);
        added->Top()->SetX(x);
        s->Bottom()->SetX(x);
    }
    const int m = added->Index();
    RecalcSectRazm(n);
    RecalcSectRazm(m);
    // RecalcSectRazm has already recalculated n's elements, but at that moment m was not sized
    // yet; this pass runs with both sizes final.
    RecalcElemsSect(n);
    RecalcElemsSect(m);
    return m;
}

int TArrSect_ListCollection::HorSplit(int n, int d) { return Split(n, d, true); }
int TArrSect_ListCollection::VertSplit(int n, int d) { return Split(n, d, false); }

// Moves the edge of every section in the grid that lies exactly on p.Y, so neighbours keep sharing
// one line. With the line at 600 and delta 50, a section from 0 to 600 ends at 650 and the one
// below it starts at 650.
void TArrSect_ListCollection::HorLineMove(const TMyPoint& p, Fixed delta) {
    for (int i = 0; i < Count(); ++i) {
        TSect_CollectionItem* s = Sect(i);
        // Both tests are made before either edge moves, so shifting the bottom cannot change the
        // answer for the top.
        const bool top = s->Top()->Y() == p.Y, bottom = s->Bottom()->Y() == p.Y;
        if (bottom) s->Bottom()->SetY(s->Bottom()->Y() + delta);
        if (top) s->Top()->SetY(s->Top()->Y() + delta);
        if (top || bottom) RecalcSectRazm(i);
    }
}

void TArrSect_ListCollection::VertLineMove(const TMyPoint& p, Fixed delta) {
    for (int i = 0; i < Count(); ++i) {
        TSect_CollectionItem* s = Sect(i);
        const bool left = s->Top()->X() == p.X, right = s->Bottom()->X() == p.X;
        if (right) s->Bottom()->SetX(s->Bottom()->X() + delta);
        if (left) s->Top()->SetX(s->Top()->X() + delta);
        if (left || right) RecalcSectRazm(i);
    }
}

// Cuts a strip of thickness d from the sections between n and m and fills it with a new section. n
// has to be the left or upper end and m the opposite one, since the strip takes its first corner
// from n and its last from m.
void TArrSect_ListCollection::SetHeightOrWidthRange(int n, int m, Fixed d, SectSide side) {
    // Along the row (column) on that side, each visited section gives up d there; the next
    // is found before the current one changes.
    const char* name = side == SectSide::Bottom ? "SetHeightRangeBottom(1)."
                       : side == SectSide::Top  ? "SetHeightRangeTop(1)."
                       : side == SectSide::Left ? "SetWidthRangeLeft(1)."
                                                : "SetWidthRangeRight(1).";
    WalkSections(name, WalkCount::EveryStep, n, [&](int i) { return NextOnLine(i, side, 2); },
                 [&](int i) {
                     TSect_CollectionItem* s = Sect(i);
                     switch (side) {
                     case SectSide::Bottom: s->Bottom()->SetY(s->Bottom()->Y() - d); break;
                     case SectSide::Top: s->Top()->SetY(s->Top()->Y() + d); break;
                     case SectSide::Left: s->Top()->SetX(s->Top()->X() + d); break;
                     case SectSide::Right: s->Bottom()->SetX(s->Bottom()->X() - d); break;
                     }
                     RecalcSectRazm(i);
                     return i != m;
                 });
    // The strip freed along the row (column) becomes one new section.
    const TSect_CollectionItem* first = Sect(n);
    const TSect_CollectionItem* last = Sect(m);
    TSect_CollectionItem* added = AddSect();
    added->Top()->Assign(first->Top());
    added->Bottom()->Assign(last->Bottom());
    // The edges have already moved by d, so the strip is measured from the new edge back to the
    // old one. For Bottom with the edge at 2000 and d of 300, the sections now end at 1700 and the
    // strip runs from 1700 to 2000. The coordinate along the row and the depth stay as copied from
    // the end sections.
    switch (side) {
    case SectSide::Bottom:
        added->Top()->SetY(first->Bottom()->Y());
        added->Bottom()->SetY(first->Bottom()->Y() + d);
        break;
    case SectSide::Top:
        added->Top()->SetY(first->Top()->Y() - d);
        added->Bottom()->SetY(first->Top()->Y());
        break;
    case SectSide::Left:
        added->Top()->SetX(first->Top()->X() - d);
        added->Bottom()->SetX(first->Top()->X());
        break;
    case SectSide::Right:
        added->Top()->SetX(first->Bottom()->X());
        added->Bottom()->SetX(first->Bottom()->X() + d);
        break;
    }
    RecalcSectRazm(added->Index());
}

void TArrSect_ListCollection::SetHeightRangeBottom(int n, int m, Fixed d) { SetHeightOrWidthRange(n, m, d, SectSide::Bottom); }
void TArrSect_ListCollection::SetHeightRangeTop(int n, int m, Fixed d) { SetHeightOrWidthRange(n, m, d, SectSide::Top); }
void TArrSect_ListCollection::SetWidthRangeLeft(int n, int m, Fixed d) { SetHeightOrWidthRange(n, m, d, SectSide::Left); }
void TArrSect_ListCollection::SetWidthRangeRight(int n, int m, Fixed d) { SetHeightOrWidthRange(n, m, d, SectSide::Right); }

// Section b grows over the area of a, and a is deleted. The cases show where b lies as seen from
// a: 1 above, 2 to the right, 3 below, 4 to the left. The two must be neighbours, because a is
// deleted whatever SectSosed answers.
void TArrSect_ListCollection::MergeSect(int a, int b) {
    const TSect_CollectionItem* sa = Sect(a);
    TSect_CollectionItem* sb = Sect(b);
    switch (SectSosed(a, b)) {
    case 1: sb->Bottom()->SetY(sa->Bottom()->Y()); break;
    case 2: sb->Top()->SetX(sa->Top()->X()); break;
    case 3: sb->Top()->SetY(sa->Top()->Y()); break;
    case 4: sb->Bottom()->SetX(sa->Bottom()->X()); break;
    default: break;
    }
    // The corners of a are copied before this, as sa must not be used once a is gone. Deleting a
    // moves later sections down by one: with a = 2 and b = 5, b is found at 4 afterwards.
    DelSect(a);
    RecalcSectRazm(b > a ? b - 1 : b);
}

bool TArrSect_ListCollection::SetSosedRazm(int a, int b) {
    const int side = SectSosed(a, b);
    if (side == -1) return true;
    const bool heights = side == 1 || side == 3;
    const Fixed sizeA = heights ? SectInnerHeight(a) : SectInnerWidth(a);
    const Fixed sizeB = heights ? SectInnerHeight(b) : SectInnerWidth(b);
    // The range leaves at least kMinEdgeSize to either section: inner sizes of 500 and 300 allow
    // 10 to 790.
    const Fixed size = TfmInputNum::InpNumber(kMinEdgeSize, sizeA + sizeB - kMinEdgeSize, sizeA);
    TSect_CollectionItem* sa = Sect(a);
    TSect_CollectionItem* sb = Sect(b);
    // The entered size is an inner one, so a's wall thickness is added back to place the shared
    // edge: from Y 0, size 450 with 32 of walls puts it at 482. Section b then copies that edge
    // from a, which keeps both coordinates equal for the exact comparisons used elsewhere. The
    // outer edges stay put, so b takes up the difference.
    switch (side) {
    case 1:
        sa->Top()->SetY(sa->Bottom()->Y() - size - HorStenksTolst(a));
        sb->Bottom()->SetY(sa->Top()->Y());
        break;
    case 2:
        sa->Bottom()->SetX(sa->Top()->X() + size + VertStenksTolst(a));
        sb->Top()->SetX(sa->Bottom()->X());
        break;
    case 3:
        sa->Bottom()->SetY(sa->Top()->Y() + size + HorStenksTolst(a));
        sb->Top()->SetY(sa->Bottom()->Y());
        break;
    default:
        sa->Top()->SetX(sa->Bottom()->X() - size - VertStenksTolst(a));
        sb->Bottom()->SetX(sa->Top()->X());
        break;
    }
    RecalcSectRazm(a);
    RecalcSectRazm(b);
    return true;
}
