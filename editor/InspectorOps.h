#pragma once
// The editor's operations that open the object inspector: a new element or child element of
// a type, the element under the cursor, a door, the podium's walls and a new hinged door
// group each run in an inspector window of their own over the editor.
#include "editor/EditorOps.h"

class QWidget;

class TInspectorOps : public TEditorOps {
public:
    // The tool codes whose operation is the inspector's: edit element, edit door, podium.
    static constexpr int kEditElemCode = 101;
    static constexpr int kEditDoorCode = 104;
    static constexpr int kEditPodiumCode = 412;

    TInspectorOps(TModelDedar_ListCollection& model, QWidget* owner) : TEditorOps(model), owner_(owner) {}

    int NewElem(int n, int typeId) override;
    int NewChildElem(int n, int e, int typeId) override;
    bool EditElem(int n, int e, int j) override;
    bool EditDoor(int g, int d) override;
    // The podium's front wall as the template of its three walls; they take it on OK.
    bool EditPodium(int n) override;
    bool EditPlank(TPlank* plank) override;
    bool EditStenk(TStenk* wall) override;

protected:
    // The inspector's editors of an element, a door and a podium.
    bool Brings(TToolNeed need) const override { return need == TToolNeed::Inspector; }

private:
    QWidget* owner_;
};
