// Wall switches and wall defaults: which wall a click means (the edge bands), switching one
// wall or a whole column, the podium and the back wall, default materials, and copying an
// edited wall along its line. Every switch and every copy sizes anew the sections whose walls
// it changed.
#include "model/SectGrid.h"

#include "model/FirmDedarSets.h"
#include "model/SectWalk.h"

#include <vector>

namespace {

constexpr int kBackPanelType = 1;    // element type of the default back panel
const Fixed kBackPanelTolst(8);      // its thickness

// The sides whose edge band (TolstActivacStenk wide, inside the section) holds p, in the
// order top, right, bottom, left; a point in a corner lies in two bands.
std::vector<SectSide> BandsAt(const TSect_CollectionItem* s, const TMyPoint& p) {
    const Fixed band(Firm_Dedar_Sets().TolstActivacStenk);
    std::vector<SectSide> sides;
    if (p.Y < s->Top()->Y() + band) sides.push_back(SectSide::Top);
    if (p.X > s->Bottom()->X() - band) sides.push_back(SectSide::Right);
    if (p.Y > s->Bottom()->Y() - band) sides.push_back(SectSide::Bottom);
    if (p.X < s->Top()->X() + band) sides.push_back(SectSide::Left);
    return sides;
}

}  // namespace

bool TArrSect_ListCollection::SwitchStenkXY(int n, const TMyPoint& p) {
    for (SectSide side : BandsAt(Sect(n), p)) {
        TStenk* wall = Wall(n, side);
        wall->SetAct(!wall->Act());
        if (wall->Act()) wall->Defaults();
    }
    RecalcSectRazm(n);
    return true;
}

bool TArrSect_ListCollection::SetFullStenkXY(int n, const TMyPoint& p) {
    for (SectSide side : BandsAt(Sect(n), p)) {
        switch (side) {
        case SectSide::Top: SetFullTopStenk(n); break;
        case SectSide::Right: SetFullRightStenk(n); break;
        case SectSide::Bottom: SetFullBottomStenk(n); break;
        case SectSide::Left: SetFullLeftStenk(n); break;
        }
    }
    RecalcElemsAll();
    return true;
}

void TArrSect_ListCollection::SetFullTopStenk(int n) {
    Sect(n)->TopStenk()->SetAct(!Sect(n)->TopStenk()->Act());
    RecalcSectRazm(n);
}

void TArrSect_ListCollection::SetFullBottomStenk(int n) {
    Sect(n)->BottomStenk()->SetAct(!Sect(n)->BottomStenk()->Act());
    RecalcSectRazm(n);
}

void TArrSect_ListCollection::SetFullVertStenk(int n, SectSide side) {
    const bool left = side == SectSide::Left;
    const bool on = Wall(n, side)->Act();
    // The whole column takes n's new state: off, or a new wall with the defaults; each
    // section of it is sized anew afterwards.
    std::vector<int> column;
    auto toggle = [&](int i) {
        if (on)
            Wall(i, side)->SetAct(false);
        else
            Wall(i, side)->Defaults();
        column.push_back(i);
    };
    toggle(n);
    // Upwards each piece is joined to the piece below it and closed at its top; downwards
    // joined to the piece above and closed at its bottom. A podium ends the column.
    for (int end : {1, 2}) {
        const char* name = left ? (end == 1 ? "SetFullLeftStenk(1)." : "SetFullLeftStenk(2).")
                                : (end == 1 ? "SetFullRightStenk(1)." : "SetFullRightStenk(2).");
        WalkSections(name, WalkCount::EveryStep, n, [&](int i) { return NextOnLine(i, side, end); },
                     [&](int i) {
                         if (i == n) return true;
                         if (Sect(i)->Podium()->Active()) return false;
                         toggle(i);
                         if (end == 1) {
                             left ? JoinLeftStenkDown(i) : JoinRightStenkDown(i);
                             Wall(i, side)->SetOpenTop(false);
                         } else {
                             left ? JoinLeftStenkUp(i) : JoinRightStenkUp(i);
                             Wall(i, side)->SetOpenBottom(false);
                         }
                         DefTopSectConn(i);
                         return true;
                     });
    }
    for (int i : column) RecalcSectRazm(i);
}

void TArrSect_ListCollection::SetFullLeftStenk(int n) { SetFullVertStenk(n, SectSide::Left); }
void TArrSect_ListCollection::SetFullRightStenk(int n) { SetFullVertStenk(n, SectSide::Right); }

void TArrSect_ListCollection::SwitchPodium(int n) {
    TSect_CollectionItem* s = Sect(n);
    s->Podium()->SetActive(!s->Podium()->Active());
    for (TStenk* wall : {s->LeftStenk(), s->RightStenk(), s->TopStenk(), s->BottomStenk(),
                         s->FrontStenk(), s->BackStenk()})
        wall->SetAct(false);
    RecalcSectRazm(n);
}

void TArrSect_ListCollection::SwitchZadnStenk(int n) {
    TSect_CollectionItem* s = Sect(n);
    if (s->Podium()->Active()) return;
    s->BackStenk()->SetAct(!s->BackStenk()->Act());
    if (s->BackStenk()->Act()) DefZadnStenkSect(n);
}

void TArrSect_ListCollection::DefZadnStenkSect(int n) {
    TStenk* back = Sect(n)->BackStenk();
    const TStenk* templ = defDedarVal_ ? defDedarVal_->StenkBack() : nullptr;
    if (templ && !templ->Material()->TypeID()->Caption().isEmpty()) {
        back->Material()->Assign(templ->Material());
        back->Material()->RazmerID()->SetTolst(templ->Tolst());
    } else {
        DefZadnStenk(back);
    }
}

void TArrSect_ListCollection::DefZadnStenk(TStenk* wall) {
    wall->Material()->TypeID()->SetID(kBackPanelType);
    wall->Material()->TypeID()->SetCaption(Firm_Dedar_Sets().Str_DSP);
    wall->Material()->RazmerID()->SetTolst(kBackPanelTolst);
}

void TArrSect_ListCollection::DefPodiumStenk(int n) {
    TSect_CollectionItem* s = Sect(n);
    if (!s->Podium()->Active() || !defDedarVal_) return;
    const TStenk* fasad = defDedarVal_->StenkFasad();
    if (!s->Podium()->StenkFront()->NotDefault()) s->SetPodiumStenkFront(fasad, false);
    if (!s->Podium()->StenkBok()->NotDefault()) s->SetPodiumStenkBok(fasad, false);
    if (!s->Podium()->StenkTop()->NotDefault()) s->SetPodiumStenkTop(fasad, false);
}

void TArrSect_ListCollection::SetPropStenkLine(const TStenk* value, int n, SectSide side) {
    static const char* const kNames[3][2] = {{"StenkPropEdit(4).", "StenkPropEdit(5)."},
                                             {"StenkPropEdit(6).", "StenkPropEdit(7)."},
                                             {"StenkPropEdit(2).", "StenkPropEdit(3)."}};
    const auto& names = kNames[side == SectSide::Bottom ? 0 : side == SectSide::Left ? 1 : 2];
    TStenk* own = Wall(n, side);
    own->Assign(value);
    RecalcSectRazm(n);
    // The first neighbour each way takes the wall whether or not n's own end is open; the walk
    // goes on through open ends, passing over sections without the wall. A thickness taken
    // changes the sections' sizes.
    for (int dir = 0; dir < 2; ++dir) {
        WalkSections(names[dir], WalkCount::FoundSection, n, [&](int i) { return NextOnLine(i, side, dir + 1); },
                     [&](int i) {
                         if (i == n) return true;
                         TStenk* wall = Wall(i, side);
                         Sect(i)->AssignStenk(own, wall, true);
                         RecalcSectRazm(i);
                         return dir == 0 ? wall->OpenTop() : wall->OpenBottom();
                     });
    }
}

void TArrSect_ListCollection::SetPropStenkBottom(const TStenk* value, int n) { SetPropStenkLine(value, n, SectSide::Bottom); }
void TArrSect_ListCollection::SetPropStenkLeft(const TStenk* value, int n) { SetPropStenkLine(value, n, SectSide::Left); }
void TArrSect_ListCollection::SetPropStenkRight(const TStenk* value, int n) { SetPropStenkLine(value, n, SectSide::Right); }

void TArrSect_ListCollection::SetPropStenkTop(const TStenk* value, int n) {
    TStenk* own = Sect(n)->TopStenk();
    own->Assign(value);
    RecalcSectRazm(n);
    // Here a neighbour is reached only through an open end.
    auto copyAlong = [&](const char* name, int end) {
        const bool towardsFirst = end == 1;
        WalkSections(name, WalkCount::FoundSection, n, [&](int i) { return NextOnLine(i, SectSide::Top, end); },
                     [&](int i) {
                         TStenk* wall = Sect(i)->TopStenk();
                         if (i != n) {
                             Sect(i)->AssignStenk(own, wall, true);
                             RecalcSectRazm(i);
                         }
                         return towardsFirst ? wall->OpenTop() : wall->OpenBottom();
                     });
    };
    copyAlong("SetPropStenkTop.", 1);
    copyAlong("SetPropStenkTop (2).", 2);
}
