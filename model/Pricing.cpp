// Pricing of the parts list: the catalogue price of each line converted from the base
// currency into the sketch's currency by the rates of the working date, the markup and the
// order's discount; and the cost of the loading and unloading work.
#include "model/ModelDedar.h"

#include "lib/AppConsts.h"
#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/RefData.h"

namespace {

// The rate of a currency on the working date; a currency without one is reported and
// counts as 1.
Fixed RateOf(RefData& ref, const QString& currency) {
    if (std::optional<Fixed> rate = ref.KursVal(currency, System_Sets().workDate)) return *rate;
    ShowError(QStringLiteral("Не найден курс для ") + currency);
    return 1;
}

}  // namespace

Fixed TValus::GetKursRatio() const { return Fixed::fromDouble(kursBaseVal_ / KursCurrVal()); }

void TValus::LoadRates() {
    RefData* ref = CurrentRefData();
    if (!ref) return;  // no reference data: the rates stay as they are
    SetKursBaseVal(RateOf(*ref, nameBaseVal_));
    SetKursCurrVal(RateOf(*ref, nameCurrVal_));
}

void TModelDedar_ListCollection::CalcPrices() {
    RefData* ref = CurrentRefData();
    const double ratio = vals_->GetKursRatio().toDouble();
    const double markup = koefNacenk_.toDouble();
    TArrComplect_ListCollection* lines = ItemDedar()->Compl();
    for (int i = 0; i < lines->Count(); ++i) {
        TComplect_CollectionItem* c = lines->GetItem(i);
        c->SetIDCompl(c->TypeComplect());
        c->KolNormCalc(c->EdIzm());
        if (c->CenaReal() != 0) continue;  // a line priced before keeps its prices
        const double price = ref ? ref->GetPrihCena(c->IDCompl(), c->IDRazm()->ID(), c->Color()->C()->KodKolor()) : 0;
        c->SetCenaReal(price * ratio);
        c->SetCena(c->CenaReal() * markup);
        // A share of the line's sum as its document line prints it.
        c->SetSumSkidka(MoneyPercent(RoundMoney(c->CenaSum()), skidkaZakaz_).toDouble());
    }
}

void TModelDedar_ListCollection::CalcSummaMontag() {
    const Fixed rate = Firm_Dedar_Sets().StoimRazgrPogrRab;
    if (rate.isZero()) return;
    // A share of the sum before discount as the document prints it, rounded once to the cent.
    TArrComplect_ListCollection* lines = ItemDedar()->Compl();
    lines->SetSummaMontag(MoneyPercent(lines->GetSumBezSkidki(), rate));
}
