#include "model/SectGrid.h"

TArrSect_ListCollection::TArrSect_ListCollection(QObject* parent) : TXMLItemsCollection(parent) {}

TArrSect_ListCollection::~TArrSect_ListCollection() { Clear(); }

void TArrSect_ListCollection::Assign(const QObject* source) {
    if (source == this) return;
    TXMLCollection::Assign(source);
    auto* other = qobject_cast<const TArrSect_ListCollection*>(source);
    if (!other) return;
    defDedarVal_ = other->defDedarVal_;
    leftRightSectN_ = other->leftRightSectN_;
}

void TArrSect_ListCollection::DeleteSect(int n) {
    TComplexElem_ListCollection* elems = Sect(n)->Elems();
    elems->Clear();
    Delete(n);
}

void TArrSect_ListCollection::ResetStenkFlags() {
    for (int i = 0; i < Count(); ++i) Sect(i)->ResetStenkFlags();
}

void TArrSect_ListCollection::RecalcElemsAll() {
    for (int i = 0; i < Count(); ++i) RecalcElemsSect(i);
}

void TArrSect_ListCollection::RecalcElemsSect(int n) { Sect(n)->RecalcElemCoord(); }
