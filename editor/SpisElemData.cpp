/*
 * Keeps a memory table in step with the elements of one section. A refill empties the table and
 * walks the model, writing an element's own row before the rows of its children; the two number
 * columns hold the indexes that later turn the current row back into an element and child. Editing
 * and deleting read those indexes, change the model through them and then refill, because indexes
 * written before a change may no longer fit it.
 */
#include "editor/SpisElemData.h"

#include "editor/EditorOps.h"
#include "model/ElemDedar.h"
#include "model/ModelDedar.h"
#include "model/RefObjects.h"
#include "model/SectDedar.h"
#include "model/SectGrid.h"
#include "platform/base/DialogService.h"
#include "platform/data/Field.h"

namespace {

// The table's fields: name, type, size and label.
struct FieldSpec {
    const char* name;
    FieldType type;
    int size;
    const char* label;
};

// appendRow and valueAt look fields up by these names as text, so a renamed field has to be
// changed there too. The 25 of TypeElem is also the length to which appendRow cuts the caption.
const FieldSpec kFields[] = {
    {"ElemN", FieldType::Integer, 0, "Элемент №"},
    {"PodElemN", FieldType::Integer, 0, "Под элемент №"},
    {"TypeElem", FieldType::String, 25, "Тип элемента"},
    {"Height", FieldType::Fixed, 0, "Высота"},
    {"Width", FieldType::Fixed, 0, "Ширина"},
    {"Glub", FieldType::Fixed, 0, "Глубина"},
};

// An empty table yields a null value before any record number is used; the two Current methods
// turn that into -1.
QVariant valueAt(const DataSet& rows, const char* field) {
    if (rows.IsEmpty()) return {};
    return rows.rowValue(rows.RecNo(), rows.FieldByName(QString::fromLatin1(field)).Index());
}

}  // namespace

TSpisElemData::TSpisElemData(TModelDedar_ListCollection& model, TEditorOps& ops, int sect)
    : rmdSpisElem(QStringLiteral("rmdSpisElem")), model_(model), ops_(ops), sect_(sect) {
    for (const FieldSpec& spec : kFields)
        rmdSpisElem.AddField(QString::fromLatin1(spec.name), spec.type, spec.size)
            .SetDisplayLabel(QString::fromUtf8(spec.label));
}

// Looked up by index at each call, so no section pointer is held across an edit. The index must
// still name a section of the model.
TSect_CollectionItem* TSpisElemData::section() const { return model_.ItemDedar()->Sect()->Sect(sect_); }

int TSpisElemData::CurrentElem() const {
    const QVariant v = valueAt(rmdSpisElem, "ElemN");
    return v.isNull() ? -1 : v.toInt();
}

// Gives -1 both on an element's own row and on an empty table; CurrentElem tells the two apart.
int TSpisElemData::CurrentChild() const {
    const QVariant v = valueAt(rmdSpisElem, "PodElemN");
    return v.isNull() ? -1 : v.toInt();
}

bool TSpisElemData::CanEdit() const { return CanDelete() && ops_.Supports(kEditElemCode); }

void TSpisElemData::appendRow(int elem, int child, const TElemCollectionItem& element) {
    rmdSpisElem.Append();
    rmdSpisElem.FieldByName(QStringLiteral("ElemN")).SetValue(elem);
    // The element's own row stores null, not -1, so the grid shows an empty cell.
    rmdSpisElem.FieldByName(QStringLiteral("PodElemN")).SetValue(child < 0 ? QVariant() : QVariant(child));
    rmdSpisElem.FieldByName(QStringLiteral("TypeElem")).SetValue(element.IDElem()->Caption().left(25));
    rmdSpisElem.FieldByName(QStringLiteral("Height")).SetValue(QVariant::fromValue(element.Height()));
    rmdSpisElem.FieldByName(QStringLiteral("Width")).SetValue(QVariant::fromValue(element.Width()));
    rmdSpisElem.FieldByName(QStringLiteral("Glub")).SetValue(QVariant::fromValue(element.Glub()));
    rmdSpisElem.Post();
}

void TSpisElemData::Refresh() {
    const bool wasOpen = rmdSpisElem.Active() && !rmdSpisElem.IsEmpty();
    // The indexes are read here, before fill empties the table. With -1 no element matches and the
    // cursor goes to the first row.
    fill(wasOpen ? CurrentElem() : -1, wasOpen ? CurrentChild() : -1);
}

void TSpisElemData::fill(int elem, int child) {
    if (!rmdSpisElem.Active()) rmdSpisElem.Open();
    rmdSpisElem.DisableControls();
    rmdSpisElem.EmptyDataSet();
    int back = -1;  // the row to return to
    const TComplexElem_ListCollection* elems = section()->Elems();
    for (int i = 0; i < elems->Count(); ++i) {
        const TComplexElem_CollectionItem* complex = elems->Elem(i);
        // The count before the append is the zero-based number of the row about to be added. For
        // element 0 with two children and a wanted child 1, this gives 0 and the child loop then
        // replaces it with 2.
        if (i == elem) back = rmdSpisElem.RecordCount();  // its child's row, when found, below
        appendRow(i, -1, *complex->M()->El());
        for (int j = 0; j < complex->ChildEl()->Count(); ++j) {
            if (i == elem && j == child) back = rmdSpisElem.RecordCount();
            appendRow(i, j, *complex->ChildEl()->Elem(j));
        }
    }
    // A wanted element that is gone, such as a deleted last one, leaves -1 and the first row
    // becomes current.
    if (back >= 0) rmdSpisElem.SetRecNo(back);
    else rmdSpisElem.First();
    rmdSpisElem.EnableControls();
}

bool TSpisElemData::EditCurrent() {
    bool ok = false;
    if (CanEdit()) {
        ok = ops_.EditElem(sect_, CurrentElem(), CurrentChild());
        // Runs after a cancelled edit as well; ok carries just the inspector's answer.
        ops_.RecalcElemsSect(sect_);
    }
    Refresh();
    return ok;
}

bool TSpisElemData::DeleteCurrent() {
    if (!CanDelete()) return false;
    const int elem = CurrentElem();
    const QString type = valueAt(rmdSpisElem, "TypeElem").toString();
    if (!Dialogs().askYesNo(QStringLiteral("Удалить элемент: ") + type + QStringLiteral(" ?"), QStringLiteral("Удаление"),
                            DialogIcon::Stop)) {
        Refresh();
        return false;
    }
    // On an element's own row the child is -1, which makes this remove the element itself.
    section()->DelElem(elem, CurrentChild());
    // Back on the element of a deleted child; after an element, on the one that follows.
    fill(elem, -1);
    return true;
}
