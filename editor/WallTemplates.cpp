/*
 * Copies wall templates onto a cabinet's walls, section elements and doors, choosing between a
 * facade template and one for parts behind doors by comparing section corners with the rectangles
 * of the door groups. ApplyDefStenk refinishes what is not marked NotDefault, while ApplyDefBare
 * fills in just what has no material yet. The Repl functions copy a template given by the caller
 * to walls picked by side or position. A new material can bring another thickness, so these passes
 * size the sections again after assigning walls.
 */
#include "editor/WallTemplates.h"

#include "editor/DrawDoors.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"

#include <memory>
#include <vector>

namespace {

using Group = TGrupDoors_CollectionItem;

// Element types by how their wall takes a template.
constexpr int kTypeBoxNoHandle = 3, kTypeSlidingShelf = 10, kTypeBoxHandle = 12;
constexpr int kTypeRail = 5, kTypeLamp = 14, kTypeArch = 37, kTypeFalsePanel = 38;
// The material type of panels whose colour follows the frame default.
constexpr int kPanelMaterialType = 2;

// The cabinet item; ItemDedar adds it to an empty model, so it is not a const call.
TModelDedar_CollectionItem* Cabinet(const TModelDedar_ListCollection& model) {
    return const_cast<TModelDedar_ListCollection&>(model).ItemDedar();
}
const TArrSect_ListCollection& Grid(const TModelDedar_ListCollection& model) { return *Cabinet(model)->Sect(); }
TArrSect_ListCollection& Grid(TModelDedar_ListCollection& model) { return *model.ItemDedar()->Sect(); }

bool Sliding(const Group* g) { return g->TypeDoor() == Group::RazdvigDoor; }

// Whether some group meets the test.
template <typename Test>
bool AnyGroup(const TModelDedar_ListCollection& model, Test test) {
    const TArrGrupDoors_ListCollection& groups = *Cabinet(model)->Doors();
    for (int i = 0; i < groups.Count(); ++i)
        if (test(groups.GrupDoor(i))) return true;
    return false;
}

// A horizontal wall at height y spanning x1 .. x2: inside a sliding group, or on the edge of
// any group whose plank there is active.
bool HorBehindDoor(const TModelDedar_ListCollection& model, Fixed x1, Fixed x2, Fixed y, bool top) {
    return AnyGroup(model, [&](const Group* g) {
        // The wall's whole span has to lie within the group's width, ends included; a wall that
        // sticks out on either side is not behind this group.
        if (!(g->Top()->X() <= x1 && x2 <= g->Bottom()->X())) return false;
        // For a sliding group from y 0 to 2000, a wall at 900 passes here, but one at 0 does not
        // and depends on the plank test below.
        if (Sliding(g) && g->Top()->Y() < y && y < g->Bottom()->Y()) return true;
        const TPlank* plank = top ? g->PlankaPrimTop() : g->PlankaPrimBottom();
        const Fixed edge = top ? g->Top()->Y() : g->Bottom()->Y();
        return y == edge && plank->Stenk()->Act();
    });
}

// A vertical wall at x spanning y1 .. y2: strictly inside a sliding group.
bool VertBehindDoor(const TModelDedar_ListCollection& model, Fixed x, Fixed y1, Fixed y2) {
    return AnyGroup(model, [&](const Group* g) {
        // The position is compared strictly and the span inclusively: in a group from x 0 to 1000
        // a wall at 500 counts and one at 0 does not, while a wall as tall as the group still
        // fits.
        return Sliding(g) && g->Top()->X() < x && x < g->Bottom()->X() && g->Top()->Y() <= y1 && y2 <= g->Bottom()->Y();
    });
}

bool Applies(const TStenk* wall) { return wall->Act() && !wall->NotDefault(); }

// LeftRightSectN is checked against both ends of the grid before use; without a valid section a
// default Fixed is returned.
Fixed RightEdge(const TArrSect_ListCollection& grid) {
    const int corner = grid.LeftRightSectN();
    return corner >= 0 && corner < grid.Count() ? grid.Sect(corner)->Bottom()->X() : Fixed();
}

// The side bands of a horizontal wall whose line ends at the cabinet's outer sides, where the
// end sections have no wall of their own, take the template's front band.
void OuterBands(const TArrSect_ListCollection& grid, TStenk* wall, int left, int right, const TStenk* templ) {
    if (left >= 0 && !grid.Sect(left)->LeftStenk()->Act() && grid.Sect(left)->Top()->X().isZero())
        wall->LeftKromkaCColor()->Assign(templ->FrontKromkaCColor());
    if (right >= 0 && !grid.Sect(right)->RightStenk()->Act() && grid.Sect(right)->Bottom()->X() == RightEdge(grid))
        wall->RightKromkaCColor()->Assign(templ->FrontKromkaCColor());
}

// The caller has already checked that the wall is active and not marked NotDefault. Template
// first, bands next, neighbours last: a band set before AssignStenk could be overwritten by it.
void ApplyTopWall(TModelDedar_ListCollection& model, int n, const TStenk* fasad, const TStenk* zastr) {
    TArrSect_ListCollection& grid = Grid(model);
    TSect_CollectionItem* s = grid.Sect(n);
    TStenk* top = s->TopStenk();
    int left = -1, right = -1;
    if (!TopStenk_ZaDoor(model, n)) {
        s->AssignStenk(fasad, top, false);
        if (Applies(top) && s->Top()->Y().isZero()) {
            // Fills in the sections at the two ends of the wall's line; they stay -1 if nothing is
            // found.
            grid.TopStoikCoord(n, left, right);
            OuterBands(grid, top, left, right, fasad);
            // Comes after OuterBands and overrides it: both side bands take the front band
            // whatever the end sections have, and the back band is cleared.
            if (grid.TestTopOver(left, right)) {
                top->LeftKromkaCColor()->Assign(fasad->FrontKromkaCColor());
                top->RightKromkaCColor()->Assign(fasad->FrontKromkaCColor());
                top->BackKromkaCColor()->KromkID()->Clear();
            }
        }
        // Passing n for both ends checks the section's own sides, at any height, not just at the
        // cabinet's top.
        OuterBands(grid, top, n, n, fasad);
    } else {
        s->AssignStenk(zastr, top, false);
        grid.TopStoikCoord(n, left, right);
        OuterBands(grid, top, left, right, zastr);
    }
    // Comes last so that the wall passed along its line already carries the bands set above.
    grid.SetPropStenkTop(top, n);
}

void ApplySection(TModelDedar_ListCollection& model, int n, const TStenk* fasad, const TStenk* zastr) {
    TArrSect_ListCollection& grid = Grid(model);
    TSect_CollectionItem* s = grid.Sect(n);
    if (Applies(s->LeftStenk())) {
        // Each side is judged separately, so one section can have its left wall from one template
        // and its right wall from the other.
        s->AssignStenk(LeftStenk_ZaDoor(model, n) ? zastr : fasad, s->LeftStenk(), false);
        grid.SetPropStenkLeft(s->LeftStenk(), n);
    }
    if (Applies(s->RightStenk())) {
        s->AssignStenk(RightStenk_ZaDoor(model, n) ? zastr : fasad, s->RightStenk(), false);
        grid.SetPropStenkRight(s->RightStenk(), n);
    }
    if (Applies(s->TopStenk())) ApplyTopWall(model, n, fasad, zastr);
    if (Applies(s->BottomStenk())) {
        const TStenk* templ = BottomStenk_ZaDoor(model, n) ? zastr : fasad;
        s->AssignStenk(templ, s->BottomStenk(), false);
        int left = -1, right = -1;
        grid.BottomStoikCoord(n, left, right);
        OuterBands(grid, s->BottomStenk(), left, right, templ);
        grid.SetPropStenkBottom(s->BottomStenk(), n);
    }
    TStenk* back = s->BackStenk();
    // The back wall takes just a colour, and only if it is of the panel type and has no colour
    // code; a colour already chosen stays.
    if (Applies(back) && back->Material()->TypeID()->ID() == kPanelMaterialType &&
        back->Material()->Color()->KodKolor().isEmpty())
        back->Material()->Color()->Assign(zastr->Material()->Color());
    for (int e = 0; e < s->Elems()->Count(); ++e) ApplyDefElem(model, n, e);
    if (s->Podium()->Active()) grid.DefPodiumStenk(n);
}

// A sliding door takes the facade's material, at the sliding-door thickness for chipboard.
void TakeFacade(TDoors_CollectionItem* door, const TStenk* fasad) {
    door->Material()->Assign(fasad->Material());
    // Set after the copy, which would otherwise replace it with the facade's own values. A facade
    // of another type keeps what the copy brought.
    if (door->Material()->TypeID()->ID() == kPanelMaterialType)
        door->Material()->RazmerID()->SetTolst(Firm_Dedar_Sets().TolstDoorRazdv);
    door->Material()->Color()->Assign(fasad->Material()->Color());
}

void ApplyDoors(TModelDedar_ListCollection& model, const TStenk* fasad) {
    // A facade template without a named material type leaves the doors as they are.
    if (fasad->Material()->TypeID()->Caption().isEmpty()) return;
    const TArrGrupDoors_ListCollection& groups = *model.ItemDedar()->Doors();
    for (int i = 0; i < groups.Count(); ++i) {
        const Group* g = groups.GrupDoor(i);
        // Hinged groups are passed over here; ApplyDefBare is where a hinged door without material
        // gets one.
        if (!Sliding(g)) continue;
        for (int k = 0; k < g->Doors()->Count(); ++k)
            if (!g->Doors()->Door(k)->NotDefault()) TakeFacade(g->Doors()->Door(k), fasad);
    }
}

bool HasMaterial(const TStenk* templ) {
    // Bare takes any type ID of 0 or less as no material, so a template needs both a positive ID
    // and a caption to count.
    return !Bare(templ->Material()) && !templ->Material()->TypeID()->Caption().isEmpty();
}

// Every active side wall of every section for which `take` holds gets the template; the
// sections are sized anew for the thickness it may bring.
template <typename Take>
void ReplWalls(TModelDedar_ListCollection& model, const TStenk* templ, Take take) {
    TArrSect_ListCollection& grid = Grid(model);
    for (int n = 0; n < grid.Count(); ++n) {
        TSect_CollectionItem* s = grid.Sect(n);
        for (SectSide side : {SectSide::Left, SectSide::Right, SectSide::Top, SectSide::Bottom})
            if (take(n, side)) s->AssignStenk(templ, grid.Wall(n, side), false);
        // Sizing waits until all four sides of the section are done, so it sees their final
        // thicknesses.
        grid.RecalcSectRazm(n);
    }
}

bool BehindDoor(const TModelDedar_ListCollection& model, int n, SectSide side) {
    switch (side) {
    case SectSide::Left: return LeftStenk_ZaDoor(model, n);
    case SectSide::Right: return RightStenk_ZaDoor(model, n);
    case SectSide::Top: return TopStenk_ZaDoor(model, n);
    case SectSide::Bottom: return BottomStenk_ZaDoor(model, n);
    }
    return false;
}

// The walls on one side of the doors, and the element walls of the sections there.
void ReplByDoors(TModelDedar_ListCollection& model, const TStenk* templ, bool behind) {
    // With behind false this picks the walls in front of or beside the doors, with true those
    // behind them; each side is tested by its own predicate.
    ReplWalls(model, templ, [&](int n, SectSide side) { return BehindDoor(model, n, side) == behind; });
    TArrSect_ListCollection& grid = Grid(model);
    for (int n = 0; n < grid.Count(); ++n) {
        // Elements follow the section as a whole rather than a single wall, so a section's
        // elements and one of its walls can fall on different sides of this split.
        if (Sect_ZaDoor(model, n) != behind) continue;
        for (int e = 0; e < grid.Sect(n)->Elems()->Count(); ++e) ReplStenkElem(model, n, e, false, templ);
    }
}

}  // namespace

// ---- predicates

bool Bare(const TMaterial* material) { return material->TypeID()->ID() <= 0; }

bool TopStenk_ZaDoor(const TModelDedar_ListCollection& model, int n) {
    const TSect_CollectionItem* s = Grid(model).Sect(n);
    // The last argument selects the group's upper edge and upper plank; BottomStenk_ZaDoor passes
    // false for the lower ones.
    return HorBehindDoor(model, s->Top()->X(), s->Bottom()->X(), s->Top()->Y(), true);
}

bool BottomStenk_ZaDoor(const TModelDedar_ListCollection& model, int n) {
    const TSect_CollectionItem* s = Grid(model).Sect(n);
    return HorBehindDoor(model, s->Top()->X(), s->Bottom()->X(), s->Bottom()->Y(), false);
}

bool LeftStenk_ZaDoor(const TModelDedar_ListCollection& model, int n) {
    const TSect_CollectionItem* s = Grid(model).Sect(n);
    return VertBehindDoor(model, s->Top()->X(), s->Top()->Y(), s->Bottom()->Y());
}

bool RightStenk_ZaDoor(const TModelDedar_ListCollection& model, int n) {
    const TSect_CollectionItem* s = Grid(model).Sect(n);
    return VertBehindDoor(model, s->Bottom()->X(), s->Top()->Y(), s->Bottom()->Y());
}

bool Sect_ZaDoor(const TModelDedar_ListCollection& model, int n) {
    const TArrSect_ListCollection& grid = Grid(model);
    const TSect_CollectionItem* s = grid.Sect(n);
    // Measures the opening inside the walls, not the section's outer corners. A section from 0 to
    // 600 with walls of 16 on both sides spans 16 to 584, so a group covering just that width
    // still hides it.
    const Fixed left = s->Top()->X() + grid.ActiveTolst(n, SectSide::Left);
    const Fixed top = s->Top()->Y() + grid.ActiveTolst(n, SectSide::Top);
    const Fixed right = s->Bottom()->X() - grid.ActiveTolst(n, SectSide::Right);
    const Fixed bottom = s->Bottom()->Y() - grid.ActiveTolst(n, SectSide::Bottom);
    // A single group has to cover the opening completely, and its door type does not matter here,
    // unlike in VertBehindDoor.
    return AnyGroup(model, [&](const Group* g) {
        return g->Top()->X() <= left && g->Top()->Y() <= top && right <= g->Bottom()->X() && bottom <= g->Bottom()->Y();
    });
}

// ---- template copies

void ReplStenkPolk(TModelDedar_ListCollection& model, const TStenk* templ) {
    ReplWalls(model, templ, [](int, SectSide side) { return side == SectSide::Top || side == SectSide::Bottom; });
}

void ReplStenkStoik(TModelDedar_ListCollection& model, const TStenk* templ) {
    ReplWalls(model, templ, [](int, SectSide side) { return side == SectSide::Left || side == SectSide::Right; });
}

void ReplStenkFasad(TModelDedar_ListCollection& model, const TStenk* templ) { ReplByDoors(model, templ, false); }
void ReplStenkZastr(TModelDedar_ListCollection& model, const TStenk* templ) { ReplByDoors(model, templ, true); }

void ReplStenkElem(TModelDedar_ListCollection& model, int n, int e, bool test, const TStenk* templ) {
    // Works on the main element; the children of the complex element are not touched.
    TElemCollectionItem* el = Grid(model).Sect(n)->Elems()->Elem(e)->M()->El();
    TStenk* wall = el->Stenk();
    // With test true, an element marked NotDefault keeps its finish; with false the mark is
    // ignored and the template goes on regardless.
    const bool kept = test && el->NotDefault();
    switch (el->IDElem()->ID()) {
    case kTypeBoxNoHandle: case kTypeSlidingShelf: case kTypeBoxHandle:
        if (!kept) wall->Assign(templ);
        break;
    case kTypeRail:
        if (kept) break;
        wall->Assign(templ);
        // The bands are cleared after the copy because the template may bring its own.
        wall->ClearKromk();
        el->Color()->C()->Clear();
        break;
    case kTypeArch:
        // An arch gets its wall switched on even when its own finish is kept.
        wall->SetAct(true);
        if (kept) break;
        wall->Assign(templ);
        // Has to follow Assign, so that the defaults have the last word over the copied values.
        wall->Defaults();
        break;
    case kTypeFalsePanel:
        // The wall is switched on only on the default path; a plain replacement leaves that to the
        // copy.
        if (test) {
            wall->SetAct(true);
            if (kept) break;
        }
        wall->Assign(templ);
        break;
    default: break;
    }
}

void ApplyDefElem(TModelDedar_ListCollection& model, int n, int e) {
    TElemCollectionItem* el = Grid(model).Sect(n)->Elems()->Elem(e)->M()->El();
    if (el->NotDefault()) return;
    const TDefaultsDedarValues* defaults = model.ItemDedar()->DefDedarVal();
    const TStenk* templ = Sect_ZaDoor(model, n) ? defaults->StenkZastr() : defaults->StenkFasad();
    // Marked elements have already left above, so nothing is kept back by passing true here; its
    // effect is that a false panel's wall is switched on.
    if (!templ->Material()->TypeID()->Caption().isEmpty()) ReplStenkElem(model, n, e, true, templ);
    if (el->IDElem()->ID() == kTypeLamp) {
        // Without a default lamp the power counts as none, which gives the lamp's 20 W.
        TElemCollectionItem none;
        const TElemCollectionItement_Collection* lamps = defaults->LampDef();
        el->AssignPower(lamps->Count() > 0 ? lamps->GetItem(0) : &none);
    }
}

void ApplyDefBare(TModelDedar_ListCollection& model) {
    const TDefaultsDedarValues* defaults = model.ItemDedar()->DefDedarVal();
    const TStenk* fasad = defaults->StenkFasad();
    const TStenk* zastr = defaults->StenkZastr();
    TArrSect_ListCollection& grid = Grid(model);
    bool filled = false;  // a wall's thickness may have changed
    for (int n = 0; n < grid.Count(); ++n) {
        TSect_CollectionItem* s = grid.Sect(n);
        for (SectSide side : {SectSide::Left, SectSide::Right, SectSide::Top, SectSide::Bottom}) {
            TStenk* wall = grid.Wall(n, side);
            // The template is chosen for each side, and a side whose template has no material is
            // skipped while the others are still filled.
            const TStenk* templ = BehindDoor(model, n, side) ? zastr : fasad;
            // NotDefault plays no part here: a wall that has a material is left alone, and one
            // without gets it even if marked.
            if (!wall->Act() || !Bare(wall->Material()) || !HasMaterial(templ)) continue;
            filled = true;
            wall->Material()->Assign(templ->Material());
            // Pointers to the getters pair each band of the wall with the same band of the
            // template.
            for (auto band : {&TStenk::LeftKromkaCColor, &TStenk::RightKromkaCColor, &TStenk::FrontKromkaCColor,
                              &TStenk::BackKromkaCColor})
                (wall->*band)()->Assign((templ->*band)());
        }
        const TPodium* podium = s->Podium();
        // One bare wall among the three is enough to have the whole podium finished again.
        if (podium->Active() && HasMaterial(fasad) &&
            (Bare(podium->StenkFront()->Material()) || Bare(podium->StenkBok()->Material()) ||
             Bare(podium->StenkTop()->Material())))
            grid.DefPodiumStenk(n);
    }
    // A new door and a new strip: the facade's material (a hinged door at its own thickness).
    const TArrGrupDoors_ListCollection& groups = *model.ItemDedar()->Doors();
    // The facade test sits in the loop condition, so without a facade material neither doors nor
    // planks are visited.
    for (int i = 0; i < groups.Count() && HasMaterial(fasad); ++i) {
        const Group* g = groups.GrupDoor(i);
        for (int k = 0; k < g->Doors()->Count(); ++k) {
            TDoors_CollectionItem* door = g->Doors()->Door(k);
            if (!Bare(door->Material())) continue;
            if (Sliding(g)) TakeFacade(door, fasad);
            else door->Material()->Assign(fasad->Material());
        }
        for (TPlank* plank : {g->PlankaPrimLeft(), g->PlankaPrimRight(), g->PlankaPrimTop(), g->PlankaPrimBottom()})
            if (plank->Stenk()->Act() && Bare(plank->Stenk()->Material()))
                plank->Stenk()->Material()->Assign(fasad->Material());
    }
    if (filled)
        for (int n = 0; n < grid.Count(); ++n) grid.RecalcSectRazm(n);
}

void ApplyDefStenk(TModelDedar_ListCollection& model) {
    // Comes before the predicates below read the door groups.
    CalcRisDoors(model);
    TDefaultsDedarValues* defaults = model.ItemDedar()->DefDedarVal();
    TStenk* fasad = defaults->StenkFasad();
    TStenk* zastr = defaults->StenkZastr();
    // A type ID of -1 resets the cabinet's stored template itself, not a copy, so the change
    // outlasts this call. An ID of 0 is left as it is.
    if (fasad->Material()->TypeID()->ID() == -1) fasad->Defaults();
    if (zastr->Material()->TypeID()->ID() == -1) zastr->Defaults();
    TArrSect_ListCollection& grid = Grid(model);
    // Clears the old bands first, because ApplySection sets bands just where its conditions hold
    // and others would linger. Walls marked NotDefault are passed over.
    for (int n = 0; n < grid.Count(); ++n)
        for (SectSide side : {SectSide::Left, SectSide::Right, SectSide::Top, SectSide::Bottom})
            if (Applies(grid.Wall(n, side))) grid.Wall(n, side)->ClearKromk();
    // A wall copied along its line reaches its neighbours whatever they are marked; those
    // marked NotDefault get their own finish back.
    std::vector<std::pair<TStenk*, std::unique_ptr<TStenk>>> kept;
    // The copies have to be taken before ApplySection runs. The list holds plain pointers to the
    // walls, so no section may be added or removed until they are restored.
    for (int n = 0; n < grid.Count(); ++n)
        for (SectSide side : {SectSide::Left, SectSide::Right, SectSide::Top, SectSide::Bottom})
            if (grid.Wall(n, side)->NotDefault()) {
                kept.emplace_back(grid.Wall(n, side), std::make_unique<TStenk>());
                kept.back().second->CopyValues(*grid.Wall(n, side));
            }
    for (int n = 0; n < grid.Count(); ++n) ApplySection(model, n, fasad, zastr);
    // Restored before the sizing below, so the sections are measured with the thickness these
    // walls really have.
    for (const auto& [wall, own] : kept) wall->CopyValues(*own);
    ApplyDoors(model, fasad);
    for (int n = 0; n < grid.Count(); ++n) grid.RecalcSectRazm(n);
    // Comes last, when the walls, doors and section sizes are settled.
    model.CalcHeightPetliDoor();
}
