#include "editor/InspectorOps.h"

#include "editor/ObjInspectorWindow.h"
#include "model/ModelDedar.h"

using Window = TfmDedarObjInspectors;

int TInspectorOps::NewElem(int n, int typeId) {
    return Window::Run(owner_, [&](Window& w) { return w.Ops().EditElem(model_, n, typeId, -1, -1, false); });
}

int TInspectorOps::NewChildElem(int n, int e, int typeId) {
    const int made =
        Window::Run(owner_, [&](Window& w) { return w.Ops().EditElem(model_, n, typeId, e, -1, true); });
    if (made < 0) return -1;
    return grid().Sect(n)->Elems()->Elem(e)->ChildEl()->Count() - 1;
}

bool TInspectorOps::EditElem(int n, int e, int j) {
    const TComplexElem_CollectionItem* complex = grid().Sect(n)->Elems()->Elem(e);
    const TElemCollectionItem* object = j < 0 ? complex->M()->El() : complex->ChildEl()->Elem(j);
    const int typeId = object->IDElem()->ID();
    return Window::Run(owner_, [&](Window& w) { return w.Ops().EditElem(model_, n, typeId, e, j, false); }) >= 0;
}

namespace {

// What a door is finished with: its material and its four frame bands.
QByteArray Finish(const TDoors_CollectionItem* door) {
    QByteArray text = door->Material()->GetInnerXML();
    for (const TKromkDedar* band : {door->LeftOkantovColor(), door->RightOkantovColor(), door->FrontOkantovColor(),
                                    door->BackOkantovColor()})
        text += band->GetInnerXML();
    return text;
}

}  // namespace

bool TInspectorOps::EditDoor(int g, int d) {
    TGrupDoors_CollectionItem* group = model_.ItemDedar()->Doors()->GrupDoor(g);
    TDoors_CollectionItem* door = group->Doors()->Door(d);
    // The inspector writes into the door and its group as the user edits: "Отмена" puts back
    // what was there. A finish the user changed is the user's choice: marked NotDefault, the
    // cabinet's defaults pass it by.
    const QByteArray before = group->GetInnerXML();
    const QByteArray finish = Finish(door);
    if (Window::Run(owner_, [&](Window& w) { return w.Ops().EditDoor(model_, door, group); }) != 1) {
        group->SetInnerXML(before);
        return false;
    }
    if (Finish(door) != finish) door->SetNotDefault(true);
    return true;
}

bool TInspectorOps::EditPodium(int n) {
    TSect_CollectionItem* section = grid().Sect(n);
    if (!section->Podium()->Active()) return false;
    TStenk templ;
    templ.Assign(section->Podium()->StenkFront());
    templ.SetAct(true);
    if (!EditStenk(&templ)) return false;
    section->SetPodiumStenk(&templ);
    return true;
}

bool TInspectorOps::EditPlank(TPlank* plank) {
    return Window::Run(owner_, [&](Window& w) { return w.Ops().EditPlank(model_, plank); }) == 0;
}

bool TInspectorOps::EditStenk(TStenk* wall) {
    return Window::Run(owner_, [&](Window& w) { return w.Ops().EditStenk(model_, wall); }) == 0;
}
