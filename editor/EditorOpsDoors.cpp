// The door-group operations of the editor's tools: new sliding and hinged groups, the door
// replacement, the planks and the deletes.
#include "editor/EditorOps.h"

#include "editor/DoorTypeMat.h"
#include "editor/InputNumber.h"
#include "editor/MemGrid.h"
#include "editor/WallTemplates.h"
#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"

#include <algorithm>
#include <iterator>

namespace {

const QString kDoorCountPrompt = QStringLiteral("Количество дверей");
const QString kRecountDoors = QStringLiteral("Необходимо пересчитать двери.NewDoor.");
const QString kNoLeftSection = QStringLiteral("Ошибка определения. Ф-ция NewDoor,SectNL");
const QString kNoRightSection = QStringLiteral("Ошибка определения. Ф-ция NewDoor,SectNR");
// The door count a new sliding group proposes.
constexpr int kDefaultDoorCount = 2;
// The door grid shows a row per door; no opening takes more doors than this.
constexpr int kMaxDoorCount = 100;

void AssignCorners(TGrupDoors_CollectionItem* g, const TMyPoint& p1, const TMyPoint& p2) {
    g->Top()->SetX(p1.X);
    g->Top()->SetY(p1.Y);
    g->Top()->SetH(p1.H);
    g->Bottom()->SetX(p2.X);
    g->Bottom()->SetY(p2.Y);
    g->Bottom()->SetH(p2.H);
}

// Emptying the group lets callers count doors from 0; NewDoorPetli relies on this when it edits
// door 0.
TGrupDoors_CollectionItem* AddGroup(TModelDedar_ListCollection& model, const TMyPoint& p1, const TMyPoint& p2,
                                    TTypeDoor type) {
    TGrupDoors_CollectionItem* g = model.ItemDedar()->Doors()->Add();
    while (g->Doors()->Count() > 0) g->DeleteDoor(0);
    AssignCorners(g, p1, p2);
    g->SetTypeDoor(type);
    return g;
}

// A plank the grid switched on gets its defaults; the thickness it adds to its side.
int SetPlank(TPlank* plank, bool active) {
    // The state is written both ways, so a plank that was not chosen is switched off whatever a
    // new group starts with. The defaults go in before the thickness is read, since they may set
    // it.
    plank->Stenk()->SetAct(active);
    if (!active) return 0;
    TGrupDoors_CollectionItem::DefaultPlank(plank);
    return int(plank->Stenk()->Tolst().trunc());
}

// An inactive wall takes no room from the opening, whatever thickness it still holds.
Fixed ActiveTolst(const TStenk* wall) { return wall->Act() ? wall->Tolst() : Fixed(); }

}  // namespace

bool TEditorOps::DelDoorAsk(int g, int d) { return model_.ItemDedar()->Doors()->DelDoorAsk(g, d); }
void TEditorOps::DelGrupDoorAsk(int g) { model_.ItemDedar()->Doors()->DelGrupDoorAsk(g); }

bool TEditorOps::SwitchPlankaPrim(int g, const TMyPoint& p) {
    TGrupDoors_CollectionItem* group = model_.ItemDedar()->Doors()->GrupDoor(g);
    TPlank* const planks[] = {group->PlankaPrimLeft(), group->PlankaPrimRight(), group->PlankaPrimTop(),
                              group->PlankaPrimBottom()};
    bool was[std::size(planks)];
    // The states are kept from before the switch, because the call does not tell which planks it
    // changed.
    for (size_t i = 0; i < std::size(planks); ++i) was[i] = planks[i]->Stenk()->Act();
    const bool toggled = group->SwitchPlankaPrim(p.X, p.Y);
    for (size_t i = 0; i < std::size(planks); ++i) {
        TStenk* wall = planks[i]->Stenk();
        // Only a plank that went from off to on gets defaults, and only when its material is bare,
        // so a material chosen earlier survives switching off and on.
        if (!was[i] && wall->Act() && Bare(wall->Material())) TGrupDoors_CollectionItem::DefaultPlank(planks[i]);
    }
    return toggled;
}

// ---- the dialogs of a new sliding group, as proposed

std::optional<int> TEditorOps::InputDoorCount() {
    // A group being put down proposes the number of doors it had.
    int proposed = kDefaultDoorCount;
    // A picked group without doors proposes 1, not 0.
    if (model_.DoorGroupPicked && model_.GrupDoorBackup->Count() > 0)
        proposed = std::max(1, model_.GrupDoorBackup->GrupDoor(0)->Doors()->Count());
    int count = proposed;
    if (!TfmInputNumber::InputNumInt(kDoorCountPrompt, count)) return std::nullopt;
    // A count such as 101 ends the command like a cancel, after the message; the question is not
    // asked again.
    if (count > kMaxDoorCount) {
        ShowError(QStringLiteral("Количество дверей должно быть от 1 до %1.").arg(kMaxDoorCount));
        return std::nullopt;
    }
    return count;
}

QString TEditorOps::GetTypeDoorMat() { return TfmDoorTypeMat::kWood; }

bool TEditorOps::NewDoorSet(TDoorSet& set) {
    // Each door gets a row, the rows are recalculated from the set's parameters, and the sizes go
    // back into the set, where NewDoor reads them.
    std::vector<TMemGridRow> rows = MemGridRows(TMemGridMode::Door, set.count);
    RecalcRazm(rows, DoorSetParams(set, Firm_Dedar_Sets().LoopBreak));
    TakeDoorSizes(set, rows);
    return true;
}

// ---- new groups

int TEditorOps::NewDoor(const TMyPoint& p1, const TMyPoint& p2) {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    // A thickness of 0 stands for no wall on that side, which decides below whether a top or
    // bottom plank is offered.
    const int left = model_.MaxTolstLeftStenk(p1, p2), right = model_.MaxTolstRightStenk(p1, p2);
    int top = model_.MaxTolstTopStenk(p1, p2), bottom = model_.MaxTolstBottomStenk(p1, p2);
    // Nothing is added to the model until both the count and the door grid are accepted, so a
    // cancel at either has no group to remove.
    const std::optional<int> count = InputDoorCount();
    if (!count) return -1;
    const bool wooden = GetTypeDoorMat() == firm.TreeWord;

    TDoorSet set;
    set.count = *count;
    // The doors together are wider than the opening by their overlaps: one of the first kind from
    // two doors on, and one of the second kind for each door beyond two. If these were 30 and 20,
    // four doors in an opening of 2000 would total 2000 + 30 + 2 * 20 = 2070.
    set.total = p2.X - p1.X;
    if (set.count > 1) set.total += Fixed(wooden ? firm.PeresechDoorTree1 : firm.PeresechDoorMetal1);
    if (set.count > 2) set.total += Fixed((set.count - 2) * (wooden ? firm.PeresechDoorTree2 : firm.PeresechDoorMetal2));
    // Equal whole widths are only a start: 2070 / 4 = 517.5 rounds to 518, and four of those make
    // 2072. NewDoorSet may replace them.
    set.sizes.assign(set.count, Fixed(int(std::lround(set.total.toDouble() / set.count))));
    set.leftAllowance = Fixed(left);
    set.rightAllowance = Fixed(right);

    // The planks offered: at the cabinet's outer sides where the section has no wall there,
    // above and below where no wall closes the opening (nor a podium below it).
    const TArrSect_ListCollection& sections = grid();
    // X = 0 is the cabinet's left edge. When the section is not found, the message is shown and
    // the command goes on with the flag as the set had it.
    if (p1.X.isZero()) {
        const int s = sections.SearchSectLeftTop(p1);
        if (s < 0) ShowError(kRecountDoors);
        else set.leftPrim = !sections.Sect(s)->LeftStenk()->Act();
    }
    const int corner = sections.LeftRightSectN();
    // The index is checked before the section is read; the range touches the right edge when its X
    // equals that section's.
    if (corner >= 0 && corner < sections.Count() && p2.X == sections.Sect(corner)->Bottom()->X()) {
        const int s = sections.SearchSectRightBottom(p2);
        if (s < 0) ShowError(kRecountDoors);
        else set.rightPrim = !sections.Sect(s)->RightStenk()->Act();
    }
    set.topPrim = top == 0;
    const int last = sections.SearchSectRightBottom(p2);
    // Without a section at the lower corner, under stays -1 and the bottom wall alone decides.
    const int under = last >= 0 ? sections.BottomSectUnderLeft(last) : -1;
    set.bottomPrim = bottom == 0 && !(under >= 0 && sections.Sect(under)->Podium()->Active());
    if (!NewDoorSet(set)) return -1;

    TGrupDoors_CollectionItem* g = AddGroup(model_, p1, p2, TGrupDoors_CollectionItem::RazdvigDoor);
    SetPlank(g->PlankaPrimLeft(), set.leftPrim);
    SetPlank(g->PlankaPrimRight(), set.rightPrim);
    // The larger of wall and plank counts, not their sum: a wall of 16 without a plank gives 16,
    // and so does no wall with a plank of 16.
    top = std::max(top, SetPlank(g->PlankaPrimTop(), set.topPrim));
    bottom = std::max(bottom, SetPlank(g->PlankaPrimBottom(), set.bottomPrim));
    // With an opening of 2400, a reserve of 10 and 16 taken at both top and bottom, each door is
    // 2400 - 10 - 16 - 16 = 2358 high.
    const Fixed height = p2.Y - p1.Y - Fixed(firm.ZapasRegDoor) - Fixed(top) - Fixed(bottom);
    Fixed offset;
    // The number of doors follows the sizes in the set, not set.count, so the two must agree when
    // NewDoorSet returns.
    for (size_t i = 0; i < set.sizes.size(); ++i) {
        TDoors_CollectionItem* door = g->Doors()->Add();
        TDoors_CollectionItem::DefaultMaterial(door);
        door->SetWidth(set.sizes[i]);
        // Positions add up the full widths of the doors before: with a left wall of 16 and widths
        // of 518, the doors start at 16, 534 and 1052 from p1.
        door->CoordDoor()->SetX(p1.X + offset + Fixed(left));
        door->SetHeight(height);
        // Neighbouring doors alternate between the two lines, beginning with the bottom one, so no
        // two side by side share a line.
        door->SetLineDoor(i % 2 == 0 ? TDoors_CollectionItem::BottomLineDoor : TDoors_CollectionItem::FrontLineDoor);
        offset += set.sizes[i];
    }
    return g->Index();
}

TGrupDoors_CollectionItem* MakeHingedGroup(TModelDedar_ListCollection& model, const TMyPoint& p1, const TMyPoint& p2,
                                           int group) {
    const TArrSect_ListCollection& sections = *model.ItemDedar()->Sect();
    // Both corners are looked up before giving up, so that each missing section gets its own
    // message.
    const int first = sections.FindSectLeftTop(p1);
    if (first < 0) ShowError(kNoLeftSection);
    const int last = sections.FindSectRightBottom(p2);
    if (last < 0) ShowError(kNoRightSection);
    // Without both sections the opening is unknown: no group is made.
    if (first < 0 || last < 0) return nullptr;

    TGrupDoors_CollectionItem* g = group < 0 ? AddGroup(model, p1, p2, TGrupDoors_CollectionItem::PetliDoor)
                                             : model.ItemDedar()->Doors()->GrupDoor(group);
    // An existing group is emptied only now, after both sections are found; a failed lookup leaves
    // its doors as they were.
    if (group >= 0) {
        while (g->Doors()->Count() > 0) g->DeleteDoor(0);
        AssignCorners(g, p1, p2);
        g->SetTypeDoor(TGrupDoors_CollectionItem::PetliDoor);
    }
    // One door fills the opening between the walls, with the firm's gap above and below.
    const TSect_CollectionItem* a = sections.Sect(first);
    // The first section gives the left and top walls, the last one the right and bottom walls; for
    // a single section both are the same item.
    const TSect_CollectionItem* b = sections.Sect(last);
    const Fixed gap(Firm_Dedar_Sets().TopOtstDverPetl);
    TDoors_CollectionItem* door = g->Doors()->Add();
    TDoors_CollectionItem::DefaultMaterial(door);
    // An opening of 600 by 2000 with four active walls of 16 and a gap of 3 gives a width of 600 -
    // 32 = 568 and a height of 2000 - 6 - 32 = 1962.
    door->SetWidth(p2.X - p1.X - ActiveTolst(a->LeftStenk()) - ActiveTolst(b->RightStenk()));
    door->SetHeight(p2.Y - p1.Y - gap - gap - ActiveTolst(a->TopStenk()) - ActiveTolst(b->BottomStenk()));
    // The position skips the same left wall, top wall and upper gap that the size leaves out, here
    // 16 across and 19 down; change both together.
    door->CoordDoor()->SetX(p1.X + ActiveTolst(a->LeftStenk()));
    door->CoordDoor()->SetY(p1.Y + ActiveTolst(a->TopStenk()) + gap);
    return g;
}

int TEditorOps::NewDoorPetli(const TMyPoint& p1, const TMyPoint& p2) {
    TGrupDoors_CollectionItem* g = MakeHingedGroup(model_, p1, p2, -1);
    if (!g) return -1;
    const int index = g->Index();
    // The group must already be in the model here, because the inspector is given indexes; door 0
    // is its only door.
    if (!EditDoor(index, 0)) {
        // Cancelled: the new group goes again.
        model_.ItemDedar()->Doors()->DelGrupDoor(index);
        return -1;
    }
    // Runs only once the group is accepted, after the inspector may have changed the door.
    model_.CalcHeightPetliDoor();
    return index;
}

// ---- doors and planks of a group

bool TEditorOps::ReplPropDoor(int g, int d) {
    TGrupDoors_CollectionItem* group = model_.ItemDedar()->Doors()->GrupDoor(g);
    // The result is true even after a cancel, since the default walls below are applied in either
    // case.
    if (EditDoor(g, d)) {
        const TDoors_CollectionItem* source = group->Doors()->Door(d);
        for (int i = 0; i < group->Doors()->Count(); ++i)
            if (i != d) TDoors_CollectionItem::AssignDoor(source, group->Doors()->Door(i), true);
    }
    ApplyDefStenk(model_);
    return true;
}

bool TEditorOps::EditPlankXY(int g, const TMyPoint& p) {
    TGrupDoors_CollectionItem* group = model_.ItemDedar()->Doors()->GrupDoor(g);
    const Fixed t = Firm_Dedar_Sets().TolDSP;
    const Fixed x1 = group->Top()->X(), y1 = group->Top()->Y();
    const Fixed x2 = group->Bottom()->X(), y2 = group->Bottom()->Y();
    // Both ends count as inside, so a point exactly on a band's edge hits it.
    auto between = [](Fixed v, Fixed lo, Fixed hi) { return lo <= v && v <= hi; };
    // All four bands are tried: a point in a corner shows both planks there, one after the
    // other. The left band leaves out the top plank's.
    const struct {
        TPlank* plank;
        bool hit;
    } bands[] = {
        {group->PlankaPrimLeft(), between(p.X, x1, x1 + t) && between(p.Y, y1 + t, y2)},
        {group->PlankaPrimRight(), between(p.X, x2 - t, x2) && between(p.Y, y1, y2)},
        {group->PlankaPrimTop(), between(p.X, x1, x2) && between(p.Y, y1, y1 + t)},
        {group->PlankaPrimBottom(), between(p.X, x1, x2) && between(p.Y, y2 - t, y2)},
    };
    bool shown = false;
    for (const auto& band : bands) {
        if (!band.hit || !band.plank->Stenk()->Act()) continue;
        // The inspector's answer is not used: the result says that a plank was shown, not that it
        // was accepted.
        EditPlank(band.plank);
        shown = true;
    }
    return shown;
}
