/*
 * Divides a section of the cabinet's grid into parts, stacked or side by side. SplitGrid prepares
 * the proposal: the length to divide, the rows, and which walls to make, leaving out those a
 * neighbour or the cabinet's bottom makes needless. ApplySplit then cuts the section part by part
 * and sets the walls and their joints. Both directions share one set of flags, named as for parts
 * side by side; for stacked parts LeftStenk is a part's top wall, rightStenk the lowest bottom
 * wall, and topStenk and bottomStenk the left and right sides.
 */
#include "editor/SectSplit.h"

#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"

namespace {

using TConnect = TStenk::TConnect;

TArrSect_ListCollection& Grid(TModelDedar_ListCollection& model) { return *model.ItemDedar()->Sect(); }

TMyPoint At(Fixed x, Fixed y) { return {x, y, Fixed()}; }

// The section whose bottom is the cabinet's bottom.
int CornerOf(const TArrSect_ListCollection& grid) {
    // An index outside the grid, such as -1, falls back to the corner section.
    const int n = grid.LeftRightSectN();
    return n >= 0 && n < grid.Count() ? n : grid.CornerSect(2);
}

bool OnCabinetBottom(const TArrSect_ListCollection& grid, int n) {
    return grid.Sect(n)->Bottom()->Y() == grid.Sect(CornerOf(grid))->Bottom()->Y();
}

// A wall the division makes: active or not; an active one anew with the grid's thickness.
void SetWall(TStenk* wall, bool active, Fixed thickness) {
    wall->SetAct(active);
    if (!active) return;
    // Defaults comes before the thickness and the second SetAct, so neither can be overwritten by
    // it. A wall that is switched off returns earlier and keeps its other properties.
    wall->Defaults();
    wall->SetAct(true);
    wall->Material()->RazmerID()->SetTolst(thickness);
}

// The joint at the top end of a part's side wall: under the ceiling when the part is at the
// cabinet's top under a full top line, or below nothing on that side.
TConnect TopJoint(const TArrSect_ListCollection& grid, int s, bool right) {
    // Y grows downwards from 0 at the cabinet's top. A part lower down gets the ceiling joint only
    // when no section lies above it on the asked side, which the grid reports as -1.
    const TSect_CollectionItem* sect = grid.Sect(s);
    const bool ceiling = sect->Top()->Y().isZero()
                             ? grid.ThisTopFullWidth(s)
                             : (right ? grid.TopSectRight(s) : grid.TopSectLeft(s)) == -1;
    return ceiling ? TStenk::ConnPotolok : TStenk::ConnPolk;
}

// Only switches walls off, never on. Each search overwrites first, so its value has to be tested
// before the next search.
void PresetHor(TModelDedar_ListCollection& model, int n, TSectSplit& calc) {
    const TArrSect_ListCollection& grid = Grid(model);
    const TSect_CollectionItem* s = grid.Sect(n);
    bool first = false;
    int found = grid.FindHorStenk(At(s->Top()->X(), s->Top()->Y()), first);
    if (found >= 0 && !first && !calc.rows.empty()) calc.rows.front().LeftStenk = false;
    found = grid.FindHorStenk(At(s->Top()->X(), s->Bottom()->Y()), first);
    // The lowest part gets no bottom wall when one is already found on that line, when the section
    // reaches the cabinet's bottom, or when the section below has an active podium.
    if (found >= 0 && first) calc.params.rightStenk = false;
    else if (OnCabinetBottom(grid, n)) calc.params.rightStenk = false;
    else if (const int under = grid.BottomSectUnderLeft(n); under >= 0 && grid.Sect(under)->Podium()->Active())
        calc.params.rightStenk = false;
    found = grid.FindVertStenk(At(s->Top()->X(), s->Top()->Y()), first);
    // The found != n test keeps the section's own wall from counting as a neighbour's.
    if (found >= 0 && found != n && !first) calc.topStenk = false;
    found = grid.FindVertStenk(At(s->Bottom()->X(), s->Top()->Y()), first);
    if (found >= 0 && found != n && first) calc.bottomStenk = false;
}

void PresetVert(TModelDedar_ListCollection& model, int n, TSectSplit& calc) {
    const TArrSect_ListCollection& grid = Grid(model);
    const TSect_CollectionItem* s = grid.Sect(n);
    bool first = false;
    int found = grid.FindVertStenk(At(s->Top()->X(), s->Top()->Y()), first);
    if (found >= 0 && !first && !calc.rows.empty()) calc.rows.front().LeftStenk = false;
    found = grid.FindVertStenk(At(s->Bottom()->X(), s->Top()->Y()), first);
    if (found >= 0 && first) calc.params.rightStenk = false;
    found = grid.FindHorStenk(At(s->Top()->X(), s->Top()->Y()), first);
    if (found >= 0 && found != n && !first) calc.topStenk = false;
    // The bottom walls: none on another section's top wall, on the podium or the cabinet's bottom.
    const int corner = CornerOf(grid);
    const TSect_CollectionItem* c = grid.Sect(corner);
    // With an active podium the floor is that section's upper edge: if it spans Y 2000 to 2100,
    // parts ending at 2000 stand on the floor and need no bottom wall.
    const Fixed floor = c->Podium()->Active() ? c->Top()->Y() : c->Bottom()->Y();
    found = grid.FindHorStenkExcl(At(s->Bottom()->X(), s->Bottom()->Y()), first);
    if (found >= 0 && found != n && first) calc.bottomStenk = false;
    else if (s->Bottom()->Y() == floor) calc.bottomStenk = false;
    else if (found >= 0 && grid.Sect(found)->Podium()->Active()) calc.bottomStenk = false;
    else if (OnCabinetBottom(grid, n)) calc.bottomStenk = false;
}

// The distance of the next cut: the part and its leading wall, in whole millimetres.
int CutAfter(const TMemGridRow& row, Fixed thickness) {
    // A part of 400 with a 16 mm leading wall is cut at 416, without that wall at 400. The sum is
    // rounded, not each term.
    return int((row.Razm + (row.LeftStenk ? thickness : Fixed())).round());
}

void ApplyHor(TArrSect_ListCollection& grid, int n, const TSectSplit& calc) {
    const Fixed t = calc.params.tolst;
    int s = n;
    for (size_t j = 0; j < calc.rows.size(); ++j) {
        TSect_CollectionItem* sect = grid.Sect(s);
        SetWall(sect->LeftStenk(), calc.topStenk, t);
        SetWall(sect->RightStenk(), calc.bottomStenk, t);
        SetWall(sect->TopStenk(), calc.rows[j].LeftStenk, t);
        const TConnect left = TopJoint(grid, s, false), right = TopJoint(grid, s, true);
        sect->LeftStenk()->SetTypeConnTop(left);
        sect->RightStenk()->SetTypeConnTop(right);
        sect->TopStenk()->SetTypeConnTop(left);
        sect->TopStenk()->SetTypeConnBottom(right);
        // The next part's top wall closes this part, so its bottom wall stays off; only the last
        // part gets one, after the loop.
        sect->BottomStenk()->SetAct(false);
        // The split returns the index of the rest, which the next round treats as its part. Three
        // rows make two cuts, and s ends on the last part.
        if (j + 1 < calc.rows.size()) s = grid.HorSplit(s, CutAfter(calc.rows[j], t));
    }
    SetWall(grid.Sect(s)->BottomStenk(), calc.params.rightStenk, t);
}

void ApplyVert(TArrSect_ListCollection& grid, int n, const TSectSplit& calc) {
    const Fixed t = calc.params.tolst;
    int s = n;
    for (size_t j = 0; j < calc.rows.size(); ++j) {
        TSect_CollectionItem* sect = grid.Sect(s);
        SetWall(sect->TopStenk(), calc.topStenk, t);
        if (calc.topStenk) {
            // Both ends first get the same joint; the left one is then replaced by TopJoint's
            // answer, and after the loop so is the right end of the last part.
            const TConnect ends = sect->Top()->Y().isZero() && grid.ThisTopFullWidth(s) ? TStenk::ConnPotolok
                                                                                         : TStenk::ConnPolk;
            sect->TopStenk()->SetTypeConnTop(ends);
            sect->TopStenk()->SetTypeConnBottom(ends);
        }
        SetWall(sect->BottomStenk(), calc.bottomStenk, t);
        SetWall(sect->LeftStenk(), calc.rows[j].LeftStenk, t);
        const TConnect top = TopJoint(grid, s, false);
        sect->LeftStenk()->SetTypeConnTop(top);
        sect->TopStenk()->SetTypeConnTop(top);
        // A side wall that ends above the cabinet's bottom with no section below it takes the
        // ceiling joint at its lower end, together with the adjoining end of the bottom wall.
        if (grid.BottomSectLeft(s) == -1 && !OnCabinetBottom(grid, s)) {
            sect->LeftStenk()->SetTypeConnBottom(TStenk::ConnPotolok);
            sect->BottomStenk()->SetTypeConnTop(TStenk::ConnPotolok);
        }
        // The next part's left wall serves as the divider; the last part's right wall is decided
        // after the loop.
        sect->RightStenk()->SetAct(false);
        if (j + 1 < calc.rows.size()) s = grid.VertSplit(s, CutAfter(calc.rows[j], t));
    }
    TSect_CollectionItem* last = grid.Sect(s);
    SetWall(last->RightStenk(), calc.params.rightStenk, t);
    const TConnect top = TopJoint(grid, s, true);
    last->RightStenk()->SetTypeConnTop(top);
    last->TopStenk()->SetTypeConnBottom(top);
    if (grid.BottomSectRight(s) == -1 && !OnCabinetBottom(grid, s)) {
        last->RightStenk()->SetTypeConnBottom(TStenk::ConnPotolok);
        last->BottomStenk()->SetTypeConnBottom(TStenk::ConnPotolok);
    }
}

}  // namespace

TSectSplit SplitGrid(TModelDedar_ListCollection& model, int n, bool horizontal, int count) {
    const TSect_CollectionItem* s = Grid(model).Sect(n);
    TSectSplit split;
    TMemGridParams& p = split.params;
    p.mode = horizontal ? TMemGridMode::Hor : TMemGridMode::Vert;
    // Stacked parts share the section's height, parts side by side its width.
    p.length = horizontal ? s->Bottom()->Y() - s->Top()->Y() : s->Bottom()->X() - s->Top()->X();
    p.tolst = Firm_Dedar_Sets().TolDSP;
    p.loopBreak = Firm_Dedar_Sets().LoopBreak;
    split.rows = MemGridRows(p.mode, count);
    if (horizontal) PresetHor(model, n, split);
    else PresetVert(model, n, split);
    // The sizes are computed last, when the presets have settled which walls the parts get.
    RecalcRazm(split.rows, p);
    return split;
}

void ApplySplit(TModelDedar_ListCollection& model, int n, const TSectSplit& split) {
    TArrSect_ListCollection& grid = Grid(model);
    if (split.params.mode == TMemGridMode::Hor) ApplyHor(grid, n, split);
    else ApplyVert(grid, n, split);
    // Count() is read after the cuts, so the new sections are recalculated along with the old
    // ones.
    for (int i = 0; i < grid.Count(); ++i) grid.RecalcSectRazm(i);
}
