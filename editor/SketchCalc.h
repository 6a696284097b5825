#pragma once
// The editor's recalculation and printing of its sketch: the currency of the prices, the
// recalculation with its question, the parts-list window afterwards, and printing through the
// report chooser of module 49. The window gives what only it has through the hooks (its
// dialogs, its rows, its drawing and windows); everything else is here and runs headless.
//
//   TSketchCalc calc(model);
//   calc.Hooks.refreshFromRow = [&] { ... the model's date and door system from the row ... };
//   calc.CalcExecute();      // F9
//   calc.PrintExecute(this); // "Печать"
#include "editor/SketchReport.h"
#include "platform/report/Report.h"

#include <QImage>
#include <functional>
#include <optional>

class QWidget;
class TModelDedar_ListCollection;

struct TSketchCalcHooks {
    // "Выбор валюты" on the current short name: the chosen one, nothing on "Отмена".
    std::function<std::optional<QString>(const QString& current)> askCurrency;
    // "№ документа" on the two numbers: false on "Отмена".
    std::function<bool(int& first, int& second)> askNumbers;
    // The model takes the row's date and door system and the order's numbers again.
    std::function<void()> refreshFromRow;
    // Opens the parts-list window on the model.
    std::function<void()> showPartsList;
    // Shows the model's messages.
    std::function<void()> showMessages;
    // The rows the report prints (the customer and shop are read again first).
    std::function<TSketchPrintRow()> printRow;
    // The editor's drawing as it is on the screen.
    std::function<QImage()> drawing;
};

class TSketchCalc {
public:
    // The report module of the editor's sketches.
    static constexpr int kModuleID = 49;

    explicit TSketchCalc(TModelDedar_ListCollection& model);

    TSketchCalcHooks Hooks;
    TSketchPrintOptions& Options() { return data_.Options; }
    Report& frReport() { return report_; }
    TSketchReport& ReportData() { return data_; }

    // The sketch's currency (asked when the options say so, else the firm's) and the rates of
    // the working date; a currency without a rate is reported and counts as 1.
    void SetKursVal();
    // Recalculates the model and its document lines with the catalogue and rates as stored
    // now (what another workstation changed included) and the sketch's currency.
    void Recalculate();
    // Asks "Перерасчитать комплектацию ?" when the parts list has lines, then recalculates.
    // False when the user said No.
    bool RecalcModel();
    // F9: the recalculation, then the parts-list window (also after No) and the messages.
    void CalcExecute();
    // "Печать": the numbers when asked for, the report chooser, the recalculation (a No
    // prints the previous one), then the chosen report. False when something was cancelled
    // or there is no report module.
    bool PrintExecute(QWidget* owner);

private:
    // The model's messages (what the recalculation left out, among them), when there are any.
    void showMessages();

    TModelDedar_ListCollection& model_;
    TSketchReport data_;
    Report report_;
};
