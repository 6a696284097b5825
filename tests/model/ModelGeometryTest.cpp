// The model's checks (boxes in their sections, moving elements against doors, door heights,
// basket widths, walls against door groups) and the depths of shelves and posts.
#include "model/ModelDedar.h"

#include "tests/fixtures/RecordingDialogs.h"

#include "GridBuilder.h"
#include "ModelTestSupport.h"

namespace {

class ModelGeometry : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
        firm.LoopBreak = 100;
        firm.ZazorKorzina = 40;
        firm.ZazorBox = 30;
        firm.TolstProkladk_Door = 5;
        firm.TolstDVP = 4;
        firm.ZapasDorrPetliGlub = 20;
    }
    TArrSect_ListCollection* grid() { return model.ItemDedar()->Sect(); }
    TElemCollectionItem* add(int n, int type, int height) {
        TElemCollectionItem* el = grid()->Sect(n)->Elems()->Elem(grid()->AddElem(n, type))->M()->El();
        el->SetHeight(height);
        return el;
    }

    TModelDedar_ListCollection model;
    ScopedRecordingDialogs rec;
};

}  // namespace

TEST_F(ModelGeometry, MessagesAreCollectedWithoutDuplicates) {
    model.AddCalcMessage(QStringLiteral("Одно"));
    model.AddCalcMessage(QStringLiteral("  Одно "));
    model.AddCalcMessage(QStringLiteral("Другое "));
    EXPECT_EQ(model.CalcMessages(), (QStringList{QStringLiteral("Одно"), QStringLiteral("Другое ")}));
}

TEST_F(ModelGeometry, BoxesMustFitTheirSection) {
    BuildGrid(*grid(), {"0 0 600 500", "600 0 1200 500"});
    add(0, 8, 200);
    add(0, 8, 200);  // 2 × (200 + 40) = 480: fits
    model.CheckSectBoxes(0);
    EXPECT_TRUE(rec->errors.isEmpty());
    add(0, 3, 10);   // a drawer after baskets takes the basket gap: 530
    model.CheckSectBoxes(0);
    EXPECT_EQ(rec->errors, QStringList{QStringLiteral("Секция №0; Элемент №2\nЯщик выходит за пределы секции!")});
    add(0, 8, 200);  // a third basket: 720, and the drawers are not checked
    rec->errors.clear();
    model.CheckSectBoxes(0);
    EXPECT_EQ(rec->errors, QStringList{QStringLiteral("Секция №0; Элемент №3\nКорзина выходит за пределы секции!")});
    // Without baskets drawers take the box gap: 2 × (220 + 30) = 500 fits.
    add(1, 12, 220);
    add(1, 3, 220);
    rec->errors.clear();
    model.CheckSectBoxes(1);
    EXPECT_TRUE(rec->errors.isEmpty());
}

TEST_F(ModelGeometry, CheckModelReportsDoorHeightsAndBasketWidthsOnce) {
    BuildGrid(*grid(), {"0 0 450 2744", "450 0 899.9 2744"});
    add(0, 8, 100)->SetWidth(450);
    TElemCollectionItem* odd = add(1, 8, 100);
    AddDoors(model, "0 0 899.9 2744 hinged 450 450");  // every kind of door is measured
    model.SysParam()->SetSysID(1);
    odd->SetWidth(Fixed::fromRaw(4499000));
    model.CheckModel();
    model.CheckModel();
    EXPECT_EQ(model.CalcMessages(),
              (QStringList{QStringLiteral("Слишком высокие двери раздвижные для этой системы!"),
                           QStringLiteral("Корзину не возможно поставить в секцию №1 по ширине")}));
    model.CalcMessages().clear();
    model.SysParam()->SetSysID(2);  // 2744 is within its 2750
    model.CheckModel();
    EXPECT_EQ(model.CalcMessages(), QStringList{QStringLiteral("Корзину не возможно поставить в секцию №1 по ширине")});
}

// A section in the middle of a sliding group of two 800 doors (5 mm gaskets on each side):
// 700 free on the left and 900 on the right. The first door parks left (810 >= 700), the
// second does not fit on the right with it (1620 >= 900).
TEST_F(ModelGeometry, MovingElementsAgainstSlidingDoors) {
    BuildGrid(*grid(), {"0 0 700 2000", "700 0 1600 2000", "1600 0 2500 2000"});
    add(1, 3, 200);
    TGrupDoors_CollectionItem* group = AddDoors(model, "0 0 2500 2000 sliding 800 800");
    EXPECT_FALSE(model.CanPullOutElems(1));
    model.CheckSect(1);
    EXPECT_EQ(model.CalcMessages(),
              QStringList{QStringLiteral("Движущиеся элементы в секции 1 не выдвигаются при таких дверях!")});
    group->Doors()->Door(1)->SetLineDoor(TDoors_CollectionItem::BottomLineDoor);  // one door per line
    EXPECT_TRUE(model.CanPullOutElems(1));
    EXPECT_TRUE(model.CanPullOutElems(0));  // at the group's left edge: 810 < 2500 - 700
    group->SetTypeDoor(TGrupDoors_CollectionItem::PetliDoor);
    group->Doors()->Door(1)->SetLineDoor(TDoors_CollectionItem::FrontLineDoor);
    EXPECT_TRUE(model.CanPullOutElems(1));  // hinged doors open
    // A group whose corners no section has is reported and lets the elements out.
    model.CalcMessages().clear();
    group->SetTypeDoor(TGrupDoors_CollectionItem::RazdvigDoor);
    group->Top()->SetY(-5);
    EXPECT_TRUE(model.CanPullOutElems(1));
    EXPECT_EQ(model.CalcMessages(),
              QStringList{QStringLiteral("Вероятно, требуется переуказать координаты группы дверей № 0")});
}

TEST_F(ModelGeometry, WallsAgainstDoorGroups) {
    BuildGrid(*grid(), {"0 0 600 1000 LRTB", "600 0 1200 1000 LRTB", "0 1000 1200 2000 LRB"});
    TGrupDoors_CollectionItem* g = AddDoors(model, "0 0 600 1000 sliding 600");
    EXPECT_TRUE(model.TopStenk_PeresechDoor(0, 0));
    EXPECT_FALSE(model.TopStenk_PeresechDoor(0, 1));  // the group does not reach 1's right edge
    EXPECT_TRUE(model.BottomStenk_PeresechDoor(0, 0));
    EXPECT_TRUE(model.LeftStenk_PeresechDoor(0, 0));
    EXPECT_TRUE(model.RightStenk_PeresechDoor(0, 0));
    EXPECT_FALSE(model.RightStenk_PeresechDoor(1, 1));
    EXPECT_TRUE(rec->errors.isEmpty());
    EXPECT_FALSE(model.TopStenk_PeresechDoor(0, 2));  // not one line
    EXPECT_EQ(rec->errors, QStringList{QStringLiteral("Ошибка использования ф-ции TopStenk_PeresechDoor")});

    EXPECT_TRUE(model.LeftStenk_DoorEdge(0));
    EXPECT_TRUE(model.BottomStenk_DoorEdge(0));
    EXPECT_TRUE(model.TopStenk_DoorEdge(0));
    EXPECT_TRUE(model.RightStenk_DoorEdge(0));
    // A group ending on 1's left line, unless a post of 1's right neighbour stands there.
    EXPECT_TRUE(model.RightStenk_DoorEdge(1));
    BuildGrid(*grid(), {"1200 0 1800 1000 L"});
    EXPECT_FALSE(model.RightStenk_DoorEdge(1));
    g->PlankaPrimBottom()->Stenk()->SetAct(true);  // a frame plank takes the edge off the wall
    EXPECT_FALSE(model.BottomStenk_DoorEdge(0));
    g->SetTypeDoor(TGrupDoors_CollectionItem::PetliDoor);  // only sliding groups count
    EXPECT_FALSE(model.LeftStenk_DoorEdge(0));
}

TEST_F(ModelGeometry, HingedCorners) {
    BuildGrid(*grid(), {"0 0 600 1000", "0 1000 600 2000"});
    grid()->SetLeftRightSectN(1);
    AddDoors(model, "0 0 600 1000 hinged 600");
    // Free when no hinged group has its bottom corner at (p2.X, p1.Y), p1 off the top edge; or,
    // off the floor line, when none has its top corner at (p1.X, p2.Y).
    struct Case {
        TMyPoint p1, p2;
        bool free;
    } cases[] = {
        {{0, 0, 0}, {600, 2000, 0}, false},    // the top edge and the floor
        {{0, 500, 0}, {600, 2000, 0}, true},
        {{0, 1000, 0}, {600, 2000, 0}, false},  // the group's bottom corner at (600, 1000)
        {{0, 0, 0}, {600, 1500, 0}, true},      // off the floor
    };
    for (const Case& c : cases) EXPECT_EQ(model.StenkFreeOfPetliCorner(c.p1, c.p2), c.free) << &c - cases;
    AddDoors(model, "0 1500 600 2000 hinged 600");
    EXPECT_FALSE(model.StenkFreeOfPetliCorner({0, 0, 0}, {600, 1500, 0}));  // its top corner at (0, 1500)
    model.CountDoorKind(QStringLiteral("Зеркало"));
    Firm_Dedar_Sets().StrZerkalo = QStringLiteral("Зеркало");
    model.CountDoorKind(QStringLiteral("Зеркало"));
    EXPECT_EQ(model.MirrorDoorCount, 1);
    EXPECT_EQ(model.OtherDoorCount, 1);
}

// --- Depths

TEST_F(ModelGeometry, ShelfDepthOfOneSection) {
    BuildGrid(*grid(), {"0 0 600 2400 LRTB h600"});
    // The bottom line meets two full-height posts: 10 at each end, the greater taken.
    EXPECT_EQ(model.CalcGlubPolkBottom(0), Fixed(590));
    EXPECT_EQ(model.CalcGlubPolkTop(0), Fixed(590));
    EXPECT_EQ(model.CalcGlubStoikLeft(0), Fixed(600));  // a full-height post meets nothing
    TStenk* back = grid()->Sect(0)->BackStenk();
    back->SetAct(true);
    back->Material()->TypeID()->SetID(1);  // fibreboard: the firm's 4 mm
    EXPECT_EQ(model.CalcGlubPolkBottom(0), Fixed(586));
    back->Material()->TypeID()->SetID(2);
    back->Material()->RazmerID()->SetTolst(8);
    EXPECT_EQ(model.CalcGlubPolkBottom(0), Fixed(582));
    back->SetAct(false);
    grid()->Sect(0)->BottomStenk()->SetTypeConnTop(TStenk::ConnPotolok);  // turned up, free
    EXPECT_EQ(model.CalcGlubPolkBottom(0), Fixed(610));
    // Sliding doors in front take their gap.
    grid()->Sect(0)->BottomStenk()->SetTypeConnTop(TStenk::ConnPolk);
    model.SysParam()->SetOtstDoor(30);
    AddDoors(model, "0 0 600 2400 sliding 600")->PlankaPrimBottom()->Stenk()->SetAct(true);
    // The posts carry the group's edges: with doors in front of the shelf they count nothing.
    EXPECT_EQ(model.CalcGlubPolkBottom(0), Fixed(570));
    EXPECT_TRUE(rec->errors.isEmpty());
    grid()->Sect(0)->BottomStenk()->SetAct(false);
    EXPECT_EQ(model.CalcGlubPolkBottom(0), Fixed(600));
    EXPECT_EQ(rec->errors, QStringList{QStringLiteral("Ошибка использования ф-ции CalcGlubPolkBottom")});
}

TEST_F(ModelGeometry, HingeAllowanceOfPosts) {
    // 1's left wall is a full-height post at X 600.
    BuildGrid(*grid(), {"0 0 600 2400 LTB", "600 0 1200 2400 LRTB"});
    grid()->SetLeftRightSectN(1);
    TGrupDoors_CollectionItem* g = AddDoors(model, "600 0 1200 2400 hinged 600");
    EXPECT_EQ(model.CalcGlubStoikLeft(1), Fixed(600));  // its hinged edge on the post: nothing
    g->Top()->SetX(0);
    EXPECT_EQ(model.CalcGlubStoikLeft(1), Fixed(580));  // in front of the post: the allowance
}

TEST_F(ModelGeometry, LineDepthsAndTheSmallestAround) {
    BuildGrid(*grid(), {"0 0 600 1000 B", "600 0 1200 1000 B", "1200 0 1800 1000 B", "1800 0 2400 1000 B"});
    grid()->JoinStenks();
    grid()->Sect(2)->BottomStenk()->SetOpenBottom(false);
    grid()->Sect(3)->BottomStenk()->SetOpenTop(false);
    grid()->Sect(3)->BottomStenk()->SetGlub(111);
    grid()->SetGlubPolkBottom(1, 555);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(grid()->Sect(n)->BottomStenk()->Glub(), Fixed(555)) << n;
    EXPECT_EQ(grid()->Sect(3)->BottomStenk()->Glub(), Fixed(111));

    grid()->Clear();
    BuildGrid(*grid(), {"0 0 600 1000 LRTB"});
    const int depths[] = {500, 480, 520, 500};  // left, right, top, bottom
    for (SectSide side : {SectSide::Left, SectSide::Right, SectSide::Top, SectSide::Bottom})
        grid()->Wall(0, side)->SetGlub(depths[int(side)]);
    EXPECT_EQ(grid()->MinGlubSten(0), Fixed(480));
    grid()->Sect(0)->RightStenk()->SetAct(false);  // nothing else stands there
    EXPECT_EQ(grid()->MinGlubSten(0), Fixed(500));
    grid()->Clear();
    BuildGrid(*grid(), {"0 0 600 1000"});
    EXPECT_EQ(grid()->MinGlubSten(0), TArrSect_ListCollection::kNoSize);
}

// Lines whose reductions lead back to themselves. A call met again on its own chain counts
// nothing, the other ends count, and nothing is reported.
// - A shelf (1's top) ends where the post of 2 (its left wall) starts: the shelf meets the
//   post (10) whose lower end is the floor; the post meets the shelf (10), whose other end is a
//   full-height side (10).
// - A closed box under the ceiling over an open compartment (a carcass split once): its
//   sides are no full-height lines, so its four walls lead round the box; each call counts
//   the calls of the ring that are not yet on its chain.
TEST_F(ModelGeometry, CyclesOfCrossingLinesCountTheirOtherBranches) {
    using Reduction = int (TModelDedar_ListCollection::*)(int, int);
    using Depth = Fixed (TModelDedar_ListCollection::*)(int);
    using M = TModelDedar_ListCollection;
    struct Case {
        int grid;  // which of the two cabinets below
        Reduction reduction;
        Depth depth;
        int n, reduced, line;
    } cases[] = {
        {0, &M::TopLineDoorDepth, &M::CalcGlubPolkTop, 1, 20, 600 - 20 - 18},  // less the back wall
        {0, &M::LeftStoikDoorDepth, &M::CalcGlubStoikLeft, 2, 20, 600 - 20 - 18},
        {1, &M::BottomLineDoorDepth, &M::CalcGlubPolkBottom, 0, 70, 530},
        {1, &M::TopLineDoorDepth, &M::CalcGlubPolkTop, 0, 60, 540},
        {1, &M::LeftStoikDoorDepth, &M::CalcGlubStoikLeft, 0, 60, 540},
        {1, &M::RightStoikDoorDepth, &M::CalcGlubStoikRight, 0, 70, 530},
    };
    for (const Case& c : cases) {
        grid()->Clear();
        if (c.grid == 0) {
            BuildGrid(*grid(), {"0 0 2400 400 LRT", "0 400 600 2400 LRTZ", "600 400 2400 2400 LRTBZ"});
            grid()->Sect(1)->LeftStenk()->SetTypeConnTop(TStenk::ConnPotolok);
            grid()->Sect(2)->LeftStenk()->SetTypeConnTop(TStenk::ConnPotolok);
        } else {
            BuildGrid(*grid(), {"0 0 2400 2400 LRTB"});
            grid()->DefTopSectConn(0);
            grid()->HorSplit(0, 400);
        }
        grid()->JoinStenks();
        grid()->SetLeftRightSectN(grid()->CornerSect(2));
        EXPECT_EQ((model.*c.reduction)(c.n, 0), c.reduced) << &c - cases;
        EXPECT_EQ((model.*c.depth)(c.n), Fixed(c.line)) << &c - cases;
    }
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join(u'\n').toStdString();
}
