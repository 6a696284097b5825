/*
 * Holds the table of the editor's tools and the lookup into it. Each entry joins a tool's identity
 * (kind and code) and its texts to the TEditorController methods that carry it out, so that a tool
 * is described in one place. The helpers fill in the fixed part of an entry, and the chained calls
 * add what differs: OnPress, OnDoors and OnDrag name the handlers, Needs states what the tool
 * requires. EditorTools builds the table once, and FindEditorTool searches it by kind and code.
 */
#include "editor/EditorTools.h"

#include "editor/EditorController.h"

namespace {

using C = TEditorController;
using N = TToolNeed;

// A tool of the Sect kind. The five texts are all const char*, so two that are swapped still
// compile; check their order when adding an entry. Key may be null for a tool without a shortcut.
// Picture is a pictogram name in the form EditorPicture takes: "split-h-2" stands for
// split-h-2.svg. The handlers are not set here, so an entry with no chained call, such as code
// 403, has none.
TEditorTool Sect(const char* name, const char* caption, int code, const char* key, const char* picture,
                 const char* hint) {
    // The fields go in TEditorTool's order, which differs from the parameters': the code comes
    // ahead of the name.
    return {TToolKind::Sect, code, name, caption, key, picture, hint};
}
// A tool of the Elem kind, with the same parameters as Sect. The code given here is the tool's own
// and not the type of the element it places; that type is the number given to OnPress. The drawer
// with a handle, for example, has tool code 1 and places element type 12, and the rail has code 2
// and places type 5. Mixing up the two numbers compiles and puts a different element into the
// section.
TEditorTool Elem(const char* name, const char* caption, int code, const char* key, const char* picture,
                 const char* hint) {
    // Only the kind differs from what Sect builds, and it keeps equal codes apart: 1 is a split as
    // Sect and a drawer as Elem.
    return {TToolKind::Elem, code, name, caption, key, picture, hint};
}
// A section tool that no command selects: the model may still hold its code.
TEditorTool Unnamed(int code) { return {TToolKind::Sect, code, nullptr, nullptr, nullptr, nullptr, nullptr}; }
// The Vibo elements share one pictogram; their bar shows their names.
TEditorTool Vibo(const char* name, const char* caption, int code) {
    // The null is the shortcut, so these tools are reached without a key of their own. What sets
    // them apart is the handler chained in the table: viboElem, viboChild, viboAddon,
    // viboChildOrAddon or viboSwitchAddon, mostly with an element type. APPL, for example, has
    // tool code 101 and passes type 52 to viboElem, while ATT has code 110 and passes type 47 to
    // viboChild.
    return Elem(name, caption, code, nullptr, "vibo", "Поставить элемент Vibo в секцию");
}

}  // namespace

// The table of tools, in which these rules hold. A pair of kind and code occurs once, though the
// same code may appear under both kinds: 101 edits an element as Sect and places APPL as Elem. The
// kind cannot be told from the size of the code, as 10001 to 10003 are Elem tools and 10004 is a
// Sect one. No shortcut is given twice. The entries for 204 and 403 have no name, caption, key,
// picture or hint, so code that walks the table must test those pointers before using them.
const std::vector<TEditorTool>& EditorTools() {
    // Built on the first call and constant afterwards, so references and pointers to its entries
    // stay valid while the program runs. A number after a handler is the argument that tells apart
    // tools sharing it: splitHor serves codes 1, 2 and 3 with 2, 3 and 4 parts, and code 5 without
    // a number. A dragging tool names its start in OnPress or OnDoors and its further steps in
    // OnDrag; the depth tool, for example, uses startDepthDrag, then dragSections and setDepth.
    // Some drags, such as that of the door deletion, give OnDrag one handler only.
    static const std::vector<TEditorTool> tools = {
        // Horizontal splits put the parts one above the other, vertical ones side by side; a
        // split of no fixed number of parts asks it.
        Sect("a2HorSect", "&2 секц.", 1, "Alt+2", "split-h-2",
             "Разделить секцию по горизонтали на 2 части, одну над другой")
            .OnPress(&C::splitHor, 2),
        Sect("a3HorSect", "&3 секц.", 2, "Alt+3", "split-h-3",
             "Разделить секцию по горизонтали на 3 части, одну над другой")
            .OnPress(&C::splitHor, 3),
        Sect("a4Sect", "&4 секц.", 3, "Alt+4", "split-h-4",
             "Разделить секцию по горизонтали на 4 части, одну над другой")
            .OnPress(&C::splitHor, 4),
        Sect("aXSect", "&x секц.", 5, "Alt+0", "split-h-x", "Разделить секцию по горизонтали на заданное число частей")
            .OnPress(&C::splitHor),
        Sect("a2VertSect", "&2 секц.", 7, "Ctrl+2", "split-v-2", "Разделить секцию по вертикали на 2 части, рядом")
            .OnPress(&C::splitVert, 2),
        Sect("a3VertSect", "&3 секц.", 8, "Ctrl+3", "split-v-3", "Разделить секцию по вертикали на 3 части, рядом")
            .OnPress(&C::splitVert, 3),
        Sect("a4VertSect", "&4 секц.", 9, "Ctrl+4", "split-v-4", "Разделить секцию по вертикали на 4 части, рядом")
            .OnPress(&C::splitVert, 4),
        Sect("aXVertSect", "&x секц.", 10, "Ctrl+0", "split-v-x",
             "Разделить секцию по вертикали на заданное число частей")
            .OnPress(&C::splitVert),
        Sect("aInsVertSect", "&Встав. в диап. яч.", 11, nullptr, "insert-v",
             "Вставить секцию по вертикали вдоль столбца секций: нажать в левой или правой половине секции и "
             "протянуть вниз")
            .OnPress(&C::rangeLeftRight),
        Sect("aInsHorSect", "&Встав. в диап. яч.", 12, nullptr, "insert-h",
             "Вставить секцию по горизонтали вдоль ряда секций: нажать в верхней или нижней половине секции и "
             "протянуть вправо")
            .OnPress(&C::rangeTopBottom),
        Sect("aObedSect", "&Объед. секц.", 13, nullptr, "merge",
             "Объединить две соседние секции: щёлкнуть одну, затем другую")
            .OnPress(&C::mergeSect),
        Sect("aIzmRazmSekt", "&Изм. разм. секц.", 14, "Ctrl+F2", "resize",
             "Изменить размер двух соседних секций: щёлкнуть одну, затем другую")
            .OnPress(&C::resizeSect),
        Sect("aEditElem", "&Ред. эл.", 101, "Ctrl+F9", "elem-edit", "Изменить свойства элемента, по которому щёлкнули")
            .Needs(N::Inspector)
            .OnPress(&C::editElem),
        Sect("aDelElem", "&Удал. эл.", 102, "Ctrl+Del", "elem-delete", "Удалить элемент, по которому щёлкнули")
            .OnPress(&C::delElem),
        Sect("aDelDoor", "&Удал. дв.", 103, "Alt+Del", "door-delete", "Удалить дверь, по которой щёлкнули")
            .OnDoors(&C::delDoor)
            .OnDrag(&C::viewDoorRange),
        Sect("aEditDoor", "&Ред. дв.", 104, "Ctrl+F12", "door-edit", "Изменить свойства двери, по которой щёлкнули")
            .Needs(N::Inspector)
            .OnDoors(&C::editDoor)
            .OnDrag(&C::viewDoorRange),
        Sect("aDelGroupDoor", "Удал. гр. дв.", 105, "Ctrl+Alt+Del", "doors-delete",
             "Удалить группу дверей, по двери которой щёлкнули")
            .OnDoors(&C::delGroupDoor),
        Sect("aEditGroupDoor", "Ред. гр. дв.", 106, "Ctrl+Alt+F12", "doors-move",
             "Перенести группу дверей: щёлкнуть дверь, затем протянуть по секциям нового места")
            .OnPress(&C::startDoorMove)
            .OnDoors(&C::pickDoorGroup)
            .OnDrag(&C::viewDoorRange, &C::putDownDoorGroup),
        Sect("aZamenAllPropDoor", "Зам. всех св. дв.", 201, "Alt+F1", "doors-copy",
             "Изменить дверь и передать её свойства всем дверям группы")
            .Needs(N::InspectorDialog)
            .OnDoors(&C::replPropDoor),
        // The back wall's properties under its old code.
        Unnamed(204).Needs(N::InspectorDialog).OnPress(&C::editBackWall),
        Sect("aSetGlub", "Уст. глуб.", 301, nullptr, "depth", "Задать глубину секций: протянуть по секциям")
            .OnPress(&C::startDepthDrag)
            .OnDrag(&C::dragSections, &C::setDepth),
        Sect("aSpisElem", "Спис. эл.", 302, nullptr, "elem-list", "Список элементов секции, по которой щёлкнули")
            .Needs(N::Window)
            .OnPress(&C::elemList),
        Sect("aSetStenk", "&Пост./Убр. ст.", 401, "Ctrl+F3", "wall-switch",
             "Поставить или убрать стенку секции у края, по которому щёлкнули")
            .OnPress(&C::switchWall),
        Sect("aSetManiStenk", "Пост./убр. ст. полн.", 402, "Ctrl+Alt+F3", "wall-full",
             "Поставить или убрать стойку у края секции на всю высоту шкафа (полку — в одной секции)")
            .OnPress(&C::fullWall),
        // Joining posts: the model may hold its code; a press does nothing.
        Unnamed(403),
        Sect("aChangeTypeSoed", "&Изм. тип соед.", 404, "Ctrl+T", "joint",
             "Изменить тип соединения стенок в углу секции, по которому щёлкнули")
            .OnPress(&C::jointType),
        Sect("aPropStenk", "&Св. ст.", 405, "Ctrl+F7", "wall-props", "Свойства стенки, по которой щёлкнули")
            .Needs(N::InspectorDialog)
            .OnPress(&C::wallProps),
        Sect("aPropsZadnStenk", "Св. &задн. ст.", 406, "Ctrl+F8", "back-wall", "Свойства задней стенки секции")
            .Needs(N::InspectorDialog)
            .OnPress(&C::editBackWall),
        Sect("aIzmRazmRad", "&Изм. разм. ряда по верт.", 407, "Ctrl+F10", "row-move-v",
             "Сдвинуть вертикальную линию стенок у ближнего края секции на заданное расстояние")
            .OnPress(&C::moveVertLine),
        Sect("aIzmRazmGor", "Изм. разм. ряда по гор.", 408, "Ctrl+F11", "row-move-h",
             "Сдвинуть горизонтальную линию стенок у ближнего края секции на заданное расстояние")
            .OnPress(&C::moveHorLine),
        // Shift+F2 selects the drawer with a handle ("Ящ. с ручкой"); one key cannot serve two tools.
        Sect("aSetPrimPlank", "Уст. прим. планок", 409, nullptr, "strip",
             "Поставить или убрать примыкающую планку дверей")
            .OnDoors(&C::switchPlanks),
        Sect("aEditPrimPlank", "Ред. прим. планок", 410, "Shift+Ctrl+F2", "strip-edit",
             "Свойства примыкающей планки дверей")
            .Needs(N::InspectorDialog)
            .OnDoors(&C::editPlanks),
        Sect("aSetRadiusPolk", "Радиусная полка", 411, nullptr, "radius-shelf",
             "Радиусные или косые полки: протянуть по секциям")
            .Needs(N::Window)
            .OnPress(&C::startRadiusDrag)
            .OnDrag(&C::dragSections, &C::setRadiusShelves),
        Sect("aEditPodium", "Ред. подиум", 412, nullptr, "podium-edit", "Свойства подиума секции")
            .Needs(N::Inspector)
            .OnPress(&C::editPodium),
        Sect("aProps", "Свойства", 10004, "F12", "sect-props", "Свойства секции, по которой щёлкнули")
            .Needs(N::Window)
            .OnPress(&C::sectProps),

        // The standard elements and the element types they place.
        Elem("aBoxSRuchk", "Ящ. с &ручкой", 1, "Shift+F2", "drawer-handle", "Поставить в секцию ящик с ручкой")
            .OnPress(&C::placeElem, 12),
        Elem("aTruba", "&Труба", 2, "Shift+F4", "rail", "Поставить в секцию трубу для вешалок")
            .OnPress(&C::placeElem, 5),
        Elem("aVeshForGalst", "&Веш. для галст.", 3, "Shift+F6", "tie-rack", "Поставить в секцию вешалку для галстуков")
            .OnPress(&C::placeElem, 7),
        Elem("aPolkForObuv", "&Полка для обуви", 4, "Shift+F8", "shoe-shelf", "Поставить в секцию полку для обуви")
            .OnPress(&C::placeElem, 9),
        Elem("aPodstUtug", "Подст. для &утюга", 5, "Shift+F10", "iron-board", "Поставить в секцию подставку для утюга")
            .OnPress(&C::placeElem, 11),
        Elem("aLamp", "&Лампочки", 6, "Shift+F12", "lamp", "Поставить в секцию лампочки").OnPress(&C::placeElem, 14),
        Elem("aArk", "Арка", 7, nullptr, "arch", "Поставить в секцию арку").OnPress(&C::placeElem, 37),
        Elem("aFalsePanel", "Фальшпанель", 8, nullptr, "false-panel", "Поставить в секцию фальшпанель")
            .OnPress(&C::placeElem, 38),
        Elem("aPolkForObuvNow", "Полка для об. нов.", 9, "9", "shoe-shelf-new",
             "Поставить в секцию полку для обуви нового вида")
            .OnPress(&C::placeElem, 64),
        Elem("aBoxNoRuchk", "&Ящ. без ручки", 10, "Shift+F1", "drawer", "Поставить в секцию ящик без ручки")
            .OnPress(&C::placeElem, 3),
        Elem("aPantograf", "&Пантограф", 11, "Shift+F3", "pantograph", "Поставить в секцию пантограф")
            .OnPress(&C::placeElem, 4),
        Elem("aKruk", "&Крючок", 12, "Shift+F5", "hook", "Поставить в секцию крючок").OnPress(&C::placeElem, 6),
        Elem("aKorzin", "&Корзина", 13, "Shift+F7", "basket", "Поставить в секцию корзину").OnPress(&C::placeElem, 8),
        Elem("aPolkVidvig", "&Полка выдв.", 14, "Shift+F9", "shelf-out", "Поставить в секцию выдвижную полку")
            .OnPress(&C::placeElem, 10),
        Elem("aVeshVidv", "&Веш. выдвижная", 15, "Shift+F11", "rail-out", "Поставить в секцию выдвижную вешалку")
            .OnPress(&C::placeElem, 13),
        Elem("aFoot", "Нога", 16, nullptr, "foot", "Поставить опору (ногу) шкафа").OnPress(&C::placeElem, 36),
        Elem("aPlankPrim", "Планка прим.", 17, nullptr, "plank", "Поставить в секцию примыкающую планку")
            .OnPress(&C::placeElem, 31),
        Elem("aSetZadnStenk", "&Задняя стенка", 50000, "Shift+0", "back-wall-switch",
             "Поставить или убрать заднюю стенку секции")
            .OnPress(&C::switchBackWall),
        Elem("aPodium", "&Подиум", 10003, nullptr, "podium", "Поставить или убрать подиум секции")
            .OnPress(&C::switchPodium),
        Elem("aDoorPetli", "&Двери на петлях", 10001, "Alt+1", "door-hinged", "Двери на петлях: протянуть по секциям")
            .OnPress(&C::startDoorRange)
            .OnDrag(&C::viewDoorRange, &C::putHingedDoors),
        Elem("aRazdvigDoor", "Раздвиж. двери", 10002, "Ctrl+1", "door-sliding", "Раздвижные двери: протянуть по секциям")
            .OnPress(&C::startDoorRange)
            .OnDrag(&C::viewDoorRange, &C::putSlidingDoors),
        // Vibo tools that add an element of their own, or a sub-element to the element under the
        // point (through the inspector where it is a new child).
        Vibo("aAPPL", "APPL", 101).OnPress(&C::viboElem, 52),
        Vibo("aAAE", "AAE", 102).OnPress(&C::viboElem, 55),  // offered by the element chooser only
        Vibo("aACL2", "ACL2", 103).OnPress(&C::viboElem, 48),
        Vibo("aACL3", "ACL3", 104).OnPress(&C::viboElem, 49),
        Vibo("aASL2", "ASL2", 105).OnPress(&C::viboElem, 51),
        Vibo("aASL3", "ASL3", 106).OnPress(&C::viboElem, 50),
        Vibo("aAT", "AT", 107).OnPress(&C::viboElem, 41),
        Vibo("aAPP", "APP", 108).OnPress(&C::viboAddon, 53),
        Vibo("aAVVT", "AVVT", 109).OnPress(&C::viboSwitchAddon),
        Vibo("aATT", "ATT", 110).OnPress(&C::viboChild, 47),
        Vibo("aAVF", "AVF", 111).OnPress(&C::viboChild, 42),
        Vibo("aACF", "ACF", 112).OnPress(&C::viboChild, 43),
        Vibo("aAS", "AS", 113).OnPress(&C::viboChild, 44),
        Vibo("aAVP", "AVP", 114).OnPress(&C::viboChildOrAddon, 45),
        Vibo("aASU", "ASU", 115).OnPress(&C::viboAddon, 54),
        Vibo("aAPCL", "APCL", 116).OnPress(&C::viboElem, 46),
    };
    return tools;
}

// Finds a tool by both kind and code, since the code alone is ambiguous: 1 with Sect gives the
// split into two, 1 with Elem the drawer with a handle. The result points into the static table,
// so the caller must not delete it and may keep it. A found entry can still lack a name: 204 gives
// the unnamed back wall tool, not null.
const TEditorTool* FindEditorTool(TToolKind kind, int code) {
    // The loop variable has to stay a reference, because its address is returned; a copy would
    // leave the caller with a dangling pointer. The first match wins, so a second entry with the
    // same kind and code would not be found here.
    for (const TEditorTool& t : EditorTools())
        if (t.kind == kind && t.code == code) return &t;
    // Codes with no entry end here, for example 4 and 6 of the Sect kind, so callers have to check
    // for null.
    return nullptr;
}
