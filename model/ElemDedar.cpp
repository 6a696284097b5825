/*
 * Builds, copies and fills the elements placed in a cabinet's sections. Each element creates its
 * held objects in the constructor, and Assign hands every one of them to its counterpart's Assign,
 * so the two elements never end up with the same pointers. Elements nest through their own element
 * list, which Assign passes on in the same way. AssignPower and ApplyDefStenk fill in parts of an
 * element from other objects; the second also reads the firm settings at the moment of the call,
 * so a later login does not alter a panel already filled.
 */
#include "model/ElemDedar.h"

#include "model/FirmDedarSets.h"

namespace {
// The edge-band type caption of a frame wall whose front edge never becomes a back edge.
const QString kWhiteEdge = QStringLiteral("бел");
}  // namespace

// --- TElemCollectionItem ---

TElemCollectionItem::TElemCollectionItem(TXMLCollection* collection)
    : TXMLCollectionItem(collection),
      idElem_(new TElem_Type(this)),
      coord_(new TMyCoord(this)),
      idRazm_(new TRazm_Type(this)),
      color_(new TColorDedar(this)),
      material_(new TMaterial(this)),
      elemCollect_(new TElemCollectionItement_Collection(this)),
      stenk_(new TStenk(this)) {
    idElem_->Clear();
}

// Defined here and not in the header because the list class is only forward declared where the
// element class stands.
void TElemCollectionItem::SetElemCollect(TElemCollectionItement_Collection* value) {
    AssignHeld(elemCollect_, value);
}

void TElemCollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TElemCollectionItem*>(source);
    // A failed cast, a null source and the element itself all end here, before any field has
    // changed.
    if (!other || other == this) return;
    idElem_->Assign(other->idElem_);
    coord_->Assign(other->coord_);
    height_ = other->height_;
    width_ = other->width_;
    glub_ = other->glub_;
    idRazm_->Assign(other->idRazm_);
    color_->Assign(other->color_);
    power_ = other->power_;
    material_->Assign(other->material_);
    dopTypeElem_ = other->dopTypeElem_;
    elemCollect_->Assign(other->elemCollect_);
    stenk_->Assign(other->stenk_);
    notDefault_ = other->notDefault_;
    kol_ = other->kol_;
    edIzm_ = other->edIzm_;
    align_ = other->align_;
    p1_ = other->p1_;
    p2_ = other->p2_;
    addDopolnElem_ = other->addDopolnElem_;
}

void TElemCollectionItem::AssignPower(const TElemCollectionItem* other) {
    // A lamp without a power of its own counts as 20 W.
    static constexpr int kDefaultPower = 20;
    power_ = other->power_;
    // The element's earlier power does not survive a zero: own 35 and other 0 give 20, while other
    // 50 gives 50.
    if (power_.isZero()) power_ = kDefaultPower;
}

// Switches the held wall on, then sets its material and both edges. Only the colour of the
// facade's material is taken over; type caption and thickness come from the firm settings. Neither
// source wall is changed.
void TElemCollectionItem::ApplyDefStenk(const TStenk* fasad, const TStenk* zastr) {
    stenk_->SetAct(true);
    TMaterial* material = stenk_->Material();
    material->TypeID()->SetCaption(Firm_Dedar_Sets().Str_DSP);
    material->RazmerID()->SetTolst(Firm_Dedar_Sets().TolDSP);
    const TColor_Type* fasadColor = fasad->Material()->Color();
    material->Color()->SetRecID(fasadColor->RecID());
    material->Color()->SetValues(fasadColor->KodKolor(), fasadColor->NameColor());

    const TKromkDedar* fasadFront = fasad->FrontKromkaCColor();
    const TKromkDedar* zastrFront = zastr->FrontKromkaCColor();
    stenk_->FrontKromkaCColor()->Assign(fasadFront);
    const QString zastrType = zastrFront->KromkID()->Caption();
    // The frame's front edge goes to the back only when its caption is neither the white one nor
    // the facade's. With facade "A" and frame "B" the panel gets A in front and B behind; with
    // frame "A" or the white caption both edges are the facade's. The captions are compared as
    // exact text.
    bool zastrBack = zastrType != kWhiteEdge && zastrType != fasadFront->KromkID()->Caption();
    stenk_->BackKromkaCColor()->Assign(zastrBack ? zastrFront : fasadFront);
}

// --- TElemCollectionItement_Collection ---

TElemCollectionItement_Collection::TElemCollectionItement_Collection(QObject* parent)
    : TXMLItemsCollection(parent) {}

// Calling this on an empty list changes the list, so test for emptiness with Count() and not
// through El().
TElemCollectionItem* TElemCollectionItement_Collection::El() {
    if (Count() == 0) return Add();
    return GetItem(0);
}

// --- TComplexElem_CollectionItem ---

TComplexElem_CollectionItem::TComplexElem_CollectionItem(TXMLCollection* collection)
    : TXMLCollectionItem(collection),
      childEl_(new TElemCollectionItement_Collection(this)),
      m_(new TElemCollectionItement_Collection(this)) {}

void TComplexElem_CollectionItem::SetChildEl(TElemCollectionItement_Collection* value) {
    AssignHeld(childEl_, value);
}

void TComplexElem_CollectionItem::SetM(TElemCollectionItement_Collection* value) {
    AssignHeld(m_, value);
}

void TComplexElem_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TComplexElem_CollectionItem*>(source);
    // Unlike a foreign source in the firm settings' Assign, a wrong type here is no error: the
    // element keeps both its lists.
    if (!other || other == this) return;
    m_->Assign(other->m_);
    childEl_->Assign(other->childEl_);
}

// --- the two lists of complex elements ---

TComplexElem_ListCollection::TComplexElem_ListCollection(QObject* parent)
    : TXMLItemsCollection(parent) {}

TArrComplexElem_ListCollection::TArrComplexElem_ListCollection(QObject* parent)
    : TXMLItemsCollection(parent) {}

