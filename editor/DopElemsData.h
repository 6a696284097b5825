#pragma once
// The additional elements of a cabinet (its DopElems: elements that belong to no section,
// counted into the parts list by their type, additional type and quantity) as the rows of
// "Дополнительные элементы", without a window: a row per element, and the rows written back.
//
//   TDopElemsData rows(model);
//   rows.Fill();
//   ... the user edits rmdDopElem ...
//   if (QString why = rows.Check(); why.isEmpty()) rows.Apply();   // the model changed
//
// An element kept on its row keeps what the rows do not show (its size record, colour and
// sizes) while its type and additional type stay; a changed one is looked up again.
#include "platform/data/DataSet.h"

#include <QStringList>

class RefData;
class TModelDedar_ListCollection;

class TDopElemsData {
public:
    static constexpr int kDopTypeLength = 50;

    explicit TDopElemsData(TModelDedar_ListCollection& model);

    // TypeElemID ("Тип элемента"), TypeElemLook, DopTypeElem, DopTypeElLook, Kol, and the
    // hidden ElemN (the element a row shows; empty on a new row).
    DataSet rmdDopElem;

    // The rows of the cabinet's additional elements.
    void Fill();
    // The additional types (DOPTYPEEL) of the current row's element type, each once, in the
    // catalogue's order; empty without reference data.
    QStringList DopTypes() const;
    // Why the rows cannot be written (a row without its element type); empty when they can.
    QString Check();
    // Posts a pending edit and writes the rows into the cabinet, in their order.
    void Apply();

private:
    TModelDedar_ListCollection& model_;
};
