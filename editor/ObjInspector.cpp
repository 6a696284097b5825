/*
 * Builds a property tree for an element, wall, plank or door and runs it as a modal question. The
 * constructor opens the tree's update bracket, the add methods fill in rows bound to the live
 * model objects, and show() closes the bracket, asks, and restores the values unless the answer is
 * OK. Objects created for the question are outside that restore, so EditElem and NewDoor take them
 * back themselves. The element flags in prop_ and the depth in nesting_ are shared between
 * EditElem and the recursive row building.
 */
#include "editor/ObjInspector.h"

#include "editor/EditorOps.h"
#include "editor/InspectorTree.h"
#include "editor/WallTemplates.h"
#include "lib/MDIChildBase.h"
#include "model/ModelDedar.h"
#include "model/RefData.h"

#include <memory>

namespace {

TArrSect_ListCollection& Grid(TModelDedar_ListCollection& model) { return *model.ItemDedar()->Sect(); }

// Restores the open bracket of the tree when an operation ends early (a missing section).
struct Bracket {
    TInspectorTree& tree;
    ~Bracket() {
        if (tree.Updating()) tree.EndUpdate();
    }
};

}  // namespace

TObjInspector::TObjInspector(TInspectorTree& tree) : tree_(tree) { tree_.BeginUpdate(); }

// The bracket must be closed before the window appears, and the snapshot taken before the user can
// change a value. Without a ShowModal handler the question counts as cancelled, so the values are
// restored.
int TObjInspector::show() {
    if (tree_.Updating()) tree_.EndUpdate();
    const TInspectorTree::Snapshot before = tree_.TakeSnapshot();
    const int result = ShowModal ? ShowModal() : int(mrCancel);
    if (result != mrOk) before.Restore();
    return result;
}

// ---- rows

void TObjInspector::addMaterialRows(TInspectorRow& group, TMaterial* material, int actId, const QString& typeCaption,
                                    const QString& sizeCaption, const QString& colorCaption) {
    // The three rows are linked because the choices depend on each other: the type row knows the
    // size and colour, the size row the type and colour, the colour row only the size.
    TInspectorRow& type = tree_.AddRow(group, typeCaption, material, "TypeID");
    type.ActID = actId;
    type.RazmDep = material->RazmerID();
    type.ColorDep = material->Color();
    TInspectorRow& size = tree_.AddRow(group, sizeCaption, material, "RazmerID");
    size.TypeElem = material->TypeID();
    size.ColorDep = material->Color();
    tree_.AddRow(group, colorCaption, material, "Color").RazmID = material->RazmerID();
}

// Same links as in addMaterialRows, but the colour is an object of its own, so its row is bound to
// that object's C property and not to the band.
void TObjInspector::addKromkRows(TInspectorRow& group, TKromkDedar* band, int actId) {
    TInspectorRow& type = tree_.AddRow(group, QStringLiteral("Тип"), band, "KromkID");
    type.ActID = actId;
    type.RazmDep = band->IDRazm();
    type.ColorDep = band->ColorKromk()->C();
    TInspectorRow& size = tree_.AddRow(group, QStringLiteral("Размер"), band, "IDRazm");
    size.TypeElem = band->KromkID();
    size.ColorDep = band->ColorKromk()->C();
    tree_.AddRow(group, QStringLiteral("Цвет"), band->ColorKromk(), "C").RazmID = band->IDRazm();
}

// Serves single walls, an element's own wall and the walls inside planks. actId marks only the
// material's type row; the band's type row gets kActKromk whatever the caller passes.
void TObjInspector::addStenkItems(TStenk* wall, TInspectorRow& parent, int actId) {
    TInspectorRow& material = tree_.AddCategory(parent, QStringLiteral("Материал"), true);
    tree_.AddRow(material, QStringLiteral("Активна"), wall, "Act");
    addMaterialRows(material, wall->Material(), actId, QStringLiteral("Материал"), QStringLiteral("Толщина"),
                    QStringLiteral("Цвет"));
    TInspectorRow& band = tree_.AddCategory(parent, QStringLiteral("Кромка"), true);
    addKromkRows(band, wall->FrontKromkaCColor(), kActKromk);
    tree_.CheckBoxes();
}

void TObjInspector::addElemItems(TModelDedar_ListCollection& model, TElemCollectionItem* elem, TInspectorRow* parent) {
    // The destructor lowers the depth on every way out, exceptions included; a depth left too high
    // would make the next top-level element look like a child.
    struct Depth {
        int& n;
        ~Depth() { --n; }
    } depth{++nesting_};
    // A child element's rows follow its own type's flags.
    std::unique_ptr<TElem_Prop> own;
    // The outermost element uses prop_, which EditElem has already loaded, so the type id given
    // there must be that of the element shown. Deeper levels load flags of their own, and prop_
    // stays intact for EditElem's later IsAvtoOk test.
    TElem_Prop* flags = &prop_;
    if (nesting_ > 1) {
        own = std::make_unique<TElem_Prop>();
        own->SetdmDedar_Compil(model.ScriptHost());
        own->SetIDElem(elem->IDElem()->ID());
        own->RefreshProps();
        flags = own.get();
    }
    TInspectorRow& root = parent ? *parent : tree_.Root();
    // Moves on with each group created. With only position and width flagged, the wall's rows end
    // up under "Параметры"; with no group at all they go straight to the root.
    TInspectorRow* last = &root;  // the element's own wall goes into its last group
    if (flags->IsRaspolog()) {
        last = &tree_.AddCategory(root, QStringLiteral("Положение"), false);
        tree_.AddRow(*last, QStringLiteral("Слева"), elem->Coord(), "X");
        tree_.AddRow(*last, QStringLiteral("Сверху"), elem->Coord(), "Y");
        tree_.AddRow(*last, QStringLiteral("Вглубь"), elem->Coord(), "H");
    }
    // The group is created only if at least one of its rows will follow, so no empty category
    // appears.
    if (flags->IsNadElem() || flags->IsWidth() || flags->IsHeight() || flags->IsGlub()) {
        last = &tree_.AddCategory(root, QStringLiteral("Параметры"), true);
        if (flags->IsNadElem()) tree_.AddRow(*last, QStringLiteral("Над элементами"), elem, "DrawTop");
        if (flags->IsWidth()) tree_.AddRow(*last, QStringLiteral("Ширина"), elem, "Width");
        if (flags->IsHeight()) tree_.AddRow(*last, QStringLiteral("Высота"), elem, "Height");
        if (flags->IsGlub()) tree_.AddRow(*last, QStringLiteral("Глубина"), elem, "Glub");
    }
    if (flags->IsType() || flags->IsRazmer() || flags->IsPower() || flags->IsColor()) {
        last = &tree_.AddCategory(root, QStringLiteral("Тип элемента"), true);
        if (flags->IsType()) {
            TInspectorRow& type = tree_.AddRow(*last, QStringLiteral("Тип"), elem, "IDElem");
            type.ActID = kActElem;
            type.RazmDep = elem->IDRazm();
            type.ColorDep = elem->Color()->C();
        }
        if (flags->IsRazmer() || flags->IsPower()) {
            // Power and size are the same IDRazm property under different captions; when both
            // flags are set there is one row, captioned as power.
            const QString caption = flags->IsPower() ? QStringLiteral("Мощность") : QStringLiteral("Размер");
            TInspectorRow& size = tree_.AddRow(*last, caption, elem, "IDRazm");
            size.TypeElem = elem->IDElem();
            size.ColorDep = elem->Color()->C();
        }
        if (flags->IsColor()) tree_.AddRow(*last, QStringLiteral("Цвет элемента"), elem->Color(), "C").RazmID = elem->IDRazm();
    }
    const TElemCollectionItement_Collection* children = elem->ElemCollect();
    if (children->Count() > 0) {
        TInspectorRow& dependants = tree_.AddCategory(root, QStringLiteral("Зависимые объекты"), true);
        for (int i = 0; i < children->Count(); ++i) {
            TElemCollectionItem* child = children->Elem(i);
            addElemItems(model, child, &tree_.AddCategory(dependants, child->IDElem()->Caption(), true));
        }
    }
    // The group of dependants does not move last, so the wall's rows join the element's own group
    // even though they are added after the children.
    if (flags->IsMaterialStenk()) addStenkItems(elem->Stenk(), *last, kActElemStenk);
    tree_.CheckBoxes();
}

// Only the width, position, material and edging belong to this door. The rails and adjoining
// planks are the group's, so editing them here changes them for all its doors.
void TObjInspector::addDoorItems(TDoors_CollectionItem* door, TGrupDoors_CollectionItem* group) {
    TInspectorRow& root = tree_.Root();
    TInspectorRow& params = tree_.AddCategory(root, QStringLiteral("Параметры"), false);
    tree_.AddRow(params, QStringLiteral("Ширина"), door, "Width");
    tree_.AddRow(params, QStringLiteral("Левая дверь позади"), door, "LineDoor");
    addMaterialRows(tree_.AddCategory(root, QStringLiteral("Материал"), true), door->Material(), kActDoor,
                    QStringLiteral("Материал"), QStringLiteral("Толщина"), QStringLiteral("Цвет"));
    addKromkRows(tree_.AddCategory(root, QStringLiteral("Окантовка"), true), door->LeftOkantovColor(), kActOkantov);
    addMaterialRows(tree_.AddCategory(root, QStringLiteral("Направляющая верхняя"), true), group->Napravl()->TopNapr(),
                    kActTopNapr, QStringLiteral("Тип"), QStringLiteral("Размер"), QStringLiteral("Цвет"));
    addMaterialRows(tree_.AddCategory(root, QStringLiteral("Направляющая нижняя"), true),
                    group->Napravl()->BottomNapr(), kActBottomNapr, QStringLiteral("Тип"), QStringLiteral("Размер"),
                    QStringLiteral("Цвет"));
    const std::pair<const char*, TPlank*> planks[] = {
        {"Примыкающая планка слева", group->PlankaPrimLeft()},
        {"Примыкающая планка справа", group->PlankaPrimRight()},
        {"Примыкающая планка сверху", group->PlankaPrimTop()},
        {"Примыкающая планка снизу", group->PlankaPrimBottom()},
    };
    for (const auto& [caption, plank] : planks)
        addStenkItems(plank->Stenk(), tree_.AddCategory(root, QString::fromUtf8(caption), false), kActPlank);
    tree_.CheckBoxes();
}

// ---- operations

int TObjInspector::EditElem(TModelDedar_ListCollection& model, int sect, int typeId, int elem, int child,
                            bool addChild) {
    // An elem of -1 asks for a new element; addChild with a child of -1 asks for a new child
    // inside elem. The answer is the element's index when accepted and -1 otherwise.
    nesting_ = 0;
    // An id the catalogue does not hold is reported; the rows are built all the same.
    if (RefData* ref = CurrentRefData()) ref->GetNameTypeElem(typeId);
    prop_.SetdmDedar_Compil(model.ScriptHost());
    prop_.SetIDElem(typeId);
    prop_.RefreshProps();

    TSect_CollectionItem* section = Grid(model).Sect(sect);
    // A section with a podium takes no elements: no window, nothing added.
    if (section->Podium()->Active()) {
        Grid(model).RecalcElemsSect(sect);
        return -1;
    }
    const bool added = elem == -1;
    if (added) {
        elem = section->AddElem(typeId);
        TElemCollectionItem* main = section->Elems()->Elem(elem)->M()->El();
        // Added before the rows are built, so that the colour element shows up among the
        // dependants of the new element.
        if (prop_.IsColorRuch()) {
            TElemCollectionItem* colour = main->ElemCollect()->Add();
            colour->IDElem()->SetID(kColorRuchType);
            if (RefData* ref = CurrentRefData()) colour->IDElem()->SetCaption(ref->GetNameTypeElemFromID_Str(kColorRuchType));
        }
    }
    TComplexElem_CollectionItem* complex = section->Elems()->Elem(elem);
    if (addChild && child == -1) {
        TElemCollectionItem* made = complex->ChildEl()->Add();
        made->IDElem()->SetID(typeId);
        child = made->Index();
    }
    // A new element shows the default finish its place gives it; the cabinet's walls take
    // theirs only once the edit is accepted, so that Cancel leaves them as they were.
    if (added) ApplyDefElem(model, sect, elem);

    // A child of -1 means the main element itself; any other value picks from the complex
    // element's children.
    TElemCollectionItem* object = child == -1 ? complex->M()->El() : complex->ChildEl()->Elem(child);
    Grid(model).RecalcElemsSect(sect);
    addElemItems(model, object, nullptr);
    // Types flagged IsAvtoOk are accepted without a window. show() is then skipped, which is why
    // the update bracket is closed separately on the next line.
    const int result = prop_.IsAvtoOk() ? int(mrOk) : show();
    if (tree_.Updating()) tree_.EndUpdate();
    int answer = -1;
    if (result == mrOk) {
        ApplyDefStenk(model);
        Grid(model).RecalcElemsSect(sect);
        answer = elem;
    } else if (added || addChild) {
        // A new element is removed whole, by passing -1, and takes its children with it. If only a
        // child was made, say child 1 of element 2, the call is DelElem(2, 1) and the element
        // stays.
        section->DelElem(elem, added ? -1 : child);
    }
    // Needed after a cancel too: the values have been restored or an element removed since the
    // section was last calculated.
    Grid(model).RecalcElemsSect(sect);
    return answer;
}

// Answers 0 when accepted and -1 when cancelled.
int TObjInspector::EditStenk(TModelDedar_ListCollection&, TStenk* wall) {
    addStenkItems(wall, tree_.Root(), kActStenk);
    return show() == mrOk ? 0 : -1;
}

// Answers 0 when accepted and 1 when cancelled, whereas for EditDoor 1 means accepted; callers
// cannot test the two alike.
int TObjInspector::EditPlank(TModelDedar_ListCollection&, TPlank* plank) {
    addStenkItems(plank->Stenk(), tree_.Root(), kActPlank);
    return show() == mrOk ? 0 : 1;
}

int TObjInspector::EditDoor(TModelDedar_ListCollection&, TDoors_CollectionItem* door, TGrupDoors_CollectionItem* group) {
    addDoorItems(door, group);
    return show() == mrOk ? 1 : -1;
}

// A groupIndex of -1 makes a new group; any other value reworks that existing group. The answer is
// the group's index, or -1 when no group could be made or the user cancelled.
int TObjInspector::NewDoor(TModelDedar_ListCollection& model, const TMyPoint& p1, const TMyPoint& p2, int groupIndex) {
    Bracket bracket{tree_};
    TArrGrupDoors_ListCollection* groups = model.ItemDedar()->Doors();
    const bool created = groupIndex == -1;
    // Saved before MakeHingedGroup touches the group, because the snapshot in show() is taken only
    // afterwards and would already hold the reworked state.
    const QByteArray before = created ? QByteArray() : groups->GrupDoor(groupIndex)->GetInnerXML();
    TGrupDoors_CollectionItem* group = MakeHingedGroup(model, p1, p2, groupIndex);
    if (!group) return -1;
    addDoorItems(group->Doors()->Door(0), group);
    if (show() == mrOk) return group->Index();
    // show() has by now put the row values back, which must happen while the group's objects still
    // exist. Only then is a new group deleted or an existing one reset to its saved XML.
    if (created) groups->Delete(group->Index());
    else group->SetInnerXML(before);
    return -1;
}
