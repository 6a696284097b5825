/*
 * Turns tool choices and mouse events into operations on the cabinet model. A tool is a table row
 * found by kind and code, whose member pointers say what to run on press, over doors, on move and
 * on release. A press visits the sections under the cursor first and tries the doors only if no
 * change was reported; a release finishes a cell range or a drag. The handlers share the cursor,
 * range, drag and pick fields of the model, and their boolean result chooses between a full redraw
 * and a redraw of the selection alone. Events that arrive while drawing or handling is under way
 * are dropped.
 */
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

// Catalogue element types with a meaning of their own in the general element command.
constexpr int kTypePodium = 125, kTypeBackWall = 126;
constexpr int kFirstViboType = 41, kLastViboType = 62, kViboType70 = 70;
constexpr int kViboSubAddon = 53;  // the sub-element whose additional element the switch toggles
constexpr int kViboMainWithInspectedSub = 41;  // a main element whose sub-elements the inspector makes
// Element tool codes run up to 199 (standard elements to 100, Vibo elements above); a code
// there without a row of its own still ends as a placement.
constexpr int kLastElemToolCode = 199;

// The borders do not count, so a point exactly on a door's edge misses it and an empty rectangle
// holds nothing.
bool Holds(const QPoint& p1, const QPoint& p2, QPoint at) {
    return p1.x() < at.x() && at.x() < p2.x() && p1.y() < at.y() && at.y() < p2.y();
}

// A cursor value on a panel: 0 and below show "0", the cabinet's outer edge and beyond show
// the edge.
QString PanelText(Fixed value, Fixed edge) {
    // With the edge at 2400, a value of -15 shows "0", 1200 shows "1200" and 2600 shows "2400".
    if (value <= Fixed(0)) return QStringLiteral("0");
    return QString::number((value < edge ? value : edge).trunc());
}

}  // namespace

TEditorController::TEditorController(TModelDedar_ListCollection& model, TEditorOps& ops, TEditorView& view)
    : model_(model), ops_(ops), view_(view) {}

int TEditorController::StandardElemType(int code) {
    // Only rows that place through placeElem carry an element type in param; for other rows the
    // number means something else, so they give 0, as does a code without a row.
    const TEditorTool* tool = FindEditorTool(TToolKind::Elem, code);
    return tool && tool->press == &TEditorController::placeElem ? tool->param : 0;
}

// A handler may open a question whose event loop delivers further mouse events; handling_ keeps
// those from starting a second operation inside the first.
bool TEditorController::busy() const { return model_.Drawing || handling_; }

// ---- tools

bool TEditorController::SelectTool(int code, TToolKind kind, const QString& name) {
    if (busy()) return false;
    // Without a name the key is built from kind and code, so kind value 1 with code 5 gives "1:5".
    // Choosing the tool that is already active returns false and leaves a selection in progress
    // alone.
    const QString command = name.isEmpty() ? QString::number(int(kind)) + u':' + QString::number(code) : name;
    if (command == toolName_) return false;
    if (kind == TToolKind::Sect) model_.SetSectCommand(code);
    else model_.SetElemCommand(code);
    toolName_ = command;
    // Catalogue and element tools both store their code as the element command, so the kind is
    // kept separately for elemTool to tell them apart.
    toolKind_ = kind;
    return true;
}

void TEditorController::ClearTool() {
    if (busy()) return;
    model_.SetElemCommand(-1);
    model_.SetSectCommand(-1);
    // With the name emptied, SelectTool accepts the same tool again.
    toolName_.clear();
    toolKind_ = TToolKind::Sect;
    ResetSelection(model_);
    view_.RedrawAll();
    view_.UpdateCaption();
}

// The model holds a section command or an element command, never both.
const TEditorTool* TEditorController::activeTool() const {
    if (model_.CurSectCommand != -1) return FindEditorTool(TToolKind::Sect, model_.CurSectCommand);
    return FindEditorTool(TToolKind::Elem, model_.CurElemCommand);
}

// ---- the cursor

void TEditorController::setCursor(QPoint pixel) {
    model_.CursorPixel = pixel;
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const double scale = model_.Mashtab();
    // Without a usable scale the pixel is already updated, but the millimetre position keeps its
    // last value; this also avoids dividing by zero.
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
    // The index can name no section, as in an empty grid; the panels then keep what they show.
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
        // The tool's move handler reads the position from the model, so it must run after
        // setCursor.
        if (const TEditorTool* tool = activeTool(); tool && tool->move) (this->*tool->move)();
        if (model_.CellRangeMode >= 1 && model_.CellRangeMode <= 4) {
            SelSectRange(model_);
            view_.RedrawSelection();
            view_.UpdateCaption();
        }
    }
    view_.ShowMessages();
}

void TEditorController::Press(Qt::MouseButton button, QPoint pixel) {
    if (busy()) return;
    handling_ = true;
    // The destructor clears the flag on each way out, an exception included; a flag left set would
    // make the editor ignore the mouse for good.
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
        // Because of the short circuit, doors are tried only when sectCommand returns false.
        // Section handlers that merely start a range or drag return false, which gives the doors
        // handler of the same tool its turn.
        changed = sectCommand() || doorCommand();
    }
    afterPress(changed);
}

void TEditorController::afterPress(bool changed) {
    if (changed) {
        ops_.ApplyDefBare();
        view_.RedrawAll();
    } else {
        // Even an unchanged model needs this, as the press may have started, moved or cleared a
        // selection.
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
    // Any button ends a cell range, whereas a drag is finished by the left button alone.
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
    const int under = model_.ItemDedar()->Sect()->SearchSect(cursor());
    if (under >= 0) {
        // The release handler needs the range and drag indices, so it runs before they are cleared
        // below.
        if (const TEditorTool* tool = activeTool(); tool && tool->release) (this->*tool->release)(under);
    }
    // A drag released outside every section does nothing; a picked door group stays picked.
    model_.SetSelSect(false, -1, -1, false);
    // Back to -1 because startRadiusDrag begins a new drag only from that value.
    model_.DragSectFirst = -1;
    ops_.ApplyDefBare();
    view_.RedrawAll();
    view_.UpdateCaption();
    model_.CheckModel();
}

bool TEditorController::rangeChosen() const { return model_.RangeSectFirst >= 0 && model_.RangeSectLast >= 0; }

// ---- the press

bool TEditorController::sectCommand() {
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    const TMyPoint p = cursor();
    // The sections under the point as the press found them: sections a command appends are
    // not visited again.
    std::vector<int> hits;
    for (int i = 0; i < grid.Count(); ++i) {
        const TSect_CollectionItem* s = grid.Sect(i);
        // The comparison is strict, so a press on the line between two sections hits neither of
        // them and sectCommand returns false.
        if (s->Top()->X() < p.X && p.X < s->Bottom()->X() && s->Top()->Y() < p.Y && p.Y < s->Bottom()->Y())
            hits.push_back(i);
    }
    if (hits.empty()) return false;
    const TEditorTool* tool =
        model_.CurSectCommand != -1 ? FindEditorTool(TToolKind::Sect, model_.CurSectCommand) : nullptr;
    bool changed = false;
    pressEnded_ = false;
    for (int i : hits) {
        if (tool && tool->press && (this->*tool->press)(*tool, i)) changed = true;
        // Later indices in hits may no longer fit the grid after a merge, so the loop is left at
        // once. JoinStenks is not missed, since pickPair has already called it.
        if (pressEnded_) return true;
        if (model_.CurElemCommand != -1) changed = elemTool(i);
    }
    ops_.JoinStenks();
    return changed;
}

bool TEditorController::elemTool(int i) {
    const int code = model_.CurElemCommand;
    // This check comes first because a catalogue code is itself an element type: type 5 must not
    // be looked up as element tool 5.
    if (toolKind_ == TToolKind::Catalogue) return placeCatalogueElem(i, code);
    if (const TEditorTool* tool = FindEditorTool(TToolKind::Elem, code)) return tool->press && (this->*tool->press)(*tool, i);
    return code >= 1 && code <= kLastElemToolCode && finishPlacement(i);
}

bool TEditorController::doorCommand() {
    const TEditorTool* tool =
        model_.CurSectCommand != -1 ? FindEditorTool(TToolKind::Sect, model_.CurSectCommand) : nullptr;
    return tool && tool->doors && (this->*tool->doors)();
}

bool TEditorController::doorsAtCursor(const std::function<bool(int g, int d)>& visit) {
    TArrGrupDoors_ListCollection* doors = model_.ItemDedar()->Doors();
    bool found = false;
    for (int g = 0; g < doors->Count(); ++g) {
        TGrupDoors_CollectionItem* group = doors->GrupDoor(g);
        for (int d = 0; d < group->Doors()->Count(); ++d) {
            const TDoors_CollectionItem* door = group->Doors()->GetItem(d);
            // Door corners are compared with the cursor in pixels, unlike sections, which are
            // tested in model millimetres.
            if (!Holds(door->P1(), door->P2(), model_.CursorPixel)) continue;
            found = true;
            // A visitor that removes the door or its group must return true, because the loop
            // would otherwise go on using the group pointer. The final result says whether a door
            // was found, not whether something changed.
            if (visit(g, d)) return true;
        }
    }
    return found;
}

// ---- section tools

bool TEditorController::splitHor(const TEditorTool& tool, int i) { return split(i, true, tool.param); }
bool TEditorController::splitVert(const TEditorTool& tool, int i) { return split(i, false, tool.param); }

// Parts 0: the user says how many.
bool TEditorController::split(int i, bool horizontal, int parts) {
    if (parts == 0) {
        const std::optional<int> asked = askCount(kSectCountPrompt, kSectCountStart);
        // A cancelled question gives no value, so the split is not called and the press reports no
        // change.
        return asked && ops_.SplitSect(i, horizontal, *asked);
    }
    return ops_.SplitSect(i, horizontal, parts);
}

bool TEditorController::rangeLeftRight(const TEditorTool&, int i) {
    // The helper only sets selection state, so false is enough: the overlay is redrawn and the
    // picture stays.
    SelSectLeftRight(model_, i);
    return false;
}

bool TEditorController::rangeTopBottom(const TEditorTool&, int i) {
    SelSectTopBottom(model_, i);
    return false;
}

bool TEditorController::mergeSect(const TEditorTool&, int i) { return pickPair(i, model_.MergeSect); }
bool TEditorController::resizeSect(const TEditorTool&, int i) { return pickPair(i, model_.ResizeSect); }

// The first click picks the section (`pick` is the model's MergeSect or ResizeSect), the
// second the neighbour that the first is merged with or sized against.
bool TEditorController::pickPair(int i, int& pick) {
    // `pick` is a reference to a field of the model, so writing it stores the first click there
    // for the second one to find. Both fields are tested, so a pick made by either tool counts as
    // the first click.
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    if (model_.MergeSect == -1 && model_.ResizeSect == -1) {
        ResetSelection(model_);
        // Written after ResetSelection, which clears earlier picks and would wipe this one too.
        pick = i;
    } else {
        // SectSosed gives -1 when the sections are not neighbours, and then nothing is resized and
        // the pick stays. The pick is not cleared here after a resize either, so a further click
        // can size another neighbour against the same section.
        if (model_.ResizeSect >= 0 && grid.SectSosed(model_.ResizeSect, i) != -1) ops_.SetSosedRazm(model_.ResizeSect, i);
        if (model_.MergeSect >= 0 && grid.SectSosed(model_.MergeSect, i) != -1) {
            ops_.MergeSect(model_.MergeSect, i);
            ops_.RecalcElemsAll();
            ops_.JoinStenks();
            // The first section is gone: the next merge starts with a first click again, and
            // this press visits no further section.
            model_.MergeSect = -1;
            pressEnded_ = true;
            return true;
        }
    }
    ops_.RecalcSectRazm(i);
    ops_.RecalcElemsAll();
    // True even for a first click, because the pick is drawn with the sections and shows only
    // after a full redraw.
    return true;
}

bool TEditorController::editElem(const TEditorTool&, int i) {
    editElemAtCursor(i);
    return true;
}

bool TEditorController::delElem(const TEditorTool&, int i) { return ops_.DelElemXY(i, cursor()); }
bool TEditorController::editBackWall(const TEditorTool&, int i) { return ops_.EditZadnStenk(i); }
bool TEditorController::elemList(const TEditorTool&, int i) { return ops_.WinSpisElem(i); }
bool TEditorController::switchWall(const TEditorTool&, int i) { return ops_.SwitchStenkXY(i, cursor()); }
bool TEditorController::fullWall(const TEditorTool&, int i) { return ops_.SetFullStenkXY(i, cursor()); }
bool TEditorController::jointType(const TEditorTool&, int i) { return ops_.SetTypeConnInvXY(i, cursor()); }
bool TEditorController::wallProps(const TEditorTool&, int i) { return ops_.EditStenkXY(i, cursor()); }
bool TEditorController::sectProps(const TEditorTool&, int i) { return ops_.EditSectProps(i); }

// The line moves change the grid: the drawing follows.
bool TEditorController::moveVertLine(const TEditorTool&, int i) {
    ops_.VertLineMoveXY(i, cursor());
    return true;
}

bool TEditorController::moveHorLine(const TEditorTool&, int i) {
    ops_.HorLineMoveXY(i, cursor());
    return true;
}

bool TEditorController::editPodium(const TEditorTool&, int i) {
    // A section without an active podium has nothing to edit, so no dialog opens and no full
    // redraw follows.
    if (!model_.ItemDedar()->Sect()->Sect(i)->Podium()->Active()) return false;
    ops_.EditPodium(i);
    return true;
}

// ---- drags over sections

bool TEditorController::startDepthDrag(const TEditorTool&, int i) {
    model_.DragSectFirst = i;
    model_.DragActive = true;
    return false;
}

bool TEditorController::startRadiusDrag(const TEditorTool&, int i) {
    // When the press hits several sections, the first one visited stays the start of the drag.
    if (model_.DragSectFirst == -1) {
        model_.DragSectFirst = model_.DragSectLast = i;
        model_.DragActive = true;
    }
    return false;
}

void TEditorController::dragSections() {
    if (model_.DragSectFirst < 0 || !model_.DragActive) return;
    // Outside the sections this becomes a negative index; DrawSelRange then draws no drag frame
    // until the cursor is back over a section.
    model_.DragSectLast = model_.ItemDedar()->Sect()->SearchSect(cursor());
    view_.RedrawSelection();
    view_.UpdateCaption();
}

void TEditorController::setDepth(int under) {
    // finishDrag calls this only with a valid section under the cursor, so just the start needs
    // checking.
    if (model_.DragSectFirst >= 0) ops_.SetGlubRange(model_.DragSectFirst, under);
}

void TEditorController::setRadiusShelves(int under) {
    if (model_.DragSectFirst >= 0) ops_.SetRadPolkRange(model_.DragSectFirst, under);
}

// ---- doors

bool TEditorController::delDoor() {
    bool changed = false;
    doorsAtCursor([&](int g, int d) {
        // The search stops after the first door, whatever the answer, since g and d may no longer
        // name it after a deletion.
        changed = ops_.DelDoorAsk(g, d);
        return true;
    });
    return changed;
}

bool TEditorController::editDoor() {
    bool changed = false;
    doorsAtCursor([&](int g, int d) {
        ops_.EditDoor(g, d);
        // The bitmap is resized inside the handler, before afterPress redraws the picture into it.
        view_.ResizeBitmap();
        changed = true;
        return false;
    });
    return changed;
}

bool TEditorController::delGroupDoor() {
    bool changed = false;
    doorsAtCursor([&](int g, int) {
        // The group may be gone: the search ends here.
        ops_.DelGrupDoorAsk(g);
        changed = true;
        return true;
    });
    return changed;
}

bool TEditorController::replPropDoor() {
    bool changed = false;
    doorsAtCursor([&](int g, int d) {
        changed = ops_.ReplPropDoor(g, d);
        return false;
    });
    return changed;
}

bool TEditorController::switchPlanks() {
    bool changed = false;
    for (int g = 0; g < model_.ItemDedar()->Doors()->Count(); ++g) changed = ops_.SwitchPlankaPrim(g, cursor());
    return changed;
}

bool TEditorController::editPlanks() {
    bool changed = false;
    for (int g = 0; g < model_.ItemDedar()->Doors()->Count(); ++g) changed = ops_.EditPlankXY(g, cursor());
    return changed;
}

// ---- door ranges

bool TEditorController::startDoorRange(const TEditorTool&, int i) {
    // The range starts and ends in the pressed section, so releasing without a move puts the doors
    // over that one section.
    model_.SetSelSect(true, i, i, true);
    return false;
}

// A press on a door picks its group up (pickDoorGroup); elsewhere it starts the range the
// picked group is put down over.
bool TEditorController::startDoorMove(const TEditorTool&, int i) {
    // Once a group is picked, doors no longer stand in the way and the range may begin on top of
    // one. The false result lets Press go on to the doors handler.
    if (!model_.DoorGroupPicked && doorsAtCursor([](int, int) { return true; })) return false;
    model_.SetSelSect(true, i, i, true);
    return false;
}

bool TEditorController::pickDoorGroup() {
    bool changed = false;
    doorsAtCursor([&](int g, int) {
        // A range started by this same press, or a group already in hand, blocks another pick-up.
        if (model_.RangeActive || model_.DoorGroupPicked) return false;
        SelGrupDoorMove(model_, g);
        changed = true;  // the group left the cabinet: the drawing follows
        return true;
    });
    return changed;
}

void TEditorController::viewDoorRange() {
    if (!model_.DragActive) return;
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    const TMyPoint p = cursor();
    for (int i = 0; i < grid.Count(); ++i) {
        const TSect_CollectionItem* s = grid.Sect(i);
        // On a border or outside the grid no section matches, so the range keeps the last section
        // it reached.
        if (!(s->Top()->X() < p.X && p.X < s->Bottom()->X() && s->Top()->Y() < p.Y && p.Y < s->Bottom()->Y()))
            continue;
        if (!model_.RangeActive || model_.RangeSectFirst < 0 || model_.RangeSectLast < 0) continue;
        view_.RedrawSelection();
        view_.UpdateCaption();
        // Stored on each move, because the release handlers take the far end of the range from
        // here and not from the section they are passed.
        model_.RangeSectLast = i;
        const TSect_CollectionItem* first = grid.Sect(model_.RangeSectFirst);
        view_.DrawRangeFrame(QRect(QPoint(model_.ModelToScreenX(first->Top()->X()),
                                          model_.ModelToScreenY(first->Top()->Y())),
                                   QPoint(model_.ModelToScreenX(s->Bottom()->X()),
                                          model_.ModelToScreenY(s->Bottom()->Y()))));
    }
}

void TEditorController::putHingedDoors(int) {
    if (!rangeChosen()) return;
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    // The doors span from the top corner of the first section to the bottom corner of the last.
    // The range is cleared only after both corners have been read.
    ops_.NewDoorPetli(PointOf(grid.Sect(model_.RangeSectFirst)->Top()), PointOf(grid.Sect(model_.RangeSectLast)->Bottom()));
    ops_.JoinStenks();
    model_.SetSelSect(false, -1, -1, false);
}

void TEditorController::putSlidingDoors(int) {
    if (!rangeChosen()) return;
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    ops_.NewDoor(PointOf(grid.Sect(model_.RangeSectFirst)->Top()), PointOf(grid.Sect(model_.RangeSectLast)->Bottom()));
    view_.ResizeBitmap();
    ops_.JoinStenks();
    model_.SetSelSect(false, -1, -1, false);
}

void TEditorController::putDownDoorGroup(int) {
    if (!model_.RangeActive || !rangeChosen()) return;
    const TArrSect_ListCollection& grid = *model_.ItemDedar()->Sect();
    const TMyPoint p1 = PointOf(grid.Sect(model_.RangeSectFirst)->Top());
    const TMyPoint p2 = PointOf(grid.Sect(model_.RangeSectLast)->Bottom());
    TGrupDoors_CollectionItem* moved = model_.GrupDoorBackup->FirstGrupDoor();
    // The new group is of the same kind as the moved one, sliding or hinged. The result is its
    // index, checked below before use.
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

// ---- element placement

void TEditorController::editElemAtCursor(int i) {
    int j = -1, e = -1;
    // SelElemXY fills j first and e second, while EditElem takes them the other way round. Here e
    // is the element in the section and j its sub-element, negative when none was hit.
    model_.ItemDedar()->Sect()->SelElemXY(i, cursor(), j, e);
    if (e < 0) return;
    ops_.EditElem(i, e, j);
    ops_.RecalcElemsSect(i);
}

bool TEditorController::placeElem(const TEditorTool& tool, int i) { return placeCatalogueElem(i, tool.param); }

bool TEditorController::switchPodium(const TEditorTool&, int i) {
    ops_.SwitchPodium(i);
    // Type 0 matches no branch of placeCatalogueElem, so the call only finishes the placement.
    return placeCatalogueElem(i, 0);
}

bool TEditorController::switchBackWall(const TEditorTool&, int i) {
    ops_.SwitchZadnStenk(i);
    return placeCatalogueElem(i, 0);
}

bool TEditorController::placeCatalogueElem(int i, int typeId) {
    // Types 41 to 62 and type 70 are refused with a message and leave the section untouched; type
    // 63 goes on to NewElem.
    if ((typeId >= kFirstViboType && typeId <= kLastViboType) || typeId == kViboType70) {
        ShowError(kViboRefused);
        return false;
    }
    if (typeId == kTypePodium) ops_.SwitchPodium(i);
    else if (typeId == kTypeBackWall) ops_.SwitchZadnStenk(i);
    else if (typeId > 0) {
        const int made = ops_.NewElem(i, typeId);
        if (made >= 0) copyPlaced(i, made, -1);
    }
    return finishPlacement(i);
}

bool TEditorController::viboElem(const TEditorTool& tool, int i) {
    copyPlaced(i, ops_.AddElem(i, tool.param), -1);
    return finishPlacement(i);
}

bool TEditorController::viboAddon(const TEditorTool& tool, int i) {
    // The visitor returns the index of the new part, or a negative number when the element under
    // the cursor takes none.
    return placeViboChild(i, [&](int e, const TElemCollectionItem&) { return ops_.AddElemChild(i, e, tool.param); });
}

bool TEditorController::viboChild(const TEditorTool& tool, int i) {
    return placeViboChild(i, [&](int e, const TElemCollectionItem&) { return ops_.NewChildElem(i, e, tool.param); });
}

bool TEditorController::viboChildOrAddon(const TEditorTool& tool, int i) {
    return placeViboChild(i, [&](int e, const TElemCollectionItem& main) {
        return main.IDElem()->ID() == kViboMainWithInspectedSub ? ops_.NewChildElem(i, e, tool.param)
                                                                 : ops_.AddElemChild(i, e, tool.param);
    });
}

bool TEditorController::placeViboChild(int i, const std::function<int(int e, const TElemCollectionItem& main)>& add) {
    TSect_CollectionItem* sect = model_.ItemDedar()->Sect()->Sect(i);
    const TMyPoint p = cursor();
    int e = -1, j = -1;
    for (int k = 0; k < sect->Elems()->Count() && j < 0; ++k) {
        const TElemCollectionItem* main = sect->Elems()->Elem(k)->M()->El();
        const QPoint p1 = main->P1(), p2 = main->P2();
        // Borders count here, unlike in the section test: a rectangle from 100 to 200 is hit at X
        // = 200. These corners are compared in model millimetres.
        if (!(Fixed(p1.x()) <= p.X && p.X <= Fixed(p2.x()) && Fixed(p1.y()) <= p.Y && p.Y <= Fixed(p2.y()))) continue;
        // If the element refuses the part, j stays negative and the search goes on to the next
        // element under the cursor. When none accepts, e and j are both -1 and copyPlaced does
        // nothing.
        j = add(k, *main);
        e = j < 0 ? -1 : k;
    }
    copyPlaced(i, e, j);
    return finishPlacement(i);
}

bool TEditorController::viboSwitchAddon(const TEditorTool&, int i) {
    int j = -1, e = -1;
    model_.ItemDedar()->Sect()->SelElemXY(i, cursor(), j, e);
    // Both indices are needed, as the switch belongs to a sub-element; a press on a main element
    // alone toggles nothing but still finishes the placement.
    if (e >= 0 && j >= 0) {
        TElemCollectionItem* sub = model_.ItemDedar()->Sect()->Sect(i)->Elems()->Elem(e)->ChildEl()->Elem(j);
        if (sub->IDElem()->ID() == kViboSubAddon) sub->SetAddDopolnElem(!sub->AddDopolnElem());
    }
    return finishPlacement(i);
}

void TEditorController::copyPlaced(int i, int e, int j) {
    if (e < 0 || !model_.ManyElemsMode) return;
    // One piece is already in place, so an answer of 5 makes 4 copies and an answer of 1 makes
    // none. Cancelling keeps the single piece. A j of -1 means the main element itself is the one
    // placed.
    if (const std::optional<int> count = askCount(kElemCountPrompt, kElemCountStart)) ops_.CopyElem(i, e, j, *count - 1);
}

bool TEditorController::finishPlacement(int i) {
    ops_.CheckSect(i);
    ops_.RecalcElemsSect(i);
    // Without this, the release that follows the press would be taken for the end of a drag.
    model_.DragActive = false;
    return true;
}

std::optional<int> TEditorController::askCount(const QString& prompt, int start) const {
    int count = start;
    view_.ActivateForQuestion();
    // A cancelled question returns no value rather than the start count, so callers can tell it
    // from an accepted default.
    if (!TfmInputNumber::InputNumInt(prompt, count)) return std::nullopt;
    return count;
}
