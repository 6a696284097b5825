/*
 * Pins the arithmetic and copying rules of two kinds of line, parts lines and document lines, and
 * of the lists that own them. On a parts line, sizes, unit and quantity give the norm, the norm
 * times a price gives a sum, and the sum less the discount gives the line's total, which the list
 * then adds up. A document line stores its money figures independently instead. Lines come from a
 * list's Add() and are used through plain pointers, so the list has to outlive them. Type lookups
 * read whatever reference data is current, so a test that needs them sets it up before touching
 * the type.
 */
#include "model/ComplectDedar.h"

#include "ModelTestSupport.h"
#include "model/RefData.h"
#include "tests/fixtures/RecordingDialogs.h"


namespace {

using ComplectDedar = ModelTest;

// The parse result is dereferenced unchecked, so the text must be a valid number. Going through
// text keeps expected fractions in decimal, with no double in between.
Fixed F(const char16_t* text) { return *Fixed::parse(text); }

// A parts list with one line to work on.
struct OneLine {
    // Must stay declared above c: members are initialised in declaration order, and c is obtained
    // from this list.
    TArrComplect_ListCollection list;
    TComplect_CollectionItem* c = list.Add();
};

// Reference data holding chipboard (type 2) alone, current for the scope of a test.
struct ChipboardOnly {
    // The row is added after `current` has already been given the address of ref, because the
    // constructor body runs after all members are initialised. `ref` stands before `current` so
    // that it is also destroyed after it.
    ChipboardOnly() { ref.types.Add({2, QStringLiteral("ДСП"), QStringLiteral("кв.м")}); }
    MemoryRefData ref;
    ScopedRefData current{&ref};
};

}  // namespace

TEST_F(ComplectDedar, NewLineDefaults) {
    OneLine l;
    EXPECT_EQ(l.c->TypeComplect(), -1);
    EXPECT_EQ(l.c->EdIzm(), QString());  // the constructor does not run the type lookup
    EXPECT_EQ(l.c->IDCompl(), -1);
    EXPECT_EQ(l.c->NGroupDoor(), -1);
    EXPECT_EQ(l.c->NDoor(), -1);
    EXPECT_EQ(l.c->NSect(), -1);
    EXPECT_EQ(l.c->NElem(), -1);
    // IDRazm() and Rad() are used straight after Add(), so a new line must already hold both
    // records.
    EXPECT_EQ(l.c->IDRazm()->ID(), -1);
    EXPECT_EQ(l.c->Rad()->IDRadius(), -1);
    EXPECT_EQ(l.c->Cena(), 0.0);
}

// Sizes are divided by 1000 per dimension. For "кв.м" the first complete pair is taken in the
// order width-height, width-depth, height-depth: 600 x 400 x 2 / 1,000,000 = 0.48. For "м.п" one
// size is enough: 2500 x 3 / 1000 = 7.5. Piece units take the quantity as it is. Results are kept
// to four decimals.
TEST_F(ComplectDedar, KolNormCalcByUnit) {
    struct Case {
        const char16_t* unit;
        int width, height, glub, dlin;
        const char16_t* kol;
        const char16_t* expected;
    } cases[] = {
        {u"шт", 600, 400, 0, 0, u"3", u"3"},
        {u"компл", 0, 0, 0, 0, u"2.5", u"2.5"},
        {u"кв.м", 600, 0, 400, 0, u"2", u"0.48"},       // width and depth
        {u"кв.м", 600, 2000, 400, 0, u"1", u"1.2"},     // width and height come first
        {u"кв.м", 0, 2000, 400, 0, u"1", u"0.8"},       // height and depth
        {u"кв.м", 0, 2000, 0, 0, u"1", u"7"},           // no pair: unchanged
        {u"кв.м", 333, 1, 0, 0, u"1.5", u"0.0005"},     // 0.0004995 rounds up
        {u"кв.м", 125, 1, 0, 0, u"1", u"0.0001"},       // 0.000125 rounds down
        {u"кв.м", 15, 10, 0, 0, u"1", u"0.0002"},       // 0.00015: half to even
        {u"кв.м", 25, 10, 0, 0, u"1", u"0.0002"},       // 0.00025: half to even
        {u"м.п", 0, 0, 0, 2500, u"3", u"7.5"},
        {u"м.п", 1200, 0, 0, 2500, u"3", u"3.6"},       // width before length
        {u"м.п", 0, 500, 0, 0, u"3", u"7"},             // neither: unchanged
    };
    for (const Case& k : cases) {
        // A fresh recorder for each case, so an error raised by one row can't be counted against
        // another.
        ScopedRecordingDialogs rec;
        OneLine l;
        l.c->SetWidth(k.width);
        l.c->SetHeight(k.height);
        l.c->SetGlub(k.glub);
        l.c->SetDlin(k.dlin);
        l.c->SetKol(F(k.kol));
        // A marker no computed row yields: the rows that expect 7 show that a missing size leaves
        // the old norm alone instead of zeroing it.
        l.c->SetKolNorm(7);
        l.c->KolNormCalc(QString::fromUtf16(k.unit));
        EXPECT_EQ(l.c->KolNorm(), F(k.expected))
            << QString::fromUtf16(k.unit).toStdString() << " " << k.width << "x" << k.height;
        // Missing sizes are passed over silently; only an unknown unit is reported, as the next
        // test shows.
        EXPECT_TRUE(rec->errors.isEmpty());
    }
}

TEST_F(ComplectDedar, KolNormCalcUnknownUnitKeepsTheNormAndSaysSo) {
    // Units are matched exactly: a trailing dot or capitals already make a known unit unknown.
    for (QString unit : {QStringLiteral("шт."), QStringLiteral("ШТ"), QString()}) {
        ScopedRecordingDialogs rec;
        OneLine l;
        l.c->SetKol(4);
        l.c->SetKolNorm(2);
        l.c->KolNormCalc(unit);
        EXPECT_EQ(l.c->KolNorm(), Fixed(2));
        // Comparing the whole list also checks that exactly one message is raised.
        EXPECT_EQ(rec->errors, QStringList(QStringLiteral("Не известная ед. изм. ") + unit +
                                           QStringLiteral(" для ф-ции KolNormCalc!")));
    }
}

TEST_F(ComplectDedar, KolNormCalcRecomputesPrices) {
    OneLine l;
    l.c->SetCena(10);
    l.c->SetCenaReal(8);
    l.c->SetWidth(1000);
    l.c->SetHeight(500);
    l.c->SetKol(3);
    // No price setter runs after this call, so the sums below must be refreshed by KolNormCalc
    // itself. The norm is 1000 x 500 x 3 / 1,000,000 = 1.5, giving 10 x 1.5 = 15 and 8 x 1.5 = 12.
    l.c->KolNormCalc(QStringLiteral("кв.м"));
    EXPECT_EQ(l.c->KolNorm(), F(u"1.5"));
    EXPECT_DOUBLE_EQ(l.c->CenaSum(), 15.0);
    EXPECT_DOUBLE_EQ(l.c->CenaSumReal(), 12.0);
    EXPECT_DOUBLE_EQ(l.c->Vsego(), 15.0);
}

TEST_F(ComplectDedar, PriceSetters) {
    OneLine l;
    l.c->SetCena(10.005);
    l.c->SetKolNorm(2);
    // The sum is compared with a tolerance because it is a plain product of doubles; the total on
    // the next line is rounded to the cent.
    EXPECT_NEAR(l.c->CenaSum(), 20.01, 1e-9);
    EXPECT_DOUBLE_EQ(l.c->Vsego(), 20.01);

    l.c->SetSumSkidka(1.005);  // as it reads, though the float lies a little below: 1.01
    EXPECT_DOUBLE_EQ(l.c->SumSkidka(), 1.01);
    // 20.01 - 1.01: the discount is rounded first and then subtracted.
    EXPECT_DOUBLE_EQ(l.c->Vsego(), 19.0);
    l.c->SetSumSkidka(0.125);  // halves away from zero
    EXPECT_DOUBLE_EQ(l.c->SumSkidka(), 0.13);
    EXPECT_DOUBLE_EQ(l.c->Vsego(), 19.88);

    l.c->SetCenaReal(3.5);
    EXPECT_DOUBLE_EQ(l.c->CenaSumReal(), 7.0);
    // The real price feeds only its own sum; the selling sum stays as it was.
    EXPECT_NEAR(l.c->CenaSum(), 20.01, 1e-9);

    l.c->SetCenaSumReal(99);  // a plain store
    EXPECT_DOUBLE_EQ(l.c->CenaSumReal(), 99.0);

    // A negative half also rounds away from zero, and the value set here holds only until the next
    // recalculation.
    l.c->SetVsego(-2.345);
    EXPECT_DOUBLE_EQ(l.c->Vsego(), -2.35);

    // Changing the norm recomputes everything, replacing both the 99 and the -2.35 stored by hand.
    // The discount survives, so the total is 0 - 0.13 and is not clamped at zero.
    l.c->SetKolNorm(0);
    EXPECT_DOUBLE_EQ(l.c->CenaSum(), 0.0);
    EXPECT_DOUBLE_EQ(l.c->CenaSumReal(), 0.0);
    EXPECT_DOUBLE_EQ(l.c->Vsego(), -0.13);
}

TEST_F(ComplectDedar, TypeComplectLooksTheTypeUp) {
    ChipboardOnly types;
    OneLine l;
    // A unit unlike the type's own, so the check below proves that the lookup overwrites it.
    l.c->SetEdIzm(QStringLiteral("м.п"));
    l.c->SetTypeComplect(2);
    EXPECT_EQ(l.c->TypeComplectName(), QStringLiteral("ДСП"));
    EXPECT_EQ(l.c->EdIzm(), QStringLiteral("кв.м"));
    // With reference data present but no row for the id, the name is emptied and the unit falls
    // back to "шт".
    l.c->SetTypeComplect(-1);
    EXPECT_EQ(l.c->TypeComplectName(), QString());
    EXPECT_EQ(l.c->EdIzm(), QStringLiteral("шт"));
}

TEST_F(ComplectDedar, TypeComplectWithoutReferenceDataKeepsNameAndUnit) {
    OneLine l;
    l.c->SetTypeComplectName(QStringLiteral("Полка"));
    l.c->SetEdIzm(QStringLiteral("кв.м"));
    // No reference data is current here, so the id is stored while name and unit stay, unlike an
    // id that is merely not found.
    l.c->SetTypeComplect(5);
    EXPECT_EQ(l.c->TypeComplect(), 5);
    EXPECT_EQ(l.c->TypeComplectName(), QStringLiteral("Полка"));
    EXPECT_EQ(l.c->EdIzm(), QStringLiteral("кв.м"));
}

TEST_F(ComplectDedar, AssignCopiesThroughTheSetters) {
    ChipboardOnly types;
    TArrComplect_ListCollection list;
    TComplect_CollectionItem* a = list.Add();
    a->SetEdIzm(QStringLiteral("шт"));
    a->SetTypeComplect(2);
    // Must follow SetTypeComplect, which would overwrite it with "кв.м". The differing unit lets
    // the copy show which of the two it ended up with.
    a->SetEdIzm(QStringLiteral("компл"));
    a->SetGroupName(QStringLiteral("Двери"));
    a->SetNameElem(QStringLiteral("Полка"));
    a->SetCena(5);
    a->SetCenaReal(4);
    a->SetKolNorm(2);
    a->SetSumSkidka(1);
    a->IDRazm()->SetID(33);
    a->SetLamBack(QStringLiteral("Л"));
    a->SetNSect(3);
    a->SetWidth(600);
    a->ColorKromkaCFront()->C()->SetValues(QStringLiteral("F"), QStringLiteral("Ф"));
    a->ColorKromkaCFront()->C()->SetRecID(9);

    TComplect_CollectionItem* b = list.Add();
    b->Assign(a);
    EXPECT_EQ(b->TypeComplect(), 2);
    EXPECT_EQ(b->TypeComplectName(), QStringLiteral("ДСП"));
    EXPECT_EQ(b->EdIzm(), QStringLiteral("компл"));  // the source's unit wins over the lookup
    EXPECT_EQ(b->NameElem(), QStringLiteral("Полка"));
    EXPECT_EQ(b->LamBack(), QStringLiteral("Л"));
    EXPECT_EQ(b->NSect(), 3);
    EXPECT_EQ(b->Width(), Fixed(600));
    EXPECT_EQ(b->KolNorm(), Fixed(2));
    EXPECT_DOUBLE_EQ(b->CenaSum(), 10.0);
    EXPECT_DOUBLE_EQ(b->Vsego(), 10.0);  // recomputed, the discount not copied
    EXPECT_EQ(b->ColorKromkaCFront()->C()->KodKolor(), QStringLiteral("F"));
    // The colour's code travels with the copy but its record id does not, so it has to be set
    // again where it is needed.
    EXPECT_EQ(b->ColorKromkaCFront()->C()->RecID(), 0);
    // Not copied:
    EXPECT_EQ(b->GroupName(), QString());
    EXPECT_EQ(b->IDRazm()->ID(), -1);
    EXPECT_DOUBLE_EQ(b->CenaReal(), 0.0);
    EXPECT_DOUBLE_EQ(b->SumSkidka(), 0.0);
}

TEST_F(ComplectDedar, SizeRecordSettersCopyValues) {
    OneLine l;
    TArrComplDoc_ListCollection docs;
    TComplDoc_CollectionItem* d = docs.Add();
    // Held from before the setters run, to show at the end that the line keeps its own record and
    // only the values in it change.
    TRazm_Type* heldLine = l.c->IDRazm();
    TRazm_Type* heldDoc = d->IDRazm();
    {
        // Destroyed at the end of this block, before the values are read, so a setter that merely
        // kept the pointer would leave the lines with a dangling one.
        TRazm_Type given;
        given.SetID(42);
        given.SetCaption(QStringLiteral("R-42"));
        given.SetTolst(18);
        given.SetRazmer(2750);
        l.c->SetIDRazm(&given);
        d->SetIDRazm(&given);
    }
    for (TRazm_Type* r : {l.c->IDRazm(), d->IDRazm()}) {
        EXPECT_EQ(r->ID(), 42);
        EXPECT_EQ(r->Caption(), QStringLiteral("R-42"));
        EXPECT_EQ(r->Tolst(), Fixed(18));
        EXPECT_EQ(r->Razmer(), Fixed(2750));
    }
    EXPECT_EQ(l.c->IDRazm(), heldLine);
    EXPECT_EQ(d->IDRazm(), heldDoc);
}

TEST_F(ComplectDedar, Totals) {
    TArrComplect_ListCollection list;
    list.SetSummaMontag(F(u"100.005"));
    // Money to the cent in fixed point: the half cent goes up.
    EXPECT_EQ(list.GetStoimIzdel(), F(u"100.01"));
    EXPECT_EQ(list.GetSumBezSkidki(), Fixed(0));
    EXPECT_EQ(list.GetSumSkidki(), Fixed(0));

    struct Line {
        double cena;
        int kolNorm;
        double skidka;
    } lines[] = {{10.005, 2, 1.0}, {0.33333, 3, 0.0}, {2.5, 1, 0.5}};
    for (const Line& ln : lines) {
        TComplect_CollectionItem* c = list.Add();
        c->SetCena(ln.cena);
        c->SetKolNorm(ln.kolNorm);
        c->SetSumSkidka(ln.skidka);
    }
    // CenaSum: 20.01 + 0.99999 + 2.5, each added in ten-thousandths: 20.01 + 1.0 + 2.5.
    EXPECT_EQ(list.GetSumBezSkidki(), F(u"23.51"));
    // 1.0 + 0 + 0.5.
    EXPECT_EQ(list.GetSumSkidki(), F(u"1.5"));
    // Vsego: 19.01 + 1.00 + 2.00, plus the assembly cost to the cent.
    EXPECT_EQ(list.GetStoimIzdel(), F(u"122.02"));

    list.ClearAll();
    EXPECT_EQ(list.Count(), 0);
    // The cost keeps its half cent and outlives the lines: rounding happens when the total is
    // asked for, not when the cost is stored.
    EXPECT_EQ(list.SummaMontag(), F(u"100.005"));
}

// A document agrees with its lines: a line priced 1.005 totals 1.01, and so do the sums.
TEST_F(ComplectDedar, TotalsAgreeWithTheLines) {
    TArrComplect_ListCollection list;
    TComplect_CollectionItem* c = list.Add();
    c->SetKolNorm(1);
    // The nearest double to 1.005 lies slightly below it, so rounding the binary value directly
    // would give 1.00.
    c->SetCena(1.005);
    EXPECT_EQ(c->Vsego(), 1.01);
    EXPECT_EQ(list.GetStoimIzdel(), F(u"1.01"));
    EXPECT_EQ(list.GetSumBezSkidki(), F(u"1.01"));
    c->SetSumSkidka(1.005);
    EXPECT_EQ(c->SumSkidka(), 1.01);
    EXPECT_EQ(list.GetSumSkidki(), F(u"1.01"));
}

TEST_F(ComplectDedar, ListAssignCopiesTheItemsOnly) {
    TArrComplect_ListCollection a, b;
    a.SetSummaMontag(50);
    a.Add()->SetNameElem(QStringLiteral("Полка"));
    // Differs from the other list's 50, so the last check can tell a kept cost from a copied one.
    b.SetSummaMontag(7);
    b.Assign(&a);
    ASSERT_EQ(b.Count(), 1);
    EXPECT_EQ(b.GetItem(0)->NameElem(), QStringLiteral("Полка"));
    EXPECT_EQ(b.SummaMontag(), Fixed(7));
}

TEST_F(ComplectDedar, DocumentLineSettersAndAssign) {
    TArrComplDoc_ListCollection docs;
    TComplDoc_CollectionItem* a = docs.Add();
    EXPECT_EQ(a->ComplectN(), -1);
    EXPECT_EQ(a->NElem(), -1);
    EXPECT_EQ(a->IDRazm()->ID(), -1);
    a->SetCenaSum(20.005);
    a->SetSumSkidka(0.125);
    a->SetVsego(3.14159);
    // Set last to show that a document line recalculates nothing: CenaSum and Vsego keep their
    // stored values, and the price itself is not rounded.
    a->SetCena(1.23456);
    EXPECT_DOUBLE_EQ(a->CenaSum(), 20.01);  // as it reads, though stored a little below
    EXPECT_DOUBLE_EQ(a->SumSkidka(), 0.13);
    EXPECT_DOUBLE_EQ(a->Vsego(), 3.14);
    EXPECT_DOUBLE_EQ(a->Cena(), 1.23456);

    a->SetComplectN(4);
    a->SetGroupName(QStringLiteral("Корпус"));
    a->SetEdIzm(QStringLiteral("шт"));
    a->SetRazm(QStringLiteral("560 x 400"));
    a->SetKolNorm(3);
    a->IDRazm()->SetID(8);
    TComplDoc_CollectionItem* b = docs.Add();
    // The copied set differs from that of a parts line: here the discount and the size record's id
    // come across, while group name, unit and total are left at their defaults.
    b->Assign(a);
    EXPECT_EQ(b->ComplectN(), 4);
    EXPECT_EQ(b->Razm(), QStringLiteral("560 x 400"));
    EXPECT_EQ(b->KolNorm(), Fixed(3));
    EXPECT_DOUBLE_EQ(b->CenaSum(), 20.01);
    EXPECT_DOUBLE_EQ(b->SumSkidka(), 0.13);
    EXPECT_EQ(b->IDRazm()->ID(), 8);
    EXPECT_EQ(b->GroupName(), QString());
    EXPECT_EQ(b->EdIzm(), QString());
    EXPECT_DOUBLE_EQ(b->Vsego(), 0.0);
}

// The order is not alphabetical: equal names are gathered behind the first of them and blank names
// go last. Names in between may change places: in X Y Z Y X the last X trades places with the
// first Y, giving X X Z Y Y, so Z now precedes both Ys.
TEST_F(ComplectDedar, SortByGroupName) {
    struct Case {
        QStringList names, expected;
    } cases[] = {
        {{"B", "A", "B", "", "A"}, {"B", "B", "A", "A", ""}},
        {{"", " ", "C"}, {"C", " ", ""}},
        {{"A", " A", "B", "A "}, {"A", " A", "A ", "B"}},  // names compared trimmed
        {{"X", "Y", "Z", "Y", "X"}, {"X", "X", "Z", "Y", "Y"}},
        {{}, {}},
        {{""}, {""}},
    };
    for (const Case& c : cases) {
        TArrComplDoc_ListCollection docs;
        for (const QString& n : c.names) docs.Add()->SetGroupName(n);
        docs.SortByGroupName();
        QStringList got;
        for (int i = 0; i < docs.Count(); ++i) got << docs.GetItem(i)->GroupName();
        EXPECT_EQ(got, c.expected) << c.names.join(u'|').toStdString();
    }
}

TEST_F(ComplectDedar, SwapExchangesTwoLines) {
    TArrComplDoc_ListCollection docs;
    for (int i = 0; i < 5; ++i) docs.Add()->SetComplectN(i);
    // From 0 1 2 3 4 this gives 0 3 2 1 4, and the next call gives 4 3 2 1 0. The indexes may come
    // in either order, and equal ones change nothing.
    docs.Swap(1, 3);
    docs.Swap(4, 0);
    docs.Swap(2, 2);
    QList<int> order;
    for (int i = 0; i < docs.Count(); ++i) order << docs.GetItem(i)->ComplectN();
    EXPECT_EQ(order, QList<int>({4, 3, 2, 1, 0}));
}
