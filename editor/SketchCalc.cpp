/*
 * Recalculates a sketch and prints it, reaching the window only through hooks that are tested
 * before use, so a host may leave them empty. F9 and printing both go through RecalcModel, which
 * may ask first; Recalculate then settles the stored data, currency and rates before the model and
 * its document lines are computed.
 */
#include "editor/SketchCalc.h"

#include "editor/ReportService.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/RefData.h"
#include "platform/base/DialogService.h"

// The lambda looks up the drawing hook when the image is requested, so the hook can be set after
// construction.
TSketchCalc::TSketchCalc(TModelDedar_ListCollection& model)
    : model_(model), data_(model, [this] { return Hooks.drawing ? Hooks.drawing() : QImage(); }) {
    report_.Name = QStringLiteral("frReport");
    data_.Attach(report_);
}

void TSketchCalc::SetKursVal() {
    TValus& vals = *model_.Vals();
    if (data_.Options.askCurrency) {
        if (Hooks.askCurrency)
            if (std::optional<QString> chosen = Hooks.askCurrency(vals.NameCurrVal())) vals.SetNameCurrVal(*chosen);
    } else {
        vals.SetNameCurrVal(Firm_Dedar_Sets().NameCurrVal);
    }
    vals.LoadRates();
}

void TSketchCalc::Recalculate() {
    if (RefData* ref = CurrentRefData()) ref->FollowStored();  // before the rates are read
    SetKursVal();
    if (Hooks.refreshFromRow) Hooks.refreshFromRow();
    model_.CalcModel();
    model_.CalcComplDoc();
}

bool TSketchCalc::RecalcModel() {
    if (model_.ItemDedar()->Compl()->Count() > 0 &&
        !AskYesNo(QStringLiteral("Перерасчитать комплектацию ?"), QStringLiteral("Перерасчёт модели"), DialogIcon::Warning))
        return false;
    Recalculate();
    return true;
}

void TSketchCalc::CalcExecute() {
    RecalcModel();
    if (Hooks.showPartsList) Hooks.showPartsList();
    showMessages();
}

void TSketchCalc::showMessages() {
    if (!model_.CalcMessages().isEmpty() && Hooks.showMessages) Hooks.showMessages();
}

bool TSketchCalc::PrintExecute(QWidget* owner) {
    TReportService* reports = ReportService();
    if (!reports) return false;
    if (data_.Options.number == TSketchNumber::Input) {
        // Edited as a copy, so a cancelled dialog leaves the remembered numbers unchanged.
        TEnteredNumbers numbers = LastEnteredNumbers();
        if (!Hooks.askNumbers || !Hooks.askNumbers(numbers.first, numbers.second)) return false;
        LastEnteredNumbers() = numbers;
    }
    TSelRepInfo info;
    // Any result but 1 ends here, before the recalculation, so cancelling the choice leaves the
    // model untouched.
    if (reports->SelectReport(info, kModuleID, -1, owner) != 1) return false;
    RecalcModel();
    showMessages();  // what the recalculation left out, before the quote is printed without it
    if (Hooks.printRow) data_.Row = Hooks.printRow();
    reports->PrintReport(report_, info, owner);
    return true;
}
