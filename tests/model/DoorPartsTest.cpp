// Door parts: the fillings, fittings, rails, profiles, brushes and gaskets of sliding doors
// by door system; the abutment strips; hinged door panels, hinges and handles; the heights of
// hinged doors and the thickest walls along a door range.
#include "CalcTestSupport.h"

namespace {

constexpr int kTopRail = 17, kBottomRail = 35, kProfile = 16, kBrush = 18, kGasket = 19;
constexpr int kHinge = 34, kHandle = 28, kStripCorner = 116;

class DoorParts : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        ref.colors.Add({"ALU", QStringLiteral("Алюминий"), 2, false});
        ref.colors.Add({"GOLD", QStringLiteral("Золото"), 3, false});
        ref.colors.Add({"OAK", QStringLiteral("Дуб"), 1, false});
    }
    void setSystem(int id) { model.SysParam()->SetSysID(id); }
    // The filling line of the doors (the first line of the door's material type).
    TComplect_CollectionItem* filling(int type) { return linesOf(type).at(0); }
};

TEST_F(DoorParts, FillingSizesByDoorSystem) {
    struct Case {
        const char* what;
        int sys, type;
        Fixed width, height;
        const char* frame;  // caption of the door's left frame
        int zapas;
        Fixed width2, fillHeight, height2;
    } cases[] = {
        {"system 3, a panel filling", 3, 2, 700, 2400, "", 0, 658, 2332, 2390},
        {"system 3, glass", 3, 5, 700, 2400, "", 0, 656, 2330, 2390},
        {"system 1", 1, 5, 800, 2500, "", 0, 800, 2495, 0},
        {"system 2, glass in a gold frame", 2, 5, 800, 2500, "GOLD", 5, 790, 2500, 0},
        {"system 2, glass in a metal frame", 2, 5, 800, 2500, "ALU", 5, 790, 2500, 0},
        {"system 2, glass in a wooden frame", 2, 5, 800, 2500, "OAK", 5, 800, 2500, 0},
        {"system 2, a panel in a gold frame", 2, 29, 800, 2500, "GOLD", 5, 800, 2500, 0},
        {"another system", 4, 5, 800, 2500, "", 0, 800, 2500, 0},
    };
    for (const Case& c : cases) {
        model.ItemDedar()->Doors()->Clear();
        lines().ClearAll();
        setSystem(c.sys);
        Firm_Dedar_Sets().ZapasDoorNotTree = c.zapas;
        TGrupDoors_CollectionItem* g = AddDoors(model, "0 0 1000 2500 sliding 700");
        TDoors_CollectionItem* d = g->Doors()->Door(0);
        d->SetWidth(c.width);
        d->SetHeight(c.height);
        Paint(d->Material(), c.type, 10, "MIRROR");
        d->LeftOkantovColor()->KromkID()->SetCaption(c.frame);
        model.CalcDoorRazdvCompl();
        const TComplect_CollectionItem* f = filling(c.type);
        EXPECT_EQ(f->Width(), c.width) << c.what;
        EXPECT_EQ(f->Width2(), c.width2) << c.what;
        EXPECT_EQ(f->Height(), c.fillHeight) << c.what;
        EXPECT_EQ(f->Height2(), c.height2) << c.what;
        EXPECT_EQ(f->Tolst(), 10) << c.what;
        EXPECT_EQ(f->EdIzm(), "кв.м") << c.what;
        EXPECT_EQ(f->GroupName(), "Двери") << c.what;
        EXPECT_EQ(f->NGroupDoor(), 0) << c.what;
    }
}

TEST_F(DoorParts, FittingsAndRailsOfASlidingGroup) {
    build({"0 0 500 2400 R16", "500 0 1500 2400", "1500 0 2500 2400 R"});
    TGrupDoors_CollectionItem* g = AddDoors(model, "500 0 2500 2400 sliding 1000 1000");
    Paint(g->Napravl()->TopNapr(), 17, 0, "ALU");
    Paint(g->Napravl()->BottomNapr(), 35, 0, "ALU");
    AddDoors(model, "0 0 500 2400 hinged 500");  // no sliding parts
    AddDoors(model, "0 0 500 2400 sliding");     // no doors: rails only
    model.CalcDoorRazdvCompl();
    for (int type : {40, 39, 65}) EXPECT_EQ(only(type)->Kol(), 4) << type;
    EXPECT_EQ(only(66)->Kol(), 4);
    EXPECT_EQ(only(66)->Dlin(), 1000);
    EXPECT_EQ(only(66)->EdIzm(), "м.п");
    EXPECT_EQ(only(118)->Kol(), 24);
    EXPECT_EQ(only(118)->Width(), *Fixed::parse(u"3.8"));
    EXPECT_EQ(only(118)->Glub(), 11);
    EXPECT_EQ(only(118)->GroupName(), "");
    // Left of the group the section has no left wall and its neighbour a 16 mm right wall;
    // on the right the group's own section has its wall. The group without doors, over
    // section 0, has nothing beside it.
    EXPECT_EQ(lengthsOf(kTopRail), (std::vector<Fixed>{500, 2000 + 16}));
    EXPECT_EQ(lengthsOf(kBottomRail), (std::vector<Fixed>{500, 2000 + 16}));
    EXPECT_EQ(linesOf(kTopRail).at(1)->Color()->C()->KodKolor(), "");
    EXPECT_EQ(linesOf(kTopRail).at(0)->Color()->C()->KodKolor(), "ALU");
    EXPECT_EQ(linesOf(kTopRail).at(0)->NGroupDoor(), 0);
    model.CalcDlinSchetk();
    model.CalcProklad();
    EXPECT_EQ(linesOf(kBrush).size(), 1u);  // the group without doors has none
    EXPECT_EQ(dialogs->errors, QStringList{});
}

TEST_F(DoorParts, AGroupWhoseCornersMatchNoSectionIsReported) {
    build({"0 0 1000 2400"});
    AddDoors(model, "10 0 990 2400 sliding");
    model.CalcDoorRazdvCompl();
    EXPECT_EQ(dialogs->errors,  // left first, as the strips report them
              (QStringList{QStringLiteral("Не могу найти секцию по координате двери. CalcDoor. SectNTmp(слева)."),
                           QStringLiteral("Не могу найти секцию по координате двери. CalcDoor. SectNTmp(справа).")}));
    EXPECT_EQ(lengthsOf(kTopRail), std::vector<Fixed>{980});
}

TEST_F(DoorParts, VerticalProfilesPerFramedEdge) {
    setSystem(1);
    TGrupDoors_CollectionItem* g = AddDoors(model, "0 0 1000 2400 sliding 500 500");
    TDoors_CollectionItem* d = g->Doors()->Door(0);
    for (TKromkDedar* k : {d->LeftOkantovColor(), d->RightOkantovColor(), d->FrontOkantovColor(), d->BackOkantovColor()})
        k->KromkID()->SetCaption("ALU");
    g->Doors()->Door(1)->LeftOkantovColor()->KromkID()->SetCaption("GOLD");
    model.CalcOkantovDoor();
    TComplect_CollectionItem* alu = linesOf(kProfile).at(0);
    EXPECT_EQ(alu->Color()->C()->KodKolor(), "ALU");
    EXPECT_EQ(alu->Kol(), 4);
    EXPECT_EQ(alu->Dlin(), 2395);
    EXPECT_EQ(linesOf(kProfile).at(1)->Color()->C()->KodKolor(), "GOLD");
    // Counted by length, as running metres: 4 × 2.395 m at 5.50 a metre.
    EXPECT_EQ(alu->EdIzm(), "м.п");
    RefSize profile;
    profile.recId = 1601;
    profile.typeId = kProfile;
    ref.sizes.Add(profile);
    ref.prices.Add({1601, QStringLiteral("ALU"), 5.5});
    model.Vals()->SetKursBaseVal(1);
    model.SetKoefNacenk(1);
    lines().ClearAll();
    model.CalcOkantovDoor();
    model.CalcPrices();
    alu = linesOf(kProfile).at(0);
    EXPECT_EQ(alu->KolNorm(), *Fixed::parse(u"9.58"));
    EXPECT_DOUBLE_EQ(alu->CenaSum(), 52.69);
}

TEST_F(DoorParts, BrushAndGasketLengths) {
    Firm_Dedar_Sets().ZapasSchet = 100;
    struct Case {
        const char* what;
        std::vector<const char*> groups;
        Fixed brush, gasket;
    } cases[] = {
        {"two groups of three doors", {"0 0 1500 2400 sliding 500 500 500", "1500 0 3000 2400 sliding 500 500 500"},
         2 * (100 + 4800), 2 * (100 + 12000)},
        {"one door", {"0 0 500 2400 sliding 500"}, 100, 100 + 4800},
        {"two doors", {"0 0 1000 2400 sliding 500 500"}, 100 + 4800, 100 + 9600},
        {"four doors", {"0 0 2000 2400 sliding 500 500 500 500"}, 100 + 7200, 100 + 14400},
    };
    for (const Case& c : cases) {
        model.ItemDedar()->Doors()->Clear();
        lines().ClearAll();
        for (const char* row : c.groups) AddDoors(model, row);
        model.CalcDlinSchetk();
        model.CalcProklad();
        ASSERT_TRUE(only(kBrush) && only(kGasket)) << c.what;
        EXPECT_EQ(only(kBrush)->Dlin(), c.brush) << c.what;
        EXPECT_EQ(only(kGasket)->Dlin(), c.gasket) << c.what;
        EXPECT_EQ(only(kBrush)->Kol(), 1) << c.what;
        EXPECT_EQ(only(kGasket)->EdIzm(), "м.п") << c.what;
    }
}

TEST_F(DoorParts, AbutmentStrips) {
    // The group covers sections 1 and 2; 16 mm walls stand outside it in sections 0 and 3;
    // section 4 is a podium under the group's bottom-left section.
    build({"0 0 500 2400 R16", "500 0 1500 2400", "1500 0 2500 2400", "2500 0 3000 2400 L16", "500 2400 1500 2500 P"});
    TGrupDoors_CollectionItem* g = AddDoors(model, "500 0 2500 2400 sliding 1000 1000");
    for (TPlank* p : {g->PlankaPrimLeft(), g->PlankaPrimRight(), g->PlankaPrimTop(), g->PlankaPrimBottom()}) {
        p->Stenk()->SetAct(true);
        Paint(p->Stenk()->Material(), 2, 16, "W980", p == g->PlankaPrimBottom() ? 77 : 0);
    }
    EdgeColour(g->PlankaPrimTop()->Stenk()->FrontKromkaCColor(), "W980");
    model.CalcDoor();
    const std::vector<TComplect_CollectionItem*> strips = linesOf(2);
    ASSERT_EQ(strips.size(), 4u);
    EXPECT_EQ(strips[0]->Dlin(), 2400 + 16);  // left: over the podium
    EXPECT_EQ(strips[1]->Dlin(), 2400);
    EXPECT_EQ(strips[2]->Dlin(), 2032);
    EXPECT_EQ(strips[2]->ColorKromkaCFront()->C()->KodKolor(), "W980");
    EXPECT_EQ(strips[3]->Dlin(), 2032);
    EXPECT_EQ(strips[3]->IDRazm()->ID(), 77);  // the bottom strip looks its own size up
    EXPECT_EQ(strips[0]->NameElem(), "Планка примыкающая");
    EXPECT_EQ(strips[0]->EdIzm(), "шт");
    EXPECT_EQ(only(kStripCorner)->Kol(), 4);

    // A podium under the group's bottom-right section lengthens the right strip instead.
    lines().ClearAll();
    grid().Sect(4)->Top()->SetX(1500);
    grid().Sect(4)->Bottom()->SetX(2500);
    model.CalcDoor();
    EXPECT_EQ(linesOf(2).at(0)->Dlin(), 2400);
    EXPECT_EQ(linesOf(2).at(1)->Dlin(), 2400 + 16);

    // Only the top strip: one line, no corner fitting. Hinged groups get none.
    lines().ClearAll();
    for (TPlank* p : {g->PlankaPrimLeft(), g->PlankaPrimRight(), g->PlankaPrimBottom()}) p->Stenk()->SetAct(false);
    TGrupDoors_CollectionItem* hinged = AddDoors(model, "500 0 2500 2400 hinged 1000");
    hinged->PlankaPrimTop()->Stenk()->SetAct(true);
    model.CalcDoor();
    EXPECT_EQ(lines().Count(), 1);
    EXPECT_TRUE(linesOf(kStripCorner).empty());
}

TEST_F(DoorParts, HingedDoorPanelsHingesAndHandles) {
    struct Case {
        const char* what;
        int threePetliHeight;
        Fixed hinges;
    } cases[] = {
        {"ThreePetliHeight 0: three each", 0, 3 * 2},
        {"lower than ThreePetliHeight: two each", 1800, 2 * 2},
        {"as high as ThreePetliHeight: three", 1500, 3 * 2},
    };
    for (const Case& c : cases) {
        model.ItemDedar()->Doors()->Clear();
        lines().ClearAll();
        Firm_Dedar_Sets().ThreePetliHeight = c.threePetliHeight;
        TGrupDoors_CollectionItem* g = AddDoors(model, "0 0 1000 1500 hinged 500 500");
        for (int i = 0; i < 2; ++i) Paint(g->Doors()->Door(i)->Material(), 2, 16, "W980");
        model.CalcPetli();
        EXPECT_EQ(only(kHinge)->Kol(), c.hinges) << c.what;
        EXPECT_EQ(only(kHinge)->GroupName(), "Двери петл.") << c.what;
    }
    model.CalcDoorPetliCompl();
    const TComplect_CollectionItem* panel = linesOf(2).at(0);
    EXPECT_EQ(panel->Kol(), 2);
    EXPECT_EQ(panel->Width(), 500);
    EXPECT_EQ(panel->Height(), 1500);
    EXPECT_EQ(panel->LamLeft() + panel->LamRight() + panel->LamFront() + panel->LamBack(), "ЛЛЛЛ");
    EXPECT_EQ(panel->NGroupDoor(), -1);

    // A door without a handle element gets an empty one; its line has no colour.
    TDoors_CollectionItem* withHandle = model.ItemDedar()->Doors()->GrupDoor(0)->Doors()->Door(0);
    withHandle->ColorRuch()->El()->Color()->C()->SetValues("CHROME", QString());
    TDoors_CollectionItem* without = model.ItemDedar()->Doors()->GrupDoor(0)->Doors()->Door(1);
    EXPECT_EQ(without->ColorRuch()->Count(), 0);
    model.CalcRuchPetliDoor();
    EXPECT_EQ(without->ColorRuch()->Count(), 1);
    const std::vector<TComplect_CollectionItem*> handles = linesOf(kHandle);
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_EQ(handles[0]->Color()->C()->KodKolor(), "CHROME");
    EXPECT_EQ(handles[1]->Color()->C()->KodKolor(), "");
    EXPECT_EQ(handles[1]->GroupName(), "");
}

TEST_F(DoorParts, HeightsOfHingedDoors) {
    Firm_Dedar_Sets().TopOtstDverPetl = 2;
    Firm_Dedar_Sets().MegduOtstDoorPetli = 4;
    // Alone in its section between a 16 mm top and bottom wall.
    build({"0 0 1000 2000 T16 B16"});
    TGrupDoors_CollectionItem* alone = AddDoors(model, "0 0 1000 2000 hinged 500 500");
    TGrupDoors_CollectionItem* sliding = AddDoors(model, "0 0 1000 2000 sliding 500");
    model.CalcHeightPetliDoor();
    EXPECT_EQ(alone->Doors()->Door(0)->Height(), 1964);
    EXPECT_EQ(alone->Doors()->Door(1)->Height(), 1964);
    EXPECT_EQ(sliding->Doors()->Door(0)->Height(), 2000);  // untouched

    // Two groups one above the other; the lower section has a 16 mm top wall.
    grid().Clear();
    model.ItemDedar()->Doors()->Clear();
    build({"0 0 1000 1000 T16", "0 1000 1000 2000 T16 B16"});
    TGrupDoors_CollectionItem* upper = AddDoors(model, "0 0 1000 1000 hinged 1000");
    TGrupDoors_CollectionItem* lower = AddDoors(model, "0 1000 1000 2000 hinged 1000");
    model.CalcHeightPetliDoor();
    EXPECT_EQ(lower->Doors()->Door(0)->Height(), 1000 - 10 - 16 - 2);  // (16 + 4) / 2 at the upper edge
    // The upper group's lower edge: no wall of its own there, the lower section's 16 mm top
    // wall across it: (16 - 4) / 2 = 6 more.
    EXPECT_EQ(upper->Doors()->Door(0)->Height(), 1000 - 16 - 2 + 6);
}

TEST_F(DoorParts, ThickestWallsAlongADoorRange) {
    build({"0 0 1000 1000 T16 L18", "0 1000 1000 2000 B18 L16 R20"});
    const TMyPoint p1{0, 0, {}}, p2{1000, 2000, {}};
    EXPECT_EQ(model.MaxTolstBottomStenk(p1, p2), 18);
    EXPECT_EQ(model.MaxTolstTopStenk(p1, p2), 16);
    EXPECT_EQ(model.MaxTolstLeftStenk(p1, p2), 18);
    EXPECT_EQ(model.MaxTolstRightStenk(p1, p2), 20);
    const TMyPoint q1{100, 100, {}}, q2{900, 900, {}};
    for (auto op : {&TModelDedar_ListCollection::MaxTolstLeftStenk, &TModelDedar_ListCollection::MaxTolstRightStenk,
                    &TModelDedar_ListCollection::MaxTolstTopStenk, &TModelDedar_ListCollection::MaxTolstBottomStenk})
        EXPECT_EQ((model.*op)(q1, q2), 0);
}

}  // namespace
