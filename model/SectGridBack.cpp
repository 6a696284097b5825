// Back-panel extents: the back walls of neighbouring sections are joined into rectangular
// panels up to a fixed size; the back-wall calculation finds them one after another here.
#include "model/SectGrid.h"

#include "model/SectWalk.h"

namespace {

const Fixed kMaxPanelHeight(2800);  // the downward walk goes no further below a panel's top
const Fixed kTallPanel(1000);       // a first column at least this high makes a tall panel
const Fixed kMaxTallStep(1000);     // a tall panel widens by pairs at most this wide

}  // namespace

int TArrSect_ListCollection::FirstZadnStenkSect() const {
    int first = -1;
    for (int i = 0; i < Count(); ++i) {
        const TSect_CollectionItem* s = Sect(i);
        if (!s->BackStenk()->Act() || s->BackStenk()->ToBeCalc()) continue;
        if (first == -1) {
            first = i;
            continue;
        }
        const TSect_CollectionItem* f = Sect(first);
        if (s->Top()->Y() < f->Top()->Y() || (s->Top()->Y() == f->Top()->Y() && s->Top()->X() < f->Top()->X()))
            first = i;
    }
    return first;
}

namespace {

// Whether the rectangle from a's top-left corner to (x2, y2) is made of whole sections whose
// back walls are active and not yet covered: a panel over it neither overlaps another panel
// nor closes an open section.
bool BackPanelFits(const TArrSect_ListCollection& grid, int a, Fixed x2, Fixed y2) {
    const Fixed x1 = grid.Sect(a)->Top()->X(), y1 = grid.Sect(a)->Top()->Y();
    if (!(x1 < x2 && y1 < y2)) return false;
    __int128 covered = 0;
    for (int i = 0; i < grid.Count(); ++i) {
        const TSect_CollectionItem* s = grid.Sect(i);
        const Fixed sx1 = s->Top()->X(), sy1 = s->Top()->Y(), sx2 = s->Bottom()->X(), sy2 = s->Bottom()->Y();
        if (!(sx1 < x2 && x1 < sx2 && sy1 < y2 && y1 < sy2)) continue;  // outside
        const TStenk* back = s->BackStenk();
        if (sx1 < x1 || sx2 > x2 || sy1 < y1 || sy2 > y2 || !back->Act() || back->ToBeCalc()) return false;
        covered += __int128((sx2 - sx1).raw()) * (sy2 - sy1).raw();
    }
    return covered == __int128((x2 - x1).raw()) * (y2 - y1).raw();  // no hole
}

}  // namespace

int TArrSect_ListCollection::SectZadnStenkHeight(int a, int r) const {
    const Fixed top = Sect(a)->Top()->Y();
    const Fixed right = Sect(r)->Bottom()->X();
    int lower = a;
    // Down a's left line through active back walls, within the height limit; the lowest
    // section at whose bottom a section edge closes the rectangle on r's right, with back
    // walls everywhere inside, is the end.
    WalkSections("SectZadnStenkHeight.", WalkCount::FoundSection, a, [&](int i) { return BottomSectLeft(i); },
                 [&](int i) {
                     if (i != a) {
                         if (!Sect(i)->BackStenk()->Act()) return false;
                         if (SectBottomRightAt(i, r) != -1 && BackPanelFits(*this, a, right, Sect(i)->Bottom()->Y()))
                             lower = i;
                     }
                     return Sect(i)->Bottom()->Y() - top <= kMaxPanelHeight;
                 });
    return lower;
}

int TArrSect_ListCollection::SectZadnStenkWidth(int a) const {
    const Fixed y1 = Sect(a)->Top()->Y();
    const Fixed bottom = Sect(SectZadnStenkHeight(a, a))->Bottom()->Y();
    const bool isShort = bottom - y1 < kTallPanel;
    int right = a;
    // To the right along a's top line: a short panel while the next column closes at the same
    // bottom line, a tall one by narrow steps up to posts that run the full height; either
    // only over whole sections with back walls.
    const WalkEnd end = WalkSections(
        "SectZadnStenkWidth.", WalkCount::FoundSection, a, [&](int i) { return RightSectTop(i); },
        [&](int i) {
            if (i == a) return true;
            if (!Sect(i)->BackStenk()->Act()) return false;
            const Fixed lower = Sect(SectZadnStenkHeight(a, i))->Bottom()->Y();
            if (isShort) {
                if (lower != bottom) return false;
            } else if (Sect(i)->Bottom()->X() - Sect(right)->Top()->X() > kMaxTallStep || !RightFullHeight(i)) {
                return false;
            }
            if (!BackPanelFits(*this, a, Sect(i)->Bottom()->X(), lower)) return false;
            right = i;
            return true;
        });
    return end.cut ? end.reached : right;
}

void TArrSect_ListCollection::MarkZadnStenkRange(int a, int r, int d) {
    const TSect_CollectionItem* sa = Sect(a);
    const Fixed x1 = sa->Top()->X(), y1 = sa->Top()->Y();
    const Fixed x2 = Sect(r)->Bottom()->X(), y2 = Sect(d)->Bottom()->Y();
    for (int i = 0; i < Count(); ++i) {
        const TSect_CollectionItem* s = Sect(i);
        if (!s->BackStenk()->Act() || s->Top()->X() < x1 || s->Top()->Y() < y1 || s->Bottom()->X() > x2
            || s->Bottom()->Y() > y2)
            continue;
        s->BackStenk()->SetToBeCalc(true);
        // The posts at the panel's left and right edges bound it.
        auto bound = [&](Fixed x) {
            bool isFirst = false;
            const int v = FindVertStenk({x, s->Top()->Y(), {}}, isFirst);
            if (v != -1) FoundVertWall(v, isFirst)->SetGranicZadnStenk(true);
        };
        if (s->Top()->X() == x1) bound(x1);
        if (s->Bottom()->X() == x2) bound(x2);
    }
}
