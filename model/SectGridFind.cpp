// The lookups every geometric rule is built from: neighbours, sections at a point, walls
// through a point and the end points of walls. Neighbours, corners and walls are found through
// the recalculation's index (SectGridIndex.h), else by a scan over the sections; the rarer
// searches always scan.
#include "model/SectGrid.h"

#include "model/SectGridIndex.h"

#include "lib/VMess.h"

namespace {

// A section's box: its corners' X and Y.
struct Box {
    // x1, y1 come from the section's Top and x2, y2 from its Bottom. Y grows downwards, so y1 is
    // the upper edge. The lookups below compare these values exactly, with no tolerance.
    Fixed x1, y1, x2, y2;
};

Box BoxOf(const TSect_CollectionItem* s) {
    return {s->Top()->X(), s->Top()->Y(), s->Bottom()->X(), s->Bottom()->Y()};
}

// The last section whose box meets the test; -1 when none.
template <class Test>
int LastWhere(const TArrSect_ListCollection& grid, Test&& test) {
    // The scan never stops early: a later match overwrites an earlier one, so the highest index
    // wins.
    int found = -1;
    for (int i = 0; i < grid.Count(); ++i)
        if (test(i, BoxOf(grid.Sect(i)))) found = i;
    return found;
}

using Table = TSectGridIndex::Table;

// A section's key in a table of the index.
std::pair<Fixed, Fixed> KeyOf(const Box& b, Table table) {
    // A corner table is keyed by both coordinates, a line table by one, with Fixed() filling the
    // second place. A search in a line table must therefore pass Fixed() as b, or nothing matches.
    switch (table) {
    case Table::TopLeft: return {b.x1, b.y1};
    case Table::TopRight: return {b.x2, b.y1};
    case Table::BottomLeft: return {b.x1, b.y2};
    case Table::BottomRight: return {b.x2, b.y2};
    case Table::LeftLine: return {b.x1, Fixed()};
    case Table::RightLine: return {b.x2, Fixed()};
    case Table::TopLine: return {b.y1, Fixed()};
    // The default serves BottomLine. A table added without its own case would also be keyed by the
    // bottom edge.
    default: return {b.y2, Fixed()};
    }
}

// The first section (from the last one backwards when asked) whose key in the table is (a, b)
// and that meets the test; -1 when none.
template <class Test>
int Search(const TArrSect_ListCollection& grid, Table table, Fixed a, Fixed b, bool backwards, Test&& test) {
    // With an index active for this grid only the sections filed under the key are tried. Both
    // ways give the same answer only if the index lists them in ascending order and its keys still
    // match the sections' coordinates.
    if (TSectGridIndex* index = ActiveSectGridIndex(grid)) {
        const std::span<const int> found = index->Find(table, a, b);
        if (backwards) {
            for (auto i = found.rbegin(); i != found.rend(); ++i)
                if (test(*i)) return *i;
        } else {
            for (int i : found)
                if (test(i)) return i;
        }
        // A miss in the index is final; there is no fallback to the scan.
        return -1;
    }
    const int count = grid.Count();
    for (int k = 0; k < count; ++k) {
        // Backwards with five sections, k = 0 gives section 4 and k = 4 gives section 0.
        const int i = backwards ? count - 1 - k : k;
        // The key is compared first, so the test sees only sections with a matching key, just as
        // on the index path.
        if (KeyOf(BoxOf(grid.Sect(i)), table) == std::pair(a, b) && test(i)) return i;
    }
    return -1;
}

// The first (or last) section with that corner at (x, y).
int FirstAt(const TArrSect_ListCollection& grid, Table corner, Fixed x, Fixed y) {
    return Search(grid, corner, x, y, false, [](int) { return true; });
}
// Differs from FirstAt only when several sections have that corner at the same point: the highest
// index is returned instead of the lowest.
int LastAt(const TArrSect_ListCollection& grid, Table corner, Fixed x, Fixed y) {
    return Search(grid, corner, x, y, true, [](int) { return true; });
}

// The points' third member is ignored: two ends at different H still count as the same point.
bool SamePoint(const TMyPoint& a, const TMyPoint& b) { return a.X == b.X && a.Y == b.Y; }

}  // namespace

// --- Neighbours

int TArrSect_ListCollection::TopSectLeft(int n) const {
    // The neighbour must share the exact corner. For a top-left corner at (600, 400) the section
    // above is found if its bottom-left corner is (600, 400); one spanning X 0 to 1200 above it is
    // not, and the result is -1.
    const Box b = BoxOf(Sect(n));
    return FirstAt(*this, Table::BottomLeft, b.x1, b.y1);
}

int TArrSect_ListCollection::TopSectRight(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstAt(*this, Table::BottomRight, b.x2, b.y1);
}

int TArrSect_ListCollection::BottomSectLeft(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstAt(*this, Table::TopLeft, b.x1, b.y2);
}

int TArrSect_ListCollection::BottomSectRight(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstAt(*this, Table::TopRight, b.x2, b.y2);
}

int TArrSect_ListCollection::LeftSectTop(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstAt(*this, Table::TopRight, b.x1, b.y1);
}

int TArrSect_ListCollection::LeftSectBottom(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstAt(*this, Table::BottomRight, b.x1, b.y2);
}

int TArrSect_ListCollection::RightSectTop(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstAt(*this, Table::TopLeft, b.x2, b.y1);
}

int TArrSect_ListCollection::RightSectBottom(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstAt(*this, Table::BottomLeft, b.x2, b.y2);
}

// End 1 leads left along a shelf line and up along a post line; any other value leads right or
// down. SetGlubLine walks both ways by passing 1 and 2.
int TArrSect_ListCollection::NextOnLine(int n, SectSide side, int end) const {
    const bool first = end == 1;
    switch (side) {
    case SectSide::Top: return first ? LeftSectTop(n) : RightSectTop(n);
    case SectSide::Bottom: return first ? LeftSectBottom(n) : RightSectBottom(n);
    case SectSide::Left: return first ? TopSectLeft(n) : BottomSectLeft(n);
    case SectSide::Right: break;
    }
    return first ? TopSectRight(n) : BottomSectRight(n);
}

// Looser than BottomSectLeft: the section below may start further left, as long as its top lies on
// n's bottom line and its width, both ends included, takes in n's left edge. At X 600, sections
// spanning 0 to 600 and 600 to 1200 both qualify, and the lower index wins.
int TArrSect_ListCollection::BottomSectUnderLeft(int n) const {
    const Box b = BoxOf(Sect(n));
    return Search(*this, Table::TopLine, b.y2, Fixed(), false, [&](int i) {
        const Box s = BoxOf(Sect(i));
        // Excluding n matters only for a section of zero height, whose own top lies on its bottom
        // line.
        return i != n && s.x1 <= b.x1 && b.x1 <= s.x2;
    });
}

int TArrSect_ListCollection::BottomSectUnderRight(int n) const {
    const Box b = BoxOf(Sect(n));
    return Search(*this, Table::TopLine, b.y2, Fixed(), false, [&](int i) {
        const Box s = BoxOf(Sect(i));
        return i != n && s.x1 <= b.x2 && b.x2 <= s.x2;
    });
}

// The corner sought is where b's right line crosses a's bottom line; the section owning it may be
// neither a nor b. SectZadnStenkHeight uses this to see whether a section edge closes its
// rectangle at that corner.
int TArrSect_ListCollection::SectBottomRightAt(int a, int b) const {
    const Fixed x = Sect(b)->Bottom()->X(), y = Sect(a)->Bottom()->Y();
    return FirstAt(*this, Table::BottomRight, x, y);
}

// --- Sections at a point

int TArrSect_ListCollection::TopSectOver(int a, int b) const {
    const Box ba = BoxOf(Sect(a)), bb = BoxOf(Sect(b));
    if (ba.y1 != bb.y1) return -1;
    return Search(*this, Table::BottomLine, ba.y1, Fixed(), true, [&](int i) {
        const Box s = BoxOf(Sect(i));
        return s.x1 <= ba.x1 && s.x2 >= ba.x2;
    });
}

// The comparisons are strict, so a point on an edge or corner belongs to no section and gives -1.
int TArrSect_ListCollection::SearchSect(const TMyPoint& p) const {
    return LastWhere(*this, [&](int, const Box& i) {
        return i.x1 < p.X && p.X < i.x2 && i.y1 < p.Y && p.Y < i.y2;
    });
}

int TArrSect_ListCollection::SearchSectLeftTop(const TMyPoint& p) const {
    return LastAt(*this, Table::TopLeft, p.X, p.Y);
}

int TArrSect_ListCollection::SearchSectRightBottom(const TMyPoint& p) const {
    return LastAt(*this, Table::BottomRight, p.X, p.Y);
}

int TArrSect_ListCollection::SearchSectLeftBottom(const TMyPoint& p) const {
    return LastAt(*this, Table::BottomLeft, p.X, p.Y);
}

int TArrSect_ListCollection::SearchSectRightTop(const TMyPoint& p) const {
    return LastAt(*this, Table::TopRight, p.X, p.Y);
}

int TArrSect_ListCollection::CornerSect(int code) const {
    // An unknown code gives 0, and so does an empty grid, so the caller must check Count() before
    // using the result as a section. Codes 0 to 3 run clockwise from the top-left corner.
    if (code < 0 || code > 3) return 0;
    int current = 0;
    for (int i = 0; i < Count(); ++i) {
        // A section replaces the current one only if it is no worse in both directions, and a tie
        // goes to the later one. With code 0 and a current corner at (0, 600), a section at (600,
        // 0) does not replace it, because its X is greater.
        const Box s = BoxOf(Sect(i)), c = BoxOf(Sect(current));
        const bool towardsX = (code == 0 || code == 3) ? s.x1 <= c.x1 : s.x2 >= c.x2;
        const bool towardsY = (code == 0 || code == 1) ? s.y1 <= c.y1 : s.y2 >= c.y2;
        if (towardsX && towardsY) current = i;
    }
    return current;
}

// Tells on which side of a section b lies: 1 above, 2 right, 3 below, 4 left. The whole edge must
// be shared: with a at X 0 to 600, Y 0 to 400, a b at X 600 to 1200, Y 0 to 400 gives 2, but with
// Y 0 to 300 it gives -1.
int TArrSect_ListCollection::SectSosed(int a, int b) const {
    const Box ba = BoxOf(Sect(a)), bb = BoxOf(Sect(b));
    const bool sameX = ba.x1 == bb.x1 && ba.x2 == bb.x2;
    const bool sameY = ba.y1 == bb.y1 && ba.y2 == bb.y2;
    int side = -1;
    if (sameX && bb.y2 == ba.y1) side = 1;
    if (sameY && bb.x1 == ba.x2) side = 2;
    if (sameX && bb.y1 == ba.y2) side = 3;
    if (sameY && bb.x2 == ba.x1) side = 4;
    return side;
}

// --- Walls through a point

namespace {

// Among the sections in range: the first whose first wall (left, top) lies on the line, else
// the last whose second wall (right, bottom) does.
template <class InRange>
int FindWall(const TArrSect_ListCollection& grid, bool vertical, Fixed line, bool& isFirst, InRange&& inRange) {
    const SectSide first = vertical ? SectSide::Left : SectSide::Top;
    const SectSide second = vertical ? SectSide::Right : SectSide::Bottom;
    auto holds = [&](SectSide side) {
        // The side is captured by value because the returned test outlives this call; the grid and
        // the range test stay alive until FindWall returns.
        return [&grid, &inRange, side](int i) { return grid.Wall(i, side)->Act() && inRange(BoxOf(grid.Sect(i))); };
    };
    const int found = Search(grid, vertical ? Table::LeftLine : Table::TopLine, line, Fixed(), false, holds(first));
    // Written on every call, and false also when nothing is found, so callers must check the
    // result for -1 before relying on it.
    isFirst = found >= 0;
    if (isFirst) return found;
    return Search(grid, vertical ? Table::RightLine : Table::BottomLine, line, Fixed(), true, holds(second));
}

}  // namespace

// The range is half-open: where posts of sections at Y 0 to 400 and 400 to 800 meet, Y 400 belongs
// to the lower one.
int TArrSect_ListCollection::FindVertStenk(const TMyPoint& p, bool& isFirst) const {
    return FindWall(*this, true, p.X, isFirst, [&](const Box& b) { return b.y1 <= p.Y && p.Y < b.y2; });
}

// The opposite choice at a joint: Y 400 belongs to the section that ends there, not the one that
// starts there.
int TArrSect_ListCollection::FindVertStenkExcl(const TMyPoint& p, bool& isFirst) const {
    return FindWall(*this, true, p.X, isFirst, [&](const Box& b) { return b.y1 < p.Y && p.Y <= b.y2; });
}

int TArrSect_ListCollection::FindHorStenk(const TMyPoint& p, bool& isFirst) const {
    return FindWall(*this, false, p.Y, isFirst, [&](const Box& b) { return b.x1 <= p.X && p.X <= b.x2; });
}

// Where shelves of sections at X 0 to 600 and 600 to 1200 meet, X 600 belongs to the left one.
int TArrSect_ListCollection::FindHorStenkExcl(const TMyPoint& p, bool& isFirst) const {
    return FindWall(*this, false, p.Y, isFirst, [&](const Box& b) { return b.x1 < p.X && p.X <= b.x2; });
}

// Needs the index and the flag from one and the same vertical search, after -1 has been ruled out.
TStenk* TArrSect_ListCollection::FoundVertWall(int n, bool isFirst) const {
    return Wall(n, isFirst ? SectSide::Left : SectSide::Right);
}

TStenk* TArrSect_ListCollection::FoundHorWall(int n, bool isFirst) const {
    return Wall(n, isFirst ? SectSide::Top : SectSide::Bottom);
}

// --- Wall ends

TMyPoint TArrSect_ListCollection::WallEnd(int n, SectSide side, int end) const {
    // Rows are picked by int(side), so they must keep the order of the SectSide values; columns by
    // end - 1, so end must be 1 or 2.
    static const char* const kNames[4][2] = {
        {"Тут нет левой стенки! Get_1LeftStenk.", "Тут нет левой стенки! Get_2LeftStenk."},
        {"Тут нет правой стенки! Get_1RightStenk.", "Тут нет правой стенки! Get_2RightStenk."},
        {"Тут нет верхней стенки! Get_1TopSternk.", "Тут нет верхней стенки! Get_2TopSternk."},
        {"Тут нет нижней стенки! Get_1BottomSternk.", "Тут нет нижней стенки! Get_2BottomSternk."},
    };
    const TSect_CollectionItem* s = Sect(n);
    const TStenk* wall = Wall(n, side);
    if (!wall->Act()) ShowError(QString::fromUtf8(kNames[int(side)][end - 1]));

    const bool first = end == 1;
    const TMyCoord* top = s->Top();
    const TMyCoord* bottom = s->Bottom();
    const bool horizontal = side == SectSide::Top || side == SectSide::Bottom;
    // The corner the end starts from: the first end of a wall is its top-left end.
    const bool atX2 = horizontal ? !first : side == SectSide::Right;
    // For example, the first end of the bottom wall starts at (x1, y2) and the first end of the
    // right wall at (x2, y1). H is taken from the same corner as Y.
    const bool atY2 = horizontal ? side == SectSide::Bottom : !first;
    TMyPoint p{atX2 ? bottom->X() : top->X(), atY2 ? bottom->Y() : top->Y(),
               atY2 ? bottom->H() : top->H()};
    // The connection names fit posts; for a shelf, TypeConnTop describes the left end and
    // TypeConnBottom the right one.
    const TConnect conn = first ? wall->TypeConnTop() : wall->TypeConnBottom();
    if (horizontal) {
        // A shelf end of type ConnPolk stops at the crossing side wall.
        const SectSide crossing = first ? SectSide::Left : SectSide::Right;
        // Only n's own side wall shortens the shelf. Over X 0 to 600 with side walls 16 thick, the
        // ends move to 16 and 584.
        if (conn == TStenk::ConnPolk && Wall(n, crossing)->Act())
            p.X += first ? WallTolst(n, crossing) : -WallTolst(n, crossing);
        // The bottom shelf's point is raised by its own thickness: with y2 at 400 and a thickness
        // of 16, Y becomes 384. The top shelf stays on the section's top line.
        if (side == SectSide::Bottom) p.Y -= WallTolst(n, SectSide::Bottom);
    } else {
        // A post end of type ConnPotolok stops at the crossing ceiling or floor.
        const SectSide crossing = first ? SectSide::Top : SectSide::Bottom;
        // Over Y 0 to 2000 with a floor 16 thick, the second end moves up to 1984.
        if (conn == TStenk::ConnPotolok && Wall(n, crossing)->Act())
            p.Y += first ? WallTolst(n, crossing) : -WallTolst(n, crossing);
        // As with the bottom shelf, the point moves inwards by the wall's own thickness, here to
        // the left.
        if (side == SectSide::Right) p.X -= WallTolst(n, SectSide::Right);
    }
    return p;
}

TMyPoint TArrSect_ListCollection::Get_1TopSternk(int n) const { return WallEnd(n, SectSide::Top, 1); }
TMyPoint TArrSect_ListCollection::Get_2TopSternk(int n) const { return WallEnd(n, SectSide::Top, 2); }
TMyPoint TArrSect_ListCollection::Get_1BottomSternk(int n) const { return WallEnd(n, SectSide::Bottom, 1); }
TMyPoint TArrSect_ListCollection::Get_2BottomSternk(int n) const { return WallEnd(n, SectSide::Bottom, 2); }
TMyPoint TArrSect_ListCollection::Get_1LeftStenk(int n) const { return WallEnd(n, SectSide::Left, 1); }
TMyPoint TArrSect_ListCollection::Get_2LeftStenk(int n) const { return WallEnd(n, SectSide::Left, 2); }
TMyPoint TArrSect_ListCollection::Get_1RightStenk(int n) const { return WallEnd(n, SectSide::Right, 1); }
TMyPoint TArrSect_ListCollection::Get_2RightStenk(int n) const { return WallEnd(n, SectSide::Right, 2); }

// The reverse of WallEnd: the end is worked out anew for each active wall and compared with p. So
// p must be an end as WallEnd gives it for the same side and end number; a bare section corner
// misses a shortened wall. Act() is tested first because WallEnd reports an error for an inactive
// wall. The last match wins.
int TArrSect_ListCollection::SectByWallEnd(SectSide side, int end, const TMyPoint& p) const {
    int found = -1;
    for (int i = 0; i < Count(); ++i)
        if (Wall(i, side)->Act() && SamePoint(WallEnd(i, side, end), p)) found = i;
    return found;
}
