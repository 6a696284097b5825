/*
 * Creates the three default walls and the lamp collection once; Assign then copies into these same
 * objects, so it leaves pointers taken from the getters unchanged.
 */
#include "model/DefaultsDedar.h"

TDefaultsDedarValues::TDefaultsDedarValues(QObject* parent)
    : TXMLCollection(parent),
      stenkFasad_(new TStenk(this)),
      stenkZastr_(new TStenk(this)),
      stenkBack_(new TStenk(this)),
      lampDef_(new TElemCollectionItement_Collection(this)) {
    lampDef_->Add();
    stenkFasad_->Defaults();
    stenkZastr_->Defaults();
    stenkBack_->Defaults();
}

void TDefaultsDedarValues::Assign(const QObject* source) {
    if (source == this) return;
    TXMLCollection::Assign(source);
    auto* other = qobject_cast<const TDefaultsDedarValues*>(source);
    // A null source or one of another type stops here, after the base Assign.
    if (!other) return;
    lampDef_->Assign(other->lampDef_);
    stenkFasad_->Assign(other->stenkFasad_);
    stenkZastr_->Assign(other->stenkZastr_);
    stenkBack_->Assign(other->stenkBack_);
}
