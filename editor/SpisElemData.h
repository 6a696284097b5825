#pragma once
// The element list "Список элементов" of one section, without a window: a row per element of
// the section, each followed by rows of its child elements, and what the list's buttons do.
//
//   TSpisElemData list(model, ops, n);
//   list.Refresh();
//   if (list.CanDelete()) list.DeleteCurrent();   // asks first, then refills
//
// The grid shows the rows read-only: a change is made through the object inspector (Edit),
// and Edit is offered only while the operations have the inspector.
#include "platform/data/DataSet.h"

#include <QPointer>
#include <QString>

class TEditorOps;
class TModelDedar_ListCollection;
class TSect_CollectionItem;

class TSpisElemData {
public:
    // The tool code of the element editor: edits need its inspector.
    static constexpr int kEditElemCode = 101;

    TSpisElemData(TModelDedar_ListCollection& model, TEditorOps& ops, int sect);

    DataSet rmdSpisElem;  // ElemN, PodElemN (empty on an element's own row), TypeElem, Height, Width, Glub

    // Fills the rows again, back on the row that was current (its element's row when that
    // child is gone).
    void Refresh();
    bool CanEdit() const;
    bool CanDelete() const { return !rmdSpisElem.IsEmpty(); }
    // The element and child of the current row (child -1 on an element's own row).
    int CurrentElem() const;
    int CurrentChild() const;
    // The inspector on the current row, then the section's elements placed again; refills.
    // True when the inspector was closed with OK.
    bool EditCurrent();
    // "Удалить элемент: <type> ?"; on Yes the element or child goes. Refills; true when deleted.
    bool DeleteCurrent();

private:
    TSect_CollectionItem* section() const;
    // The rows again, the cursor on element elem's child `child` (its element's row when the
    // child is not there; -1 for the element's own row).
    void fill(int elem, int child);
    void appendRow(int elem, int child, const class TElemCollectionItem& element);

    TModelDedar_ListCollection& model_;
    TEditorOps& ops_;
    int sect_;
};
