// Lamps with the choice of their power supplies, and the document lines made from the parts
// list: names, size texts with edge marks and colours, grouping.
#include "CalcTestSupport.h"

namespace {

// Lamp elements and their parts lines carry type 14. Type 15 marks both the catalogue sizes made
// by ratings() and the supply lines the calculation adds.
constexpr int kLamp = 14, kSupply = 15;

class Lamps : public CalcTest {
protected:
    // Adds one catalogue size per rating. Record ids start again at 1501 on each call, so a second
    // call on a catalogue that was not emptied would repeat them.
    void ratings(const std::vector<int>& watts) {
        int recId = 1500;
        for (int w : watts) {
            RefSize s;
            s.recId = ++recId;
            s.typeId = kSupply;
            s.power = Fixed(w);
            ref.sizes.Add(s);
        }
    }
    // Returns the grid item, not the lamp itself, so that a test can go on to colour the main
    // element or add children to it.
    TComplexElem_CollectionItem* lamp(int section, int watts) {
        TComplexElem_CollectionItem* e = grid().Sect(section)->Elems()->Add();
        e->M()->El()->IDElem()->SetID(kLamp);
        e->M()->El()->SetPower(watts);
        return e;
    }
    // The supplies as (rating, quantity), in list order.
    std::vector<std::pair<Fixed, Fixed>> supplies() {
        std::vector<std::pair<Fixed, Fixed>> found;
        for (TComplect_CollectionItem* c : linesOf(kSupply)) found.push_back({c->Power(), c->Kol()});
        return found;
    }
};

TEST_F(Lamps, PowerSupplyChoice) {
    // The expected supply has the rating that needs the fewest units, and the smallest such rating
    // on a tie. For 50 W a 20 would need three units while 60, 105 and 150 need one each, so 60
    // wins. For 200 W both 105 and 150 need two, so 105 wins.
    struct Case {
        const char* what;
        std::vector<int> ratings, lamps;
        std::vector<std::pair<Fixed, Fixed>> expected;
    } cases[] = {
        {"no lamps", {20, 60, 105, 150}, {}, {}},
        {"50 W: one of 60", {20, 60, 105, 150}, {30, 20}, {{60, 1}}},
        {"200 W: two of 105 (the smaller of equal counts)", {20, 60, 105, 150}, {100, 100}, {{105, 2}}},
        {"250 W on one rating of 100", {100}, {250}, {{100, 3}}},
        {"ratings in any catalogue order", {150, 20, 105, 60}, {50}, {{60, 1}}},
        {"no rating above 0: no supply", {0}, {50}, {}},
        {"no ratings", {}, {50}, {}},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty grid, parts list and catalogue. Lamps or ratings left from
        // the row before would change both the load and the choice.
        grid().Clear();
        lines().ClearAll();
        ref.sizes = RefSizes();
        ref.Refresh();
        ratings(c.ratings);
        build({"0 0 1000 2400"});
        for (int w : c.lamps) lamp(0, w);
        model.CalcLampPower();
        EXPECT_EQ(supplies(), c.expected) << c.what;
        // Lamps of equal wattage share a line: {100, 100} gives one, {30, 20} gives two. The
        // formula compares just the first two lamps, so a row with three or more needs another
        // one.
        EXPECT_EQ(linesOf(kLamp).size(), c.lamps.empty() ? 0u : 1u + (c.lamps.size() > 1 && c.lamps[0] != c.lamps[1]))
            << c.what;
    }
}

TEST_F(Lamps, LampLinesAndChildLamps) {
    ratings({20, 60});
    build({"0 0 1000 2400", "1000 0 2000 2400"});
    lamp(0, 10);
    TComplexElem_CollectionItem* withChild = lamp(1, 20);
    // The colour is set on the second lamp alone, so finding it below shows that the line took its
    // values from that element.
    withChild->M()->El()->Color()->C()->SetValues("ХРОМ", QString());
    TElemCollectionItem* child = withChild->ChildEl()->Add();
    child->IDElem()->SetID(kLamp);
    child->SetPower(40);  // a child lamp: no line, no load
    model.CalcLampPower();
    const std::vector<TComplect_CollectionItem*> lampLines = linesOf(kLamp);
    ASSERT_EQ(lampLines.size(), 2u);
    // The line points back to its lamp by zero-based section and element numbers.
    EXPECT_EQ(lampLines[1]->NSect(), 1);
    EXPECT_EQ(lampLines[1]->NElem(), 0);
    EXPECT_EQ(lampLines[1]->Color()->C()->KodKolor(), "ХРОМ");
    EXPECT_EQ(lampLines[1]->Power(), 20);
    // The load is 10 + 20 = 30 W, which one 60 carries. With the child's 40 W it would be 70 W and
    // need two of 60, so this also proves that the child is left out.
    EXPECT_EQ(supplies(), (std::vector<std::pair<Fixed, Fixed>>{{60, 1}}));
}

class DocLines : public CalcTest {
protected:
    // The expected texts below are made from these firm names, the edge mark and the one named
    // type, 2. Other types have no name here, which the "тип 5" row relies on.
    void SetUp() override {
        CalcTest::SetUp();
        TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
        firm.StrPolk = QStringLiteral("Полка");
        firm.StrStoik = QStringLiteral("Стойка");
        firm.StrPotolok = QStringLiteral("Потолок");
        firm.StrDoorDoc = QStringLiteral("Дверь");
        firm.KromkChar = QStringLiteral("+");
        ref.types.Add({2, QStringLiteral("ДСП"), QStringLiteral("кв.м")});
    }
    TComplect_CollectionItem* add(const QString& name, int type, Fixed tolst) {
        TComplect_CollectionItem* c = lines().Add();
        c->SetNameElem(name);
        c->SetTypeComplect(type);
        c->SetTolst(tolst);
        return c;
    }
    TComplDoc_CollectionItem* doc(int i) { return cab()->ComplDoc()->GetItem(i); }
};

TEST_F(DocLines, Names) {
    // The text is name, type, thickness, radius. Thickness follows the type without a blank, so
    // type 5 at 16 reads "тип 516", and a fraction takes a decimal comma.
    struct Case {
        const char* name;
        int type;
        Fixed tolst;
        const char* radius;
        const char* expected;
    } cases[] = {
        {"Полка", 2, 16, "", "Полка ДСП"},            // the usual chipboard: no thickness
        {"Полка", 2, 18, "", "Полка ДСП18"},
        {"Стойка", 2, 16, "рад", "Стойка ДСП рад"},
        {"Полка", 5, 16, "", "Полка тип 516"},        // another type: the thickness shows
        {"Дверь", 2, 10, "", "Дверь ДСП"},            // the usual sliding door
        {"Дверь", 2, 16, "", "Дверь ДСП16"},
        {"  ", 2, 0, "", "  ДСП"},                    // a blank name adds no blank
        {"", 2, *Fixed::parse(u"2.5"), "", "ДСП2,5"},
    };
    for (const Case& c : cases) {
        lines().ClearAll();
        add(QString::fromUtf8(c.name), c.type, c.tolst)->Rad()->SetNameRadius(QString::fromUtf8(c.radius));
        model.CalcComplDoc();
        EXPECT_EQ(doc(0)->NameElem(), QString::fromUtf8(c.expected)) << c.expected;
    }
}

TEST_F(DocLines, SizeTexts) {
    auto colours = [](TComplect_CollectionItem* c, const char* l, const char* r, const char* f, const char* b) {
        c->ColorKromkaCLeft()->C()->SetValues(l, QString());
        c->ColorKromkaCRight()->C()->SetValues(r, QString());
        c->ColorKromkaCFront()->C()->SetValues(f, QString());
        c->ColorKromkaCBack()->C()->SetValues(b, QString());
    };
    TComplect_CollectionItem* a = add("", 2, 0);
    a->SetWidth(560);
    a->SetHeight(400);
    a->SetGlub(16);
    // Both side edges give the width two marks, and the front edge alone gives the height one.
    // Equal colours of a pair are written once, and a slash parts the pairs: W1/B2.
    colours(a, "W1", "W1", "B2", "");

    TComplect_CollectionItem* b = add("", 2, 0);
    b->SetWidth(560);
    // Of two values the smaller is written first and the larger in brackets, whichever was set as
    // the second.
    b->SetWidth2(520);
    b->SetHeight(2332);
    b->SetHeight2(2390);

    TComplect_CollectionItem* c = add("", 14, 0);
    // A lamp's text is its power; the width must not show up.
    c->SetWidth(30);
    c->SetPower(20);

    TComplect_CollectionItem* d = add("", 2, 0);
    d->SetDlin(2400);
    // The letters and the extra type go before the length, the extra text after the colours.
    // Unlike colours of a pair are joined by a hyphen: W1-D2/B2.
    d->SetLamFront("Л");
    d->SetLamLeft("Л");
    d->SetDopType("A");
    d->SetDopTextRazm(" (t)");
    colours(d, "W1", "D2", "", "B2");

    TComplect_CollectionItem* e = add("", 2, 0);
    e->SetWidth(600);
    e->SetGlub(300);
    // Width with depth but no height takes no edge marks, though the colour is still named, once
    // for both edges.
    colours(e, "", "", "W1", "W1");

    model.CalcComplDoc();
    ASSERT_EQ(cab()->ComplDoc()->Count(), 5);
    EXPECT_EQ(doc(0)->Razm(), "560++ x 400+ x 16(W1/B2)");
    EXPECT_EQ(doc(1)->Razm(), "520(560) x 2332(2390)");
    EXPECT_EQ(doc(2)->Razm(), "20 Вт");
    EXPECT_EQ(doc(3)->Razm(), "ЛAЛ2400+(W1-D2/B2) (t)");
    EXPECT_EQ(doc(4)->Razm(), "600 x 300(W1)");
}

TEST_F(DocLines, ValuesAndGrouping) {
    model.CalcComplDoc();
    EXPECT_EQ(cab()->ComplDoc()->Count(), 0);

    // The line without a group is added first, so its place at the end of the document can only
    // come from the grouping.
    TComplect_CollectionItem* loose = add("", 2, 0);
    TComplect_CollectionItem* door = add("", 2, 0);
    door->SetGroupName("Двери");
    TComplect_CollectionItem* shelf = add("", 2, 0);
    shelf->SetGroupName("Полки");
    TComplect_CollectionItem* door2 = add("", 2, 0);
    door2->SetGroupName("Двери");
    door2->SetKol(3);
    door2->SetEdIzm("шт");
    door2->KolNormCalc("шт");
    door2->SetCena(12.5);
    door2->SetNSect(4);
    door2->IDRazm()->SetID(77);
    door2->Color()->C()->SetValues("W980", QString());
    loose->SetNSect(1);
    (void)door;
    (void)shelf;
    model.CalcComplDoc();
    ASSERT_EQ(cab()->ComplDoc()->Count(), 4);
    // Groups in the order they first appear, lines without a group last.
    EXPECT_EQ(doc(0)->GroupName(), "Двери");
    EXPECT_EQ(doc(1)->GroupName(), "Двери");
    EXPECT_EQ(doc(2)->GroupName(), "Полки");
    EXPECT_EQ(doc(3)->GroupName(), "");
    EXPECT_EQ(doc(3)->NSect(), 1);
    const TComplDoc_CollectionItem* d = doc(1);
    EXPECT_EQ(d->ComplectN(), 3);
    EXPECT_EQ(d->Kol(), 3);
    EXPECT_EQ(d->KolNorm(), 3);
    EXPECT_DOUBLE_EQ(d->Cena(), 12.5);
    EXPECT_DOUBLE_EQ(d->CenaSum(), 37.5);
    EXPECT_EQ(d->NSect(), 4);
    EXPECT_EQ(d->IDRazm()->ID(), 77);
    EXPECT_EQ(d->Color(), "W980");
    EXPECT_EQ(d->EdIzm(), "шт");
}

}  // namespace
