/*
 * Builds and edits one section: its walls, podium panels and placed elements, which are created
 * with the section as their parent and changed in place. Copying therefore assigns into existing
 * objects and leaves pointers to them valid. Elements are addressed by the index of their complex
 * element and, for children, an index within it. Their cabinet rectangles are stored results, so
 * RecalcElemCoord has to run again after a position, a size or the section's Top changes.
 */
#include "model/SectDedar.h"

#include "model/FirmDedarSets.h"

namespace {
// Catalogue ids that get their own starting values when added to a section.
constexpr int kElemTypeDeep = 7;          // added with a depth of 360 mm
constexpr int kDeepElemGlub = 360;
constexpr int kElemTypeChipboard = 38;    // added with the chipboard material
constexpr int kMaterialTypeChipboard = 2;
}  // namespace

// --- TPodium ---

TPodium::TPodium(QObject* parent)
    : TXMLCollection(parent),
      stenkTop_(new TStenk(this)),
      stenkFront_(new TStenk(this)),
      stenkBok_(new TStenk(this)) {}

// The base copy runs for any other source; the podium's own state follows only when the source
// really is a podium.
void TPodium::Assign(const QObject* source) {
    if (source == this) return;
    TXMLCollection::Assign(source);
    auto* other = qobject_cast<const TPodium*>(source);
    if (!other) return;
    active_ = other->active_;
    stenkTop_->Assign(other->stenkTop_);
    stenkFront_->Assign(other->stenkFront_);
    stenkBok_->Assign(other->stenkBok_);
}

// --- TSect_CollectionItem ---

TSect_CollectionItem::TSect_CollectionItem(TXMLCollection* collection)
    : TXMLCollectionItem(collection),
      top_(new TMyCoord(this)),
      bottom_(new TMyCoord(this)),
      podium_(new TPodium(this)),
      elems_(new TComplexElem_ListCollection(this)) {
    for (auto& wall : walls_) wall = new TStenk(this);
}

// A null source, another type or the section itself changes nothing.
void TSect_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TSect_CollectionItem*>(source);
    if (!other || other == this) return;
    top_->Assign(other->top_);
    bottom_->Assign(other->bottom_);
    width_ = other->width_;
    height_ = other->height_;
    glub_ = other->glub_;
    for (int w = 0; w < WallCount; ++w) walls_[w]->Assign(other->walls_[w]);
    podium_->Assign(other->podium_);
    elems_->Assign(other->elems_);
}

// The type id is set first, then the starting values that depend on it: type 7 gets a depth of
// 360, type 38 gets material type 2 with its caption, and other types keep what the new element
// came with. The returned index is what AddElemChild and DelElem expect as complexIndex.
int TSect_CollectionItem::AddElem(int elemTypeId) {
    if (podium_->Active()) return -1;
    TComplexElem_CollectionItem* complex = elems_->Add();
    TElemCollectionItem* elem = complex->M()->El();
    elem->IDElem()->SetID(elemTypeId);
    if (elemTypeId == kElemTypeDeep) {
        elem->SetGlub(kDeepElemGlub);
    } else if (elemTypeId == kElemTypeChipboard) {
        elem->Material()->TypeID()->SetID(kMaterialTypeChipboard);
        elem->Material()->TypeID()->SetCaption(Firm_Dedar_Sets().Str_DSP);
    }
    return complex->Index();
}

int TSect_CollectionItem::AddElemChild(int complexIndex, int elemTypeId) {
    TElemCollectionItem* child = elems_->GetItem(complexIndex)->ChildEl()->Add();
    child->IDElem()->SetID(elemTypeId);
    return child->Index();
}

// Looks at main elements only; a child of the given type is not counted.
int TSect_CollectionItem::CountElem(int elemTypeId) const {
    int count = 0;
    for (int i = 0; i < elems_->Count(); ++i)
        if (elems_->GetItem(i)->M()->El()->IDElem()->ID() == elemTypeId) ++count;
    return count;
}

void TSect_CollectionItem::DelElem(int complexIndex, int childIndex) {
    if (childIndex == -1)
        elems_->Delete(complexIndex);
    else
        elems_->GetItem(complexIndex)->ChildEl()->Delete(childIndex);
}

// The template's own activity is not looked at; only the target's decides.
void TSect_CollectionItem::AssignStenk(const TStenk* templ, TStenk* target,
                                       bool withNotDefault) const {
    if (!target->Act()) return;
    target->Assign(templ);
    if (withNotDefault) target->SetNotDefault(templ->NotDefault());
}

void TSect_CollectionItem::ResetStenkFlags() {
    for (auto* wall : walls_) {
        wall->SetToBeCalc(false);
        wall->SetGranicZadnStenk(false);
    }
}

void TSect_CollectionItem::recalcRect(TElemCollectionItem* elem) const {
    // Whole millimetres, halves to even.
    QPoint p1(int((elem->Coord()->X() + top_->X()).round()),
              int((elem->Coord()->Y() + top_->Y()).round()));
    // The second corner starts from the rounded first one, not from the exact position: with Top
    // at 0, X 10.4 and width 20.4 give 10 and then 30, where rounding the exact sum 30.8 would
    // give 31.
    QPoint p2(int((Fixed(p1.x()) + elem->Width()).round()),
              int((Fixed(p1.y()) + elem->Height()).round()));
    elem->SetP1(p1);
    elem->SetP2(p2);
}

// Children are offset from the section's Top just like main elements, not from their parent
// element.
void TSect_CollectionItem::RecalcElemCoord() {
    for (int i = 0; i < elems_->Count(); ++i) {
        TComplexElem_CollectionItem* complex = elems_->GetItem(i);
        recalcRect(complex->M()->El());
        TElemCollectionItement_Collection* children = complex->ChildEl();
        for (int c = 0; c < children->Count(); ++c) recalcRect(children->GetItem(c));
    }
}

// Unlike AssignStenk, this switches the panel on instead of skipping an inactive one.
void TSect_CollectionItem::takePodiumPanel(TStenk* panel, const TStenk* templ,
                                           bool withNotDefault) {
    panel->SetAct(true);
    panel->Assign(templ);
    if (withNotDefault) panel->SetNotDefault(templ->NotDefault());
}

// Only this method checks that the podium is active; the three setters it calls switch their panel
// on regardless.
void TSect_CollectionItem::SetPodiumStenk(const TStenk* templ) {
    if (!podium_->Active()) return;
    SetPodiumStenkFront(templ, true);
    SetPodiumStenkBok(templ, true);
    SetPodiumStenkTop(templ, true);
}

void TSect_CollectionItem::SetPodiumStenkBok(const TStenk* templ, bool withNotDefault) {
    takePodiumPanel(podium_->StenkBok(), templ, withNotDefault);
}

void TSect_CollectionItem::SetPodiumStenkFront(const TStenk* templ, bool withNotDefault) {
    TStenk* front = podium_->StenkFront();
    takePodiumPanel(front, templ, withNotDefault);
    // The side edges take the colour of the template's front edge. This follows the panel copy so
    // that these colours are the ones that remain.
    front->LeftKromkaCColor()->Assign(templ->FrontKromkaCColor());
    front->RightKromkaCColor()->Assign(templ->FrontKromkaCColor());
}

void TSect_CollectionItem::SetPodiumStenkTop(const TStenk* templ, bool withNotDefault) {
    TStenk* top = podium_->StenkTop();
    takePodiumPanel(top, templ, withNotDefault);
    top->LeftKromkaCColor()->Assign(templ->FrontKromkaCColor());
    top->RightKromkaCColor()->Assign(templ->FrontKromkaCColor());
    top->FrontKromkaCColor()->Assign(templ->FrontKromkaCColor());
}
