/*
 * Copies, clears and re-checks the small objects that refer to catalogue rows. Most Assign methods
 * copy their own fields for a source of their type and leave any other source to the base class.
 * CheckDB hands the object itself to the current RefData, which keeps it, fills it through its
 * setters or calls its Clear.
 */
#include "model/RefObjects.h"

#include "model/RefData.h"

// --- TElem_Type

TElem_Type::TElem_Type(QObject* parent) : TXMLObject(parent) {}

void TElem_Type::Assign(const QObject* source) {
    auto* other = qobject_cast<const TElem_Type*>(source);
    // A null source also ends up here, since qobject_cast gives null for it.
    if (!other) return TXMLObject::Assign(source);
    id_ = other->id_;
    caption_ = other->caption_;
}

void TElem_Type::Clear() {
    id_ = -1;
    caption_.clear();
}

// --- TRazm_Type

TRazm_Type::TRazm_Type(QObject* parent) : TXMLObject(parent) { Clear(); }

TRazm_Type* TRazm_Type::Create(QByteArrayView xml, QObject* parent) {
    TRazm_Type* razm = TXMLObject::Create<TRazm_Type>(xml, parent);
    razm->Clear();
    return razm;
}

void TRazm_Type::Assign(const QObject* source) {
    auto* other = qobject_cast<const TRazm_Type*>(source);
    if (!other) return TXMLObject::Assign(source);
    id_ = other->id_;
    caption_ = other->caption_;
    tolst_ = other->tolst_;
    razmer_ = other->razmer_;
}

void TRazm_Type::Clear() {
    // ClearID alone keeps the thickness and size value, so both are reset here.
    ClearID();
    tolst_ = Fixed();
    razmer_ = Fixed();
}

void TRazm_Type::ClearID() {
    id_ = -1;
    caption_.clear();
}

void TRazm_Type::CheckDB(int elemTypeId) {
    // A RefDataError from reading the table passes on to the caller.
    if (RefData* refData = CurrentRefData()) refData->CheckRazm(elemTypeId, *this);
}

// --- TColor_Type

TColor_Type::TColor_Type(QObject* parent) : TXMLObject(parent) {}

void TColor_Type::Assign(const QObject* source) {
    auto* other = qobject_cast<const TColor_Type*>(source);
    if (!other) return TXMLObject::Assign(source);
    // The target keeps its own record id, and that id is what a later CheckDB compares; the copied
    // code plays no part in that test.
    SetValues(other->kodKolor_, other->nameColor_);
}

void TColor_Type::Clear() {
    // A newly built colour holds 0 instead, so -1 marks only a cleared one.
    recId_ = -1;
    kodKolor_.clear();
    nameColor_.clear();
}

void TColor_Type::SetValues(const QString& kodKolor, const QString& nameColor) {
    kodKolor_ = kodKolor;
    nameColor_ = nameColor;
}

void TColor_Type::CheckDB(int razmRecId) {
    if (RefData* refData = CurrentRefData()) refData->CheckColor(razmRecId, *this);
}

// --- TMyCoord

TMyCoord::TMyCoord(QObject* parent) : TXMLCollection(parent) {}

void TMyCoord::Assign(const QObject* source) {
    // Runs for every source, unlike in the classes above; a source that is not a point leaves the
    // coordinates as they were.
    TXMLCollection::Assign(source);
    if (auto* other = qobject_cast<const TMyCoord*>(source)) {
        x_ = other->x_;
        y_ = other->y_;
        h_ = other->h_;
    }
}

// --- size values

void TRazm_Curr_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TRazm_Curr_CollectionItem*>(source);
    if (!other) return TXMLCollectionItem::Assign(source);
    // For a source of this type the base class's Assign is not called, so the size value is all
    // that is copied.
    razm_ = other->razm_;
}

TRazm_Curr_Collection::TRazm_Curr_Collection(QObject* parent)
    : TXMLItemsCollection(parent) {}

