#include "editor/EditorController.h"

#include "editor/EditorOps.h"
#include "editor/EditorSelection.h"
#include "editor/InputNumber.h"
#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "platform/base/DialogService.h"

#include <cmath>
#include <vector>

namespace {

// Section command codes.
enum SectCode {
    kSplit2 = 1, kSplit3 = 2, kSplit4 = 3, kSplitX = 5,
    kVSplit2 = 7, kVSplit3 = 8, kVSplit4 = 9, kVSplitX = 10,
    kRangeLeftRight = 11, kRangeTopBottom = 12, kMerge = 13, kResize = 14,
    kEditElem = 101, kDelElem = 102, kDelDoor = 103, kEditDoor = 104, kDelGroupDoor = 105, kMoveGroupDoor = 106,
    kReplPropDoor = 201, kZadnStenkOld = 204, kDepth = 301, kElemList = 302,
    kSwitchWall = 401, kFullWall = 402, kJoinPosts = 403, kJointType = 404, kWallProps = 405, kBackWallProps = 406,
    kMoveVertLine = 407, kMoveHorLine = 408, kSwitchPlank = 409, kEditPlank = 410, kRadiusShelf = 411,
    kEditPodium = 412, kSectProps = 10004,
};
// Element and door command codes beyond the element types.
enum ElemCode { kHingedDoors = 10001, kSlidingDoors = 10002, kPodium = 10003, kBackWall = 50000 };
// Catalogue element types with a meaning of their own in the general element command.
constexpr int kTypePodium = 125, kTypeBackWall = 126;
constexpr int kFirstViboType = 41, kLastViboType = 62, kViboType70 = 70;
constexpr int kViboSubAddon = 53;  // the sub-element whose additional element code 109 toggles

struct CodeType {
    int code, type;
};
// The standard element tools and the element types they place.
constexpr CodeType kStandardElems[] = {{1, 12}, {2, 5},  {3, 7},  {4, 9},   {5, 11},  {6, 14},
                                       {7, 37}, {8, 38}, {9, 64}, {10, 3},  {11, 4},  {12, 6},
                                       {13, 8}, {14, 10}, {15, 13}, {16, 36}, {17, 31}};
// The Vibo tools that add an element of their own.
constexpr CodeType kViboElems[] = {{101, 52}, {102, 55}, {103, 48}, {104, 49},
                                   {105, 51}, {106, 50}, {107, 41}, {116, 46}};
// The Vibo tools that add a sub-element through the inspector.
constexpr CodeType kViboInspectedSubs[] = {{110, 47}, {111, 42}, {112, 43}, {113, 44}};

template <size_t N>
int TypeOf(const CodeType (&table)[N], int code) {
    for (const CodeType& c : table)
        if (c.code == code) return c.type;
    return 0;
}

int SplitParts(int code) {
    switch (code) {
    case kSplit2: case kVSplit2: return 2;
    case kSplit3: case kVSplit3: return 3;
    case kSplit4: case kVSplit4: return 4;
    default: return 0;
    }
}

bool Holds(const QPoint& p1, const QPoint& p2, QPoint at) {
    return p1.x() < at.x() && at.x() < p2.x() && p1.y() < at.y() && at.y() < p2.y();
}

// A cursor value on a panel: 0 and below show "0", the cabinet's outer edge and beyond show
// the edge.
QString PanelText(Fixed value, Fixed edge) {
    if (value <= Fixed(0)) return QStringLiteral("0");
    return QString::number((value < edge ? value : edge).trunc());
}

}  // namespace

TEditorController::TEditorController(TModelDedar_ListCollection& model, TEditorOps& ops, TEditorView& view)
    : model_(model), ops_(ops), view_(view) {}

int TEditorController::StandardElemType(int code) { return TypeOf(kStandardElems, code); }

bool TEditorController::busy() const { return model_.Drawing || handling_; }

// ---- tools

bool TEditorController::SelectTool(int code, TToolKind kind, const QString& name) {
    if (busy()) return false;
    const QString command = name.isEmpty() ? QString::number(int(kind)) + u':' + QString::number(code) : name;
    if (command == toolName_) return false;
    if (kind == TToolKind::Sect) model_.SetSectCommand(code);
    else model_.SetElemCommand(code);
    toolName_ = command;
    toolKind_ = kind;
    return true;
}

void TEditorController::ClearTool() {
    if (busy()) return;
    model_.SetElemCommand(-1);
    model_.SetSectCommand(-1);
    toolName_.clear();
    toolKind_ = TToolKind::Sect;
    ResetSelection(model_);
    view_.RedrawAll();
    view_.UpdateCaption();
}

// ---- the cursor

void TEditorController::setCursor(QPoint pixel) {
    model_.CursorPixel = pixel;
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const double scale = model_.Mashtab();
    if (scale <= 0) return;
    // Whole millimetres, truncated towards zero.
    model_.CursorModel.X = Fixed(int(std::trunc((pixel.x() - firm.XOtst.toDouble()) / scale)));
    model_.CursorModel.Y = Fixed(int(std::trunc((pixel.y() - firm.YOtst.toDouble()) / scale)));
    model_.CursorModel.H = Fixed(0);
}

TMyPoint TEditorController::cursor() const {
    return {model_.CursorModel.X, model_.CursorModel.Y, model_.CursorModel.H};
}

void TEditorController::showCursorPanels() {
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    const int corner = grid.LeftRightSectN();
    if (corner < 0 || corner >= grid.Count()) return;
    const TMyCoord* edge = grid.Sect(corner)->Bottom();
    view_.ShowCursor(PanelText(model_.CursorModel.X, edge->X()), PanelText(model_.CursorModel.Y, edge->Y()));
}

// ---- mouse

void TEditorController::Move(QPoint pixel) {
    if (busy()) return;
    if (model_.ItemDedar()->Sect()->Count() > 0) {
        setCursor(pixel);
        showCursorPanels();
        switch (model_.CurSectCommand) {
        case kDelDoor: case kEditDoor: case kMoveGroupDoor: viewDoorRange(); break;
        case kDepth: case kRadiusShelf:
            if (model_.DragSectFirst >= 0 && model_.DragActive) {
                model_.DragSectLast = model_.ItemDedar()->Sect()->SearchSect(cursor());
                view_.RedrawSelection();
                view_.UpdateCaption();
            }
            break;
        default: break;
        }
        if (model_.CurElemCommand == kHingedDoors || model_.CurElemCommand == kSlidingDoors) viewDoorRange();
        if (model_.CellRangeMode >= 1 && model_.CellRangeMode <= 4) {
            SelSectRange(model_);
            view_.RedrawSelection();
            view_.UpdateCaption();
        }
    }
    view_.ShowMessages();
}

void TEditorController::viewDoorRange() {
    if (!model_.DragActive) return;
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    const TMyPoint p = cursor();
    for (int i = 0; i < grid.Count(); ++i) {
        const TSect_CollectionItem* s = grid.Sect(i);
        if (!(s->Top()->X() < p.X && p.X < s->Bottom()->X() && s->Top()->Y() < p.Y && p.Y < s->Bottom()->Y()))
            continue;
        if (!model_.RangeActive || model_.RangeSectFirst < 0 || model_.RangeSectLast < 0) continue;
        view_.RedrawSelection();
        view_.UpdateCaption();
        model_.RangeSectLast = i;
        const TSect_CollectionItem* first = grid.Sect(model_.RangeSectFirst);
        view_.DrawRangeFrame(QRect(QPoint(model_.ModelToScreenX(first->Top()->X()),
                                          model_.ModelToScreenY(first->Top()->Y())),
                                   QPoint(model_.ModelToScreenX(s->Bottom()->X()),
                                          model_.ModelToScreenY(s->Bottom()->Y()))));
    }
}

void TEditorController::Press(Qt::MouseButton button, QPoint pixel) {
    if (busy()) return;
    handling_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{handling_};
    setCursor(pixel);
    bool changed = false;
    if (button == Qt::RightButton) {
        // The first pick of a merge or resize and a picked-up door group are drawn with the
        // sections, not in the overlay: clearing them takes a full redraw.
        changed = model_.MergeSect >= 0 || model_.ResizeSect >= 0 || model_.DoorGroupPicked;
        ResetSelection(model_);
    } else if (button == Qt::LeftButton) {
        changed = sectCommand() || doorCommand();
    }
    afterPress(changed);
}

void TEditorController::afterPress(bool changed) {
    if (changed) {
        ops_.ApplyDefBare();
        view_.RedrawAll();
    } else {
        view_.RedrawSelection();
    }
    view_.UpdateCaption();
    model_.CheckModel();
    view_.ShowMessages();
}

void TEditorController::Release(Qt::MouseButton button, QPoint pixel) {
    if (busy()) return;
    handling_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{handling_};
    setCursor(pixel);
    if (model_.CellRangeMode != -1) {
        InpRangeRazm(model_);
        ops_.ApplyDefBare();
        view_.RedrawAll();
        view_.UpdateCaption();
    }
    if (model_.DragActive && button == Qt::LeftButton) finishDrag();
    view_.ShowMessages();
}

void TEditorController::finishDrag() {
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    const int under = grid.SearchSect(cursor());
    if (under >= 0) {
        const bool range = model_.RangeSectFirst >= 0 && model_.RangeSectLast >= 0;
        auto corner1 = [&] { return PointOf(grid.Sect(model_.RangeSectFirst)->Top()); };
        auto corner2 = [&] { return PointOf(grid.Sect(model_.RangeSectLast)->Bottom()); };
        if (model_.CurElemCommand == kHingedDoors && range) {
            ops_.NewDoorPetli(corner1(), corner2());
            ops_.JoinStenks();
            model_.SetSelSect(false, -1, -1, false);
        } else if (model_.CurElemCommand == kSlidingDoors && range) {
            ops_.NewDoor(corner1(), corner2());
            view_.ResizeBitmap();
            ops_.JoinStenks();
            model_.SetSelSect(false, -1, -1, false);
        } else if (model_.RangeActive && model_.CurSectCommand == kMoveGroupDoor && range) {
            putDownDoorGroup();
        }
        if (model_.DragSectFirst >= 0) {
            if (model_.CurSectCommand == kRadiusShelf) ops_.SetRadPolkRange(model_.DragSectFirst, under);
            else if (model_.CurSectCommand == kDepth) ops_.SetGlubRange(model_.DragSectFirst, under);
        }
    }
    // A drag released outside every section does nothing; a picked door group stays picked.
    model_.SetSelSect(false, -1, -1, false);
    model_.DragSectFirst = -1;
    ops_.ApplyDefBare();
    view_.RedrawAll();
    view_.UpdateCaption();
    model_.CheckModel();
}

void TEditorController::putDownDoorGroup() {
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    const TMyPoint p1 = PointOf(grid.Sect(model_.RangeSectFirst)->Top());
    const TMyPoint p2 = PointOf(grid.Sect(model_.RangeSectLast)->Bottom());
    TGrupDoors_CollectionItem* moved = model_.GrupDoorBackup->FirstGrupDoor();
    const int made = moved->TypeDoor() == TGrupDoors_CollectionItem::RazdvigDoor ? ops_.NewDoor(p1, p2)
                                                                                  : ops_.NewDoorPetli(p1, p2);
    TArrGrupDoors_ListCollection* doors = model_.ItemDedar()->Doors();
    if (made < 0 || made >= doors->Count()) {
        // No group was made over the range: the moved group goes back where it was.
        PutBackDoorGroup(model_);
    } else {
        // The doors keep the finish they had, and whether it was the user's own.
        doors->CopyGrupDoor(moved, doors->GrupDoor(made), true);
        model_.DoorGroupPicked = false;
    }
    ops_.JoinStenks();
    model_.SetSelSect(false, -1, -1, false);
}

// ---- section commands

bool TEditorController::sectCommand() {
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    const TMyPoint p = cursor();
    // The sections under the point as the press found them: sections a command appends are
    // not visited again.
    std::vector<int> hits;
    for (int i = 0; i < grid.Count(); ++i) {
        const TSect_CollectionItem* s = grid.Sect(i);
        if (s->Top()->X() < p.X && p.X < s->Bottom()->X() && s->Top()->Y() < p.Y && p.Y < s->Bottom()->Y())
            hits.push_back(i);
    }
    if (hits.empty()) return false;
    bool changed = false;
    for (int i : hits) {
        if (model_.CurSectCommand == kMerge || model_.CurSectCommand == kResize) {
            const int merged = model_.MergeSect;
            changed = mergeOrResize(i);
            if (merged >= 0 && model_.MergeSect == -1) return true;  // the merge ends the command
        } else if (model_.CurSectCommand != -1) {
            if (sectTool(i)) changed = true;
        }
        if (model_.CurElemCommand != -1) changed = elemTool(i);
    }
    ops_.JoinStenks();
    return changed;
}

bool TEditorController::sectTool(int i) {
    const TMyPoint p = cursor();
    const int code = model_.CurSectCommand;
    switch (code) {
    case kSplit2: case kSplit3: case kSplit4: return ops_.SplitSect(i, true, SplitParts(code));
    case kVSplit2: case kVSplit3: case kVSplit4: return ops_.SplitSect(i, false, SplitParts(code));
    case kSplitX: case kVSplitX: {
        const std::optional<int> parts = askCount(kSectCountPrompt, kSectCountStart);
        return parts && ops_.SplitSect(i, code == kSplitX, *parts);
    }
    case kRangeLeftRight: SelSectLeftRight(model_, i); return false;
    case kRangeTopBottom: SelSectTopBottom(model_, i); return false;
    case kEditElem: editElemAtCursor(i); return true;
    case kDelElem: return ops_.DelElemXY(i, p);
    case kMoveGroupDoor:
        // A press on a door picks its group up (the door commands); elsewhere it starts the
        // range the picked group is put down over.
        if (!model_.DoorGroupPicked) {
            bool unused = false;
            if (doorsAtCursor(-1, unused)) return false;
        }
        model_.SetSelSect(true, i, i, true);
        return false;
    case kZadnStenkOld: case kBackWallProps: return ops_.EditZadnStenk(i);
    case kDepth:
        model_.DragSectFirst = i;
        model_.DragActive = true;
        return false;
    case kRadiusShelf:
        if (model_.DragSectFirst == -1) {
            model_.DragSectFirst = model_.DragSectLast = i;
            model_.DragActive = true;
        }
        return false;
    case kElemList: return ops_.WinSpisElem(i);
    case kSwitchWall: return ops_.SwitchStenkXY(i, p);
    case kFullWall: return ops_.SetFullStenkXY(i, p);
    case kJointType: return ops_.SetTypeConnInvXY(i, p);
    case kWallProps: return ops_.EditStenkXY(i, p);
    // The line moves change the grid: the drawing follows.
    case kMoveVertLine: ops_.VertLineMoveXY(i, p); return true;
    case kMoveHorLine: ops_.HorLineMoveXY(i, p); return true;
    case kEditPodium:
        if (!model_.ItemDedar()->Sect()->Sect(i)->Podium()->Active()) return false;
        ops_.EditPodium(i);
        return true;
    case kSectProps: return ops_.EditSectProps(i);
    case kJoinPosts: default: return false;
    }
}

bool TEditorController::mergeOrResize(int i) {
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    if (model_.MergeSect == -1 && model_.ResizeSect == -1) {
        ResetSelection(model_);
        (model_.CurSectCommand == kMerge ? model_.MergeSect : model_.ResizeSect) = i;
    } else {
        if (model_.ResizeSect >= 0 && grid.SectSosed(model_.ResizeSect, i) != -1) ops_.SetSosedRazm(model_.ResizeSect, i);
        if (model_.MergeSect >= 0 && grid.SectSosed(model_.MergeSect, i) != -1) {
            ops_.MergeSect(model_.MergeSect, i);
            ops_.RecalcElemsAll();
            ops_.JoinStenks();
            // The first section is gone: the next merge starts with a first click again.
            model_.MergeSect = -1;
            return true;
        }
    }
    ops_.RecalcSectRazm(i);
    ops_.RecalcElemsAll();
    return true;
}

bool TEditorController::elemTool(int i) {
    const int code = model_.CurElemCommand;
    if (toolKind_ == TToolKind::Catalogue) return placeCatalogueElem(i, code);
    if ((code >= 1 && code <= 100) || code == kPodium || code == kBackWall) return placeStandardElem(i);
    if (code >= 101 && code <= 199) return placeViboElem(i);
    if (code == kHingedDoors || code == kSlidingDoors) model_.SetSelSect(true, i, i, true);
    return false;
}

// ---- door commands

bool TEditorController::doorCommand() {
    const int code = model_.CurSectCommand;
    bool changed = false;
    switch (code) {
    case kDelDoor: case kEditDoor: case kDelGroupDoor: case kMoveGroupDoor: case kReplPropDoor:
        doorsAtCursor(code, changed);
        return changed;
    case kSwitchPlank:
        for (int g = 0; g < model_.ItemDedar()->Doors()->Count(); ++g) changed = ops_.SwitchPlankaPrim(g, cursor());
        return changed;
    case kEditPlank:
        for (int g = 0; g < model_.ItemDedar()->Doors()->Count(); ++g) changed = ops_.EditPlankXY(g, cursor());
        return changed;
    default: return false;
    }
}

// Runs the door command of that code on the doors under the cursor (code -1 only looks);
// true when a door was found.
bool TEditorController::doorsAtCursor(int code, bool& changed) {
    TArrGrupDoors_ListCollection* doors = model_.ItemDedar()->Doors();
    bool found = false;
    for (int g = 0; g < doors->Count(); ++g) {
        TGrupDoors_CollectionItem* group = doors->GrupDoor(g);
        for (int d = 0; d < group->Doors()->Count(); ++d) {
            const TDoors_CollectionItem* door = group->Doors()->GetItem(d);
            if (!Holds(door->P1(), door->P2(), model_.CursorPixel)) continue;
            found = true;
            switch (code) {
            case kDelDoor: changed = ops_.DelDoorAsk(g, d); return true;
            case kEditDoor:
                ops_.EditDoor(g, d);
                view_.ResizeBitmap();
                changed = true;
                break;
            case kDelGroupDoor:
                // The group may be gone: the search ends here.
                ops_.DelGrupDoorAsk(g);
                changed = true;
                return true;
            case kMoveGroupDoor:
                if (model_.RangeActive || model_.DoorGroupPicked) break;
                SelGrupDoorMove(model_, g);
                changed = true;  // the group left the cabinet: the drawing follows
                return true;
            case kReplPropDoor: changed = ops_.ReplPropDoor(g, d); break;
            default: return true;
            }
        }
    }
    return found;
}

// ---- element placement

void TEditorController::editElemAtCursor(int i) {
    int j = -1, e = -1;
    model_.ItemDedar()->Sect()->SelElemXY(i, cursor(), j, e);
    if (e < 0) return;
    ops_.EditElem(i, e, j);
    ops_.RecalcElemsSect(i);
}

bool TEditorController::placeStandardElem(int i) {
    switch (model_.CurElemCommand) {
    case kPodium: ops_.SwitchPodium(i); return placeCatalogueElem(i, 0);
    case kBackWall: ops_.SwitchZadnStenk(i); return placeCatalogueElem(i, 0);
    default: return placeCatalogueElem(i, StandardElemType(model_.CurElemCommand));
    }
}

bool TEditorController::placeCatalogueElem(int i, int typeId) {
    if ((typeId >= kFirstViboType && typeId <= kLastViboType) || typeId == kViboType70) {
        ShowError(kViboRefused);
        return false;
    }
    if (typeId == kTypePodium) ops_.SwitchPodium(i);
    else if (typeId == kTypeBackWall) ops_.SwitchZadnStenk(i);
    else if (typeId > 0) {
        const int made = ops_.NewElem(i, typeId);
        if (made >= 0 && model_.ManyElemsMode) {
            if (const std::optional<int> count = askCount(kElemCountPrompt, kElemCountStart))
                ops_.CopyElem(i, made, -1, *count - 1);
        }
    }
    return finishPlacement(i);
}

bool TEditorController::placeViboElem(int i) {
    const int code = model_.CurElemCommand;
    TSect_CollectionItem* sect = model_.ItemDedar()->Sect()->Sect(i);
    const TMyPoint p = cursor();
    if (code == 109) {
        int j = -1, e = -1;
        model_.ItemDedar()->Sect()->SelElemXY(i, p, j, e);
        if (e >= 0 && j >= 0) {
            TElemCollectionItem* sub = sect->Elems()->Elem(e)->ChildEl()->Elem(j);
            if (sub->IDElem()->ID() == kViboSubAddon) sub->SetAddDopolnElem(!sub->AddDopolnElem());
        }
        return finishPlacement(i);
    }
    int e = -1, j = -1;
    for (int k = 0; k < sect->Elems()->Count() && j < 0; ++k) {
        const TElemCollectionItem* main = sect->Elems()->Elem(k)->M()->El();
        const QPoint p1 = main->P1(), p2 = main->P2();
        if (!(Fixed(p1.x()) <= p.X && p.X <= Fixed(p2.x()) && Fixed(p1.y()) <= p.Y && p.Y <= Fixed(p2.y()))) continue;
        e = k;
        if (code == 108) j = ops_.AddElemChild(i, k, kViboSubAddon);
        else if (code == 115) j = ops_.AddElemChild(i, k, 54);
        else if (const int type = TypeOf(kViboInspectedSubs, code)) j = ops_.NewChildElem(i, k, type);
        else if (code == 114) j = main->IDElem()->ID() == 41 ? ops_.NewChildElem(i, k, 45) : ops_.AddElemChild(i, k, 45);
        if (j < 0) e = -1;
    }
    if (j < 0) {
        if (const int type = TypeOf(kViboElems, code)) e = ops_.AddElem(i, type);
    }
    if (e >= 0 && model_.ManyElemsMode) {
        if (const std::optional<int> count = askCount(kElemCountPrompt, kElemCountStart))
            ops_.CopyElem(i, e, j, *count - 1);
    }
    return finishPlacement(i);
}

bool TEditorController::finishPlacement(int i) {
    ops_.CheckSect(i);
    ops_.RecalcElemsSect(i);
    model_.DragActive = false;
    return true;
}

std::optional<int> TEditorController::askCount(const QString& prompt, int start) const {
    int count = start;
    view_.ActivateForQuestion();
    if (!TfmInputNumber::InputNumInt(prompt, count)) return std::nullopt;
    return count;
}
