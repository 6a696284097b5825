// Posts and shelves: the vertical walls, and the horizontal walls the ceiling step did not
// take. A post or shelf through several sections is one wall per section joined by the walls'
// join flags; each such line becomes one panel. Every wall of a line is marked when taken, so
// that a wall met again from another section, or held by two, is counted once; the line's
// depth is written into all its walls.
#include "model/ModelDedar.h"

#include "model/FirmDedarSets.h"
#include "model/PanelCommon.h"
#include "model/SectWalk.h"

namespace {

constexpr int kCrossingAllowance = 10;  // a shelf end at a ceiling joint with no post runs on
const QString kNoOffsetRadius = QStringLiteral("рад");  // a radius cut that stays off the wall
const Fixed kThinBack8(8), kThinBack10(10);            // back walls of the smaller radius offset

// Follows the joined walls of one side from n towards one end (next: the neighbour finder;
// open: the join flag of that end), marking each wall reached; the section at the line's end.
template <class Next>
int FollowLine(TArrSect_ListCollection* grid, int n, SectSide side, const char* walkName, Next&& next,
               bool (TStenk::*open)() const) {
    int end = n;
    WalkSections(walkName, WalkCount::FoundSection, n, next, [&](int i) {
        TStenk* wall = grid->Wall(i, side);
        if (i != n) {
            end = i;
            wall->SetToBeCalc(true);
        }
        return (wall->*open)();
    });
    return end;
}

// A wall not yet taken: marks it and gives true.
bool TakeWall(TStenk* wall) {
    if (!wall->Act() || wall->ToBeCalc()) return false;
    wall->SetToBeCalc(true);
    return true;
}

}  // namespace

void TModelDedar_ListCollection::CalcStoik() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    for (int i = 0; i < grid->Count(); ++i) {
        for (const SectSide side : {SectSide::Left, SectSide::Right}) {
            if (!TakeWall(grid->Wall(i, side))) continue;
            const bool left = side == SectSide::Left;
            const int t = FollowLine(
                grid, i, side, left ? "CalcStoik(1)." : "CalcStoik(3).",
                [&](int s) { return left ? grid->TopSectLeft(s) : grid->TopSectRight(s); }, &TStenk::OpenTop);
            const int b = FollowLine(
                grid, i, side, left ? "CalcStoik(2)." : "CalcStoik(4).",
                [&](int s) { return left ? grid->BottomSectLeft(s) : grid->BottomSectRight(s); }, &TStenk::OpenBottom);
            const Fixed depth = left ? CalcGlubStoikLeft(t) : CalcGlubStoikRight(t);
            if (left)
                grid->SetGlubStoikLeft(t, depth);
            else
                grid->SetGlubStoikRight(t, depth);
            // An end that stops under a ceiling or on a floor is shorter by its own thickness.
            const TSect_CollectionItem* T = grid->Sect(t);
            const TSect_CollectionItem* B = grid->Sect(b);
            const TStenk* top = grid->Wall(t, side);
            const TStenk* bottom = grid->Wall(b, side);
            Fixed length = B->Bottom()->Y() - T->Top()->Y();
            if (top->TypeConnTop() == TConnect::ConnPotolok && T->TopStenk()->Act()) length -= top->Tolst();
            if (bottom->TypeConnBottom() == TConnect::ConnPotolok && B->BottomStenk()->Act()) length -= bottom->Tolst();
            InsComplArgs a = PanelOf(top);
            a.GroupName = firm.teStoik;
            a.Width = depth;
            a.Height = length;
            a.NameRadius = top->Rad()->NameRadius();
            a.EdIzm = firm.eiKvMetr;
            InsPanelCompl(a, t);
        }
    }
}

void TModelDedar_ListCollection::CalcPolk() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    for (int q = 0; q < grid->Count(); ++q) {
        for (const SectSide side : {SectSide::Top, SectSide::Bottom}) {
            if (!TakeWall(grid->Wall(q, side))) continue;
            const bool upper = side == SectSide::Top;
            const int o = FollowLine(
                grid, q, side, upper ? "CalcPolk(1)." : "CalcPolk(3).",
                [&](int s) { return upper ? grid->LeftSectTop(s) : grid->LeftSectBottom(s); }, &TStenk::OpenTop);
            const int r = FollowLine(
                grid, q, side, upper ? "CalcPolk(2)." : "CalcPolk(4).",
                [&](int s) { return upper ? grid->RightSectTop(s) : grid->RightSectBottom(s); }, &TStenk::OpenBottom);
            const TSect_CollectionItem* O = grid->Sect(o);
            const TSect_CollectionItem* R = grid->Sect(r);
            // Whether a post stands at either end of the line (the finder's wall side is not needed).
            bool isFirst = false;
            const bool postLeft = upper ? grid->FindVertStenk(PointOf(O->Top()), isFirst) != -1
                                        : grid->FindVertStenkExcl({O->Top()->X(), O->Bottom()->Y(), {}}, isFirst) != -1;
            const bool postRight = upper ? grid->FindVertStenk({R->Bottom()->X(), R->Top()->Y(), {}}, isFirst) != -1
                                         : grid->FindVertStenkExcl(PointOf(R->Bottom()), isFirst) != -1;
            const Fixed depth = upper ? CalcGlubPolkTop(o) : CalcGlubPolkBottom(o);
            if (upper)
                grid->SetGlubPolkTop(o, depth);
            else
                grid->SetGlubPolkBottom(o, depth);

            const TStenk* shelf = grid->Wall(o, side);
            const TStenk* rShelf = grid->Wall(r, side);
            const bool freeEnds = grid->Wall(q, side)->Rad()->NameRadius() != kNoOffsetRadius;
            const Fixed rightEdge = grid->Sect(grid->LeftRightSectN())->Bottom()->X();
            Fixed length = R->Bottom()->X() - O->Top()->X();
            if (rShelf->TypeConnBottom() == TConnect::ConnPolk) length -= ActiveTolst(R->RightStenk());
            if (shelf->TypeConnTop() == TConnect::ConnPolk) length -= ActiveTolst(O->LeftStenk());
            if (shelf->TypeConnTop() == TConnect::ConnPotolok && !postLeft) length += Fixed(kCrossingAllowance);
            if (shelf->TypeConnBottom() == TConnect::ConnPotolok && !postRight) length += Fixed(kCrossingAllowance);
            if (!shelf->Rad()->NameRadius().isEmpty() && O->BackStenk()->Act()) {
                const Fixed back = O->BackStenk()->Tolst();
                length -= Fixed(back == kThinBack8 || back == kThinBack10 ? firm.OtstRadPolk8 : firm.OtstRadPolk18);
            }
            // Shelves that end free at the cabinet's edges reach for the room's wall.
            if (!O->LeftStenk()->Act() && O->Top()->X().isZero() && freeEnds) length += Fixed(firm.ZapasOtSten);
            if (!R->RightStenk()->Act() && R->Bottom()->X() == rightEdge && freeEnds)
                length += Fixed(firm.ZapasOtSten);

            InsComplArgs a = PanelOf(shelf);
            a.GroupName = firm.tePolk;
            a.Width = depth;
            a.Height = length;
            a.NameRadius = shelf->Rad()->NameRadius();
            a.EdIzm = firm.eiKvMetr;
            if (InsPanelCompl(a, o)) InsShelfEndCompl(o, r);
        }
    }
}
