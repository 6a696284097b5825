#pragma once
// The object inspector's operations without a window: each builds the rows of one object of
// the cabinet (an element or a child element, a template wall, a door with its group's guides
// and planks, an adjoining plank, a new hinged door group), shows them through ShowModal and
// answers as its callers expect. The rows write into the model as the user edits them;
// "Отмена" writes back what they showed when the window opened, and a new object is removed.
//
//   TInspectorTree tree;
//   TObjInspector inspector(tree);
//   inspector.ShowModal = [&] { return window.ShowModal(); };
//   int e = inspector.EditElem(model, n, typeId, -1, -1, false);   // -1: nothing added
#include "model/ElemProp.h"
#include "model/SectGrid.h"

#include <QString>
#include <functional>

class TDoors_CollectionItem;
class TElemCollectionItem;
class TGrupDoors_CollectionItem;
struct TInspectorRow;
class TInspectorTree;
class TKromkDedar;
class TMaterial;
class TModelDedar_ListCollection;
class TPlank;
class TStenk;

class TObjInspector {
public:
    // The actions whose element types a type row offers (table EACTIONS).
    enum Action {
        kActStenk = 1, kActDoor = 2, kActKromk = 3, kActElem = 5, kActOkantov = 6,
        kActElemStenk = 7, kActTopNapr = 8, kActBottomNapr = 9, kActPlank = 10,
    };
    // The element type of the colour child a new element gets when its flags ask for one.
    static constexpr int kColorRuchType = 28;

    // The update bracket of the tree is open until an operation shows its rows.
    explicit TObjInspector(TInspectorTree& tree);

    // Shows the rows modally: mrOk or mrCancel. Unset, every operation counts as cancelled.
    std::function<int()> ShowModal;

    // An element of section `sect`: a new one of the type (elem -1), a new child of it
    // (addChild with child -1), or element elem (its child `child`). The complex element's
    // index when accepted, -1 when not (what was added is gone again).
    int EditElem(TModelDedar_ListCollection& model, int sect, int typeId, int elem, int child, bool addChild);
    // A template wall: 0 when accepted, -1 otherwise.
    int EditStenk(TModelDedar_ListCollection& model, TStenk* wall);
    // An adjoining plank's wall: 0 when accepted, 1 otherwise.
    int EditPlank(TModelDedar_ListCollection& model, TPlank* plank);
    // A door with its group's guides and planks: 1 when accepted, -1 otherwise.
    int EditDoor(TModelDedar_ListCollection& model, TDoors_CollectionItem* door, TGrupDoors_CollectionItem* group);
    // A hinged door group from the section whose top-left corner is p1 to the one whose
    // bottom-right corner is p2, with one door filling the opening between their walls: a new
    // group (group -1) or that group, its doors replaced. The group's index when accepted; -1
    // when a corner is no section's or the user cancelled (a new group is removed then, a
    // reused one is as it was).
    int NewDoor(TModelDedar_ListCollection& model, const TMyPoint& p1, const TMyPoint& p2, int group);

    TElem_Prop& ElemProp() { return prop_; }

private:
    void addElemItems(TModelDedar_ListCollection& model, TElemCollectionItem* elem, TInspectorRow* parent);
    void addStenkItems(TStenk* wall, TInspectorRow& parent, int actId);
    void addDoorItems(TDoors_CollectionItem* door, TGrupDoors_CollectionItem* group);
    void addMaterialRows(TInspectorRow& group, TMaterial* material, int actId, const QString& typeCaption,
                         const QString& sizeCaption, const QString& colorCaption);
    void addKromkRows(TInspectorRow& group, TKromkDedar* band, int actId);
    // Closes the update bracket and shows the rows; Cancel restores what they showed.
    int show();

    TInspectorTree& tree_;
    TElem_Prop prop_;
    int nesting_ = 0;
};
