#include "editor/DrawDedarCommands.h"

#include "editor/DrawDedar.h"
#include "editor/EditorOps.h"
#include "editor/ReportService.h"
#include "editor/SelectElem.h"
#include "editor/SketchCalc.h"
#include "editor/Tolls.h"

#include <QAction>

namespace {

using K = TDrawCommandKind;
using W = TfmDrawDedar;

bool MayEditScriptCache(const W& w) { return w.MayEditScriptCache(); }
bool HasZakazDialog(const W&) { return bool(DrawDedarHooks().ZakazShkafs); }
bool HasReports(const W&) { return ReportService() != nullptr; }
bool HasInspector(const W& w) { return w.HasInspector(); }
void PrintNumber(W& w, TSketchNumber number) { w.Calc().Options().number = number; }

// Tools: the window connects them to its tool selection (DrawDedarTools.cpp).
TDrawCommand Sect(const char* name, const char* caption, int tag, const char* key = nullptr) {
    return {name, caption, key, K::SectTool, tag};
}
TDrawCommand Elem(const char* name, const char* caption, int tag, const char* key = nullptr) {
    return {name, caption, key, K::ElemTool, tag};
}

const std::vector<TDrawCommand> kCommands = {
    // "Файл"
    {"aSave", "&Сохранить", "F2", K::Plain, 0, [](W& w) { w.SaveExecute(); }},
    {"aSaveToFile", "Сохранить в &файл", nullptr, K::Plain, 0, [](W& w) { w.SaveToFileExecute(); }},
    {"aSaveAs", "Сохранить &как", nullptr, K::Plain, 0, [](W& w) { w.SaveAsExecute(); }},
    {"aLoadFromFile", "&Загрузить из файла", nullptr, K::Plain, 0, [](W& w) { w.LoadFromFileExecute(); }},
    {"aCompiler", "Компилятор"},  // has no effect: offered disabled
    {"CustomizeActionBars1", "&Настройка меню", nullptr, K::Plain, 0, [](W& w) { w.CustomizeExecute(); }},
    {"aClearCasheScript", "Очистить кэш скриптов", nullptr, K::Plain, 0, [](W& w) { w.ClearCasheScriptExecute(); },
     MayEditScriptCache},
    {"aSaveCasheScript", "Сохранить кэш скриптов", nullptr, K::Plain, 0, [](W& w) { w.SaveCasheScriptExecute(); },
     MayEditScriptCache},
    {"aLoadCasheScript", "Загрузить кэш скриптов", nullptr, K::Plain, 0, [](W& w) { w.LoadCasheScriptExecute(); },
     MayEditScriptCache},
    // "Основные"
    {"aInfoZak", "Информация о заказчике", "F6", K::Plain, 0, [](W& w) { w.ZakazExecute(); }, HasZakazDialog},
    {"aGabarSize", "&Габаритные размеры", "F7", K::Plain, 0, [](W& w) { w.GabarSizeExecute(); }},
    {"aProverk", "Проверка", nullptr, K::Plain, 0, [](W& w) { w.ProverkExecute(); }},
    {"aCalc", "Расчитать комплектацию", "F9", K::Plain, 0, [](W& w) { w.CalcExecute(); }},
    {"aRash", "Расход", nullptr, K::Plain, 0, [](W& w) { DrawDedarHooks().RashDedar(w); },
     [](const W&) { return bool(DrawDedarHooks().RashDedar); }},
    {"aRashSumm", "Расход", nullptr, K::Plain, 0, [](W& w) { DrawDedarHooks().RashDedarSum(w); },
     [](const W&) { return bool(DrawDedarHooks().RashDedarSum); }},
    {"aElements", "Элементы", "Space", K::Plain, 0, [](W& w) { TfmSelectElem::ShowChooser(w); }},
    {"aTools", "Инструмента", "Shift+Space", K::Plain, 0, [](W& w) { TfmTools::ShowPalette(w); }},
    {"aRedrawAll", "Перерисовать всё", "Ctrl+R", K::Plain, 0, [](W& w) { w.RedrawAllExecute(); }},
    {"aCancel", "Отмена", nullptr, K::Plain, 0, [](W& w) { w.CancelExecute(); }},
    // "Печать": printing needs the program's report module; the options are the print's.
    {"aPrint", "Печать", nullptr, K::Plain, 0, [](W& w) { w.PrintExecute(); }, HasReports},
    {"aNEskiz", "№ эскиза", nullptr, K::Radio, 0, [](W& w) { PrintNumber(w, TSketchNumber::Eskiz); }},
    {"aNomer", "№ н.", nullptr, K::Radio, 0, [](W& w) { PrintNumber(w, TSketchNumber::Neof); }},
    {"aNomerOfic", "№ о.", nullptr, K::Radio, 0, [](W& w) { PrintNumber(w, TSketchNumber::Ofic); }, nullptr, true},
    {"aZaprosNomer", "Запрос номера", nullptr, K::Radio, 0, [](W& w) { PrintNumber(w, TSketchNumber::Input); }},
    {"aZaprVal", "&Запрос валюты", nullptr, K::Toggle, 0,
     [](W& w) { w.Calc().Options().askCurrency = w.Action(QStringLiteral("aZaprVal"))->isChecked(); }},
    {"aNoPrintInfoZak", "&Не печатать информацию о заказчике", nullptr, K::Toggle, 0,
     [](W& w) { w.Calc().Options().hideCustomer = w.Action(QStringLiteral("aNoPrintInfoZak"))->isChecked(); }},
    // The functional commands of the bottom bar.
    {"aDopElem", "Доп. эл.", nullptr, K::Plain, 0,
     [](W& w) {
         TfmTools::ClosePalette(w);
         DrawDedarHooks().DopElems(w);
     },
     [](const W&) { return bool(DrawDedarHooks().DopElems); }},
    {"aBlackAndWhite", "Ч/Б", "Alt+C", K::Toggle, 0, [](W& w) { w.BlackExecute(); }},
    {"aEditRis", "Ред. чертёж", nullptr, K::Toggle, 0, [](W& w) { w.EditChertExecute(); }},
    {"aManiElem", "Много эл.", "F11", K::Toggle, 0, [](W& w) { w.ManyElemsExecute(); }},
    {"aOptions", "Опции", "F8", K::Plain, 0,
     [](W& w) {
         TfmTools::ClosePalette(w);
         w.OptionsExecute();
     }},
    // The scale menu of the scale edit.
    {"Zoom", "Увеличить", "Ctrl+Z", K::Plain, 0, [](W& w) { w.ZoomExecute(); }},
    {"Out", "Уменьшить", "Ctrl+X", K::Plain, 0, [](W& w) { w.OutExecute(); }},
    // "Инструменты"
    {"aNoSelect", "Очистить выбранную команду", nullptr, K::Plain, 0, [](W& w) { w.NoSelectExecute(); }},
    Sect("a2HorSect", "&2 секц.", 1, "Alt+2"),
    Sect("a3HorSect", "&3 секц.", 2, "Alt+3"),
    Sect("a4Sect", "&4 секц.", 3, "Alt+4"),
    Sect("aXSect", "&x секц.", 5, "Alt+0"),
    Sect("a2VertSect", "&2 секц.", 7, "Ctrl+2"),
    Sect("a3VertSect", "&3 секц.", 8, "Ctrl+3"),
    Sect("a4VertSect", "&4 секц.", 9, "Ctrl+4"),
    Sect("aXVertSect", "&x секц.", 10, "Ctrl+0"),
    Sect("aInsVertSect", "&Встав. в диап. яч.", 11),
    Sect("aInsHorSect", "&Встав. в диап. яч.", 12),
    Sect("aObedSect", "&Объед. секц.", 13),
    Sect("aIzmRazmSekt", "&Изм. разм. секц.", 14, "Ctrl+F2"),
    Sect("aEditElem", "&Ред. эл.", 101, "Ctrl+F9"),
    Sect("aDelElem", "&Удал. эл.", 102, "Ctrl+Del"),
    Sect("aDelDoor", "&Удал. дв.", 103, "Alt+Del"),
    Sect("aEditDoor", "&Ред. дв.", 104, "Ctrl+F12"),
    Sect("aDelGroupDoor", "Удал. гр. дв.", 105, "Ctrl+Alt+Del"),
    Sect("aEditGroupDoor", "Ред. гр. дв.", 106, "Ctrl+Alt+F12"),
    Sect("aZamenAllPropDoor", "Зам. всех св. дв.", 201, "Alt+F1"),
    Sect("aSetGlub", "Уст. глуб.", 301),
    Sect("aSpisElem", "Спис. эл.", 302),
    Sect("aSetStenk", "&Пост./Убр. ст.", 401, "Ctrl+F3"),
    Sect("aSetManiStenk", "Пост./убр. ст. полн.", 402, "Ctrl+Alt+F3"),
    Sect("aChangeTypeSoed", "&Изм. тип соед.", 404, "Ctrl+T"),
    Sect("aPropStenk", "&Св. ст.", 405, "Ctrl+F7"),
    Sect("aPropsZadnStenk", "Св. &задн. ст.", 406, "Ctrl+F8"),
    Sect("aIzmRazmRad", "&Изм. разм. ряда по верт.", 407, "Ctrl+F10"),
    Sect("aIzmRazmGor", "Изм. разм. ряда по гор.", 408, "Ctrl+F11"),
    // Shift+F2 selects the drawer with a handle ("Ящ. с ручкой"); one key cannot serve two tools.
    Sect("aSetPrimPlank", "Уст. прим. планок", 409),
    Sect("aEditPrimPlank", "Ред. прим. планок", 410, "Shift+Ctrl+F2"),
    Sect("aSetRadiusPolk", "Радиусная полка", 411),
    Sect("aEditPodium", "Ред. подиум", 412),
    Sect("aProps", "Свойства", 10004, "F12"),
    // The group commands that replace wall properties through a template in the inspector.
    {"aPropStenkFasad", "Св. фасада", nullptr, K::Plain, 0, [](W& w) { w.ReplPropExecute(&TEditorOps::ReplPropFasad); },
     HasInspector},
    {"aPropStenkZastr", "Св. за дверьми", nullptr, K::Plain, 0,
     [](W& w) { w.ReplPropExecute(&TEditorOps::ReplPropZastr); }, HasInspector},
    {"aPropZadnStenk", "Св. задних стенок", nullptr, K::Plain, 0,
     [](W& w) { w.ReplPropExecute(&TEditorOps::ReplPropZadn); }, HasInspector},
    {"aZamAllPropStenk", "Зам. св. всех стенок", nullptr, K::Plain, 0,
     [](W& w) { w.ReplPropExecute(&TEditorOps::ReplPropStenk); }, HasInspector},
    {"aZamenPropAllPolk", "Зам. св. всех полок", nullptr, K::Plain, 0,
     [](W& w) { w.ReplPropExecute(&TEditorOps::ReplPropPolk); }, HasInspector},
    {"aZamenVsehPropStenk", "Зам. св. всех стоек", nullptr, K::Plain, 0,
     [](W& w) { w.ReplPropExecute(&TEditorOps::ReplPropStoik); }, HasInspector},
    // "Элементы"
    Elem("aBoxSRuchk", "Ящ. с &ручкой", 1, "Shift+F2"),
    Elem("aTruba", "&Труба", 2, "Shift+F4"),
    Elem("aVeshForGalst", "&Веш. для галст.", 3, "Shift+F6"),
    Elem("aPolkForObuv", "&Полка для обуви", 4, "Shift+F8"),
    Elem("aPodstUtug", "Подст. для &утюга", 5, "Shift+F10"),
    Elem("aLamp", "&Лампочки", 6, "Shift+F12"),
    Elem("aArk", "Арка", 7),
    Elem("aFalsePanel", "Фальшпанель", 8),
    Elem("aPolkForObuvNow", "Полка для об. нов.", 9, "9"),
    Elem("aBoxNoRuchk", "&Ящ. без ручки", 10, "Shift+F1"),
    Elem("aPantograf", "&Пантограф", 11, "Shift+F3"),
    Elem("aKruk", "&Крючок", 12, "Shift+F5"),
    Elem("aKorzin", "&Корзина", 13, "Shift+F7"),
    Elem("aPolkVidvig", "&Полка выдв.", 14, "Shift+F9"),
    Elem("aVeshVidv", "&Веш. выдвижная", 15, "Shift+F11"),
    Elem("aFoot", "Нога", 16),
    Elem("aPlankPrim", "Планка прим.", 17),
    Elem("aSetZadnStenk", "&Задняя стенка", 50000, "Shift+0"),
    Elem("aPodium", "&Подиум", 10003),
    Elem("aDoorPetli", "&Двери на петлях", 10001, "Alt+1"),
    Elem("aRazdvigDoor", "Раздвиж. двери", 10002, "Ctrl+1"),
    Elem("aAPPL", "APPL", 101),
    Elem("aAAE", "AAE", 102),  // offered by the element chooser only
    Elem("aACL2", "ACL2", 103),
    Elem("aACL3", "ACL3", 104),
    Elem("aASL2", "ASL2", 105),
    Elem("aASL3", "ASL3", 106),
    Elem("aAT", "AT", 107),
    Elem("aAPP", "APP", 108),
    Elem("aAVVT", "AVVT", 109),
    Elem("aATT", "ATT", 110),
    Elem("aAVF", "AVF", 111),
    Elem("aACF", "ACF", 112),
    Elem("aAS", "AS", 113),
    Elem("aAVP", "AVP", 114),
    Elem("aASU", "ASU", 115),
    Elem("aAPCL", "APCL", 116),
    // The element type chosen in the element chooser, whose code it sets (not on a bar).
    {"actAddAllElems", "X", nullptr, K::Plain, 0, [](W& w) { w.AddAllElemsExecute(); }},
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
    {"atbViboElems", "AVP-элементы", {VIBO_TOOLS}, kTop, "miCommandVibo", "Vibo-элементы", true},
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
const std::vector<TDrawBar>& DrawDedarMenus() { return kMenus; }
const std::vector<TDrawBar>& DrawDedarSubMenus() { return kSubMenus; }
const std::vector<TDrawBar>& DrawDedarToolBars() { return kToolBars; }
