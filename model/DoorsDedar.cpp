/*
 * Builds, copies, edits and deletes the doors of a cabinet, held as a list of groups that each own
 * planks, guides and a list of doors. The held objects are created in the constructors, and the
 * Assign methods copy values into them rather than replacing the pointers. A full copy goes down
 * from group to planks, guides and doors, while CopyGrupDoor and AssignDoor carry over only the
 * finish between existing objects. Toggling a plank flips the active flag of its wall, which the
 * strip calculation reads for sliding groups. Deletion goes through the group list, which also
 * drops a group left without doors.
 */
#include "model/DoorsDedar.h"

#include "platform/base/DialogService.h"
#include "model/FirmDedarSets.h"

#include <algorithm>

namespace {
const QString kDeleteCaption = QStringLiteral("Удаление");
const QString kAskDeleteDoor = QStringLiteral("Удалить дверь ?");
const QString kAskDeleteGroup = QStringLiteral("Удалить группу дверей ?");

// Both ends count as inside, so a point on the line shared by two bands belongs to both.
bool between(Fixed low, Fixed value, Fixed high) { return low <= value && value <= high; }
}  // namespace

// --- TDoors_CollectionItem ---

TDoors_CollectionItem::TDoors_CollectionItem(TXMLCollection* collection)
    : TXMLCollectionItem(collection),
      coordDoor_(new TMyCoord(this)),
      material_(new TMaterial(this)),
      colorRuch_(new TElemCollectionItement_Collection(this)) {
    // The array has no initialiser in the class, so its pointers are indeterminate until this loop
    // fills them; the edging getters and Assign rely on it.
    for (auto& edge : okantov_) edge = new TKromkDedar(this);
}

void TDoors_CollectionItem::SetColorRuch(TElemCollectionItement_Collection* value) {
    AssignHeld(colorRuch_, value);
}

// The cast yields null for a null source or another class, so both leave the door unchanged.
// Handle, track line and drawn corners are copied here, but not by AssignDoor.
void TDoors_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TDoors_CollectionItem*>(source);
    if (!other || other == this) return;
    coordDoor_->Assign(other->coordDoor_);
    width_ = other->width_;
    height_ = other->height_;
    lineDoor_ = other->lineDoor_;
    material_->Assign(other->material_);
    for (int e = 0; e < EdgeCount; ++e) okantov_[e]->Assign(other->okantov_[e]);
    colorRuch_->Assign(other->colorRuch_);
    notDefault_ = other->notDefault_;
    p1_ = other->p1_;
    p2_ = other->p2_;
}

// Handle, track line and drawn corners stay as they are in the target, besides its size and
// position. Neither pointer is checked, so both must be valid.
void TDoors_CollectionItem::AssignDoor(const TDoors_CollectionItem* source,
                                       TDoors_CollectionItem* target, bool withNotDefault) {
    if (source == target) return;
    target->material_->Assign(source->material_);
    for (int e = 0; e < EdgeCount; ++e) target->okantov_[e]->Assign(source->okantov_[e]);
    if (withNotDefault) target->notDefault_ = source->notDefault_;
}

// Writes only the type caption and the thickness; the colour is not set here.
void TDoors_CollectionItem::DefaultMaterial(TDoors_CollectionItem* door) {
    door->material_->TypeID()->SetCaption(Firm_Dedar_Sets().Str_DSP);
    door->material_->RazmerID()->SetTolst(Firm_Dedar_Sets().TolstDoorRazdv);
}

// --- TDoors_ListCollection ---

TDoors_ListCollection::TDoors_ListCollection(QObject* parent)
    : TXMLItemsCollection(parent) {}

// --- TPlank ---

TPlank::TPlank(QObject* parent) : TXMLCollection(parent), stenk_(new TStenk(this)) {}

// Null and the plank's own wall are ignored. Values go in through CopyValues, whereas Assign below
// uses the wall's own Assign, so the two are not interchangeable.
void TPlank::SetStenk(TStenk* value) {
    if (value && value != stenk_) stenk_->CopyValues(*value);
}

void TPlank::Assign(const QObject* source) {
    auto* other = qobject_cast<const TPlank*>(source);
    if (!other || other == this) return;
    stenk_->Assign(other->stenk_);
}

// --- TNapravl_CollectionItem ---

TNapravl_CollectionItem::TNapravl_CollectionItem(QObject* parent)
    : TXMLCollection(parent), topNapr_(new TMaterial(this)), bottomNapr_(new TMaterial(this)) {}

void TNapravl_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TNapravl_CollectionItem*>(source);
    if (!other || other == this) return;
    topNapr_->Assign(other->topNapr_);
    bottomNapr_->Assign(other->bottomNapr_);
    notDefault_ = other->notDefault_;
}

// --- TGrupDoors_CollectionItem ---

TGrupDoors_CollectionItem::TGrupDoors_CollectionItem(TXMLCollection* collection)
    : TXMLCollectionItem(collection),
      top_(new TMyCoord(this)),
      bottom_(new TMyCoord(this)),
      napravl_(new TNapravl_CollectionItem(this)),
      colorDlinSchetk_(new TMaterial(this)),
      colorProklad_(new TMaterial(this)),
      doors_(new TDoors_ListCollection(this)) {
    for (auto& plank : planks_) plank = new TPlank(this);
}

void TGrupDoors_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TGrupDoors_CollectionItem*>(source);
    if (!other || other == this) return;
    top_->Assign(other->top_);
    bottom_->Assign(other->bottom_);
    for (int p = 0; p < PlankCount; ++p) planks_[p]->Assign(other->planks_[p]);
    napravl_->Assign(other->napravl_);
    typeDoor_ = other->typeDoor_;
    colorDlinSchetk_->Assign(other->colorDlinSchetk_);
    colorProklad_->Assign(other->colorProklad_);
    p1_ = other->p1_;
    p2_ = other->p2_;
    rowN_ = other->rowN_;
    typeKarkas_ = other->typeKarkas_;
    doors_->Assign(other->doors_);
}

// The front edge is read, not set, so it must hold the wanted value before the call for the back
// edge to match it.
void TGrupDoors_CollectionItem::DefaultPlank(TPlank* plank) {
    TStenk* wall = plank->Stenk();
    wall->SetAct(true);
    wall->BackKromkaCColor()->Assign(wall->FrontKromkaCColor());
    wall->Material()->TypeID()->SetCaption(Firm_Dedar_Sets().Str_DSP);
    wall->Material()->RazmerID()->SetTolst(Firm_Dedar_Sets().TolDSP);
}

// Can leave the group empty; TArrGrupDoors_ListCollection::DelDoor is the call that then removes
// the group too.
void TGrupDoors_CollectionItem::DeleteDoor(int index) { doors_->Delete(index); }

// With a thickness of 16 and a group from (0, 0) to (1000, 2000), the point (5, 5) toggles only
// the top plank, because the left band starts at y = 16. The point (995, 5) toggles right and top,
// and (5, 1995) toggles left and bottom. At exactly (5, 16) the left and top bands meet, and both
// planks toggle.
bool TGrupDoors_CollectionItem::SwitchPlankaPrim(Fixed x, Fixed y) {
    const Fixed t = Firm_Dedar_Sets().TolDSP;
    const Fixed x1 = top_->X(), y1 = top_->Y(), x2 = bottom_->X(), y2 = bottom_->Y();
    bool toggled = false;
    auto switchIf = [&toggled](bool inBand, TPlank* plank) {
        if (!inBand) return;
        plank->Stenk()->SetAct(!plank->Stenk()->Act());
        toggled = true;
    };
    // The left band starts one thickness below the top edge; the others reach the corners.
    switchIf(between(x1, x, x1 + t) && between(y1 + t, y, y2), planks_[Left]);
    switchIf(between(x2 - t, x, x2) && between(y1, y, y2), planks_[Right]);
    switchIf(between(x1, x, x2) && between(y1, y, y1 + t), planks_[TopPlank]);
    switchIf(between(x1, x, x2) && between(y2 - t, y, y2), planks_[BottomPlank]);
    return toggled;
}

// --- TArrGrupDoors_ListCollection ---

TArrGrupDoors_ListCollection::TArrGrupDoors_ListCollection(QObject* parent)
    : TXMLItemsCollection(parent) {}

TGrupDoors_CollectionItem* TArrGrupDoors_ListCollection::FirstGrupDoor() {
    if (Count() == 0) return Add();
    return GetItem(0);
}

void TArrGrupDoors_ListCollection::CopyGrupDoor(const TGrupDoors_CollectionItem* source,
                                                TGrupDoors_CollectionItem* target,
                                                bool withNotDefault) {
    if (source == target) return;
    target->PlankaPrimLeft()->Assign(source->PlankaPrimLeft());
    target->PlankaPrimRight()->Assign(source->PlankaPrimRight());
    target->PlankaPrimTop()->Assign(source->PlankaPrimTop());
    target->PlankaPrimBottom()->Assign(source->PlankaPrimBottom());
    target->Napravl()->Assign(source->Napravl());
    target->SetTypeDoor(source->TypeDoor());
    target->ColorDlinSchetk()->Assign(source->ColorDlinSchetk());
    target->ColorProklad()->Assign(source->ColorProklad());
    // No door is added or removed: with three source doors and two target doors, the first two are
    // copied; with one source door, the target's second keeps its finish.
    int common = std::min(source->Doors()->Count(), target->Doors()->Count());
    for (int d = 0; d < common; ++d) {
        const TDoors_CollectionItem* from = source->Doors()->Door(d);
        TDoors_CollectionItem* to = target->Doors()->Door(d);
        TDoors_CollectionItem::AssignDoor(from, to, withNotDefault);
        // Comes after AssignDoor, so the target's thickness ends equal to the source's whatever
        // the material's Assign did with it.
        to->Material()->RazmerID()->SetTolst(from->Material()->RazmerID()->Tolst());
    }
}

void TArrGrupDoors_ListCollection::DelDoor(int groupIndex, int doorIndex) {
    TGrupDoors_CollectionItem* group = GetItem(groupIndex);
    group->DeleteDoor(doorIndex);
    // Tested after the deletion, so removing the last door takes the group along. The group
    // pointer must not be used afterwards, and groupIndex may then refer to a different group or
    // lie past the end.
    if (group->Doors()->Count() == 0) Delete(groupIndex);
}

// True does not tell whether the group went with its last door, so a caller should recheck the
// group count before using groupIndex again.
bool TArrGrupDoors_ListCollection::DelDoorAsk(int groupIndex, int doorIndex) {
    if (!AskYesNo(kAskDeleteDoor, kDeleteCaption, DialogIcon::Stop)) return false;
    DelDoor(groupIndex, doorIndex);
    return true;
}

void TArrGrupDoors_ListCollection::DelGrupDoorAsk(int groupIndex) {
    if (AskYesNo(kAskDeleteGroup, kDeleteCaption, DialogIcon::Stop)) DelGrupDoor(groupIndex);
}

// Deletes without asking and returns true unconditionally; the question is put by DelGrupDoorAsk.
bool TArrGrupDoors_ListCollection::DelGrupDoor(int groupIndex) {
    Delete(groupIndex);
    return true;
}

int TArrGrupDoors_ListCollection::MaxP2Y() const {
    int result = 0;
    // Uses the drawn corners, not the Bottom coordinates; a group whose P2 was never set has (0,
    // 0) and does not affect the result.
    for (int i = 0; i < Count(); ++i) result = std::max(result, GetItem(i)->P2().y());
    return result;
}

// Scans from the end, so among duplicates the highest index wins. Coordinates must be exactly
// equal, with no tolerance. The order here is x1, x2, y, but x1, y, x2 in FindPetliGrupByBottom;
// all are Fixed, so swapped arguments still compile.
int TArrGrupDoors_ListCollection::FindPetliGrupByTop(Fixed x1, Fixed x2, Fixed y) const {
    for (int i = Count() - 1; i >= 0; --i) {
        const TGrupDoors_CollectionItem* g = GetItem(i);
        if (g->TypeDoor() == TTypeDoor::PetliDoor && g->Top()->X() == x1 && g->Top()->Y() == y &&
            g->Bottom()->X() == x2)
            return i;
    }
    return -1;
}

// Top.Y is not compared, so hinged groups of different heights match when they share the bottom
// line and both sides.
int TArrGrupDoors_ListCollection::FindPetliGrupByBottom(Fixed x1, Fixed y, Fixed x2) const {
    for (int i = Count() - 1; i >= 0; --i) {
        const TGrupDoors_CollectionItem* g = GetItem(i);
        if (g->TypeDoor() == TTypeDoor::PetliDoor && g->Bottom()->Y() == y &&
            g->Top()->X() == x1 && g->Bottom()->X() == x2)
            return i;
    }
    return -1;
}
