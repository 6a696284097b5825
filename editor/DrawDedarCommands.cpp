#include "editor/DrawDedarCommands.h"

#include "editor/DrawDedar.h"
#include "editor/EditorOps.h"
#include "editor/ReportService.h"
#include "editor/SelectElem.h"
#include "editor/SketchCalc.h"
#include "editor/Tolls.h"

#include <QAction>
#include <QKeySequence>

namespace {

using K = TDrawCommandKind;
using W = TfmDrawDedar;

bool MayEditScriptCache(const W& w) { return w.MayEditScriptCache(); }
bool HasZakazDialog(const W&) { return bool(DrawDedarHooks().ZakazShkafs); }
bool HasReports(const W&) { return ReportService() != nullptr; }
bool HasInspector(const W& w) { return w.HasInspector(); }
void PrintNumber(W& w, TSketchNumber number) { w.Calc().Options().number = number; }

// A command with its pictogram and hint.
TDrawCommand Shown(TDrawCommand c, const char* picture, const char* hint) {
    c.picture = picture;
    c.hint = hint;
    return c;
}
TDrawCommand Hinted(TDrawCommand c, const char* hint) { return Shown(c, nullptr, hint); }

// Tools: the window connects them to its tool selection (DrawDedarTools.cpp).
TDrawCommand Sect(const char* name, const char* caption, int tag, const char* key, const char* picture,
                  const char* hint) {
    return Shown({name, caption, key, K::SectTool, tag}, picture, hint);
}
TDrawCommand Elem(const char* name, const char* caption, int tag, const char* key, const char* picture,
                  const char* hint) {
    return Shown({name, caption, key, K::ElemTool, tag}, picture, hint);
}
// A group command that replaces wall properties through a template in the inspector.
template <void (TEditorOps::*Command)()>
TDrawCommand Repl(const char* name, const char* caption, const char* picture, const char* hint) {
    return Shown({name, caption, nullptr, K::Plain, 0, [](W& w) { w.ReplPropExecute(Command); }, HasInspector},
                 picture, hint);
}
// The Vibo elements share one pictogram; their bar shows their names.
TDrawCommand Vibo(const char* name, const char* caption, int tag) {
    return Elem(name, caption, tag, nullptr, "vibo", "Поставить элемент Vibo в секцию");
}

const std::vector<TDrawCommand> kCommands = {
    // "Файл"
    Shown({"aSave", "&Сохранить", "F2", K::Plain, 0, [](W& w) { w.SaveExecute(); }}, "save",
          "Сохранить эскиз в базе данных"),
    Hinted({"aSaveToFile", "Сохранить в &файл", nullptr, K::Plain, 0, [](W& w) { w.SaveToFileExecute(); }},
           "Сохранить модель в XML-файл"),
    Hinted({"aSaveAs", "Сохранить &как", nullptr, K::Plain, 0, [](W& w) { w.SaveAsExecute(); }},
           "Сохранить модель в XML-файл под другим именем"),
    Hinted({"aLoadFromFile", "&Загрузить из файла", nullptr, K::Plain, 0, [](W& w) { w.LoadFromFileExecute(); }},
           "Загрузить модель из XML-файла"),
    Hinted({"aCompiler", "Компилятор"}, "Компилятор скриптов (не действует)"),  // offered disabled
    Hinted({"CustomizeActionBars1", "&Настройка меню", nullptr, K::Plain, 0, [](W& w) { w.CustomizeExecute(); }},
           "Настроить меню и панели инструментов"),
    Hinted({"aClearCasheScript", "Очистить кэш скриптов", nullptr, K::Plain, 0,
            [](W& w) { w.ClearCasheScriptExecute(); }, MayEditScriptCache},
           "Удалить скрипты, запомненные в кэше, чтобы они читались из базы данных заново"),
    Hinted({"aSaveCasheScript", "Сохранить кэш скриптов", nullptr, K::Plain, 0,
            [](W& w) { w.SaveCasheScriptExecute(); }, MayEditScriptCache},
           "Сохранить кэш скриптов в XML-файл"),
    Hinted({"aLoadCasheScript", "Загрузить кэш скриптов", nullptr, K::Plain, 0,
            [](W& w) { w.LoadCasheScriptExecute(); }, MayEditScriptCache},
           "Загрузить кэш скриптов из XML-файла"),
    // "Основные"
    Shown({"aInfoZak", "Информация о заказчике", "F6", K::Plain, 0, [](W& w) { w.ZakazExecute(); }, HasZakazDialog},
          "customer", "Заказ и заказчик эскиза, скидка и наценка"),
    Shown({"aGabarSize", "&Габаритные размеры", "F7", K::Plain, 0, [](W& w) { w.GabarSizeExecute(); }}, "size",
          "Изменить габаритные размеры шкафа"),
    Shown({"aProverk", "Проверка", nullptr, K::Plain, 0, [](W& w) { w.ProverkExecute(); }}, "check",
          "Проверить, можно ли изготовить шкаф"),
    Shown({"aCalc", "Расчитать комплектацию", "F9", K::Plain, 0, [](W& w) { w.CalcExecute(); }}, "calc",
          "Рассчитать комплектацию и стоимость шкафа"),
    Hinted({"aRash", "Расход", nullptr, K::Plain, 0, [](W& w) { DrawDedarHooks().RashDedar(w); },
            [](const W&) { return bool(DrawDedarHooks().RashDedar); }},
           "Расход материалов эскиза по строкам"),
    Hinted({"aRashSumm", "Расход", nullptr, K::Plain, 0, [](W& w) { DrawDedarHooks().RashDedarSum(w); },
            [](const W&) { return bool(DrawDedarHooks().RashDedarSum); }},
           "Расход материалов эскиза суммарно"),
    Shown({"aElements", "Элементы", "Space", K::Plain, 0, [](W& w) { TfmSelectElem::ShowChooser(w); }}, "elements",
          "Выбрать элемент из каталога"),
    Shown({"aTools", "Инструмента", "Shift+Space", K::Plain, 0, [](W& w) { TfmTools::ShowPalette(w); }}, "tools",
          "Палитра инструментов"),
    Hinted({"aRedrawAll", "Перерисовать всё", "Ctrl+R", K::Plain, 0, [](W& w) { w.RedrawAllExecute(); }},
           "Перерисовать чертёж шкафа"),
    Shown({"aCancel", "Отмена", nullptr, K::Plain, 0, [](W& w) { w.CancelExecute(); }}, "undo",
          "Отменить изменения: загрузить эскиз из базы данных заново"),
    // "Печать": printing needs the program's report module; the options are the print's.
    Shown({"aPrint", "Печать", nullptr, K::Plain, 0, [](W& w) { w.PrintExecute(); }, HasReports}, "print",
          "Напечатать эскиз"),
    Hinted({"aNEskiz", "№ эскиза", nullptr, K::Radio, 0, [](W& w) { PrintNumber(w, TSketchNumber::Eskiz); }},
           "Печатать номер эскиза"),
    Hinted({"aNomer", "№ н.", nullptr, K::Radio, 0, [](W& w) { PrintNumber(w, TSketchNumber::Neof); }},
           "Печатать неофициальный номер заказа"),
    Hinted({"aNomerOfic", "№ о.", nullptr, K::Radio, 0, [](W& w) { PrintNumber(w, TSketchNumber::Ofic); }, nullptr,
            true},
           "Печатать официальный номер заказа"),
    Hinted({"aZaprosNomer", "Запрос номера", nullptr, K::Radio, 0, [](W& w) { PrintNumber(w, TSketchNumber::Input); }},
           "Спрашивать номер при печати"),
    Hinted({"aZaprVal", "&Запрос валюты", nullptr, K::Toggle, 0,
            [](W& w) { w.Calc().Options().askCurrency = w.Action(QStringLiteral("aZaprVal"))->isChecked(); }},
           "Спрашивать валюту цен при расчёте"),
    Hinted({"aNoPrintInfoZak", "&Не печатать информацию о заказчике", nullptr, K::Toggle, 0,
            [](W& w) { w.Calc().Options().hideCustomer = w.Action(QStringLiteral("aNoPrintInfoZak"))->isChecked(); }},
           "Печатать эскиз без сведений о заказчике"),
    // The functional commands of the bottom bar.
    Shown({"aDopElem", "Доп. эл.", nullptr, K::Plain, 0,
           [](W& w) {
               TfmTools::ClosePalette(w);
               DrawDedarHooks().DopElems(w);
           },
           [](const W&) { return bool(DrawDedarHooks().DopElems); }},
          "add-elements", "Дополнительные элементы шкафа"),
    Shown({"aBlackAndWhite", "Ч/Б", "Alt+C", K::Toggle, 0, [](W& w) { w.BlackExecute(); }}, "black-white",
          "Чёрно-белый чертёж"),
    Shown({"aEditRis", "Ред. чертёж", nullptr, K::Toggle, 0, [](W& w) { w.EditChertExecute(); }}, "edit-drawing",
          "Режим редактирования чертежа"),
    Shown({"aManiElem", "Много эл.", "F11", K::Toggle, 0, [](W& w) { w.ManyElemsExecute(); }}, "many",
          "Ставить в секцию сразу несколько одинаковых элементов (спросить количество)"),
    Shown({"aOptions", "Опции", "F8", K::Plain, 0,
           [](W& w) {
               TfmTools::ClosePalette(w);
               w.OptionsExecute();
           }},
          "options", "Что показывать на чертеже"),
    // The scale menu of the scale edit.
    Hinted({"Zoom", "Увеличить", "Ctrl+Z", K::Plain, 0, [](W& w) { w.ZoomExecute(); }}, "Увеличить масштаб чертежа"),
    Hinted({"Out", "Уменьшить", "Ctrl+X", K::Plain, 0, [](W& w) { w.OutExecute(); }}, "Уменьшить масштаб чертежа"),
    // "Инструменты"
    Shown({"aNoSelect", "Очистить выбранную команду", nullptr, K::Plain, 0, [](W& w) { w.NoSelectExecute(); }},
          "cursor", "Снять выбранный инструмент"),
    // Horizontal splits put the parts one above the other, vertical ones side by side.
    Sect("a2HorSect", "&2 секц.", 1, "Alt+2", "split-h-2", "Разделить секцию по горизонтали на 2 части, одну над другой"),
    Sect("a3HorSect", "&3 секц.", 2, "Alt+3", "split-h-3", "Разделить секцию по горизонтали на 3 части, одну над другой"),
    Sect("a4Sect", "&4 секц.", 3, "Alt+4", "split-h-4", "Разделить секцию по горизонтали на 4 части, одну над другой"),
    Sect("aXSect", "&x секц.", 5, "Alt+0", "split-h-x", "Разделить секцию по горизонтали на заданное число частей"),
    Sect("a2VertSect", "&2 секц.", 7, "Ctrl+2", "split-v-2", "Разделить секцию по вертикали на 2 части, рядом"),
    Sect("a3VertSect", "&3 секц.", 8, "Ctrl+3", "split-v-3", "Разделить секцию по вертикали на 3 части, рядом"),
    Sect("a4VertSect", "&4 секц.", 9, "Ctrl+4", "split-v-4", "Разделить секцию по вертикали на 4 части, рядом"),
    Sect("aXVertSect", "&x секц.", 10, "Ctrl+0", "split-v-x", "Разделить секцию по вертикали на заданное число частей"),
    Sect("aInsVertSect", "&Встав. в диап. яч.", 11, nullptr, "insert-v",
         "Вставить секцию по вертикали вдоль столбца секций: нажать в левой или правой половине секции и "
         "протянуть вниз"),
    Sect("aInsHorSect", "&Встав. в диап. яч.", 12, nullptr, "insert-h",
         "Вставить секцию по горизонтали вдоль ряда секций: нажать в верхней или нижней половине секции и "
         "протянуть вправо"),
    Sect("aObedSect", "&Объед. секц.", 13, nullptr, "merge", "Объединить две соседние секции: щёлкнуть одну, затем другую"),
    Sect("aIzmRazmSekt", "&Изм. разм. секц.", 14, "Ctrl+F2", "resize",
         "Изменить размер двух соседних секций: щёлкнуть одну, затем другую"),
    Sect("aEditElem", "&Ред. эл.", 101, "Ctrl+F9", "elem-edit", "Изменить свойства элемента, по которому щёлкнули"),
    Sect("aDelElem", "&Удал. эл.", 102, "Ctrl+Del", "elem-delete", "Удалить элемент, по которому щёлкнули"),
    Sect("aDelDoor", "&Удал. дв.", 103, "Alt+Del", "door-delete", "Удалить дверь, по которой щёлкнули"),
    Sect("aEditDoor", "&Ред. дв.", 104, "Ctrl+F12", "door-edit", "Изменить свойства двери, по которой щёлкнули"),
    Sect("aDelGroupDoor", "Удал. гр. дв.", 105, "Ctrl+Alt+Del", "doors-delete",
         "Удалить группу дверей, по двери которой щёлкнули"),
    Sect("aEditGroupDoor", "Ред. гр. дв.", 106, "Ctrl+Alt+F12", "doors-move",
         "Перенести группу дверей: щёлкнуть дверь, затем протянуть по секциям нового места"),
    Sect("aZamenAllPropDoor", "Зам. всех св. дв.", 201, "Alt+F1", "doors-copy",
         "Изменить дверь и передать её свойства всем дверям группы"),
    Sect("aSetGlub", "Уст. глуб.", 301, nullptr, "depth", "Задать глубину секций: протянуть по секциям"),
    Sect("aSpisElem", "Спис. эл.", 302, nullptr, "elem-list", "Список элементов секции, по которой щёлкнули"),
    Sect("aSetStenk", "&Пост./Убр. ст.", 401, "Ctrl+F3", "wall-switch",
         "Поставить или убрать стенку секции у края, по которому щёлкнули"),
    Sect("aSetManiStenk", "Пост./убр. ст. полн.", 402, "Ctrl+Alt+F3", "wall-full",
         "Поставить или убрать стойку у края секции на всю высоту шкафа (полку — в одной секции)"),
    Sect("aChangeTypeSoed", "&Изм. тип соед.", 404, "Ctrl+T", "joint",
         "Изменить тип соединения стенок в углу секции, по которому щёлкнули"),
    Sect("aPropStenk", "&Св. ст.", 405, "Ctrl+F7", "wall-props", "Свойства стенки, по которой щёлкнули"),
    Sect("aPropsZadnStenk", "Св. &задн. ст.", 406, "Ctrl+F8", "back-wall", "Свойства задней стенки секции"),
    Sect("aIzmRazmRad", "&Изм. разм. ряда по верт.", 407, "Ctrl+F10", "row-move-v",
         "Сдвинуть вертикальную линию стенок у ближнего края секции на заданное расстояние"),
    Sect("aIzmRazmGor", "Изм. разм. ряда по гор.", 408, "Ctrl+F11", "row-move-h",
         "Сдвинуть горизонтальную линию стенок у ближнего края секции на заданное расстояние"),
    // Shift+F2 selects the drawer with a handle ("Ящ. с ручкой"); one key cannot serve two tools.
    Sect("aSetPrimPlank", "Уст. прим. планок", 409, nullptr, "strip", "Поставить или убрать примыкающую планку дверей"),
    Sect("aEditPrimPlank", "Ред. прим. планок", 410, "Shift+Ctrl+F2", "strip-edit",
         "Свойства примыкающей планки дверей"),
    Sect("aSetRadiusPolk", "Радиусная полка", 411, nullptr, "radius-shelf",
         "Радиусные или косые полки: протянуть по секциям"),
    Sect("aEditPodium", "Ред. подиум", 412, nullptr, "podium-edit", "Свойства подиума секции"),
    Sect("aProps", "Свойства", 10004, "F12", "sect-props", "Свойства секции, по которой щёлкнули"),
    // The group commands that replace wall properties through a template in the inspector.
    Repl<&TEditorOps::ReplPropFasad>("aPropStenkFasad", "Св. фасада",
          "repl-fasad", "Заменить свойства фасадных стенок (не закрытых дверьми)"),
    Repl<&TEditorOps::ReplPropZastr>("aPropStenkZastr", "Св. за дверьми",
          "repl-zastr", "Заменить свойства стенок за дверьми"),
    Repl<&TEditorOps::ReplPropZadn>("aPropZadnStenk", "Св. задних стенок",
          "repl-zadn", "Заменить свойства всех задних стенок"),
    Repl<&TEditorOps::ReplPropStenk>("aZamAllPropStenk", "Зам. св. всех стенок",
          "repl-walls", "Заменить свойства всех стенок"),
    Repl<&TEditorOps::ReplPropPolk>("aZamenPropAllPolk", "Зам. св. всех полок",
          "repl-shelves", "Заменить свойства всех полок"),
    Repl<&TEditorOps::ReplPropStoik>("aZamenVsehPropStenk", "Зам. св. всех стоек",
          "repl-posts", "Заменить свойства всех стоек"),
    // "Элементы"
    Elem("aBoxSRuchk", "Ящ. с &ручкой", 1, "Shift+F2", "drawer-handle", "Поставить в секцию ящик с ручкой"),
    Elem("aTruba", "&Труба", 2, "Shift+F4", "rail", "Поставить в секцию трубу для вешалок"),
    Elem("aVeshForGalst", "&Веш. для галст.", 3, "Shift+F6", "tie-rack", "Поставить в секцию вешалку для галстуков"),
    Elem("aPolkForObuv", "&Полка для обуви", 4, "Shift+F8", "shoe-shelf", "Поставить в секцию полку для обуви"),
    Elem("aPodstUtug", "Подст. для &утюга", 5, "Shift+F10", "iron-board", "Поставить в секцию подставку для утюга"),
    Elem("aLamp", "&Лампочки", 6, "Shift+F12", "lamp", "Поставить в секцию лампочки"),
    Elem("aArk", "Арка", 7, nullptr, "arch", "Поставить в секцию арку"),
    Elem("aFalsePanel", "Фальшпанель", 8, nullptr, "false-panel", "Поставить в секцию фальшпанель"),
    Elem("aPolkForObuvNow", "Полка для об. нов.", 9, "9", "shoe-shelf-new", "Поставить в секцию полку для обуви нового вида"),
    Elem("aBoxNoRuchk", "&Ящ. без ручки", 10, "Shift+F1", "drawer", "Поставить в секцию ящик без ручки"),
    Elem("aPantograf", "&Пантограф", 11, "Shift+F3", "pantograph", "Поставить в секцию пантограф"),
    Elem("aKruk", "&Крючок", 12, "Shift+F5", "hook", "Поставить в секцию крючок"),
    Elem("aKorzin", "&Корзина", 13, "Shift+F7", "basket", "Поставить в секцию корзину"),
    Elem("aPolkVidvig", "&Полка выдв.", 14, "Shift+F9", "shelf-out", "Поставить в секцию выдвижную полку"),
    Elem("aVeshVidv", "&Веш. выдвижная", 15, "Shift+F11", "rail-out", "Поставить в секцию выдвижную вешалку"),
    Elem("aFoot", "Нога", 16, nullptr, "foot", "Поставить опору (ногу) шкафа"),
    Elem("aPlankPrim", "Планка прим.", 17, nullptr, "plank", "Поставить в секцию примыкающую планку"),
    Elem("aSetZadnStenk", "&Задняя стенка", 50000, "Shift+0", "back-wall-switch", "Поставить или убрать заднюю стенку секции"),
    Elem("aPodium", "&Подиум", 10003, nullptr, "podium", "Поставить или убрать подиум секции"),
    Elem("aDoorPetli", "&Двери на петлях", 10001, "Alt+1", "door-hinged", "Двери на петлях: протянуть по секциям"),
    Elem("aRazdvigDoor", "Раздвиж. двери", 10002, "Ctrl+1", "door-sliding", "Раздвижные двери: протянуть по секциям"),
    Vibo("aAPPL", "APPL", 101),
    Vibo("aAAE", "AAE", 102),  // offered by the element chooser only
    Vibo("aACL2", "ACL2", 103),
    Vibo("aACL3", "ACL3", 104),
    Vibo("aASL2", "ASL2", 105),
    Vibo("aASL3", "ASL3", 106),
    Vibo("aAT", "AT", 107),
    Vibo("aAPP", "APP", 108),
    Vibo("aAVVT", "AVVT", 109),
    Vibo("aATT", "ATT", 110),
    Vibo("aAVF", "AVF", 111),
    Vibo("aACF", "ACF", 112),
    Vibo("aAS", "AS", 113),
    Vibo("aAVP", "AVP", 114),
    Vibo("aASU", "ASU", 115),
    Vibo("aAPCL", "APCL", 116),
    // The element type chosen in the element chooser, whose code it sets (not on a bar).
    Shown({"actAddAllElems", "X", nullptr, K::Plain, 0, [](W& w) { w.AddAllElemsExecute(); }}, "elements",
          "Поставить в секцию элемент, выбранный в каталоге"),
};

#define ELEMENT_TOOLS                                                                                                 \
    "aSetZadnStenk", "aBoxSRuchk", "aBoxNoRuchk", "aTruba", "aVeshForGalst", "aPolkForObuv", "aPolkForObuvNow",       \
        "aPodstUtug", "aLamp", "aArk", "aFalsePanel", "aPantograf", "aKruk", "aKorzin", "aPolkVidvig", "aVeshVidv", \
        "aFoot", "aPlankPrim"
#define VIBO_TOOLS                                                                                                     \
    "aAPPL", "aACL2", "aACL3", "aASL2", "aASL3", "aAT", "aAPP", "aAVVT", "aATT", "aAVF", "aACF", "aAS", "aAVP", "aASU", \
        "aAPCL"
#define SECTION_TOOLS                                                                                                 \
    "a2HorSect", "a3HorSect", "a4Sect", "aXSect", "a2VertSect", "a3VertSect", "a4VertSect", "aXVertSect",            \
        "aInsVertSect", "aInsHorSect", "aObedSect", "aIzmRazmSekt"
#define EDITING_TOOLS "aEditElem", "aDelElem", "aDelDoor", "aEditDoor", "aDelGroupDoor", "aEditGroupDoor", "aSetGlub"
#define WALL_TOOLS                                                                                                    \
    "aSetStenk", "aSetManiStenk", "aChangeTypeSoed", "aPropStenk", "aPropsZadnStenk", "aIzmRazmRad", "aIzmRazmGor", \
        "aSetPrimPlank", "aEditPrimPlank", "aSetRadiusPolk", "aEditPodium"
// The group commands: the door replacement and the six replace-properties commands.
#define GROUP_TOOLS                                                                                                   \
    "aZamenAllPropDoor", "aPropStenkFasad", "aPropStenkZastr", "aPropZadnStenk", "aZamAllPropStenk",               \
        "aZamenPropAllPolk", "aZamenVsehPropStenk"
#define DOOR_TOOLS "aDoorPetli", "aRazdvigDoor", "aPodium"

const std::vector<TDrawBar> kMenus = {
    {"miFile", "Файл",
     {"aSave", "-", "aSaveToFile", "aSaveAs", "-", "aLoadFromFile", "-", "aCompiler", "CustomizeActionBars1",
      ">miCasheScript"}},
    {"miMain", "Основные",
     {"aInfoZak", "-", "aGabarSize", "-", "aProverk", "aCalc", "-", "aRash", "aRashSumm", "-", "aElements", "aTools",
      "-", "aRedrawAll", "-", "aCancel"}},
    {"miPrint", "Печать",
     {"aPrint", "-", "aNEskiz", "aNomer", "aNomerOfic", "aZaprosNomer", "-", "aZaprVal", "aNoPrintInfoZak"}},
    {"miElems", "Элементы", {ELEMENT_TOOLS, ">miDoorsPodium", ">miVibo"}},
    {"miTools", "Инструменты", {"aNoSelect", "-", ">miSectTools", ">miEditTools", ">miWallTools", ">miGroupTools"}},
};

const std::vector<TDrawBar> kSubMenus = {
    {"miCasheScript", "Кэш скриптов", {"aClearCasheScript", "aSaveCasheScript", "aLoadCasheScript"}},
    {"miDoorsPodium", "Двери и подиум", {DOOR_TOOLS}},
    {"miVibo", "&Vibo-элементы", {VIBO_TOOLS}},
    {"miSectTools", "Секционные", {SECTION_TOOLS}},
    {"miEditTools", "Редактирование", {EDITING_TOOLS}},
    {"miWallTools", "Стойки и полки", {WALL_TOOLS}},
    {"miGroupTools", "Групповые", {GROUP_TOOLS}},
};

constexpr Qt::ToolBarArea kTop = Qt::TopToolBarArea;
constexpr Qt::ToolBarArea kBottom = Qt::BottomToolBarArea;

const std::vector<TDrawBar> kToolBars = {
    {"atbSaves", "Сохранение", {"aSave", "aPrint", "aCancel"}, kTop, "miCommandSavePrint", "Сохранение и печать"},
    {"atbCalc", "Расчёт", {"aElements", "aTools", "aProverk", "aCalc", "aInfoZak", "aGabarSize"}, kTop,
     "miCommandMain", "Основные кнопки"},
    {"atbDoor", "Двери", {"aNoSelect", DOOR_TOOLS}, kTop, "miCommandDoors", "Двери и подиум"},
    {"atbStandartElems", "Элементы", {ELEMENT_TOOLS}, kTop, "miCommandStandartElems", "Стандартные элементы", true},
    {"atbViboElems", "AVP-элементы", {VIBO_TOOLS}, kTop, "miCommandVibo", "Vibo-элементы", true,
     Qt::ToolButtonTextOnly},
    {"atbGroupCommand", "Групповые команды", {GROUP_TOOLS}, kBottom, "miSetsGroupProp",
     "Команды установки групповых свойств"},
    {"atbDopElems", "Дополнительные элементы",
     {"aSpisElem", "aDopElem", "aBlackAndWhite", "aEditRis", "aManiElem", "aProps", "aOptions"}, kBottom,
     "miCommandProp", "Функциональные команды"},
    {"atbRedElems", "Редактирование", {EDITING_TOOLS}, kBottom, "miCommandEdit", "Команды редактирования", true},
    {"atbSections", "Секции", {SECTION_TOOLS}, kBottom, "miCommandSection", "Команды секционирования"},
    {"atbStenks", "Стенки", {WALL_TOOLS}, kBottom, "miCommandStenks", "Команды управления стенками", true},
};

}  // namespace

const std::vector<TDrawCommand>& DrawDedarCommands() { return kCommands; }

QString DrawCommandHint(const TDrawCommand& command) {
    QString hint = QString::fromUtf8(command.hint ? command.hint : command.caption);
    if (command.key)
        hint += QStringLiteral(" (") + QKeySequence(QLatin1String(command.key)).toString(QKeySequence::NativeText) +
                u')';
    return hint;
}
const std::vector<TDrawBar>& DrawDedarMenus() { return kMenus; }
const std::vector<TDrawBar>& DrawDedarSubMenus() { return kSubMenus; }
const std::vector<TDrawBar>& DrawDedarToolBars() { return kToolBars; }
