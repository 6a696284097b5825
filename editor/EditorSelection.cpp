/*
 * Carries out the selection steps of commands that need several clicks or a drag, with all state
 * held in the model. A chain starts in SelSectLeftRight or SelSectTopBottom, is walked towards the
 * cursor by SelSectRange and is used up by InpRangeRazm. CellRangeMode ties these steps together:
 * it names the edge that is followed, measured and finally cut. A door group being moved waits in
 * GrupDoorBackup while DoorGroupPicked is set, and PutBackDoorGroup returns it to the cabinet.
 */
#include "editor/EditorSelection.h"

#include "model/InputNum.h"
#include "model/ModelDedar.h"

namespace {

// The side codes of a pending range-size command.
enum SideCode { kNone = -1, kLeftDown = 1, kRightDown = 2, kTopRight = 3, kBottomRight = 4 };
// The inserted section is at least this wide, and leaves at least this much of the chain.
constexpr int kMinRangeSize = 10;

TArrSect_ListCollection& Grid(TModelDedar_ListCollection& model) { return *model.ItemDedar()->Sect(); }

TMyPoint Cursor(const TModelDedar_ListCollection& model) {
    return {model.CursorModel.X, model.CursorModel.Y, model.CursorModel.H};
}

// Half of a length in whole millimetres, truncated.
Fixed Half(Fixed length) { return Fixed(int(length.trunc() / 2)); }

struct Quarters {
    bool inX, inY, upper, lower, right;
};

// Where the cursor lies in section n: strictly inside its box, its upper or lower half, its
// right half.
Quarters QuartersOf(TModelDedar_ListCollection& model, int n) {
    const TSect_CollectionItem* s = Grid(model).Sect(n);
    const Fixed x = model.CursorModel.X, y = model.CursorModel.Y;
    const Fixed x1 = s->Top()->X(), y1 = s->Top()->Y(), x2 = s->Bottom()->X(), y2 = s->Bottom()->Y();
    // Both halves exclude the middle itself: in a section from 0 to 601 the middle is 300, so a
    // cursor at exactly 300 is neither upper nor lower.
    const Fixed midY = y1 + Half(y2 - y1), midX = x1 + Half(x2 - x1);
    Quarters q;
    q.inX = x1 < x && x < x2;
    q.inY = y1 < y && y < y2;
    q.upper = q.inX && y1 < y && y < midY;
    q.lower = q.inX && midY < y && y < y2;
    q.right = midX < x && x < x2 && q.inY;
    return q;
}

void StartChain(TModelDedar_ListCollection& model, int n) {
    model.CellRangeFirst = n;
    model.CellRangeLast = n;
}

// The next section along the edge that the side code names, or -1 for an unknown code, which ends
// the walk.
int NextOnChain(const TArrSect_ListCollection& grid, int code, int b) {
    switch (code) {
    case kLeftDown: return grid.BottomSectLeft(b);
    case kRightDown: return grid.BottomSectRight(b);
    case kTopRight: return grid.RightSectTop(b);
    case kBottomRight: return grid.RightSectBottom(b);
    default: return -1;
    }
}

}  // namespace

void ResetSelection(TModelDedar_ListCollection& model) {
    model.MergeSect = -1;
    model.ResizeSect = -1;
    // PutBackDoorGroup clears the flag, so a second reset does not add the group twice.
    if (model.DoorGroupPicked) PutBackDoorGroup(model);
    model.DragSectFirst = -1;
    model.CellRangeFirst = -1;
    model.CellRangeLast = -1;
    model.DragActive = false;
}

void SelSectLeftRight(TModelDedar_ListCollection& model, int n) {
    StartChain(model, n);
    const Quarters q = QuartersOf(model, n);
    // The order matters: in the upper right quarter both tests hold and the later one wins.
    if (q.upper) model.CellRangeMode = kLeftDown;
    if (q.right) model.CellRangeMode = kRightDown;
}

void SelSectTopBottom(TModelDedar_ListCollection& model, int n) {
    StartChain(model, n);
    const Quarters q = QuartersOf(model, n);
    if (q.upper) model.CellRangeMode = kTopRight;
    if (q.lower) model.CellRangeMode = kBottomRight;
}

void SelSectRange(TModelDedar_ListCollection& model) {
    TArrSect_ListCollection& grid = Grid(model);
    const int a = grid.SearchSect(Cursor(model));
    // On the first section the loop below does not run, so a chain dragged back to its start is
    // shortened here.
    if (a == model.CellRangeFirst) model.CellRangeLast = a;
    // A chain never visits a section twice; the bound keeps a damaged grid from looping.
    int b = model.CellRangeFirst;
    // The walk begins at the first section each time, so moving back shortens the chain. With
    // sections 3, 5 and 8 along the edge, a cursor in 5 ends it at 5 even if it had reached 8.
    for (int steps = 0; b != a && b != -1 && steps < grid.Count(); ++steps) {
        b = NextOnChain(grid, model.CellRangeMode, b);
        if (b == -1) break;
        model.CellRangeLast = b;
    }
}

void InpRangeRazm(TModelDedar_ListCollection& model) {
    TArrSect_ListCollection& grid = Grid(model);
    // Copied before the fields are cleared, so that every way out below leaves no chain pending.
    const int first = model.CellRangeFirst, last = model.CellRangeLast, code = model.CellRangeMode;
    model.CellRangeMode = kNone;
    model.CellRangeFirst = -1;
    model.CellRangeLast = -1;
    if (first < 0 || last < 0) return;
    Fixed smallest;
    switch (code) {
    case kLeftDown: smallest = grid.MinWidthLeft(first, last); break;
    case kRightDown: smallest = grid.MinWidthRight(first, last); break;
    case kTopRight: smallest = grid.MinHeightTop(first, last); break;
    case kBottomRight: smallest = grid.MinHeightBottom(first, last); break;
    default: return;
    }
    // With a smallest size of 400 the answer may run from 10 to 390.
    const Fixed size = TfmInputNum::InpNumber(kMinRangeSize, smallest - Fixed(kMinRangeSize), 0);
    if (size.isZero()) return;
    // Each side code must cut along the edge its minimum was measured on, otherwise the size could
    // be more than a section of the chain can give.
    switch (code) {
    case kLeftDown: grid.SetWidthRangeLeft(first, last, size); break;
    case kRightDown: grid.SetWidthRangeRight(first, last, size); break;
    case kTopRight: grid.SetHeightRangeTop(first, last, size); break;
    case kBottomRight: grid.SetHeightRangeBottom(first, last, size); break;
    }
}

void SelGrupDoorMove(TModelDedar_ListCollection& model, int g) {
    TArrGrupDoors_ListCollection* doors = model.ItemDedar()->Doors();
    TGrupDoors_CollectionItem* picked = model.GrupDoorBackup->FirstGrupDoor();
    // The copy must come before DelGrupDoor, which removes the original; the corners below are
    // read from the copy.
    picked->Assign(doors->GrupDoor(g));
    doors->DelGrupDoor(g);
    model.DoorGroupPicked = true;
    TArrSect_ListCollection& grid = Grid(model);
    int first = grid.SearchSectLeftTop(PointOf(picked->Top()));
    // A corner that hits no section falls back to section 0, and a missing last one to the first,
    // so SetSelSect gets no negative index.
    if (first < 0) first = 0;
    int last = grid.SearchSectRightBottom(PointOf(picked->Bottom()));
    if (last < 0) last = first;
    model.SetSelSect(true, first, last, false);
}

void PutBackDoorGroup(TModelDedar_ListCollection& model) {
    // The count is checked as well as the flag, since group 0 is read from the backup.
    if (model.DoorGroupPicked && model.GrupDoorBackup->Count() > 0)
        model.ItemDedar()->Doors()->Add()->Assign(model.GrupDoorBackup->GrupDoor(0));
    model.DoorGroupPicked = false;
    // The section selection is dropped even when no group was waiting.
    model.SetSelSect(false, -1, -1, false);
}
