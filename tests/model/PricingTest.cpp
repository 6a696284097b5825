// Pricing of the parts list: the catalogue price through the rate ratio, the markup and the
// discount; the assembly cost; the rates of the working date.
#include "lib/AppConsts.h"

#include "CalcTestSupport.h"

namespace {

// One size record of type 2 carries catalogue prices in two colours, so a case picks its base
// price by colour: 10 for W980, 123.4 for D381. Rates, markup and discount go on the model before
// CalcPrices, since a line takes them when it is priced.
class Pricing : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        RefSize s;
        s.recId = 201;
        s.typeId = 2;
        ref.sizes.Add(s);
        ref.prices.Add({201, QStringLiteral("W980"), 10});
        ref.prices.Add({201, QStringLiteral("D381"), 123.4});
    }
    // One line of type 2 in a colour, in pieces.
    TComplect_CollectionItem* add(const QString& colour, Fixed kol = 1) {
        model.InsCompl({.TypeElemID = 2, .KodKolor = colour, .Kol = kol, .EdIzm = "шт"});
        // The last line is the added one as long as the colour is new to the list. A repeated
        // colour would merge into its earlier line, so callers clear the list or change the
        // colour.
        return line(lines().Count() - 1);
    }
};

TEST_F(Pricing, PriceThroughRateRatioMarkupAndDiscount) {
    struct Case {
        const char* what;
        Fixed base, current, markup, discount;
        const char* colour;
        // Traced for the first case: ratio 40 / 8 = 5, real price 10 × 5 = 50, price with markup
        // 50 × 1.2 = 60. The discount is held apart in sumSkidka and does not lower cena.
        double cenaReal, cena, sumSkidka;
    } cases[] = {
        {"rates 40 and 8, markup 1.2", 40, 8, *Fixed::parse(u"1.2"), 0, "W980", 50, 60, 0},
        {"a current rate of 0 reads as 1", 40, 0, 1, 0, "W980", 400, 400, 0},
        {"no base rate loaded: nothing is priced", 0, 0, 1, 0, "W980", 0, 0, 0},
        {"discount of 10 per cent of 123.40", 1, 1, 1, 10, "D381", 123.4, 123.4, 12.34},
        {"no catalogue price", 40, 8, 2, 10, "X000", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A line left from the previous case would keep its old prices and could absorb a new one
        // of the same colour.
        lines().ClearAll();
        model.Vals()->SetKursBaseVal(c.base);
        model.Vals()->SetKursCurrVal(c.current);
        model.SetKoefNacenk(c.markup);
        model.SetSkidkaZakaz(c.discount);
        TComplect_CollectionItem* l = add(c.colour);
        model.CalcPrices();
        EXPECT_DOUBLE_EQ(l->CenaReal(), c.cenaReal) << c.what;
        EXPECT_DOUBLE_EQ(l->Cena(), c.cena) << c.what;
        EXPECT_DOUBLE_EQ(l->SumSkidka(), c.sumSkidka) << c.what;
        EXPECT_EQ(l->IDCompl(), 2);
        EXPECT_EQ(l->KolNorm(), 1) << c.what;
    }
}

TEST_F(Pricing, APricedLineKeepsItsPrices) {
    model.Vals()->SetKursBaseVal(40);
    model.Vals()->SetKursCurrVal(8);
    model.SetKoefNacenk(1);
    TComplect_CollectionItem* l = add("W980", 2);
    model.CalcPrices();
    EXPECT_DOUBLE_EQ(l->CenaSum(), 100);
    // Repricing would give 10 × 5 × 3 = 150 and a discount above zero; the line stays at 50 and 0
    // because it already has a price.
    model.SetKoefNacenk(3);
    model.SetSkidkaZakaz(50);
    model.CalcPrices();
    EXPECT_DOUBLE_EQ(l->Cena(), 50);
    EXPECT_DOUBLE_EQ(l->SumSkidka(), 0);
}

TEST_F(Pricing, RateRatioIsRoundedToFourDecimals) {
    model.Vals()->SetKursBaseVal(1);
    model.Vals()->SetKursCurrVal(3);
    EXPECT_EQ(model.Vals()->GetKursRatio(), *Fixed::parse(u"0.3333"));
    model.Vals()->SetKursCurrVal(*Fixed::parse(u"1.5"));
    model.Vals()->SetKursBaseVal(2);
    // 2 / 1.5 = 1.33333... rounds to 1.3333. The ratio follows the rates as they stand at the
    // call, so changing them needs no further step.
    EXPECT_EQ(model.Vals()->GetKursRatio(), *Fixed::parse(u"1.3333"));
}

TEST_F(Pricing, AssemblyCostIsAShareOfTheListSum) {
    model.SetKoefNacenk(1);
    model.Vals()->SetKursBaseVal(1);
    model.Vals()->SetKursCurrVal(1);
    add("W980", 100);  // 1000
    model.CalcPrices();
    // A starting value other than 0 lets the check tell a kept cost from one recalculated at 0 per
    // cent.
    lines().SetSummaMontag(7);
    Firm_Dedar_Sets().StoimRazgrPogrRab = 0;
    model.CalcSummaMontag();
    EXPECT_EQ(lines().SummaMontag(), 7);  // no rate: the previous cost stays
    Firm_Dedar_Sets().StoimRazgrPogrRab = 5;
    model.CalcSummaMontag();
    EXPECT_EQ(lines().SummaMontag(), 50);
    add("D381", 1);  // 123.40 more: 1123.40 × 5 % = 56.17
    // The new line needs its price before the cost is taken from the sum; the first line, already
    // priced, stays at 1000.
    model.CalcPrices();
    model.CalcSummaMontag();
    EXPECT_EQ(lines().SummaMontag(), *Fixed::parse(u"56.17"));
}

// Money is rounded once, to the cent, halves away from zero as the amount reads: the totals add the lines' amounts
// as the document lines print them, so "Сумма по строкам" (the document lines' sums),
// "Стоимость без скидки" and the cost agree, whatever part of a cent the lines hold.
TEST_F(Pricing, TheDocumentsFiguresAgreeToTheCent) {
    struct Case {
        const char* what;
        std::vector<double> sums;  // the lines' price × norm
        Fixed discount;
        // Text keeps the expected amount an exact decimal. The third case tells rounding by line
        // from rounding the sum: 0.0125 becomes 0.01 twice, 0.02 in all, while 0.025 rounded once
        // would be 0.03.
        const char* beforeDiscount;
    } cases[] = {
        {"two lines of three quarters of a cent", {0.0075, 0.0075}, 0, "0.02"},
        {"lines of 19 761,955 in all", {19761.9475, 0.0075}, 0, "19761.96"},
        {"two lines of a quarter of a cent over a cent", {0.0125, 0.0125}, 0, "0.02"},
        {"lines with a discount of 5 %", {20.005, 10.0025, 3.33}, 5, "33.34"},
    };
    Firm_Dedar_Sets().StoimRazgrPogrRab = *Fixed::parse(u"2.5");
    for (const Case& c : cases) {
        lines().ClearAll();
        model.SetSkidkaZakaz(c.discount);
        for (size_t i = 0; i < c.sums.size(); ++i) {
            const double sum = c.sums[i];
            TComplect_CollectionItem* l = add(QStringLiteral("C%1").arg(i));  // lines of one colour would merge
            l->SetKolNorm(1);
            l->SetCenaReal(sum);  // priced: kept by CalcPrices
            l->SetCena(sum);
            l->SetSumSkidka(MoneyPercent(Fixed::fromDouble(sum), c.discount).toDouble());
        }
        model.CalcSummaMontag();
        model.CalcComplDoc();
        Fixed printedLines, printedDiscounts, printedTotals;
        const TArrComplDoc_ListCollection* docs = model.ItemDedar()->ComplDoc();
        for (int i = 0; i < docs->Count(); ++i) {
            const TComplDoc_CollectionItem* d = docs->GetItem(i);
            // Each document line must balance by itself, or the totals below could agree while a
            // printed row does not.
            EXPECT_EQ(Fixed::fromDouble(d->Vsego()), Fixed::fromDouble(d->CenaSum()) - Fixed::fromDouble(d->SumSkidka()))
                << c.what << ", line " << i;
            printedLines += Fixed::fromDouble(d->CenaSum());
            printedDiscounts += Fixed::fromDouble(d->SumSkidka());
            printedTotals += Fixed::fromDouble(d->Vsego());
        }
        EXPECT_EQ(lines().GetSumBezSkidki(), *Fixed::parse(QString::fromLatin1(c.beforeDiscount))) << c.what;
        EXPECT_EQ(printedLines, lines().GetSumBezSkidki()) << c.what;
        EXPECT_EQ(printedDiscounts, lines().GetSumSkidki()) << c.what;
        EXPECT_EQ(lines().SummaMontag(), MoneyPercent(lines().GetSumBezSkidki(), *Fixed::parse(u"2.5"))) << c.what;
        EXPECT_EQ(lines().GetStoimIzdel(), printedTotals + lines().SummaMontag()) << c.what;
        EXPECT_EQ(lines().GetStoimIzdel(), lines().GetSumBezSkidki() - lines().GetSumSkidki() + lines().SummaMontag())
            << c.what;
    }
}

TEST_F(Pricing, RatesOfTheWorkingDate) {
    System_Sets().workDate = QDate(2024, 3, 1);
    ref.AddRate(QStringLiteral("евро"), QDate(2024, 1, 1), 40);
    ref.AddRate(QStringLiteral("евро"), QDate(2024, 4, 1), 45);  // after the working date
    model.Vals()->SetNameBaseVal(QStringLiteral("евро"));
    model.Vals()->SetNameCurrVal(QStringLiteral("грн"));
    // Both names are looked up for the working date, so the date, the rates and the names must be
    // in place first. On 1 March the euro rate of 1 January, 40, is the latest that applies.
    model.Vals()->LoadRates();
    EXPECT_EQ(model.Vals()->KursBaseVal(), 40);
    EXPECT_EQ(model.Vals()->KursCurrVal(), 1);  // none: counted as 1 ...
    // Comparing the whole list also shows that the base currency, which has a rate, raised no
    // message.
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("Не найден курс для грн")});  // ... and said once
}

}  // namespace
