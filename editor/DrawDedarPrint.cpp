// The sketch editor's side of its recalculation and printing: the dialogs, rows, drawing and
// windows that TSketchCalc asks for through its hooks.
#include "editor/DrawDedar.h"
#include "editor/InpNDoc.h"
#include "editor/InpValut.h"
#include "editor/SketchCalc.h"
#include "editor/SpisComplekt.h"
#include "editor/TalMultiImage.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"

namespace {

// Closed or empty data and an unknown field all give an invalid QVariant, which the conversions
// below turn into 0, an empty string or an invalid date. A sketch without an order therefore still
// yields a row.
QVariant valueOf(const DataSet& data, const char* field) {
    if (!data.Active() || data.IsEmpty()) return {};
    const Field* f = data.FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

// Always queries again, even when the data set is open, so the print does not show a cached
// customer or shop.
void reopen(TSQLClientDataSet& data, const char* param, const QVariant& value) {
    data.Close();
    data.ParamByName(QLatin1String(param)).SetValue(value);
    data.Open();
}

// The rows the printed sketch shows: the sketch row, its order, and the order's customer and
// the firm's shop read again.
TSketchPrintRow readPrintRow(TDrawDedarRow& row) {
    // The order is essential: OpenDetails() reads the order into iqZak, and its KODF then selects
    // the customer. The shop depends on the firm's settings instead of the sketch, and
    // OpenDetails() does not open it.
    row.OpenDetails();
    reopen(row.itFirms, "KODF", valueOf(row.iqZak, "KODF"));
    reopen(row.itTochk, "TOCHKID", Firm_Dedar_Sets().CurrMagazine);
    TSketchPrintRow r;
    r.docN = valueOf(row.itZakaz, "DOCN").toInt();
    // Stays a QVariant, so a null sketch number remains distinct from 0.
    r.eskizN = valueOf(row.itZakaz, "ESKIZN");
    r.docDate = valueOf(row.itZakaz, "DOCDATE").toDateTime();
    r.nZakaz = valueOf(row.iqZak, "NZAKAZ").toInt();
    r.nZakNeof = valueOf(row.iqZak, "NZAKNEOF").toInt();
    r.dateMontag = valueOf(row.iqZak, "DATEMONTAG").toDateTime();
    r.dateMontag2 = valueOf(row.iqZak, "DATEMONTAG2").toDateTime();
    r.city = valueOf(row.itFirms, "CITYF").toString();
    r.address = valueOf(row.itFirms, "ADRESF").toString();
    r.phones = valueOf(row.itFirms, "TELEFONS").toString();
    r.firm = valueOf(row.itFirms, "NAMEF").toString();
    r.fio = valueOf(row.itFirms, "FIO").toString();
    return r;
}

}  // namespace

// Must run after the model exists and before CalcExecute() or PrintExecute(), which use calc_
// unchecked. The hooks capture this, so they must not be called once the editor is gone.
void TfmDrawDedar::buildCalc() {
    calc_ = std::make_unique<TSketchCalc>(*model_);
    TSketchCalcHooks& hooks = calc_->Hooks;
    hooks.askCurrency = [this](const QString& current) -> std::optional<QString> {
        TfmInpValut dialog(*DedarMainConnection(), current, this);
        // nullopt says the user cancelled, which an empty string could not express clearly.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Chosen();
    };
    hooks.askNumbers = [this](int& first, int& second) { return TfmInpNDoc::Ask(first, second, this); };
    hooks.refreshFromRow = [this] {
        rowChanged();
        // The order list is refreshed only when open, since OpenDetails() reads it on demand.
        if (row_.itZaks.Active()) row_.itZaks.Refresh();
    };
    hooks.showPartsList = [this] {
        // Checked at each call, so a window installed later replaces the editor's own.
        if (DrawDedarHooks().SpisComplekt)
            DrawDedarHooks().SpisComplekt(*this);
        else
            TfmSpisComplekt::ShowFor(*this);
    };
    hooks.showMessages = [this] { ShowMessages(); };
    hooks.printRow = [this] { return readPrintRow(row_); };
    // Without a picture, a null QImage is returned instead of dereferencing a null pointer.
    hooks.drawing = [this] { return imDraw->Image() ? *imDraw->Image() : QImage(); };
}

void TfmDrawDedar::CalcExecute() { calc_->CalcExecute(); }

void TfmDrawDedar::PrintExecute() { calc_->PrintExecute(this); }
