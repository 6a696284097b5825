/*
 * Builds the editor's command table once at start-up and hands it out, with the menu and tool bar
 * layouts, by const reference. Commands() joins literal entries with entries generated from
 * EditorTools(). The layouts hold names, not pointers, so a command and its place on a bar meet
 * only through equal strings, and a mistyped name still compiles. Handlers and permission checks
 * are plain function pointers that receive the editor as an argument; they read hooks and services
 * when called, so a hook plugged in after the table was built still counts.
 */
#include "editor/DrawDedarCommands.h"

#include "editor/DrawDedar.h"
#include "editor/EditorOps.h"
#include "editor/EditorTools.h"
#include "editor/ReportService.h"
#include "editor/SelectElem.h"
#include "editor/SketchCalc.h"
#include "editor/Tolls.h"

#include <QAction>
#include <QKeySequence>

namespace {

using K = TDrawCommandKind;
using W = TfmDrawDedar;

// The predicates here are free functions because TDrawCommand::allowed is a plain function
// pointer, which a member function cannot be assigned to. This one forwards to the editor's own
// right and guards the three script cache commands.
bool MayEditScriptCache(const W& w) { return w.MayEditScriptCache(); }
// Tests whether the std::function is filled without calling it. The answer can change while the
// program runs, so a caller has to ask again rather than keep the first result.
bool HasZakazDialog(const W&) { return bool(DrawDedarHooks().ZakazShkafs); }
// Asks for the service at each call, since the table is built during static initialization, when a
// report module may not yet have registered itself.
bool HasReports(const W&) { return ReportService() != nullptr; }
// Used by the replace-properties commands, whose template values come from the inspector.
bool HasInspector(const W& w) { return w.HasInspector(); }
// The four number commands share this one option, so each choice overwrites the previous one and
// exactly one value is in force. The option belongs to the editor's calculation object, which
// makes the choice one per editor and not global.
void PrintNumber(W& w, TSketchNumber number) { w.Calc().Options().number = number; }

// A command with its pictogram and hint.
TDrawCommand Shown(TDrawCommand c, const char* picture, const char* hint) {
    // The command comes in by value, so the caller's brace list becomes a temporary that is filled
    // in and returned. These two fields stand after allowed and checked in the struct; setting
    // them here spares each entry from spelling out those defaults to reach them.
    c.picture = picture;
    c.hint = hint;
    return c;
}
// For commands that have no pictogram: the null picture makes a bar show the caption instead.
TDrawCommand Hinted(TDrawCommand c, const char* hint) { return Shown(c, nullptr, hint); }

// The command that selects a tool; the window connects it to its tool selection
// (DrawDedarTools.cpp).
TDrawCommand ToolCommand(const TEditorTool& t) {
    // Sect becomes SectTool and every other kind becomes ElemTool; the tool's code travels in tag.
    // No handler is given, so run stays null. For these two kinds that does not mean a disabled
    // command, and code that disables entries by a null run has to look at the kind first. The
    // strings are borrowed from the tool table and must live as long as the command table.
    return Shown({t.name, t.caption, t.key, t.kind == TToolKind::Sect ? K::SectTool : K::ElemTool, t.code}, t.picture,
                 t.hint);
}
// Appends the tools of one kind in the order of the tool table. Commands() calls it once for Sect
// and once for Elem, which puts each group at its own place in the result.
void AddTools(std::vector<TDrawCommand>& commands, TToolKind kind) {
    // A tool with a null name gets no command, because layouts and Action() find commands by name
    // and could not reach it.
    for (const TEditorTool& t : EditorTools())
        if (t.kind == kind && t.name) commands.push_back(ToolCommand(t));
}
// A group command that replaces wall properties through a template in the inspector.
template <void (TEditorOps::*Command)()>
TDrawCommand Repl(const char* name, const char* caption, const char* picture, const char* hint) {
    // Command is a template parameter, not a captured variable, so the lambda has no captures and
    // still converts to the function pointer that run needs. Passing the member pointer as an
    // ordinary argument would force a capture and no longer compile. Each instantiation therefore
    // has a handler of its own, while ReplPropExecute does the shared work.
    return Shown({name, caption, nullptr, K::Plain, 0, [](W& w) { w.ReplPropExecute(Command); }, HasInspector},
                 picture, hint);
}
// Puts the table together in display groups: literal entries, section tools, wall property
// commands, element tools, then the catalogue command. To add a command, give it a name that no
// other entry or tool uses and put that name into a layout.
std::vector<TDrawCommand> Commands() {
    // Fields are positional: name, caption, key, kind, tag, run, allowed, checked. An entry that
    // stops early keeps the defaults, so aCompiler has a null run. Handlers that call a hook
    // directly, such as aRash, rely on allowed having been tested, because calling an empty
    // std::function throws. The two option toggles read isChecked() from the action found by name,
    // so the string inside the lambda must equal the entry's own name. Of the four number choices
    // only aNomerOfic starts checked; the option itself is written when a handler runs.
    std::vector<TDrawCommand> commands = {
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
                   // The tool palette goes away first, so that it does not stay open beside the
                   // window that the hook brings up.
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
                   // The same order as for aDopElem: palette first, then the options.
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
    };
    // Section tools follow aNoSelect, the command that clears a chosen tool.
    AddTools(commands, TToolKind::Sect);
    // Inserting at end() keeps all earlier entries in place. The braces form an initializer list,
    // whose elements are copied into the vector; this is cheap, as a command holds only pointers
    // and small values.
    commands.insert(commands.end(), {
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
    });
    // The remaining tools, for elements and doors, come after the wall property commands.
    AddTools(commands, TToolKind::Elem);
    commands.push_back(
        // The element type chosen in the element chooser, whose code it sets (not on a bar).
        Shown({"actAddAllElems", "X", nullptr, K::Plain, 0, [](W& w) { w.AddAllElemsExecute(); }}, "elements",
              "Поставить в секцию элемент, выбранный в каталоге"));
    return commands;
}
// Filled once before main() and constant afterwards, so pointers and references to its elements
// stay valid for the whole run. A tool added to EditorTools() later would not appear here.
const std::vector<TDrawCommand> kCommands = Commands();

// These macros expand to bare comma-separated strings for use inside a brace list. Each is used
// once in a menu and once in a tool bar, so a single edit changes both. For example, {"aNoSelect",
// DOOR_TOOLS} becomes the four items aNoSelect, aDoorPetli, aRazdvigDoor and aPodium. A list must
// not end with a comma, because the place of use adds its own.
#define ELEMENT_TOOLS                                                                                                 \
    "aSetZadnStenk", "aBoxSRuchk", "aBoxNoRuchk", "aTruba", "aVeshForGalst", "aPolkForObuv", "aPolkForObuvNow",       \
        "aPodstUtug", "aLamp", "aArk", "aFalsePanel", "aPantograf", "aKruk", "aKorzin", "aPolkVidvig", "aVeshVidv", \
        "aFoot", "aPlankPrim"
// Shared by the submenu miVibo and the bar atbViboElems, the one bar that shows text only.
#define VIBO_TOOLS                                                                                                     \
    "aAPPL", "aACL2", "aACL3", "aASL2", "aASL3", "aAT", "aAPP", "aAVVT", "aATT", "aAVF", "aACF", "aAS", "aAVP", "aASU", \
        "aAPCL"
// Shared by the submenu miSectTools and the bar atbSections; the order here is the order in both.
#define SECTION_TOOLS                                                                                                 \
    "a2HorSect", "a3HorSect", "a4Sect", "aXSect", "a2VertSect", "a3VertSect", "a4VertSect", "aXVertSect",            \
        "aInsVertSect", "aInsHorSect", "aObedSect", "aIzmRazmSekt"
// Shared by miEditTools and atbRedElems.
#define EDITING_TOOLS "aEditElem", "aDelElem", "aDelDoor", "aEditDoor", "aDelGroupDoor", "aEditGroupDoor", "aSetGlub"
// Shared by miWallTools and atbStenks.
#define WALL_TOOLS                                                                                                    \
    "aSetStenk", "aSetManiStenk", "aChangeTypeSoed", "aPropStenk", "aPropsZadnStenk", "aIzmRazmRad", "aIzmRazmGor", \
        "aSetPrimPlank", "aEditPrimPlank", "aSetRadiusPolk", "aEditPodium"
// The group commands: the door replacement and the six replace-properties commands.
#define GROUP_TOOLS                                                                                                   \
    "aZamenAllPropDoor", "aPropStenkFasad", "aPropStenkZastr", "aPropZadnStenk", "aZamAllPropStenk",               \
        "aZamenPropAllPolk", "aZamenVsehPropStenk"
// Shared by miDoorsPodium and atbDoor, where aNoSelect is put in front of it.
#define DOOR_TOOLS "aDoorPetli", "aRazdvigDoor", "aPodium"

// The menus in menu bar order. Every ">" entry must match the name of an entry in kSubMenus,
// including its case. The four number choices stand between two separators in miPrint, which sets
// them apart from the print command and the two toggles.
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

// Each entry is reached by one ">" item in kMenus. The order of this list does not affect the
// display, since submenus are looked up by name.
const std::vector<TDrawBar> kSubMenus = {
    {"miCasheScript", "Кэш скриптов", {"aClearCasheScript", "aSaveCasheScript", "aLoadCasheScript"}},
    {"miDoorsPodium", "Двери и подиум", {DOOR_TOOLS}},
    {"miVibo", "&Vibo-элементы", {VIBO_TOOLS}},
    {"miSectTools", "Секционные", {SECTION_TOOLS}},
    {"miEditTools", "Редактирование", {EDITING_TOOLS}},
    {"miWallTools", "Стойки и полки", {WALL_TOOLS}},
    {"miGroupTools", "Групповые", {GROUP_TOOLS}},
};

// Short names that keep the rows of the tool bar table readable.
constexpr Qt::ToolBarArea kTop = Qt::TopToolBarArea;
constexpr Qt::ToolBarArea kBottom = Qt::BottomToolBarArea;

// The order matters within an area, because a bar joins the current row unless its newRow is true.
// At the top this gives atbSaves, atbCalc and atbDoor in one row, then atbStandartElems, then
// atbViboElems. At the bottom atbGroupCommand and atbDopElems share a row, atbRedElems and
// atbSections the next, and atbStenks has its own. Moving a bar without its flag regroups its
// neighbours.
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

// Returns the shared table itself, not a copy, so callers may keep pointers to its entries.
const std::vector<TDrawCommand>& DrawDedarCommands() { return kCommands; }

// Falls back to the caption when a command has no hint, so the result is not empty for a captioned
// command. For aSave, with key F2, it gives the hint text followed by " (F2)"; for aNoSelect,
// which has no key, the hint alone.
QString DrawCommandHint(const TDrawCommand& command) {
    QString hint = QString::fromUtf8(command.hint ? command.hint : command.caption);
    // The table stores keys in portable text such as "Ctrl+R"; NativeText turns them into the
    // spelling of the user's platform, so the hint agrees with what the menus show.
    if (command.key)
        hint += QStringLiteral(" (") + QKeySequence(QLatin1String(command.key)).toString(QKeySequence::NativeText) +
                u')';
    return hint;
}
// The three layout getters also return the constant tables themselves; entries may be held by
// pointer.
const std::vector<TDrawBar>& DrawDedarMenus() { return kMenus; }
const std::vector<TDrawBar>& DrawDedarSubMenus() { return kSubMenus; }
const std::vector<TDrawBar>& DrawDedarToolBars() { return kToolBars; }
