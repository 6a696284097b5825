/*
 * Runs the editor tools' commands on the model, mostly by passing each call on to the cabinet's
 * section grid. A split along given cuts also hands the walls over between the parts after each
 * cut. Calls that would open a window return a fixed answer instead: false for a dialog that did
 * not happen, but true for an element or a door, so that the caller goes on with it as it is.
 * Supports reads the tool table to tell which tools can be offered.
 */
#include "editor/EditorOps.h"

#include "editor/SectSplit.h"
#include "editor/WallTemplates.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"


namespace {

TStenk* SideWall(TSect_CollectionItem* s, SectSide side) {
    switch (side) {
    case SectSide::Left: return s->LeftStenk();
    case SectSide::Right: return s->RightStenk();
    case SectSide::Top: return s->TopStenk();
    case SectSide::Bottom: return s->BottomStenk();
    }
    return nullptr;
}

// The new part of a split takes over the outer walls of the section it came from on the side
// it lies and along the cut; the cut becomes an active wall of default thickness on the old
// part; the new part's wall on the cut stays open.
void WallsAfterSplit(TSect_CollectionItem* old, TSect_CollectionItem* added, bool horizontal) {
    // A horizontal cut gives far = Bottom, nearSide = Top and along = Left, Right: the added part
    // lies below and takes those three outer walls. A vertical cut turns this by a quarter.
    const SectSide far = horizontal ? SectSide::Bottom : SectSide::Right;
    const SectSide nearSide = horizontal ? SectSide::Top : SectSide::Left;
    const SectSide along[2] = {horizontal ? SectSide::Left : SectSide::Top,
                               horizontal ? SectSide::Right : SectSide::Bottom};
    // This copy must come before the cut is reset below, because the old part's far wall is the
    // very wall that becomes the cut.
    for (SectSide side : {far, along[0], along[1]}) {
        SideWall(added, side)->Assign(SideWall(old, side));
        SideWall(added, side)->SetAct(SideWall(old, side)->Act());
    }
    added->BackStenk()->Assign(old->BackStenk());
    added->BackStenk()->SetAct(old->BackStenk()->Act());
    // One board stands on the cut, and it belongs to the old part; a second active wall here would
    // count its thickness twice.
    SideWall(added, nearSide)->SetAct(false);
    TStenk* cut = SideWall(old, far);
    cut->Defaults();
    cut->SetAct(true);
    cut->Material()->RazmerID()->SetTolst(Firm_Dedar_Sets().TolDSP);
}

}  // namespace

TArrSect_ListCollection& TEditorOps::grid() const { return *model_.ItemDedar()->Sect(); }

bool TEditorOps::Supports(int sectCode) const {
    const TEditorTool* tool = FindEditorTool(TToolKind::Sect, sectCode);
    // A code without a row in the table counts as supported.
    if (!tool) return true;
    switch (tool->need) {
    case TToolNeed::Model: return true;
    // HasInspector by default asks Supports about kEditDoorCode, so the row of that code must not
    // need InspectorDialog itself, or the two would call each other without end.
    case TToolNeed::InspectorDialog: return HasInspector();
    case TToolNeed::Inspector:
    case TToolNeed::Window: return Brings(tool->need);
    }
    return false;
}

bool TEditorOps::SplitSect(int n, bool horizontal, int parts) {
    if (parts < 2) return false;
    ApplySplit(model_, n, SplitGrid(model_, n, horizontal, parts));
    return true;
}

bool TEditorOps::SplitAt(int n, bool horizontal, const std::vector<Fixed>& cuts) {
    int s = n;
    Fixed done;
    for (Fixed cut : cuts) {
        TSect_CollectionItem* old = grid().Sect(s);
        // Cuts are measured from the first section's edge, but each split works inside the part
        // added last. Cuts of 400 and 900 split n at 400 and then the added part at 900 - 400 =
        // 500, which gives three sections.
        const int added = horizontal ? grid().HorSplit(s, int((cut - done).trunc()))
                                     : grid().VertSplit(s, int((cut - done).trunc()));
        WallsAfterSplit(old, grid().Sect(added), horizontal);
        grid().RecalcSectRazm(s);
        grid().RecalcSectRazm(added);
        done = cut;
        s = added;
    }
    return !cuts.empty();
}

void TEditorOps::MergeSect(int a, int b) { grid().MergeSect(a, b); }
bool TEditorOps::SetSosedRazm(int a, int b) { return grid().SetSosedRazm(a, b); }
void TEditorOps::RecalcSectRazm(int n) { grid().RecalcSectRazm(n); }
void TEditorOps::RecalcElemsAll() { grid().RecalcElemsAll(); }
void TEditorOps::JoinStenks() { grid().JoinStenks(); }
bool TEditorOps::SwitchStenkXY(int n, const TMyPoint& p) { return grid().SwitchStenkXY(n, p); }
bool TEditorOps::SetFullStenkXY(int n, const TMyPoint& p) { return grid().SetFullStenkXY(n, p); }
bool TEditorOps::SetTypeConnInvXY(int n, const TMyPoint& p) { return grid().SetTypeConnInvXY(n, p); }
bool TEditorOps::WinSpisElem(int) { return false; }
bool TEditorOps::EditSectProps(int) { return false; }

bool TEditorOps::EditPodium(int) { return false; }

void TEditorOps::SwitchPodium(int n) { grid().SwitchPodium(n); }
void TEditorOps::ApplyDefBare() { ::ApplyDefBare(model_); }
void TEditorOps::SwitchZadnStenk(int n) { grid().SwitchZadnStenk(n); }

int TEditorOps::NewElem(int n, int typeId) { return grid().AddElem(n, typeId); }
int TEditorOps::NewChildElem(int n, int e, int typeId) { return grid().Sect(n)->AddElemChild(e, typeId); }
bool TEditorOps::EditElem(int, int, int) { return true; }
int TEditorOps::AddElem(int n, int typeId) { return grid().AddElem(n, typeId); }
int TEditorOps::AddElemChild(int n, int e, int typeId) { return grid().Sect(n)->AddElemChild(e, typeId); }

void TEditorOps::CopyElem(int n, int e, int j, int copies) {
    TComplexElem_CollectionItem* complex = grid().Sect(n)->Elems()->Elem(e);
    for (int i = 0; i < copies; ++i) {
        // A negative j copies the whole complex element into the section; otherwise child j is
        // copied within the same complex element.
        if (j < 0) grid().Sect(n)->Elems()->Add()->Assign(complex);
        else complex->ChildEl()->Add()->Assign(complex->ChildEl()->Elem(j));
    }
}

void TEditorOps::CheckSect(int n) { model_.CheckSect(n); }
void TEditorOps::RecalcElemsSect(int n) { grid().RecalcElemsSect(n); }

bool TEditorOps::EditDoor(int, int) { return true; }
bool TEditorOps::EditPlank(TPlank*) { return false; }
bool TEditorOps::EditStenk(TStenk*) { return false; }
