/*
 * Copies finish values (material, colour, edge band, radius) between objects whose parts are
 * created once in the constructor and then kept. Values move in two ways. Property writes go
 * through AssignHeld or copyColor and skip null and self; the colour writes also carry the record
 * id. Whole-object Assign copies the parts one by one, and there a colour keeps its own record id.
 * Pointers handed out by the getters therefore stay valid while their owner lives.
 */
#include "model/MaterialDedar.h"

namespace {

// A colour reference with every value, the record id included: what a held colour takes when
// its property is written (the held object is never replaced, so it keeps one owner).
void copyColor(TColor_Type* held, const TColor_Type* given) {
    // Writing null leaves the held colour as it was, so a colour cannot be cleared this way.
    if (!given || given == held) return;
    held->Assign(given);
    held->SetRecID(given->RecID());
}

}  // namespace

// --- TMaterial ---

TMaterial::TMaterial(QObject* parent)
    : TXMLObject(parent),
      typeId_(new TElem_Type(this)),
      razmerId_(new TRazm_Type(this)),
      color_(new TColor_Type(this)) {
    typeId_->Clear();
}

void TMaterial::SetTypeID(TElem_Type* value) { AssignHeld(typeId_, value); }
void TMaterial::SetRazmerID(TRazm_Type* value) { AssignHeld(razmerId_, value); }
void TMaterial::SetColor(TColor_Type* value) { copyColor(color_, value); }

// qobject_cast gives null for a null source as well as for another class, so one test covers both.
void TMaterial::Assign(const QObject* source) {
    auto* other = qobject_cast<const TMaterial*>(source);
    if (!other || other == this) return;
    typeId_->Assign(other->typeId_);
    razmerId_->Assign(other->razmerId_);
    color_->Assign(other->color_);
}

// --- TColorDedar ---

TColorDedar::TColorDedar(QObject* parent) : TXMLCollection(parent), c_(new TColor_Type(this)) {}

void TColorDedar::SetC(TColor_Type* value) { copyColor(c_, value); }

void TColorDedar::Assign(const QObject* source) {
    if (source == this) return;
    TXMLCollection::Assign(source);
    if (auto* other = qobject_cast<const TColorDedar*>(source)) c_->Assign(other->c_);
}

// Assign brings the collection and the colour's code and name; copyColor then adds the record id
// that Assign leaves behind.
void TColorDedar::CopyValues(const TColorDedar& source) {
    Assign(&source);
    copyColor(c_, source.c_);
}

// --- TKromkDedar ---

TKromkDedar::TKromkDedar(QObject* parent)
    : TXMLCollection(parent),
      kromkId_(new TElem_Type(this)),
      idRazm_(new TRazm_Type(this)),
      colorKromk_(new TColorDedar(this)) {
    kromkId_->Clear();
}

void TKromkDedar::SetKromkID(TElem_Type* value) { AssignHeld(kromkId_, value); }
void TKromkDedar::SetIDRazm(TRazm_Type* value) { AssignHeld(idRazm_, value); }

// AssignHeld would not do here, because it calls Assign and the colour's record id would be lost.
void TKromkDedar::SetColorKromk(TColorDedar* value) {
    if (value && value != colorKromk_) colorKromk_->CopyValues(*value);
}

void TKromkDedar::Assign(const QObject* source) {
    auto* other = qobject_cast<const TKromkDedar*>(source);
    if (!other || other == this) return;
    kromkId_->Assign(other->kromkId_);
    shirina_ = other->shirina_;
    tolst_ = other->tolst_;
    idRazm_->Assign(other->idRazm_);
    colorKromk_->Assign(other->colorKromk_);
}

// --- TRadiusDedar ---

TRadiusDedar::TRadiusDedar(QObject* parent) : TXMLCollection(parent) {}

void TRadiusDedar::Assign(const QObject* source) {
    auto* other = qobject_cast<const TRadiusDedar*>(source);
    if (!other || other == this) return;
    idRadius_ = other->idRadius_;
    nameRadius_ = other->nameRadius_;
}
