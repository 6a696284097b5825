// The panel steps of the recalculation: ceiling panels cut within the panel length, posts
// and shelves with their length terms, back panels, podium panels.
#include "CalcTestSupport.h"

namespace {

class Panels : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
        firm.PotolokZapas_Stenk = 32;
        firm.PotolokZapas_NotStenk = 2;
        firm.PotolokFrontZapas_Lamp = 100;
        firm.PotolokFrontZapas_NotLamp = 0;
        firm.MaxDlinDSP = 2800;
        firm.WidthPotolokOst = 100;
    }
    // The top walls of all sections joined as a ceiling at both ends.
    void ceilingJoints() {
        for (int n = 0; n < grid().Count(); ++n) {
            grid().Sect(n)->TopStenk()->SetTypeConnTop(TStenk::ConnPotolok);
            grid().Sect(n)->TopStenk()->SetTypeConnBottom(TStenk::ConnPotolok);
        }
    }
    // The lines of a group, in order.
    std::vector<TComplect_CollectionItem*> group(const QString& name) {
        std::vector<TComplect_CollectionItem*> found;
        for (int i = 0; i < lines().Count(); ++i)
            if (line(i)->GroupName() == name) found.push_back(line(i));
        return found;
    }
    // Their lengths (Height), each as often as its quantity, sorted.
    std::vector<Fixed> lengths(const QString& name) {
        std::vector<Fixed> found;
        for (TComplect_CollectionItem* c : group(name))
            for (int k = 0; k < c->Kol().toDouble(); ++k) found.push_back(c->Height());
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(Panels, CeilingOfOneSection) {
    build({"0 0 1000 2400 L R T"});
    ceilingJoints();
    model.CalcPotolok();
    ASSERT_EQ(group("Потолок").size(), 1u);
    const TComplect_CollectionItem* c = group("Потолок")[0];
    EXPECT_EQ(c->Height(), 1064);
    EXPECT_EQ(c->Width(), 600);
    EXPECT_EQ(c->Tolst(), 18);
    EXPECT_EQ(c->EdIzm(), "кв.м");
    const TStenk* top = grid().Sect(0)->TopStenk();
    EXPECT_TRUE(top->ToBeCalc());
    EXPECT_EQ(top->Glub(), 600);

    // A lamp in the cabinet makes the ceiling deeper; without a side wall the end allowance
    // is the one for a room's wall.
    lines().ClearAll();
    grid().ResetStenkFlags();
    grid().Sect(0)->LeftStenk()->SetAct(false);
    grid().Sect(0)->Elems()->Add()->M()->El()->IDElem()->SetID(14);
    model.CalcPotolok();
    EXPECT_EQ(group("Потолок").at(0)->Width(), 700);
    EXPECT_EQ(group("Потолок").at(0)->Height(), 1000 + 2 + 32);
}

TEST_F(Panels, CeilingCutAtSectionJoints) {
    build({"0 0 1000 2400 L T", "1000 0 2000 2400 L16 T", "2000 0 3000 2400 L16 R T"});
    ceilingJoints();
    grid().Sect(0)->TopStenk()->Rad()->SetNameRadius("левый");
    grid().Sect(2)->TopStenk()->Rad()->SetNameRadius("правый");
    model.CalcPotolok();
    const std::vector<TComplect_CollectionItem*> pieces = group("Потолок");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->Height(), 2040);
    EXPECT_EQ(pieces[0]->Rad()->NameRadius(), "левый");
    EXPECT_EQ(pieces[1]->Height(), 1024);
    EXPECT_EQ(pieces[1]->Rad()->NameRadius(), "правый");
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(grid().Sect(n)->TopStenk()->ToBeCalc()) << n;
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

// How the cutting walks on: after a cut the next piece starts at the cut's joint and carries
// the other half of the joint wall (-8 for a 16 mm partition) so that the pieces meet in its
// middle; a cut that would leave less than the smallest rest (100) is not made, and the cut
// falls at the joint before; a line that fits one panel is one piece with the left end's
// radius name, or the right end's when the left has none.
TEST_F(Panels, CeilingCutsCarryAndRest) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> rows;
        const char* leftRadius;
        std::vector<Fixed> pieces;  // in order
        std::vector<const char*> radii;
    } cases[] = {
        {"six sections: the carry after the first cut",
         {"0 0 1000 2400 L T", "1000 0 2000 2400 L16 T", "2000 0 3000 2400 L16 T", "3000 0 4000 2400 L16 T",
          "4000 0 5000 2400 L16 T", "5000 0 6000 2400 L16 R T"},
         "левый", {2040, 2000, 2024}, {"левый", "", "правый"}},
        {"a cut leaving 94 is not made",
         {"0 0 1000 2400 L T", "1000 0 2760 2400 L16 T", "2760 0 2830 2400 L16 R T"}, "левый", {1040, 1854},
         {"левый", "правый"}},
        {"one piece", {"0 0 1000 2400 L T", "1000 0 2000 2400 L16 R T"}, "левый", {2064}, {"левый"}},
        {"one piece without a left radius", {"0 0 1000 2400 L T", "1000 0 2000 2400 L16 R T"}, "", {2064}, {"правый"}},
    };
    for (const Case& c : cases) {
        grid().Clear();
        lines().ClearAll();
        build(c.rows);
        ceilingJoints();
        grid().Sect(0)->TopStenk()->Rad()->SetNameRadius(QString::fromUtf8(c.leftRadius));
        grid().Sect(grid().Count() - 1)->TopStenk()->Rad()->SetNameRadius("правый");
        model.CalcPotolok();
        std::vector<Fixed> pieces;
        std::vector<std::string> radii;
        for (const TComplect_CollectionItem* p : group("Потолок")) {
            pieces.push_back(p->Height());
            radii.push_back(p->Rad()->NameRadius().toStdString());
        }
        EXPECT_EQ(pieces, c.pieces) << c.what;
        EXPECT_EQ(radii, std::vector<std::string>(c.radii.begin(), c.radii.end())) << c.what;
    }
    EXPECT_TRUE(model.CalcMessages().isEmpty());
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

TEST_F(Panels, TopWallsThatAreNoCeiling) {
    // Joined as a shelf at its left end: not a ceiling, and left for the shelf step.
    build({"0 0 1000 2400 L R T"});
    ceilingJoints();
    grid().Sect(0)->TopStenk()->SetTypeConnTop(TStenk::ConnPolk);
    model.CalcPotolok();
    EXPECT_TRUE(group("Потолок").empty());
    EXPECT_FALSE(grid().Sect(0)->TopStenk()->ToBeCalc());
    model.CalcPolk();
    EXPECT_EQ(group("Полки").size(), 1u);

    // Already taken: skipped.
    lines().ClearAll();
    grid().Sect(0)->TopStenk()->SetTypeConnTop(TStenk::ConnPotolok);
    grid().Sect(0)->TopStenk()->SetToBeCalc(true);
    model.CalcPotolok();
    EXPECT_TRUE(lines().Count() == 0);

    // A ceiling taken by the ceiling step is no shelf.
    grid().ResetStenkFlags();
    model.CalcPotolok();
    model.CalcPolk();
    EXPECT_EQ(group("Потолок").size(), 1u);
    EXPECT_TRUE(group("Полки").empty());
}

// A line that cannot be cut is listed uncut, with a message naming the section where the
// uncut piece starts, so that the part stays in the quote.
TEST_F(Panels, ACeilingThatCannotBeCutIsListedUncut) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> rows;
        Fixed length;
    } cases[] = {
        {"one section longer than the longest panel", {"0 0 3000 2400 L R T"}, 3000 + 64},
        {"the first joint beyond the longest panel", {"0 0 2900 2400 L T", "2900 0 3500 2400 R T"}, 3500 + 64},
        // 2750 + 32 + 8 fits, but would leave 94, less than the smallest rest of 100.
        {"every cut leaves too short a rest", {"0 0 2750 2400 L T", "2750 0 2820 2400 L16 R T"}, 2820 + 64},
    };
    for (const Case& c : cases) {
        grid().Clear();
        lines().ClearAll();
        model.CalcMessages().clear();
        build(c.rows);
        ceilingJoints();
        model.CalcPotolok();
        EXPECT_EQ(lengths("Потолок"), std::vector<Fixed>{c.length}) << c.what;
        EXPECT_EQ(model.CalcMessages(),
                  QStringList{QStringLiteral("Потолок секции №0 длиннее самой длинной плиты: не распилен.")})
            << c.what;
        EXPECT_TRUE(grid().Sect(0)->TopStenk()->ToBeCalc()) << c.what;
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

TEST_F(Panels, PostThroughThreeSections) {
    build({"0 0 600 800 L T", "0 800 600 1600 L", "0 1600 600 2400 L B"});
    TStenk* upper = grid().Sect(0)->LeftStenk();
    TStenk* middle = grid().Sect(1)->LeftStenk();
    TStenk* lower = grid().Sect(2)->LeftStenk();
    upper->SetOpenBottom(true);
    middle->SetOpenTop(true);
    middle->SetOpenBottom(true);
    lower->SetOpenTop(true);
    upper->SetTypeConnTop(TStenk::ConnPotolok);
    lower->SetTypeConnBottom(TStenk::ConnPotolok);
    model.CalcStoik();
    ASSERT_EQ(group("Стойки").size(), 1u);
    EXPECT_EQ(group("Стойки")[0]->Kol(), 1);
    EXPECT_EQ(group("Стойки")[0]->Height(), 2400 - 18 - 18);  // under the ceiling, on the floor
    for (const TStenk* w : {upper, middle, lower}) {
        EXPECT_TRUE(w->ToBeCalc());
        EXPECT_EQ(w->Glub(), group("Стойки")[0]->Width());
    }

    // Joined as shelves at its ends, the post runs through.
    lines().ClearAll();
    grid().ResetStenkFlags();
    upper->SetTypeConnTop(TStenk::ConnPolk);
    model.CalcStoik();
    EXPECT_EQ(lengths("Стойки"), std::vector<Fixed>{2400 - 18});
}

TEST_F(Panels, ShelfLengthTerms) {
    TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    firm.ZapasOtSten = 10;
    firm.OtstRadPolk8 = 3;
    firm.OtstRadPolk18 = 5;
    struct Case {
        const char* what;
        const char* section;
        const char* radius;
        Fixed length;
    } cases[] = {
        {"between two 16 mm walls", "0 0 1000 2400 L16 R16 T", "", 968},
        {"free at the cabinet's left edge: reaches for the room's wall", "0 0 1000 2400 R16 T", "", 1000 - 16 + 10},
        {"... unless cut round as \"рад\"", "0 0 1000 2400 R16 T", "рад", 1000 - 16},
        {"free at both edges", "0 0 1000 2400 T", "", 1000 + 20},
        {"a radius shelf over an 8 mm back wall", "0 0 1000 2400 L16 R16 T Z8", "R1", 968 - 3},
        {"a radius shelf over a 10 mm back wall", "0 0 1000 2400 L16 R16 T Z10", "R1", 968 - 3},
        {"a radius shelf over a 16 mm back wall", "0 0 1000 2400 L16 R16 T Z16", "R1", 968 - 5},
    };
    for (const Case& c : cases) {
        grid().Clear();
        lines().ClearAll();
        build({c.section});
        grid().Sect(0)->TopStenk()->Rad()->SetNameRadius(QString::fromUtf8(c.radius));
        model.CalcPolk();
        EXPECT_EQ(lengths("Полки"), std::vector<Fixed>{c.length}) << c.what;
    }
    // Both ends meet walls: two end caps 117 each.
    grid().Clear();
    lines().ClearAll();
    build({"0 0 1000 2400 L16 R16 T"});
    model.CalcPolk();
    EXPECT_EQ(only(117)->Kol(), 4);
}

// A shelf end joined like a ceiling runs on 10 mm where no post stands at that end.
TEST_F(Panels, ShelfEndAtACeilingJointWithoutAPost) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> rows;
        Fixed length;
    } cases[] = {
        {"no post at its left end", {"1000 0 2000 2400 R16 T"}, 1000 - 16 + 10},
        {"a post there (the left section's right wall)", {"1000 0 2000 2400 R16 T", "0 0 1000 2400 R16"}, 1000 - 16},
    };
    for (const Case& c : cases) {
        grid().Clear();
        lines().ClearAll();
        build(c.rows);
        grid().Sect(0)->TopStenk()->SetTypeConnTop(TStenk::ConnPotolok);
        model.CalcPolk();
        EXPECT_EQ(lengths("Полки"), std::vector<Fixed>{c.length}) << c.what;
    }
}

TEST_F(Panels, ShelfThroughTwoSectionsIsOnePanel) {
    build({"0 0 1000 1200 L16 B", "1000 0 2000 1200 R16 B"});
    grid().Sect(0)->BottomStenk()->SetOpenBottom(true);
    grid().Sect(1)->BottomStenk()->SetOpenTop(true);
    model.CalcPolk();
    EXPECT_EQ(lengths("Полки"), std::vector<Fixed>{2000 - 32});
    EXPECT_TRUE(grid().Sect(1)->BottomStenk()->ToBeCalc());
}

TEST_F(Panels, BackPanels) {
    EdgeColour(cab()->DefDedarVal()->StenkFasad()->FrontKromkaCColor(), "FAS");
    struct Case {
        const char* what;
        std::vector<const char*> sections;
        int type;
        Fixed width, height;
        const char* front;
        const char* back;
        const char* lam;
    } cases[] = {
        {"inset, no neighbours", {"0 0 600 2000 L16 R16 Z4"}, 1, 600, 2000 + 16, "", "", ""},
        {"between the walls, under a top wall, at the bottom edge", {"0 0 600 2000 L16 R16 T16 B16 Z16"}, 2, 568, 1984,
         "", "", ""},
        {"above the bottom edge the bottom wall counts", {"0 0 600 1000 L16 R16 B16 Z16", "0 1000 600 2000"}, 2, 568,
         984, "", "", ""},
        {"open at the left: the facade's edge band", {"0 0 600 2000 R16 Z16"}, 2, 584, 2000, "FAS", "", ""},
        {"open at the right", {"0 0 600 2000 L16 Z16"}, 2, 584, 2000, "", "FAS", ""},
        {"open at the left, not the usual thickness", {"0 0 600 2000 R16 Z8"}, 2, 584, 2000, "", "", "Л"},
        {"open at both sides", {"0 0 600 2000 Z8"}, 2, 600, 2000, "", "", "ЛЛ"},
        {"another material: no edge bands", {"0 0 600 2000 Z16"}, 5, 600, 2000, "", "", ""},
        {"two low neighbours, one rectangle", {"0 0 600 800 L16 Z16", "600 0 1200 800 R16 Z16"}, 2, 1168, 800, "", "", ""},
    };
    for (const Case& c : cases) {
        grid().Clear();
        lines().ClearAll();
        for (const char* s : c.sections) build({s});
        for (int n = 0; n < grid().Count(); ++n) {
            TStenk* back = grid().Sect(n)->BackStenk();
            Paint(back->Material(), c.type, back->Tolst(), "W980");
        }
        model.CalcZadnStenk();
        const std::vector<TComplect_CollectionItem*> panels = group("Задняя стенка");
        ASSERT_EQ(panels.size(), 1u) << c.what;
        const TComplect_CollectionItem* p = panels[0];
        EXPECT_EQ(p->Kol(), 1) << c.what;
        EXPECT_EQ(p->Width(), c.width) << c.what;
        EXPECT_EQ(p->Height(), c.height) << c.what;
        EXPECT_EQ(p->TypeComplect(), c.type) << c.what;
        EXPECT_EQ(p->ColorKromkaCFront()->C()->KodKolor(), c.front) << c.what;
        EXPECT_EQ(p->ColorKromkaCBack()->C()->KodKolor(), c.back) << c.what;
        EXPECT_EQ(p->LamLeft(), QString::fromUtf8(c.lam)) << c.what;
    }
}

TEST_F(Panels, InsetBackPanelBesideNeighbours) {
    // The left neighbour's 16 mm right wall stands beside the panel (its back is open): the
    // panel reaches over it.
    build({"0 0 600 2000 L16 R16", "600 0 1200 2000 R16 Z4"});
    Paint(grid().Sect(1)->BackStenk()->Material(), 1, 4);
    model.CalcZadnStenk();
    EXPECT_EQ(group("Задняя стенка").at(0)->Width(), 600 + 16);
}

// The walls beside an inset (fibreboard) panel: a partition of its own against the
// neighbour's wall, or against a neighbour without a back, takes the panel in by its whole
// thickness; against a neighbour with a chipboard back and no wall of its own, by half.
TEST_F(Panels, InsetBackPanelRules) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> rows;
        int leftBackType;            // of section 0's back wall, when it has one
        std::vector<Fixed> widths;   // of the inset panels, each as often as its quantity
    } cases[] = {
        // Section 0's panel loses its own right wall the same way.
        {"both walls stand at the joint", {"0 0 600 2000 L16 R16 Z4", "600 0 1200 2000 L16 R16 Z4"}, 1,
         {600 - 16, 600 - 16}},
        {"the neighbour has no back", {"0 0 600 2000 L16 R16", "600 0 1200 2000 L16 R16 Z4"}, 1, {600 - 16}},
        {"the neighbour's back is chipboard", {"0 0 600 2000 L16 Z16", "600 0 1200 2000 L16 R16 Z4"}, 2, {600 - 8}},
    };
    for (const Case& c : cases) {
        grid().Clear();
        lines().ClearAll();
        build(c.rows);
        Paint(grid().Sect(0)->BackStenk()->Material(), c.leftBackType, grid().Sect(0)->BackStenk()->Tolst());
        Paint(grid().Sect(1)->BackStenk()->Material(), 1, 4);
        model.CalcZadnStenk();
        std::vector<Fixed> widths;
        for (const TComplect_CollectionItem* p : group("Задняя стенка"))
            for (int k = 0; p->TypeComplect() == 1 && k < p->Kol().toDouble(); ++k) widths.push_back(p->Width());
        EXPECT_EQ(widths, c.widths) << c.what;
    }
}

// A podium top cut where the section has no left wall: the right piece reaches to the middle
// of the joint wall (the left section's right wall) and the next piece starts there, so the
// pieces meet; only the end pieces carry the top's side edge bands.
TEST_F(Panels, PodiumTopCutAtASectionWithoutALeftWall) {
    build({"0 0 1000 2300 L R16", "1000 0 2000 2300", "2000 0 3000 2300 L16 R", "0 2300 3000 2400 P"});
    const TPodium* podium = grid().Sect(3)->Podium();
    for (TStenk* w : {podium->StenkFront(), podium->StenkBok(), podium->StenkTop()}) Paint(w->Material(), 2, 16, "W980");
    EdgeColour(podium->StenkTop()->LeftKromkaCColor(), "L");
    EdgeColour(podium->StenkTop()->RightKromkaCColor(), "R");
    model.CalcPodium();
    std::vector<TComplect_CollectionItem*> tops;
    for (TComplect_CollectionItem* p : group("Подиум"))
        if (p->NameElem() == "верх") tops.push_back(p);
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(tops[0]->Height(), 2000 + 32 + 8);  // from the right end, over half of the joint
    EXPECT_EQ(tops[1]->Height(), 1000 - 8 + 32);
    EXPECT_EQ(tops[0]->Height() + tops[1]->Height(), 3000 + 32 + 32);
    EXPECT_EQ(tops[0]->ColorKromkaCLeft()->C()->KodKolor(), "L");
    EXPECT_EQ(tops[0]->ColorKromkaCRight()->C()->KodKolor(), "");
    EXPECT_EQ(tops[1]->ColorKromkaCLeft()->C()->KodKolor(), "");
    EXPECT_EQ(tops[1]->ColorKromkaCRight()->C()->KodKolor(), "R");
}

// The loop guards of the podium's top and of the back panels stop the step with what it has
// listed so far.
TEST_F(Panels, PodiumAndBackPanelLoopGuards) {
    struct Case {
        const char* message;
        std::initializer_list<const char*> rows;
        void (TModelDedar_ListCollection::*step)();
        int loopBreak;
        int listed;
    } cases[] = {
        {"CalcPodium.", {"0 0 1000 2300 L R", "1000 0 2000 2300 R", "2000 0 3000 2300 R", "0 2300 3000 2400 P"},
         &TModelDedar_ListCollection::CalcPodium, 1, 3},  // the fronts, the sides, the right piece of the top
        {"CalcPolk(5).", {"0 0 600 2000 L16 R16 Z16", "600 0 1200 2000 L16 R16 Z16"},
         &TModelDedar_ListCollection::CalcZadnStenk, 0, 1},  // the first of two panels
    };
    for (const Case& c : cases) {
        grid().Clear();
        lines().ClearAll();
        dialogs->errors.clear();
        build(c.rows);
        Firm_Dedar_Sets().LoopBreak = c.loopBreak;
        (model.*c.step)();
        EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("Возникло зацикливание. Прерываю расчёт.") +
                                               QString::fromUtf8(c.message)});
        EXPECT_EQ(lines().Count(), c.listed) << c.message;
    }
}

// A section narrower than its walls gives parts of no size: they are reported with their
// section and left out of the parts list, whatever their price would have been.
TEST_F(Panels, PartsOfNoSizeAreReportedAndLeftOut) {
    struct Case {
        const char* what;
        const char* row;
        void (TModelDedar_ListCollection::*step)();
        const char* message;
    } cases[] = {
        {"a shelf in a 30 mm section", "0 0 30 2400 L R T Z", &TModelDedar_ListCollection::CalcPolk,
         "Деталь «Полки» секции №0 размером 572 x -6 не включена в комплектацию: её размер не положителен."},
        {"its back panel", "0 0 30 2400 L R T Z", &TModelDedar_ListCollection::CalcZadnStenk,
         "Деталь «Задняя стенка» секции №0 размером -6 x 2382 не включена в комплектацию: её размер не положителен."},
        {"a post between a ceiling and a floor as thick as it is long", "0 0 600 36 L T B",
         &TModelDedar_ListCollection::CalcStoik,
         "Деталь «Стойки» секции №0 размером 600 x 0 не включена в комплектацию: её размер не положителен."},
        {"the fronts of a podium no higher than their wall", "0 0 1000 16 P", &TModelDedar_ListCollection::CalcPodium,
         "Деталь «Подиум» секции №0 размером 0 x 1000 не включена в комплектацию: её размер не положителен."},
    };
    for (const Case& c : cases) {
        grid().Clear();
        lines().ClearAll();
        model.CalcMessages().clear();
        build({c.row});
        TSect_CollectionItem* s = grid().Sect(0);
        Paint(s->BackStenk()->Material(), 2, s->BackStenk()->Tolst());
        for (TStenk* w : {s->Podium()->StenkFront(), s->Podium()->StenkBok(), s->Podium()->StenkTop()})
            Paint(w->Material(), 2, 16);
        s->LeftStenk()->SetTypeConnTop(TStenk::ConnPotolok);  // the post stops under the ceiling
        s->LeftStenk()->SetTypeConnBottom(TStenk::ConnPotolok);  // and on the floor
        (model.*c.step)();
        EXPECT_EQ(lines().Count(), 0) << c.what;
        EXPECT_EQ(model.CalcMessages(), QStringList{QString::fromUtf8(c.message)}) << c.what;
    }
}

TEST_F(Panels, PodiumUnderThreeSections) {
    build({"0 0 1000 2300 L", "1000 0 2000 2300 L16", "2000 0 3000 2300 L16 R", "0 2300 3000 2400 P"});
    const TPodium* podium = grid().Sect(3)->Podium();
    for (TStenk* w : {podium->StenkFront(), podium->StenkBok(), podium->StenkTop()}) Paint(w->Material(), 2, 16, "W980");
    EdgeColour(podium->StenkTop()->LeftKromkaCColor(), "L");
    model.CalcPodium();
    const std::vector<TComplect_CollectionItem*> parts = group("Подиум");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0]->NameElem(), "пер.");
    EXPECT_EQ(parts[0]->Kol(), 2);
    EXPECT_EQ(parts[0]->Width(), 84);
    EXPECT_EQ(parts[0]->Height(), 3000);
    EXPECT_EQ(parts[0]->NSect(), 3);
    EXPECT_EQ(parts[1]->NameElem(), "бок.");
    EXPECT_EQ(parts[1]->Kol(), 4);
    EXPECT_EQ(parts[1]->Width(), 600 - 32);
    EXPECT_EQ(parts[1]->Height(), 84);
    // The top, from the right: cut at the left side of the middle section.
    EXPECT_EQ(parts[2]->NameElem(), "верх");
    EXPECT_EQ(parts[2]->Height(), 2000 + 32 - 8);
    EXPECT_EQ(parts[2]->Width(), 610);
    EXPECT_EQ(parts[2]->ColorKromkaCLeft()->C()->KodKolor(), "L");
    EXPECT_EQ(parts[3]->Height(), 1000 + 8 + 32);
    EXPECT_EQ(parts[3]->ColorKromkaCLeft()->C()->KodKolor(), "");
}

TEST_F(Panels, PodiumUnderOneSectionOrNone) {
    build({"0 0 1000 2300 L R", "0 2300 1000 2400 P", "2000 2300 2500 2400 P"});
    model.CalcPodium();
    const std::vector<TComplect_CollectionItem*> parts = group("Подиум");
    ASSERT_EQ(parts.size(), 4u);  // the second podium has no section above: its fronts only
    EXPECT_EQ(parts[1]->Kol(), 2);
    EXPECT_EQ(parts[2]->Height(), 1000 + 64);
    EXPECT_EQ(parts[3]->NameElem(), "пер.");
    EXPECT_EQ(parts[3]->Height(), 500);
}

}  // namespace
