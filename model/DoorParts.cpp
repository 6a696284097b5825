// Sliding door parts: each door's filling with its fittings, the two guide rails of a group,
// the vertical profiles of every door, and each group's long brush and gasket. Several sizes
// depend on the door system of the cabinet (1, 2 or 3).
#include "model/ModelDedar.h"

#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/RefData.h"

#include <array>

namespace {

// Element types of the sliding-door parts.
constexpr int kChipboard = 2, kMdf = 29;         // fillings that are panels, not glass
constexpr int kTopRoller = 40, kBottomRoller = 39, kStopper = 65;
constexpr int kHorizontalProfile = 66;
constexpr int kScrew = 118;                      // 3.8 × 11 screws, twelve per door
constexpr int kTopRail = 17, kBottomRail = 35;
constexpr int kVerticalProfile = 16;
constexpr int kBrush = 18, kGasket = 19;
// Colour types of profiles that frame a glass filling closer than a wooden one.
constexpr int kMetalColour = 2, kGoldColour = 3;

// Door-system dimensions (mm) of the fillings and profiles.
const Fixed kSys3FillingNarrower(44);   // a system-3 filling is this much narrower
const Fixed kSys3FillingLower(60 + 10); // ... and this much lower
const Fixed kSys3PanelExtra(2);         // a panel filling of system 3 is this much larger
const Fixed kSys3SecondHeight(10);      // the second height is this much below the door's
const Fixed kSys1Lower(5);              // a system-1 filling and profile are this much lower
const Fixed kScrewWidth = Fixed::fromRaw(38000), kScrewLength(11);
constexpr int kScrewsPerDoor = 12;

bool IsSliding(const TGrupDoors_CollectionItem* g) { return g->TypeDoor() == TGrupDoors_CollectionItem::RazdvigDoor; }
bool IsPanel(int type) { return type == kChipboard || type == kMdf; }

// A door's frame edges in the order left, right, front, back.
std::array<const TKromkDedar*, 4> Edgings(const TDoors_CollectionItem* d) {
    return {d->LeftOkantovColor(), d->RightOkantovColor(), d->FrontOkantovColor(), d->BackOkantovColor()};
}

// A glass or mirror filling of system 2 framed by a metal-coloured profile is narrowed by
// the allowance on both sides.
bool NarrowedFilling(const TDoors_CollectionItem* d, int sys) {
    if (sys != 2 || IsPanel(d->Material()->TypeID()->ID())) return false;
    RefData* ref = CurrentRefData();
    for (const TKromkDedar* e : Edgings(d)) {
        const int type = ref ? ref->GetColorType(e->KromkID()->Caption()) : -1;
        if (type == kMetalColour || type == kGoldColour) return true;
    }
    return false;
}

// Calls visit(index, group) for every sliding door group, in the cabinet's order.
template <class Visit>
void ForSlidingGroups(TModelDedar_ListCollection& model, Visit&& visit) {
    TArrGrupDoors_ListCollection* groups = model.ItemDedar()->Doors();
    for (int g = 0; g < groups->Count(); ++g) {
        const TGrupDoors_CollectionItem* group = groups->GrupDoor(g);
        if (IsSliding(group)) visit(g, group);
    }
}

}  // namespace

void TModelDedar_ListCollection::CalcDoorRazdvCompl() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const int sys = SysParam()->SysID();
    ForSlidingGroups(*this, [&](int g, const TGrupDoors_CollectionItem* group) {
        for (int d = 0; d < group->Doors()->Count(); ++d) {
            const TDoors_CollectionItem* door = group->Doors()->Door(d);
            const TMaterial* m = door->Material();
            const bool panel = IsPanel(m->TypeID()->ID());
            CountDoorKind(m->TypeID()->Caption());
            Fixed width2 = door->Width();
            if (NarrowedFilling(door, sys)) width2 -= Fixed(2 * firm.ZapasDoorNotTree);
            Fixed height = door->Height();
            Fixed height2;
            if (sys == 1) height -= kSys1Lower;
            if (sys == 3) {
                width2 -= kSys3FillingNarrower;
                height -= kSys3FillingLower;
                if (panel) {
                    width2 += kSys3PanelExtra;
                    height += kSys3PanelExtra;
                }
                height2 = door->Height() - kSys3SecondHeight;
            }
            InsCompl({.GroupName = firm.teDoor, .TypeElemID = m->TypeID()->ID(), .KodKolor = m->Color()->KodKolor(),
                      .Width = door->Width(), .Width2 = width2, .Height = height, .Height2 = height2,
                      .Tolst = m->RazmerID()->Tolst(), .Kol = 1, .NGroupDoor = g, .NDoor = d,
                      .EdIzm = firm.eiKvMetr});
            for (int fitting : {kTopRoller, kBottomRoller, kStopper})
                InsCompl({.GroupName = firm.teDoor, .TypeElemID = fitting, .Kol = 2, .EdIzm = firm.eiShtuk});
            InsCompl({.GroupName = firm.teDoor, .TypeElemID = kHorizontalProfile, .Kol = 2, .Dlin = door->Width(),
                      .EdIzm = firm.eiMP});
            InsCompl({.TypeElemID = kScrew, .Width = kScrewWidth, .Glub = kScrewLength, .Kol = kScrewsPerDoor,
                      .EdIzm = firm.eiShtuk});
        }
        // The rails run over the walls beside the group that stand outside its sections; the
        // left side is looked at (and reported) first.
        const Fixed left = LeftStenkTolstDoor(g);
        const Fixed right = RightStenkTolstDoor(g);
        const Fixed length = group->Bottom()->X() - group->Top()->X() + left + right;
        const TNapravl_CollectionItem* rails = group->Napravl();
        InsCompl({.GroupName = firm.teDoor, .TypeElemID = kTopRail, .KodKolor = rails->TopNapr()->Color()->KodKolor(),
                  .Kol = 1, .Dlin = length, .NGroupDoor = g, .EdIzm = firm.eiMP});
        InsCompl({.GroupName = firm.teDoor, .TypeElemID = kBottomRail,
                  .KodKolor = rails->BottomNapr()->Color()->KodKolor(), .Kol = 1, .Dlin = length, .NGroupDoor = g,
                  .EdIzm = firm.eiMP});
    });
}

void TModelDedar_ListCollection::CalcOkantovDoor() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const int sys = SysParam()->SysID();
    ForSlidingGroups(*this, [&](int, const TGrupDoors_CollectionItem* group) {
        for (int d = 0; d < group->Doors()->Count(); ++d) {
            const TDoors_CollectionItem* door = group->Doors()->Door(d);
            Fixed length = door->Height();
            if (sys == 3) length -= kSys3SecondHeight;
            if (sys == 1) length -= kSys1Lower;
            // Every framed edge gets a profile of the door's height; the frame's type name is
            // the profile's colour. Profiles are counted by length (a line with a length only
            // has no area, and a unit of area would leave it unpriced).
            for (const TKromkDedar* e : Edgings(door)) {
                const QString colour = e->KromkID()->Caption();
                if (colour.isEmpty()) continue;
                InsCompl({.GroupName = firm.teDoor, .TypeElemID = kVerticalProfile, .KodKolor = colour, .Kol = 1,
                          .Dlin = length, .EdIzm = firm.eiMP});
            }
        }
    });
}

namespace {

// The long brush or the gasket of every sliding group: the allowance and the group's own
// length, all summed into one line.
template <class GroupLength>
void InsSealLines(TModelDedar_ListCollection& model, int type, TMaterial* (TGrupDoors_CollectionItem::*colour)() const,
                  GroupLength groupLength) {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    ForSlidingGroups(model, [&](int, const TGrupDoors_CollectionItem* group) {
        const int n = group->Doors()->Count();
        if (n < 1) return;
        const Fixed h = group->Doors()->Door(0)->Height();
        const QString code = (group->*colour)()->Color()->KodKolor();
        for (Fixed length : {Fixed(firm.ZapasSchet), groupLength(n, h)})
            model.InsCompl({.GroupName = firm.teDoor, .TypeElemID = type, .KodKolor = code, .Kol = 1,
                            .SumRazm = true, .Dlin = length, .EdIzm = firm.eiMP});
    });
}

}  // namespace

void TModelDedar_ListCollection::CalcDlinSchetk() {
    InsSealLines(*this, kBrush, &TGrupDoors_CollectionItem::ColorDlinSchetk,
                 [](int n, Fixed h) { return Fixed(n == 2 ? 2 : n - 1) * h; });
}

void TModelDedar_ListCollection::CalcProklad() {
    InsSealLines(*this, kGasket, &TGrupDoors_CollectionItem::ColorProklad,
                 [](int n, Fixed h) { return Fixed(n <= 2 ? 2 * n : n + 2) * h; });
}

namespace {

// The thickness of the wall beside a door group that stands outside its sections: 0 when the
// group's corner section has its own wall on that side.
Fixed SideWallTolst(TModelDedar_ListCollection& model, int group, bool right) {
    TArrSect_ListCollection* grid = model.ItemDedar()->Sect();
    const TGrupDoors_CollectionItem* g = model.ItemDedar()->Doors()->GrupDoor(group);
    const int s = right ? grid->FindSectRightBottom(PointOf(g->Bottom())) : grid->FindSectLeftTop(PointOf(g->Top()));
    if (s == -1) {
        ShowError(QStringLiteral("Не могу найти секцию по координате двери. CalcDoor. SectNTmp(%1).")
                      .arg(right ? QStringLiteral("справа") : QStringLiteral("слева")));
        return Fixed();
    }
    if (grid->Wall(s, right ? SectSide::Right : SectSide::Left)->Act()) return Fixed();
    const int n = right ? grid->RightSectBottom(s) : grid->LeftSectTop(s);
    return n == -1 ? Fixed() : grid->ActiveTolst(n, right ? SectSide::Left : SectSide::Right);
}

}  // namespace

Fixed TModelDedar_ListCollection::LeftStenkTolstDoor(int group) { return SideWallTolst(*this, group, false); }

Fixed TModelDedar_ListCollection::RightStenkTolstDoor(int group) { return SideWallTolst(*this, group, true); }
