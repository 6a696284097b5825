// How the per-section pieces of a long wall belong together (join flags), how wall ends meet
// crossing walls (connection types), and what the calculation asks of a line of walls.
#include "model/SectGrid.h"

#include "lib/VMess.h"
#include "model/SectWalk.h"

namespace {

bool IsHorizontal(SectSide side) { return side == SectSide::Top || side == SectSide::Bottom; }

}  // namespace

// --- Join flags

void TArrSect_ListCollection::JoinStenks() {
    for (int i = 0; i < Count(); ++i) {
        for (SectSide side : {SectSide::Top, SectSide::Bottom, SectSide::Left, SectSide::Right}) {
            TStenk* wall = Wall(i, side);
            if (!wall->Act()) continue;
            // Each end joins the same-side wall whose other end meets it, when equally thick.
            for (int end : {1, 2}) {
                // End 1 is the left or upper end, kept in OpenTop, and end 2 the right or lower
                // one, kept in OpenBottom; 3 - end picks the opposite. For end 1 at (600, 0) this
                // looks for a same-side wall whose end 2 lies at (600, 0).
                const int other = SectByWallEnd(side, 3 - end, WallEnd(i, side, end));
                if (other == -1) {
                    (end == 1) ? wall->SetOpenTop(false) : wall->SetOpenBottom(false);
                } else if (WallTolst(other, side) == wall->Tolst()) {
                    // Both facing ends open together, so the pair agrees whichever section is
                    // visited first. A neighbour of another thickness changes no flag at this end.
                    TStenk* joined = Wall(other, side);
                    if (end == 1) {
                        wall->SetOpenTop(true);
                        joined->SetOpenBottom(true);
                    } else {
                        wall->SetOpenBottom(true);
                        joined->SetOpenTop(true);
                    }
                }
            }
        }
    }
}

namespace {

// Joins n's wall at one end with the neighbour's same-side wall: the neighbour's facing end
// opens when its wall is active, and n's end is open exactly then.
void JoinOne(const TArrSect_ListCollection& grid, int n, SectSide side, int neighbour, bool towardsFirst) {
    // Unlike JoinStenks, this tests whether the neighbour's wall is active and does not compare
    // thickness; n's own flag is written even if its wall is inactive.
    TStenk* own = grid.Wall(n, side);
    bool joined = false;
    if (neighbour != -1 && grid.Wall(neighbour, side)->Act()) {
        TStenk* theirs = grid.Wall(neighbour, side);
        // The facing end is the opposite one: above n stands a wall whose lower end meets n's
        // upper end. A neighbour without an active wall keeps its flags, and only n's end closes.
        towardsFirst ? theirs->SetOpenBottom(true) : theirs->SetOpenTop(true);
        joined = true;
    }
    towardsFirst ? own->SetOpenTop(joined) : own->SetOpenBottom(joined);
}

}  // namespace

void TArrSect_ListCollection::JoinLeftStenkDown(int n) { JoinOne(*this, n, SectSide::Left, BottomSectLeft(n), false); }
void TArrSect_ListCollection::JoinLeftStenkUp(int n) { JoinOne(*this, n, SectSide::Left, TopSectLeft(n), true); }
void TArrSect_ListCollection::JoinRightStenkDown(int n) { JoinOne(*this, n, SectSide::Right, BottomSectRight(n), false); }
void TArrSect_ListCollection::JoinRightStenkUp(int n) { JoinOne(*this, n, SectSide::Right, TopSectRight(n), true); }
// A top wall keeps its left end in the Top fields, so the left neighbour counts as the first one
// here, as the upper neighbour does for side walls.
void TArrSect_ListCollection::JoinTopStenkLeft(int n) { JoinOne(*this, n, SectSide::Top, LeftSectTop(n), true); }
void TArrSect_ListCollection::JoinTopStenkRight(int n) { JoinOne(*this, n, SectSide::Top, RightSectTop(n), false); }

void TArrSect_ListCollection::DefTopSectConn(int n) {
    TSect_CollectionItem* s = Sect(n);
    // Only a section touching the grid's top edge, Y 0, is changed.
    if (s->Top()->Y() != Fixed(0)) return;
    for (TStenk* side : {s->LeftStenk(), s->RightStenk()}) {
        side->SetTypeConnTop(TStenk::ConnPotolok);
        side->SetOpenTop(false);
    }
    s->TopStenk()->SetTypeConnTop(TStenk::ConnPotolok);
    s->TopStenk()->SetTypeConnBottom(TStenk::ConnPotolok);
    // These joins also open the facing ends of active neighbouring top walls, so the change
    // reaches the sections on both sides.
    JoinTopStenkLeft(n);
    JoinTopStenkRight(n);
}

// --- Connection types

TConnect TArrSect_ListCollection::IntToConn(int code) {
    if (code == 1) return TStenk::ConnPolk;
    if (code == 2) return TStenk::ConnPotolok;
    ShowError(QStringLiteral("Неизвестный тип соединения. IntToConn."));
    return TStenk::ConnPolk;
}

TConnect TArrSect_ListCollection::InvConn(TConnect value) {
    return value == TStenk::ConnPolk ? TStenk::ConnPotolok : TStenk::ConnPolk;
}

void TArrSect_ListCollection::InvertCorner(int n, bool right, bool bottom, const char* name) {
    const TSect_CollectionItem* s = Sect(n);
    const TMyPoint c{right ? s->Bottom()->X() : s->Top()->X(), bottom ? s->Bottom()->Y() : s->Top()->Y(), {}};
    bool hFirst = false, vFirst = false;
    // hFirst and vFirst tell which wall of the found section was hit: its top or left one when
    // true, its bottom or right one when false.
    const int h = right ? FindHorStenkExcl(c, hFirst) : FindHorStenk(c, hFirst);
    const int v = bottom ? FindVertStenkExcl(c, vFirst) : FindVertStenk(c, vFirst);
    // The vertical wall must end at the corner (and without one there is nothing to turn).
    const bool ends = v != -1 && (bottom ? Sect(v)->Bottom()->Y() == s->Bottom()->Y()
                                         : Sect(v)->Top()->Y() == s->Top()->Y());
    // Checked before anything is written, so a refused turn leaves the walls at the corner as they
    // were.
    if (!ends) {
        ShowError(QStringLiteral("Не возможно изменить тип соединения! %1.").arg(QLatin1String(name)));
        return;
    }
    // The horizontal wall decides the type; this value is what the vertical wall gets when no
    // horizontal one is found.
    TConnect type = TStenk::ConnPolk;
    if (h != -1) {
        // The horizontal wall's end at the corner turns, and so does the facing end of the
        // same-side wall across the corner.
        TStenk* wall = FoundHorWall(h, hFirst);
        const SectSide side = hFirst ? SectSide::Top : SectSide::Bottom;
        int across;
        if (right) {
            // The new type is taken from this end alone and given to the others at the corner, so
            // up to four ends agree afterwards whatever they held before: if this one is ConnPolk,
            // it, the wall across and both vertical pieces become ConnPotolok.
            type = InvConn(wall->TypeConnBottom());
            wall->SetTypeConnBottom(type);
            across = hFirst ? RightSectTop(h) : RightSectBottom(h);
            if (across != -1) Wall(across, side)->SetTypeConnTop(type);
        } else {
            type = InvConn(wall->TypeConnTop());
            wall->SetTypeConnTop(type);
            across = hFirst ? LeftSectTop(h) : LeftSectBottom(h);
            if (across != -1) Wall(across, side)->SetTypeConnBottom(type);
        }
    }
    TStenk* wall = FoundVertWall(v, vFirst);
    const SectSide side = vFirst ? SectSide::Left : SectSide::Right;
    if (bottom) {
        wall->SetTypeConnBottom(type);
        const int below = vFirst ? BottomSectLeft(v) : BottomSectRight(v);
        if (below != -1) Wall(below, side)->SetTypeConnTop(type);
    } else {
        wall->SetTypeConnTop(type);
        const int above = vFirst ? TopSectLeft(v) : TopSectRight(v);
        if (above != -1) Wall(above, side)->SetTypeConnBottom(type);
    }
}

void TArrSect_ListCollection::SetLeftTopTypeConnInv(int n) { InvertCorner(n, false, false, "SetLeftTopTypeConnInv"); }
void TArrSect_ListCollection::SetRightTopTypeConnInv(int n) { InvertCorner(n, true, false, "SetRightTopTypeConnInv"); }
void TArrSect_ListCollection::SetRightBottomTypeConnInv(int n) { InvertCorner(n, true, true, "SetRightBottomTypeConnInv"); }
void TArrSect_ListCollection::SetLeftBottomTypeConnInv(int n) { InvertCorner(n, false, true, "SetLeftBottomTypeConnInv"); }

bool TArrSect_ListCollection::SetTypeConnInvXY(int n, const TMyPoint& p) {
    const TSect_CollectionItem* s = Sect(n);
    // The quarter lines, from the outer sizes in whole millimetres (halves may end in .5).
    const int64_t w = (s->Bottom()->X() - s->Top()->X()).trunc();
    const int64_t h = (s->Bottom()->Y() - s->Top()->Y()).trunc();
    // A left edge at 100 and a width of 601.7 give w = 601 and mx = 400.5. Both lines are in grid
    // coordinates, so p must be too.
    const Fixed mx = s->Top()->X() + Fixed::fromRaw(w * Fixed::kScale / 2);
    const Fixed my = s->Top()->Y() + Fixed::fromRaw(h * Fixed::kScale / 2);
    // The comparisons are strict, so a point lying on either middle line turns no corner. The
    // result is true all the same, also when a turn was refused.
    if (p.X < mx && p.Y < my)
        SetLeftTopTypeConnInv(n);
    else if (p.X > mx && p.Y < my)
        SetRightTopTypeConnInv(n);
    else if (p.X > mx && p.Y > my)
        SetRightBottomTypeConnInv(n);
    else if (p.X < mx && p.Y > my)
        SetLeftBottomTypeConnInv(n);
    return true;
}

// --- Lines of walls

int TArrSect_ListCollection::StoikCoord(int n, SectSide side, int& first, int& last,
                                         const char* names[2]) const {
    first = last = n;
    const bool active = Wall(n, side)->Act();
    const bool horizontal = IsHorizontal(side);
    if (!active && horizontal) {
        // A bottom line reports its absence in the ends too; a top line keeps n.
        if (side == SectSide::Bottom) first = last = -1;
        return -1;
    }
    // Each walk ends at a closed end, which becomes the line's end, or at a section without
    // the wall, the grid's edge or the loop limit, which leave the end as it was.
    WalkSections(names[0], WalkCount::EveryStep, n, [&](int i) { return NextOnLine(i, side, 1); },
                 [&](int i) {
                     // Say the walk from 6 passes 5 and then 4, with 6 and 5 open. If 4 is closed,
                     // first becomes 4; if 4 is open and nothing precedes it, first stays 6, not
                     // 4.
                     const TStenk* w = Wall(i, side);
                     if (!w->Act()) return false;
                     if (!w->OpenTop()) first = i;
                     return w->OpenTop();
                 });
    WalkSections(names[1], WalkCount::EveryStep, n, [&](int i) { return NextOnLine(i, side, 2); },
                 [&](int i) {
                     const TStenk* w = Wall(i, side);
                     if (!w->Act()) return false;
                     if (!w->OpenBottom()) last = i;
                     return w->OpenBottom();
                 });
    // Side lines run both walks even without a wall at n and only then report -1; their ends never
    // become -1.
    if (!active) return -1;
    // Zero means a line was found: only -1 stands for no wall, so the result must not be read as a
    // yes or no.
    return side == SectSide::Bottom ? 1 : 0;
}

int TArrSect_ListCollection::BottomStoikCoord(int n, int& first, int& last) const {
    const char* names[2] = {"BottomStoikCoord(1)", "BottomStoikCoord(2)"};
    return StoikCoord(n, SectSide::Bottom, first, last, names);
}

int TArrSect_ListCollection::TopStoikCoord(int n, int& first, int& last) const {
    const char* names[2] = {"TopStoikCoord(1).", "TopStoikCoord(2)."};
    return StoikCoord(n, SectSide::Top, first, last, names);
}

int TArrSect_ListCollection::LeftStoikCoord(int n, int& first, int& last) const {
    const char* names[2] = {"LeftStoikCoord(1).", "LeftStoikCoord(2)."};
    return StoikCoord(n, SectSide::Left, first, last, names);
}

int TArrSect_ListCollection::RightStoikCoord(int n, int& first, int& last) const {
    const char* names[2] = {"RightStoikCoord(1).", "RightStoikCoord(2)."};
    return StoikCoord(n, SectSide::Right, first, last, names);
}

bool TArrSect_ListCollection::FullHeight(int n, SectSide side) const {
    const bool left = side == SectSide::Left;
    bool result = true;
    // A piece without the wall breaks the line, unless a podium stands there (upwards only
    // for the left line).
    auto test = [&](int i, bool podiumCounts) {
        // The result can only fall to false, and the walk goes on past a gap because its last
        // section is needed for the height tests below.
        if (!Wall(i, side)->Act() && !(podiumCounts && Sect(i)->Podium()->Active())) result = false;
        return true;
    };
    const WalkEnd up = WalkSections(
        left ? "LeftFullHeight(1)." : "RightFullHeight(1).", WalkCount::FoundSection, n,
        [&](int i) { return NextOnLine(i, side, 1); }, [&](int i) { return test(i, left); });
    if (!up.cut && Sect(up.last)->Top()->Y() > Fixed(0)) result = false;  // not up to the top
    const WalkEnd down = WalkSections(
        left ? "LeftFullHeight(2)." : "RightFullHeight(2).", WalkCount::FoundSection, n,
        [&](int i) { return NextOnLine(i, side, 2); }, [&](int i) { return test(i, true); });
    if (down.cut) return result;
    // Down to the floor line.
    const TSect_CollectionItem* floor = Sect(leftRightSectN_);
    // With an active podium in that section the line needs to reach only the section's top. If it
    // spans Y 2300 to 2400, a line ending at 2300 passes with the podium and fails without it.
    const Fixed floorY = floor->Podium()->Active() ? floor->Top()->Y() : floor->Bottom()->Y();
    return result && Sect(down.last)->Bottom()->Y() >= floorY;
}

bool TArrSect_ListCollection::LeftFullHeight(int n) const { return FullHeight(n, SectSide::Left); }
bool TArrSect_ListCollection::RightFullHeight(int n) const { return FullHeight(n, SectSide::Right); }

bool TArrSect_ListCollection::ThisTopFullWidth(int n) const {
    bool full = true;
    auto test = [&](int i) { return full = Sect(i)->TopStenk()->Act(); };
    WalkSections("ThisTopFullWidth(1).", WalkCount::EveryStep, n, [&](int i) { return LeftSectTop(i); }, test);
    // Needed between the walks: the second one writes the same variable and could turn a gap found
    // on the left back into true.
    if (!full) return false;
    WalkSections("ThisTopFullWidth(2).", WalkCount::EveryStep, n, [&](int i) { return RightSectTop(i); }, test);
    return full;
}

bool TArrSect_ListCollection::TestTopOver(int a, int b) const {
    const int over = TopSectOver(a, b);
    // With a section above, only its top wall matters and the edges are not compared. Without one,
    // if the right edge is at 1800, a must start at 0 and b must end at 1800.
    if (over != -1) return !Sect(over)->TopStenk()->Act();
    return Sect(a)->Top()->X() == Fixed(0)
           && Sect(b)->Bottom()->X() == Sect(leftRightSectN_)->Bottom()->X();
}

// Both arguments are used as section numbers unchecked. BottomStoikCoord sets its ends to -1 when
// there is no wall, so its result must be tested before they are passed here.
bool TArrSect_ListCollection::BottomStenkConnFree(int first, int last) const {
    const TSect_CollectionItem* f = Sect(first);
    const TSect_CollectionItem* l = Sect(last);
    bool isFirst = false;
    const bool freeAtLast = FindVertStenkExcl({l->Bottom()->X(), l->Top()->Y(), {}}, isFirst) == -1;
    const bool freeAtFirst = FindVertStenkExcl(PointOf(f->Bottom()), isFirst) == -1;
    return (freeAtLast && f->BottomStenk()->TypeConnTop() == TStenk::ConnPotolok)
           || (freeAtFirst && f->BottomStenk()->TypeConnBottom() == TStenk::ConnPotolok);
}
