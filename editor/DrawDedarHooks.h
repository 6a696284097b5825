#pragma once
// What the program plugs into the sketch editor from the windows above it: the "Заказ"
// dialog of a sketch's attributes (a minimal stand-in until the orders windows install
// theirs), the parts-list and consumption windows of a sketch, and who may manage the script
// cache. A
// command whose hook is empty stays disabled.
#include <functional>

class DBGridEh;
class QTreeWidget;
class TfmDrawDedar;

struct TDrawDedarHooks {
    // The sketch's attributes, modal over the editor; true when closed with OK, after the
    // editor's row was posted (OpenZakaz again).
    std::function<bool(TfmDrawDedar&)> ZakazShkafs;
    // The parts-list window of the editor's model, opened after a recalculation (F9); none:
    // the editor's own "Комплектация".
    std::function<void(TfmDrawDedar&)> SpisComplekt;
    // "Расход" and the summed "Расход" of the editor's sketch.
    std::function<void(TfmDrawDedar&)> RashDedar;
    std::function<void(TfmDrawDedar&)> RashDedarSum;
    // Whether the logged-in user may clear, save and load the script cache; without a hook,
    // those who may change the system books.
    std::function<bool()> MayEditScriptCache;
    // Gives a grid of the editor's side windows the program's grid pop-up menu (printing and
    // export of the grid).
    std::function<void(DBGridEh&)> GridPopup;
    // Gives a tree of the editor's side windows the program's tree pop-up menu.
    std::function<void(QTreeWidget&)> TreePopup;
    // "Доп. эл.": the additional elements of the editor's cabinet.
    std::function<void(TfmDrawDedar&)> DopElems;
};

// The program's hooks; ZakazShkafs starts as the stand-in.
TDrawDedarHooks& DrawDedarHooks();

// The stand-in "Заказ": the sketch's number and date, its markup coefficient and discount.
bool StandInZakazShkafs(TfmDrawDedar& editor);
