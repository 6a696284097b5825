// The lookups every geometric rule is built from: neighbours, sections at a point, walls
// through a point and the end points of walls. Each is a linear scan over the sections:
// cabinets hold tens of them.
#include "model/SectGrid.h"

#include "lib/VMess.h"

namespace {

// A section's box: its corners' X and Y.
struct Box {
    Fixed x1, y1, x2, y2;
};

Box BoxOf(const TSect_CollectionItem* s) {
    return {s->Top()->X(), s->Top()->Y(), s->Bottom()->X(), s->Bottom()->Y()};
}

// The first (or last) section whose box meets the test; -1 when none.
template <class Test>
int FirstWhere(const TArrSect_ListCollection& grid, Test&& test) {
    for (int i = 0; i < grid.Count(); ++i)
        if (test(i, BoxOf(grid.Sect(i)))) return i;
    return -1;
}

template <class Test>
int LastWhere(const TArrSect_ListCollection& grid, Test&& test) {
    int found = -1;
    for (int i = 0; i < grid.Count(); ++i)
        if (test(i, BoxOf(grid.Sect(i)))) found = i;
    return found;
}

bool SamePoint(const TMyPoint& a, const TMyPoint& b) { return a.X == b.X && a.Y == b.Y; }

}  // namespace

// --- Neighbours

int TArrSect_ListCollection::TopSectLeft(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstWhere(*this, [&](int, const Box& i) { return i.y2 == b.y1 && i.x1 == b.x1; });
}

int TArrSect_ListCollection::TopSectRight(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstWhere(*this, [&](int, const Box& i) { return i.y2 == b.y1 && i.x2 == b.x2; });
}

int TArrSect_ListCollection::BottomSectLeft(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstWhere(*this, [&](int, const Box& i) { return i.y1 == b.y2 && i.x1 == b.x1; });
}

int TArrSect_ListCollection::BottomSectRight(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstWhere(*this, [&](int, const Box& i) { return i.y1 == b.y2 && i.x2 == b.x2; });
}

int TArrSect_ListCollection::LeftSectTop(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstWhere(*this, [&](int, const Box& i) { return i.x2 == b.x1 && i.y1 == b.y1; });
}

int TArrSect_ListCollection::LeftSectBottom(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstWhere(*this, [&](int, const Box& i) { return i.x2 == b.x1 && i.y2 == b.y2; });
}

int TArrSect_ListCollection::RightSectTop(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstWhere(*this, [&](int, const Box& i) { return i.x1 == b.x2 && i.y1 == b.y1; });
}

int TArrSect_ListCollection::RightSectBottom(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstWhere(*this, [&](int, const Box& i) { return i.x1 == b.x2 && i.y2 == b.y2; });
}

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

int TArrSect_ListCollection::BottomSectUnderLeft(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstWhere(*this, [&](int i, const Box& s) {
        return i != n && s.y1 == b.y2 && s.x1 <= b.x1 && b.x1 <= s.x2;
    });
}

int TArrSect_ListCollection::BottomSectUnderRight(int n) const {
    const Box b = BoxOf(Sect(n));
    return FirstWhere(*this, [&](int i, const Box& s) {
        return i != n && s.y1 == b.y2 && s.x1 <= b.x2 && b.x2 <= s.x2;
    });
}

int TArrSect_ListCollection::SectBottomRightAt(int a, int b) const {
    const Fixed x = Sect(b)->Bottom()->X(), y = Sect(a)->Bottom()->Y();
    return FirstWhere(*this, [&](int, const Box& i) { return i.x2 == x && i.y2 == y; });
}

// --- Sections at a point

int TArrSect_ListCollection::TopSectOver(int a, int b) const {
    const Box ba = BoxOf(Sect(a)), bb = BoxOf(Sect(b));
    if (ba.y1 != bb.y1) return -1;
    return LastWhere(*this, [&](int, const Box& i) {
        return i.y2 == ba.y1 && i.x1 <= ba.x1 && i.x2 >= ba.x2;
    });
}

int TArrSect_ListCollection::SearchSect(const TMyPoint& p) const {
    return LastWhere(*this, [&](int, const Box& i) {
        return i.x1 < p.X && p.X < i.x2 && i.y1 < p.Y && p.Y < i.y2;
    });
}

int TArrSect_ListCollection::SearchSectLeftTop(const TMyPoint& p) const {
    return LastWhere(*this, [&](int, const Box& i) { return i.x1 == p.X && i.y1 == p.Y; });
}

int TArrSect_ListCollection::SearchSectRightBottom(const TMyPoint& p) const {
    return LastWhere(*this, [&](int, const Box& i) { return i.x2 == p.X && i.y2 == p.Y; });
}

int TArrSect_ListCollection::SearchSectLeftBottom(const TMyPoint& p) const {
    return LastWhere(*this, [&](int, const Box& i) { return i.x1 == p.X && i.y2 == p.Y; });
}

int TArrSect_ListCollection::SearchSectRightTop(const TMyPoint& p) const {
    return LastWhere(*this, [&](int, const Box& i) { return i.x2 == p.X && i.y1 == p.Y; });
}

int TArrSect_ListCollection::CornerSect(int code) const {
    if (code < 0 || code > 3) return 0;
    int current = 0;
    for (int i = 0; i < Count(); ++i) {
        const Box s = BoxOf(Sect(i)), c = BoxOf(Sect(current));
        const bool towardsX = (code == 0 || code == 3) ? s.x1 <= c.x1 : s.x2 >= c.x2;
        const bool towardsY = (code == 0 || code == 1) ? s.y1 <= c.y1 : s.y2 >= c.y2;
        if (towardsX && towardsY) current = i;
    }
    return current;
}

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

// Among the sections in range: at once the first whose first wall (left, top) lies on the
// line, else the last whose second wall (right, bottom) does.
template <class InRange, class OnFirst, class OnSecond>
int FindWall(const TArrSect_ListCollection& grid, bool& isFirst, InRange&& inRange,
             OnFirst&& onFirst, OnSecond&& onSecond) {
    int second = -1;
    for (int i = 0; i < grid.Count(); ++i) {
        const TSect_CollectionItem* s = grid.Sect(i);
        const Box b = BoxOf(s);
        if (!inRange(b)) continue;
        if (onFirst(s, b)) {
            isFirst = true;
            return i;
        }
        if (onSecond(s, b)) second = i;
    }
    isFirst = false;
    return second;
}

}  // namespace

int TArrSect_ListCollection::FindVertStenk(const TMyPoint& p, bool& isFirst) const {
    return FindWall(
        *this, isFirst, [&](const Box& b) { return b.y1 <= p.Y && p.Y < b.y2; },
        [&](const TSect_CollectionItem* s, const Box& b) { return s->LeftStenk()->Act() && b.x1 == p.X; },
        [&](const TSect_CollectionItem* s, const Box& b) { return s->RightStenk()->Act() && b.x2 == p.X; });
}

int TArrSect_ListCollection::FindVertStenkExcl(const TMyPoint& p, bool& isFirst) const {
    return FindWall(
        *this, isFirst, [&](const Box& b) { return b.y1 < p.Y && p.Y <= b.y2; },
        [&](const TSect_CollectionItem* s, const Box& b) { return s->LeftStenk()->Act() && b.x1 == p.X; },
        [&](const TSect_CollectionItem* s, const Box& b) { return s->RightStenk()->Act() && b.x2 == p.X; });
}

int TArrSect_ListCollection::FindHorStenk(const TMyPoint& p, bool& isFirst) const {
    return FindWall(
        *this, isFirst, [&](const Box& b) { return b.x1 <= p.X && p.X <= b.x2; },
        [&](const TSect_CollectionItem* s, const Box& b) { return s->TopStenk()->Act() && b.y1 == p.Y; },
        [&](const TSect_CollectionItem* s, const Box& b) { return s->BottomStenk()->Act() && b.y2 == p.Y; });
}

int TArrSect_ListCollection::FindHorStenkExcl(const TMyPoint& p, bool& isFirst) const {
    return FindWall(
        *this, isFirst, [&](const Box& b) { return b.x1 < p.X && p.X <= b.x2; },
        [&](const TSect_CollectionItem* s, const Box& b) { return s->TopStenk()->Act() && b.y1 == p.Y; },
        [&](const TSect_CollectionItem* s, const Box& b) { return s->BottomStenk()->Act() && b.y2 == p.Y; });
}

TStenk* TArrSect_ListCollection::FoundVertWall(int n, bool isFirst) const {
    return Wall(n, isFirst ? SectSide::Left : SectSide::Right);
}

TStenk* TArrSect_ListCollection::FoundHorWall(int n, bool isFirst) const {
    return Wall(n, isFirst ? SectSide::Top : SectSide::Bottom);
}

// --- Wall ends

TMyPoint TArrSect_ListCollection::WallEnd(int n, SectSide side, int end) const {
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
    const bool atY2 = horizontal ? side == SectSide::Bottom : !first;
    TMyPoint p{atX2 ? bottom->X() : top->X(), atY2 ? bottom->Y() : top->Y(),
               atY2 ? bottom->H() : top->H()};
    const TConnect conn = first ? wall->TypeConnTop() : wall->TypeConnBottom();
    if (horizontal) {
        // A shelf end of type ConnPolk stops at the crossing side wall.
        const SectSide crossing = first ? SectSide::Left : SectSide::Right;
        if (conn == TStenk::ConnPolk && Wall(n, crossing)->Act())
            p.X += first ? WallTolst(n, crossing) : -WallTolst(n, crossing);
        if (side == SectSide::Bottom) p.Y -= WallTolst(n, SectSide::Bottom);
    } else {
        // A post end of type ConnPotolok stops at the crossing ceiling or floor.
        const SectSide crossing = first ? SectSide::Top : SectSide::Bottom;
        if (conn == TStenk::ConnPotolok && Wall(n, crossing)->Act())
            p.Y += first ? WallTolst(n, crossing) : -WallTolst(n, crossing);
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

int TArrSect_ListCollection::SectByWallEnd(SectSide side, int end, const TMyPoint& p) const {
    int found = -1;
    for (int i = 0; i < Count(); ++i)
        if (Wall(i, side)->Act() && SamePoint(WallEnd(i, side, end), p)) found = i;
    return found;
}
