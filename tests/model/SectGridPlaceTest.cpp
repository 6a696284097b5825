// Element placement: the rule of each element type, rows and stacks, the chain of free
// heights, alignment, children and the hit test.
#include "model/SectGrid.h"

#include "tests/fixtures/RecordingDialogs.h"

#include "GridBuilder.h"
#include "ModelTestSupport.h"

#include <functional>

namespace {

class SectGridPlace : public ModelTest {
protected:
    // A section 800 wide and 2000 high inside four 18 mm walls: inner width 764, inner
    // height 1964, the bottom wall's upper face at 1982.
    void SetUp() override {
        ModelTest::SetUp();
        Firm_Dedar_Sets().RastPoBokElem = 5;
        BuildGrid(grid, {"0 0 800 2000 LRTB"});
    }
    TElemCollectionItem* add(int type) { return main(grid.AddElem(0, type)); }
    TElemCollectionItem* main(int e) { return grid.Sect(0)->Elems()->Elem(e)->M()->El(); }
    TElemCollectionItem* child(int e, int c) { return grid.Sect(0)->Elems()->Elem(e)->ChildEl()->Elem(c); }

    TArrSect_ListCollection grid;
    ScopedRecordingDialogs rec;
};

struct Placed {
    Fixed x, y, w, h;
};

void ExpectPlaced(const TElemCollectionItem* el, Placed p, const char* name) {
    EXPECT_EQ(el->Coord()->X(), p.x) << name;
    EXPECT_EQ(el->Coord()->Y(), p.y) << name;
    EXPECT_EQ(el->Width(), p.w) << name;
    EXPECT_EQ(el->Height(), p.h) << name;
}

}  // namespace

TEST_F(SectGridPlace, EmptySectionChangesNothing) {
    grid.RecalcElemsSect(0);
    EXPECT_EQ(grid.Sect(0)->Elems()->Count(), 0);
    EXPECT_FALSE(grid.HasLampElem());
}

// Each element type's rule, alone in the section.
TEST_F(SectGridPlace, EachTypeByItsRule) {
    Firm_Dedar_Sets().TolstTruba = 25;
    Firm_Dedar_Sets().ShirinPlankPrim = 50;
    struct Case {
        int type;
        Placed placed;
    } cases[] = {
        {14, {322, 0, 60, 60}},          // lamps: slot 382, at the top edge itself
        {37, {18, 18, 764, 300}},        // a row starting at 0 starts under the top wall
        {36, {357, 18, 25, 1964}},       // rails: the pipe's width, the inner height
        {13, {322, 18, 60, 100}},
        {4, {18, 18, 764, 970}},
        {11, {282, 18, 100, 200}},
        {6, {282, 18, 100, 150}},
        {5, {18, 18, 764, 100}},
        {3, {18, 18, 764, 200}},         // a drawer without height gets 200
        {8, {18, 18, 764, 50}},
        {9, {18, 1932, 764, 50}},        // shoe shelves stand on the bottom wall
        {10, {18, 1882, 764, 100}},
        {31, {18, 18, 764, 18}},
        {53, {0, 18, 480, 85}},          // the slot is at least the forced width
        {127, {18, 18, 764, 100}},
    };
    for (const Case& c : cases) {
        grid.Sect(0)->Elems()->Clear();
        TElemCollectionItem* el = add(c.type);
        grid.RecalcElemsSect(0);
        ExpectPlaced(el, c.placed, qPrintable(QString::number(c.type)));
    }
    EXPECT_EQ(main(0)->Glub(), Fixed(0));
    grid.Sect(0)->Elems()->Clear();
    add(31);
    grid.RecalcElemsSect(0);
    EXPECT_EQ(main(0)->Glub(), Fixed(50));  // the plank's width as its depth
    EXPECT_TRUE(rec->errors.isEmpty());
}

TEST_F(SectGridPlace, RowsStacksAndTheChainOfHeights) {
    TElemCollectionItem* lamp = add(14);
    TElemCollectionItem* board1 = add(11);
    TElemCollectionItem* board2 = add(11);
    TElemCollectionItem* hook = add(6);
    hook->SetDopTypeElem(QStringLiteral("малый"));
    TElemCollectionItem* drawer1 = add(3);
    TElemCollectionItem* drawer2 = add(3);
    drawer2->SetHeight(150);
    TElemCollectionItem* shoes1 = add(9);
    TElemCollectionItem* shoes2 = add(9);
    grid.RecalcElemsSect(0);

    ExpectPlaced(lamp, {322, 0, 60, 60}, "lamp");
    // Under the lamps' row, two in one row with slots of 382; the next type starts 200 + 30
    // lower.
    ExpectPlaced(board1, {282, 60, 100, 200}, "first board");
    ExpectPlaced(board2, {664, 60, 100, 200}, "second board");
    ExpectPlaced(hook, {332, 290, 50, 75}, "small hook");  // half size
    // The drawers follow the hook's row (75 + 30) and stack without spacing.
    ExpectPlaced(drawer1, {18, 395, 764, 200}, "first drawer");
    ExpectPlaced(drawer2, {18, 595, 764, 150}, "second drawer");
    // Shoe shelves fill from the bottom wall upwards, 30 apart.
    ExpectPlaced(shoes1, {18, 1932, 764, 50}, "first shoe shelf");
    ExpectPlaced(shoes2, {18, 1852, 764, 50}, "second shoe shelf");
    // The drawn rectangles follow, in whole millimetres of the cabinet.
    EXPECT_EQ(lamp->P1(), QPoint(322, 0));
    EXPECT_EQ(lamp->P2(), QPoint(382, 60));
    EXPECT_TRUE(grid.HasLampElem());
}

TEST_F(SectGridPlace, Alignment) {
    TElemCollectionItem* top = add(8);
    top->SetAlign(TElemCollectionItem::TopAlign);
    top->SetDrawTop(true);
    TElemCollectionItem* below = add(8);
    below->SetAlign(TElemCollectionItem::TopAlign);  // under the earlier top-aligned ones
    TElemCollectionItem* floor = add(8);
    floor->SetAlign(TElemCollectionItem::BottomAlign);
    floor->SetDrawTop(true);
    TElemCollectionItem* above = add(8);
    above->SetAlign(TElemCollectionItem::BottomAlign);  // over the earlier bottom-aligned ones
    grid.RecalcElemsSect(0);
    EXPECT_EQ(top->Coord()->Y(), Fixed(18));
    EXPECT_EQ(below->Coord()->Y(), Fixed(68));
    EXPECT_EQ(floor->Coord()->Y(), Fixed(2000 - 50 - 18));
    EXPECT_EQ(above->Coord()->Y(), Fixed(1932 - 50));
}

TEST_F(SectGridPlace, ChildrenStandBesideEachOther) {
    const int unit = grid.AddElem(0, 48);
    grid.Sect(0)->AddElemChild(unit, 42);
    grid.Sect(0)->AddElemChild(unit, 54);
    const int box = grid.AddElem(0, 53);
    grid.Sect(0)->AddElemChild(box, 45);  // under another main element than 41: at its bottom
    grid.RecalcElemsSect(0);
    // The box's row (type 53) comes first: the unit's row starts 85 + 30 below it.
    ExpectPlaced(main(unit), {62, 133, 320, 500}, "unit");
    ExpectPlaced(child(unit, 0), {Fixed::fromRaw(645000), 133, 400, 85}, "first child");  // 62 + 2.5
    EXPECT_EQ(child(unit, 0)->Glub(), Fixed(500));
    ExpectPlaced(child(unit, 1), {Fixed::fromRaw(4695000), 133, 150, 90}, "second child");  // + 400 + 5
    EXPECT_EQ(child(unit, 1)->Glub(), Fixed(30));
    // The box's child goes to the box's bottom and is made 320 wide.
    const TElemCollectionItem* low = child(box, 0);
    EXPECT_EQ(low->Width(), Fixed(320));
    EXPECT_EQ(low->Coord()->Y() + low->Height(), main(box)->Coord()->Y() + main(box)->Height());
    // A child of an unknown type keeps its place, with a message.
    grid.Sect(0)->AddElemChild(unit, 49);
    child(unit, 2)->Coord()->SetX(7);
    grid.RecalcElemsSect(0);
    EXPECT_EQ(child(unit, 2)->Coord()->X(), Fixed(7));
    EXPECT_EQ(rec->errors, QStringList{QStringLiteral("Не известный тип элементов. RecalcElem")});
}

TEST_F(SectGridPlace, HitTestPrefersChildren) {
    const int unit = grid.AddElem(0, 48);
    grid.Sect(0)->AddElemChild(unit, 42);
    add(14);
    grid.RecalcElemsSect(0);
    int j = 0, e = 0;
    grid.SelElemXY(0, {100, 100, 0}, j, e);  // inside the child and the unit, under the lamp
    EXPECT_EQ(e, unit);
    EXPECT_EQ(j, 0);
    grid.SelElemXY(0, {300, 400, 0}, j, e);  // the unit only
    EXPECT_EQ(e, unit);
    EXPECT_EQ(j, -1);
    grid.SelElemXY(0, {5, 5, 0}, j, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(j, -1);
    EXPECT_EQ(grid.SumStenkTolstElem31(0), Fixed(0));
}

// Placement goes on until nothing moves, so a placed section placed again (a stored sketch
// loaded) stays as it is. One pass is not enough where an aligned element lines up with an
// earlier element of a type laid out later, or where a child's width changes after its
// siblings were placed.
TEST_F(SectGridPlace, PlacingAgainMovesNothing) {
    struct Case {
        const char* what;
        std::function<void()> build;  // the section's elements, then the change before placing
        int e, c;                     // the element that one pass leaves out of place (c: child)
        Fixed x, y;                   // where it belongs
    } cases[] = {
        {"under a basket no longer at the top wall",
         [&] {
             TElemCollectionItem* basket = add(8);  // laid out after drawers
             basket->SetHeight(422);
             basket->SetAlign(TElemCollectionItem::TopAlign);
             basket->SetDrawTop(true);
             add(3)->SetAlign(TElemCollectionItem::TopAlign);
             grid.RecalcElemsSect(0);  // the drawer under the basket at 18: 440
             basket->SetDrawTop(false);
         },
         1, -1, 18, 422},
        {"under a new basket", [&] {
             add(8)->SetAlign(TElemCollectionItem::TopAlign);  // no height yet: 50 when placed
             add(3)->SetAlign(TElemCollectionItem::TopAlign);
         },
         1, -1, 18, 50},
        {"beside a child that widens", [&] {
             const int e = grid.AddElem(0, 48);
             grid.Sect(0)->AddElemChild(e, 45);  // 240 wide, then 320 once placed
             grid.Sect(0)->AddElemChild(e, 42);
         },
         0, 1, Fixed::fromRaw(3895000), 18},  // 62 + 2.5 + 320 + 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.Sect(0)->Elems()->Clear();
        c.build();
        grid.RecalcElemsSect(0);
        const TElemCollectionItem* el = c.c < 0 ? main(c.e) : child(c.e, c.c);
        EXPECT_EQ(el->Coord()->X(), c.x);
        EXPECT_EQ(el->Coord()->Y(), c.y);
        const QByteArray placed = grid.Sect(0)->Elems()->GetXML();
        grid.RecalcElemsSect(0);
        EXPECT_EQ(grid.Sect(0)->Elems()->GetXML(), placed);
    }
    EXPECT_TRUE(rec->errors.isEmpty());
}
