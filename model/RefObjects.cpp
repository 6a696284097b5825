#include "model/RefObjects.h"

namespace {

RefDataChecks*& InstalledChecks() {
    static RefDataChecks* checks = nullptr;
    return checks;
}

}  // namespace

void InstallRefDataChecks(RefDataChecks* checks) { InstalledChecks() = checks; }

// --- TElem_Type

void TElem_Type::Assign(const QObject* source) {
    auto* other = qobject_cast<const TElem_Type*>(source);
    if (!other) return TXMLObject::Assign(source);
    ID = other->ID;
    Caption = other->Caption;
}

void TElem_Type::Clear() {
    ID = -1;
    Caption.clear();
}

// --- TRazm_Type

TRazm_Type* TRazm_Type::Create(QByteArrayView xml, QObject* parent) {
    TRazm_Type* razm = TXMLObject::Create<TRazm_Type>(xml, parent);
    razm->Clear();
    return razm;
}

void TRazm_Type::Assign(const QObject* source) {
    auto* other = qobject_cast<const TRazm_Type*>(source);
    if (!other) return TXMLObject::Assign(source);
    ID = other->ID;
    Caption = other->Caption;
    Tolst = other->Tolst;
    Razmer = other->Razmer;
}

void TRazm_Type::Clear() {
    ClearID();
    Tolst = Fixed();
    Razmer = Fixed();
}

void TRazm_Type::ClearID() {
    ID = -1;
    Caption.clear();
}

void TRazm_Type::CheckDB(int elemTypeId) {
    if (RefDataChecks* checks = InstalledChecks()) checks->CheckRazm(elemTypeId, *this);
}

// --- TColor_Type

void TColor_Type::Assign(const QObject* source) {
    auto* other = qobject_cast<const TColor_Type*>(source);
    if (!other) return TXMLObject::Assign(source);
    SetValues(other->KodKolor, other->NameColor);
}

void TColor_Type::Clear() {
    RecID = -1;
    KodKolor.clear();
    NameColor.clear();
}

void TColor_Type::SetValues(const QString& code, const QString& name) {
    KodKolor = code;
    NameColor = name;
}

void TColor_Type::CheckDB(int razmRecId) {
    if (RefDataChecks* checks = InstalledChecks()) checks->CheckColor(razmRecId, *this);
}

// --- TMyCoord

void TMyCoord::Assign(const QObject* source) {
    TXMLCollection::Assign(source);
    if (auto* other = qobject_cast<const TMyCoord*>(source)) {
        X = other->X;
        Y = other->Y;
        H = other->H;
    }
}

// --- TRazm_Curr_CollectionItem

// Copies the value, so that a list with items can be copied (the collection copy assigns
// each item).
void TRazm_Curr_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TRazm_Curr_CollectionItem*>(source);
    if (!other) return TXMLCollectionItem::Assign(source);
    Razm = other->Razm;
}
