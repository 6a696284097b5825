// Door heights of hinged groups from the group's rectangle, the walls around it and the
// firm's gaps; and the thickest wall along each edge of a door range, which the editor's new
// door command takes off the new group.
#include "model/ModelDedar.h"

#include "model/FirmDedarSets.h"

#include <algorithm>
#include <cmath>

namespace {

// A length rounded to whole millimetres, halves to even.
Fixed RoundMm(double mm) { return Fixed(int(std::nearbyint(mm))); }

// The gap between two hinged groups, one above the other, shared by both: half of what the
// wall between them and the gap between the leaves leave.
Fixed SharedGap(Fixed wallGap) {
    return RoundMm((wallGap - Fixed(Firm_Dedar_Sets().MegduOtstDoorPetli)).toDouble() / 2);
}

// What one edge of a hinged group takes off its doors' height. `own` is the section on the
// group's side of the edge, `other` the one across it, `neighbour` whether a hinged group
// shares the edge.
Fixed EdgeReduction(const TArrSect_ListCollection* grid, int own, SectSide ownSide, int other, SectSide otherSide,
                    bool neighbour) {
    const bool ownWall = own != -1 && grid->Wall(own, ownSide)->Act();
    if (!neighbour)
        return (ownWall ? grid->WallTolst(own, ownSide) : Fixed()) + Fixed(Firm_Dedar_Sets().TopOtstDverPetl);
    Fixed gap;
    if (ownWall)
        gap = -grid->WallTolst(own, ownSide);
    else if (other != -1 && grid->Wall(other, otherSide)->Act())
        gap = grid->WallTolst(other, otherSide);
    return -SharedGap(gap);
}

}  // namespace

void TModelDedar_ListCollection::CalcHeightPetliDoor() {
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    TArrGrupDoors_ListCollection* groups = ItemDedar()->Doors();
    for (int g = 0; g < groups->Count(); ++g) {
        TGrupDoors_CollectionItem* group = groups->GrupDoor(g);
        if (group->TypeDoor() != TGrupDoors_CollectionItem::PetliDoor) continue;
        const TMyPoint t = PointOf(group->Top()), b = PointOf(group->Bottom());
        Fixed h = b.Y - t.Y;
        const int s = grid->SearchSectLeftTop(t);
        if (s != -1) h -= grid->SumStenkTolstElem31(s);
        h -= EdgeReduction(grid, grid->FindSectLeftTop(t), SectSide::Top, grid->SearchSectLeftBottom(t),
                           SectSide::Bottom, groups->FindPetliGrupByBottom(t.X, t.Y, b.X) != -1);
        h -= EdgeReduction(grid, grid->FindSectRightBottom(b), SectSide::Bottom, grid->SearchSectRightTop(b),
                           SectSide::Top, groups->FindPetliGrupByTop(t.X, b.X, b.Y) != -1);
        for (int d = 0; d < group->Doors()->Count(); ++d) group->Doors()->Door(d)->SetHeight(h);
    }
}

namespace {

// The thickest active wall of one side over the sections that count, in whole millimetres.
template <class Counts>
int MaxWall(const TArrSect_ListCollection* grid, SectSide side, Counts&& counts) {
    int thickest = 0;
    for (int n = 0; n < grid->Count(); ++n)
        if (counts(grid->Sect(n))) thickest = std::max(thickest, int(grid->ActiveTolst(n, side).round()));
    return thickest;
}

bool Between(Fixed low, Fixed value, Fixed high) { return low <= value && value <= high; }

}  // namespace

int TModelDedar_ListCollection::MaxTolstLeftStenk(const TMyPoint& p1, const TMyPoint& p2) {
    return MaxWall(ItemDedar()->Sect(), SectSide::Left, [&](const TSect_CollectionItem* s) {
        return s->Top()->X() == p1.X && Between(p1.Y, s->Top()->Y(), p2.Y);
    });
}

int TModelDedar_ListCollection::MaxTolstRightStenk(const TMyPoint& p1, const TMyPoint& p2) {
    return MaxWall(ItemDedar()->Sect(), SectSide::Right, [&](const TSect_CollectionItem* s) {
        return s->Bottom()->X() == p2.X && Between(p1.Y, s->Top()->Y(), p2.Y);
    });
}

int TModelDedar_ListCollection::MaxTolstTopStenk(const TMyPoint& p1, const TMyPoint& p2) {
    return MaxWall(ItemDedar()->Sect(), SectSide::Top, [&](const TSect_CollectionItem* s) {
        return s->Top()->Y() == p1.Y && p1.X <= s->Top()->X() && s->Bottom()->X() <= p2.X;
    });
}

int TModelDedar_ListCollection::MaxTolstBottomStenk(const TMyPoint& p1, const TMyPoint& p2) {
    return MaxWall(ItemDedar()->Sect(), SectSide::Bottom, [&](const TSect_CollectionItem* s) {
        return s->Bottom()->Y() == p2.Y && Between(p1.X, s->Top()->X(), p2.X);
    });
}
