/*
 * Turns the additional elements of a cabinet into dataset rows and back. Fill copies the type,
 * additional type, quantity and list index of the elements into rows, and a calculation handler
 * adds the readable names from the reference data. Check looks for a row without a type, and Apply
 * builds a new list from the rows, using the stored index to find the element a row came from.
 * That index refers to the model's list as it was at Fill, so the list must not be reordered
 * between Fill and Apply.
 */
#include "editor/DopElemsData.h"

#include "model/ElemDedar.h"
#include "model/ModelDedar.h"
#include "model/RefObjects.h"
#include "model/db/TdmDedar.h"
#include "platform/data/Field.h"

#include <memory>

namespace {

const QString kType = QStringLiteral("TypeElemID");
const QString kTypeLook = QStringLiteral("TypeElemLook");
const QString kDopType = QStringLiteral("DopTypeElem");
const QString kDopTypeLook = QStringLiteral("DopTypeElLook");
const QString kKol = QStringLiteral("Kol");
const QString kElemN = QStringLiteral("ElemN");
// The width of the looked-up names.
constexpr int kNameLength = 100;

// The name of an element type in the reference module's element types; empty when none.
QString TypeName(const TdmDedar& ref, const QVariant& type) {
    const DataSet& types = ref.itTypeElem;
    if (type.isNull() || !types.Active()) return {};
    // The field indexes are found once before the scan, and rowValue reads by row number, so the
    // current record of the shared dataset stays where it is.
    const int id = types.FieldByName(QStringLiteral("TYPEELEMID")).Index();
    const int name = types.FieldByName(QStringLiteral("NAMETYPEELEM")).Index();
    for (int r = 0; r < types.RecordCount(); ++r)
        if (types.rowValue(r, id).toInt() == type.toInt()) return types.rowValue(r, name).toString();
    return {};
}

// The main element of a complex element; null when it has none.
const TElemCollectionItem* MainOf(const TComplexElem_CollectionItem* e) {
    return e && e->M()->Count() > 0 ? e->M()->Elem(0) : nullptr;
}

// Collects the additional types over the size records of a type, leaving out absent and empty ones
// and repeats: records with A, none, B, A give A, B.
QStringList DopTypesOf(TdmDedar& ref, const QVariant& type) {
    QStringList types;
    if (type.isNull()) return types;
    for (const RefSize& size : ref.SizesOfType(type.toInt()))
        if (size.dopType && !size.dopType->isEmpty() && !types.contains(*size.dopType)) types << *size.dopType;
    return types;
}

}  // namespace

TDopElemsData::TDopElemsData(TModelDedar_ListCollection& model) : rmdDopElem(QStringLiteral("rmdDopElem")), model_(model) {
    rmdDopElem.AddField(kType, FieldType::Integer).SetDisplayLabel(QStringLiteral("Тип элемента"));
    rmdDopElem.AddField(kTypeLook, FieldType::String, kNameLength, FieldKind::Calculated)
        .SetDisplayLabel(QStringLiteral("Элемент"));
    rmdDopElem.AddField(kDopType, FieldType::String, kDopTypeLength);
    rmdDopElem.AddField(kDopTypeLook, FieldType::String, kDopTypeLength, FieldKind::Calculated);
    rmdDopElem.AddField(kKol, FieldType::Fixed).SetDisplayLabel(QStringLiteral("Количество"));
    rmdDopElem.AddField(kElemN, FieldType::Integer).SetVisible(false);
    rmdDopElem.OnCalcFields = [](DataSet& d) {
        const QVariant type = d.FieldByName(kType).Value();
        d.FieldByName(kTypeLook).SetValue(TypeName(dmDedar(), type));
        // The additional type as the type's size records name it; empty for a stale one.
        const QString dopType = d.FieldByName(kDopType).AsString();
        d.FieldByName(kDopTypeLook).SetValue(DopTypesOf(dmDedar(), type).contains(dopType) ? dopType : QString());
    };
}

void TDopElemsData::Fill() {
    // The types are opened and fetched whole before rows are appended, because TypeName searches
    // only the loaded records.
    dmDedar().OpenTypeElem();
    dmDedar().itTypeElem.FetchAll();
    if (!rmdDopElem.Active()) rmdDopElem.Open();
    rmdDopElem.DisableControls();
    rmdDopElem.EmptyDataSet();
    const TArrComplexElem_ListCollection* elems = model_.ItemDedar()->DopElems();
    for (int i = 0; i < elems->Count(); ++i) {
        const TElemCollectionItem* el = MainOf(elems->GetItem(i));
        // An element without a main element gets no row, so row numbers and list indexes can
        // differ: of three elements with the second one empty, the rows carry ElemN 0 and 2.
        if (!el) continue;
        rmdDopElem.Append();
        rmdDopElem.FieldByName(kType).SetValue(el->IDElem()->ID());
        rmdDopElem.FieldByName(kDopType).SetValue(el->DopTypeElem());
        rmdDopElem.FieldByName(kKol).SetValue(QVariant::fromValue(el->Kol()));
        rmdDopElem.FieldByName(kElemN).SetValue(i);
        rmdDopElem.Post();
    }
    rmdDopElem.First();
    rmdDopElem.EnableControls();
}

QStringList TDopElemsData::DopTypes() const {
    if (!rmdDopElem.Active() || rmdDopElem.IsEmpty()) return {};
    return DopTypesOf(dmDedar(), rmdDopElem.FieldByName(kType).Value());
}

QString TDopElemsData::Check() {
    // Ends a pending edit first, so the loop sees what the user typed last.
    rmdDopElem.CheckBrowseMode();
    const int type = rmdDopElem.FieldByName(kType).Index();
    for (int r = 0; r < rmdDopElem.RecordCount(); ++r) {
        if (rmdDopElem.rowValue(r, type).toInt() > 0) continue;
        // Makes the faulty row current, so the user is taken to it. Rows count from 0 here and
        // from 1 in the message.
        rmdDopElem.SetRecNo(r);
        return QStringLiteral("Не указан элемент в строке %1.").arg(r + 1);
    }
    return {};
}

void TDopElemsData::Apply() {
    rmdDopElem.CheckBrowseMode();
    TArrComplexElem_ListCollection* elems = model_.ItemDedar()->DopElems();
    // The new list is built aside because the rows still read from the old one through ElemN. An
    // element whose row was deleted is not carried over.
    auto written = std::make_unique<TArrComplexElem_ListCollection>();
    const auto at = [this](int row, const QString& field) {
        return rmdDopElem.rowValue(row, rmdDopElem.FieldByName(field).Index());
    };
    for (int r = 0; r < rmdDopElem.RecordCount(); ++r) {
        const int type = at(r, kType).toInt();
        if (type <= 0) continue;
        const QString dopType = at(r, kDopType).toString();
        TComplexElem_CollectionItem* item = written->Add();
        const QVariant from = at(r, kElemN);
        // A new row has a null ElemN; an index past the end of the list is treated the same way,
        // as a row without an earlier element.
        const TComplexElem_CollectionItem* was =
            from.isNull() || from.toInt() >= elems->Count() ? nullptr : elems->GetItem(from.toInt());
        const TElemCollectionItem* wasEl = MainOf(was);
        const bool same = wasEl && wasEl->IDElem()->ID() == type && wasEl->DopTypeElem() == dopType;
        // Copied before El() is called, so the quantity set below lands on the copied element.
        if (same) item->Assign(was);
        TElemCollectionItem* el = item->M()->El();
        if (!same) {
            el->IDElem()->SetID(type);
            el->IDElem()->SetCaption(TypeName(dmDedar(), type));
            el->SetDopTypeElem(dopType);
            el->IDRazm()->ClearID();  // the parts list looks the size record up by the type
        }
        // Set in both cases: a changed quantity alone does not make the element a different one.
        el->SetKol(at(r, kKol).value<Fixed>());
    }
    elems->Assign(written.get());
}
