// Wall joins and connection types: join flags from geometry, corner inversion, the ends of a
// wall line and the full-height and full-width tests.
#include "model/SectGrid.h"

#include "tests/fixtures/RecordingDialogs.h"

#include "GridBuilder.h"
#include "ModelTestSupport.h"

namespace {

class SectGridJoins : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Firm_Dedar_Sets().LoopBreak = 100;
    }
    TStenk* wall(int n, SectSide side) { return grid.Wall(n, side); }
    TArrSect_ListCollection grid;
    ScopedRecordingDialogs rec;
};

}  // namespace

TEST_F(SectGridJoins, JoinStenksJoinsEquallyThickEndsThatMeet) {
    BuildGrid(grid, {"0 0 600 1000 T", "600 0 1200 1000 T", "1200 0 1800 1000 T16"});
    wall(1, SectSide::Top)->SetOpenBottom(true);  // kept: the wall it meets differs in thickness
    wall(2, SectSide::Top)->SetOpenTop(false);
    wall(0, SectSide::Top)->SetOpenTop(true);     // cleared: meets nothing
    grid.JoinStenks();
    EXPECT_FALSE(wall(0, SectSide::Top)->OpenTop());
    EXPECT_TRUE(wall(0, SectSide::Top)->OpenBottom());
    EXPECT_TRUE(wall(1, SectSide::Top)->OpenTop());
    EXPECT_TRUE(wall(1, SectSide::Top)->OpenBottom());
    EXPECT_FALSE(wall(2, SectSide::Top)->OpenTop());
    EXPECT_FALSE(wall(2, SectSide::Top)->OpenBottom());
    // Ends stopped by side walls (ConnPolk) do not meet: 582 against 618.
    grid.Clear();
    BuildGrid(grid, {"0 0 600 1000 RT", "600 0 1200 1000 LT"});
    grid.JoinStenks();
    EXPECT_FALSE(wall(0, SectSide::Top)->OpenBottom());
    EXPECT_FALSE(wall(1, SectSide::Top)->OpenTop());
    EXPECT_TRUE(rec->errors.isEmpty());
}

TEST_F(SectGridJoins, SingleJoins) {
    BuildGrid(grid, {"0 0 600 1000 L", "0 1000 600 2000 L", "0 2000 600 2400"});
    grid.JoinLeftStenkDown(0);
    EXPECT_TRUE(wall(0, SectSide::Left)->OpenBottom());
    EXPECT_TRUE(wall(1, SectSide::Left)->OpenTop());
    grid.JoinLeftStenkDown(1);  // the wall below is inactive
    EXPECT_FALSE(wall(1, SectSide::Left)->OpenBottom());
    EXPECT_FALSE(wall(2, SectSide::Left)->OpenTop());
    grid.JoinLeftStenkUp(0);  // nothing above
    EXPECT_FALSE(wall(0, SectSide::Left)->OpenTop());
}

TEST_F(SectGridJoins, TopRowTakesTheCeilingConnections) {
    BuildGrid(grid, {"0 0 600 1000 LRT", "600 0 1200 1000 LRT", "0 1000 600 2000 LRT"});
    wall(0, SectSide::Left)->SetOpenTop(true);
    grid.DefTopSectConn(0);
    EXPECT_EQ(wall(0, SectSide::Left)->TypeConnTop(), TStenk::ConnPotolok);
    EXPECT_FALSE(wall(0, SectSide::Left)->OpenTop());
    EXPECT_EQ(wall(0, SectSide::Right)->TypeConnTop(), TStenk::ConnPotolok);
    EXPECT_EQ(wall(0, SectSide::Top)->TypeConnTop(), TStenk::ConnPotolok);
    EXPECT_EQ(wall(0, SectSide::Top)->TypeConnBottom(), TStenk::ConnPotolok);
    EXPECT_TRUE(wall(0, SectSide::Top)->OpenBottom());  // joined to 1's top wall
    EXPECT_TRUE(wall(1, SectSide::Top)->OpenTop());
    grid.DefTopSectConn(2);  // not on the top edge: nothing
    EXPECT_EQ(wall(2, SectSide::Top)->TypeConnTop(), TStenk::ConnPolk);
}

TEST_F(SectGridJoins, ConnectionCodes) {
    EXPECT_EQ(TArrSect_ListCollection::IntToConn(1), TStenk::ConnPolk);
    EXPECT_EQ(TArrSect_ListCollection::IntToConn(2), TStenk::ConnPotolok);
    EXPECT_TRUE(rec->errors.isEmpty());
    EXPECT_EQ(TArrSect_ListCollection::IntToConn(0), TStenk::ConnPolk);
    EXPECT_EQ(rec->errors, QStringList{QStringLiteral("Неизвестный тип соединения. IntToConn.")});
    EXPECT_EQ(TArrSect_ListCollection::InvConn(TStenk::ConnPolk), TStenk::ConnPotolok);
    EXPECT_EQ(TArrSect_ListCollection::InvConn(TStenk::ConnPotolok), TStenk::ConnPolk);
}

// Section 0 with its left neighbour 1 on the same top line; 0's left wall ends at the corner.
TEST_F(SectGridJoins, InvertingACornerTurnsBothWallsAndTheNeighbour) {
    BuildGrid(grid, {"600 0 1200 1000 LT", "0 0 600 1000 T"});
    for (TStenk::TConnect expected : {TStenk::ConnPotolok, TStenk::ConnPolk}) {
        grid.SetLeftTopTypeConnInv(0);
        EXPECT_EQ(wall(0, SectSide::Top)->TypeConnTop(), expected);
        EXPECT_EQ(wall(1, SectSide::Top)->TypeConnBottom(), expected);
        EXPECT_EQ(wall(0, SectSide::Left)->TypeConnTop(), expected);
    }
    EXPECT_TRUE(rec->errors.isEmpty());
    // By the quarter of the section that holds the point; on a quarter line nothing.
    EXPECT_TRUE(grid.SetTypeConnInvXY(0, {900, 500, 0}));
    EXPECT_EQ(wall(0, SectSide::Top)->TypeConnTop(), TStenk::ConnPolk);
    EXPECT_TRUE(grid.SetTypeConnInvXY(0, {700, 100, 0}));
    EXPECT_EQ(wall(0, SectSide::Top)->TypeConnTop(), TStenk::ConnPotolok);
}

// The other corners the same way: the horizontal wall's end at the corner, the facing end of
// the neighbour's wall across it and the vertical wall's end all take the inverse, and a
// second inversion turns them back.
TEST_F(SectGridJoins, InvertingTheOtherCorners) {
    using Invert = void (TArrSect_ListCollection::*)(int);
    using G = TArrSect_ListCollection;
    struct End {
        int n;
        SectSide side;
        bool first;  // TypeConnTop, else TypeConnBottom
    };
    struct Case {
        const char* what;
        std::initializer_list<const char*> rows;
        Invert invert;
        int n;
        End ends[3];  // horizontal wall, the neighbour's wall, vertical wall
    } cases[] = {
        {"top right", {"0 0 600 1000 RT", "600 0 1200 1000 T"}, &G::SetRightTopTypeConnInv, 0,
         {{0, SectSide::Top, false}, {1, SectSide::Top, true}, {0, SectSide::Right, true}}},
        {"bottom right", {"0 0 600 1000 RB", "600 0 1200 1000 B"}, &G::SetRightBottomTypeConnInv, 0,
         {{0, SectSide::Bottom, false}, {1, SectSide::Bottom, true}, {0, SectSide::Right, false}}},
        {"bottom left", {"0 0 600 1000 B", "600 0 1200 1000 LB"}, &G::SetLeftBottomTypeConnInv, 1,
         {{1, SectSide::Bottom, true}, {0, SectSide::Bottom, false}, {1, SectSide::Left, false}}},
    };
    for (const Case& c : cases) {
        grid.Clear();
        BuildGrid(grid, c.rows);
        for (TStenk::TConnect expected : {TStenk::ConnPotolok, TStenk::ConnPolk}) {
            (grid.*c.invert)(c.n);
            for (const End& e : c.ends) {
                const TStenk* w = wall(e.n, e.side);
                EXPECT_EQ(e.first ? w->TypeConnTop() : w->TypeConnBottom(), expected) << c.what << ' ' << &e - c.ends;
            }
        }
    }
    EXPECT_TRUE(rec->errors.isEmpty());
}

TEST_F(SectGridJoins, InvertingIsRefusedWhereTheVerticalWallDoesNotEndAtTheCorner) {
    // 0 runs past 1's bottom-right corner; 1 has no left wall at all.
    BuildGrid(grid, {"600 0 1200 2000 LB", "0 0 600 1000 B"});
    grid.SetRightBottomTypeConnInv(1);
    grid.SetLeftBottomTypeConnInv(1);
    EXPECT_EQ(rec->errors, (QStringList{QStringLiteral("Не возможно изменить тип соединения! SetRightBottomTypeConnInv."),
                                        QStringLiteral("Не возможно изменить тип соединения! SetLeftBottomTypeConnInv.")}));
    EXPECT_EQ(wall(1, SectSide::Bottom)->TypeConnBottom(), TStenk::ConnPolk);
    EXPECT_EQ(wall(1, SectSide::Bottom)->TypeConnTop(), TStenk::ConnPolk);
}

TEST_F(SectGridJoins, EndsOfAWallLine) {
    BuildGrid(grid, {"0 0 600 1000 B", "600 0 1200 1000 B", "1200 0 1800 1000 B", "1800 0 2400 1000 B", "2400 0 3000 1000"});
    grid.JoinStenks();
    wall(2, SectSide::Bottom)->SetOpenBottom(false);  // the line ends at 2
    wall(3, SectSide::Bottom)->SetOpenTop(false);
    int first = -2, last = -2;
    EXPECT_EQ(grid.BottomStoikCoord(1, first, last), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    // Without the wall: a bottom line reports -1 in its ends, a top line keeps n.
    EXPECT_EQ(grid.BottomStoikCoord(4, first, last), -1);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(grid.TopStoikCoord(4, first, last), -1);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(grid.LeftStoikCoord(4, first, last), -1);
    EXPECT_EQ(first, 4);
}

TEST_F(SectGridJoins, FullHeightAndWidth) {
    // A left line down the cabinet: 0 above 1, 1 on the floor (LeftRightSectN).
    BuildGrid(grid, {"0 0 600 1000 LT", "0 1000 600 2400 L", "600 0 1200 2400 T"});
    grid.SetLeftRightSectN(2);
    EXPECT_TRUE(grid.LeftFullHeight(0));
    EXPECT_TRUE(grid.LeftFullHeight(1));
    EXPECT_FALSE(grid.ThisTopFullWidth(1));
    EXPECT_TRUE(grid.ThisTopFullWidth(0));
    // A podium stands in for the wall in the left line; not in the right line going up.
    grid.Sect(1)->Podium()->SetActive(true);
    grid.Sect(1)->LeftStenk()->SetAct(false);
    EXPECT_TRUE(grid.LeftFullHeight(0));
    grid.Sect(0)->RightStenk()->SetAct(true);
    grid.Sect(1)->RightStenk()->SetAct(false);
    EXPECT_TRUE(grid.RightFullHeight(0));    // downwards the podium counts
    EXPECT_FALSE(grid.RightFullHeight(1));   // upwards from 1 it does not
    // A line whose topmost section starts below the top edge does not run the full height.
    grid.Clear();
    BuildGrid(grid, {"0 10 600 2400 L"});
    grid.SetLeftRightSectN(0);
    EXPECT_FALSE(grid.LeftFullHeight(0));
}

TEST_F(SectGridJoins, TestTopOverAndFreeBottomEnds) {
    BuildGrid(grid, {"0 0 1200 1000 T", "0 1000 600 2400 LB", "600 1000 1200 2400 LRB"});
    grid.SetLeftRightSectN(2);
    EXPECT_FALSE(grid.TestTopOver(1, 2));  // 0 lies over both, with a top wall
    grid.Sect(0)->TopStenk()->SetAct(false);
    EXPECT_TRUE(grid.TestTopOver(1, 2));
    EXPECT_TRUE(grid.TestTopOver(0, 0));   // nothing above: from X 0 to the cabinet's right edge
    // A bottom line whose end meets no post and turns up (ConnPotolok).
    grid.Sect(1)->BottomStenk()->SetTypeConnBottom(TStenk::ConnPotolok);
    EXPECT_FALSE(grid.BottomStenkConnFree(1, 1));  // 2's left wall stands at 1's right end
    grid.Sect(2)->LeftStenk()->SetAct(false);
    EXPECT_TRUE(grid.BottomStenkConnFree(1, 1));
}
