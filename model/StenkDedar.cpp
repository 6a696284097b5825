/*
 * Builds a wall with the parts it holds and copies it in two layers: Assign carries the panel, and
 * CopyValues runs Assign first, then adds activity, open ends and connection types.
 */
#include "model/StenkDedar.h"

#include "model/FirmDedarSets.h"

TStenk::TStenk(QObject* parent)
    : TXMLCollection(parent), rad_(new TRadiusDedar(this)), material_(new TMaterial(this)) {
    for (auto& edge : kromk_) edge = new TKromkDedar(this);
}

void TStenk::Assign(const QObject* source) {
    if (source == this) return;
    TXMLCollection::Assign(source);
    auto* other = qobject_cast<const TStenk*>(source);
    // A null source, or one of another class, ends here with nothing but the base class's Assign
    // applied.
    if (!other) return;
    material_->Assign(other->material_);
    // Set after the material is assigned, so the wall ends up with the source's thickness whatever
    // the material's own Assign does with it.
    material_->RazmerID()->SetTolst(other->Tolst());
    toBeCalc_ = other->toBeCalc_;
    for (int e = 0; e < EdgeCount; ++e) kromk_[e]->Assign(other->kromk_[e]);
    glub_ = other->glub_;
    rad_->Assign(other->rad_);
    napravlRad_ = other->napravlRad_;
    notDefault_ = other->notDefault_;
    granicZadnStenk_ = other->granicZadnStenk_;
}

void TStenk::CopyValues(const TStenk& source) {
    if (&source == this) return;
    Assign(&source);
    act_ = source.act_;
    openTop_ = source.openTop_;
    openBottom_ = source.openBottom_;
    typeConnTop_ = source.typeConnTop_;
    typeConnBottom_ = source.typeConnBottom_;
}

void TStenk::Defaults() {
    act_ = true;
    material_->TypeID()->Clear();
    material_->Color()->Clear();
    material_->RazmerID()->SetTolst(Firm_Dedar_Sets().TolDSP);
    ClearKromk();
}

void TStenk::ClearKromk() {
    for (auto* edge : kromk_) edge->KromkID()->Clear();
}
