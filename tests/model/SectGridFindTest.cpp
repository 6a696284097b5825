// The section grid's lookups: neighbours, sections at a point, walls through a point, wall
// ends, and the bounded walk with its loop message.
#include "model/SectGrid.h"

#include "model/SectGridIndex.h"
#include "model/SectWalk.h"
#include "tests/fixtures/RecordingDialogs.h"

#include "GridBuilder.h"
#include "ModelTestSupport.h"

namespace {

class SectGridFind : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Firm_Dedar_Sets().LoopBreak = 100;
    }
    TMyPoint P(int x, int y) { return {x, y, 0}; }
    TArrSect_ListCollection grid;
};

// 0 | 1   over   2 (spanning both), with 3 to the right of 2's lower half:
//   0: 0..600 x 0..1000      1: 600..1200 x 0..1000
//   2: 0..1200 x 1000..2400  3: 1200..1800 x 1000..2400
void TwoOverOne(TArrSect_ListCollection& grid) {
    BuildGrid(grid, {"0 0 600 1000 LTB", "600 0 1200 1000 LRTB", "0 1000 1200 2400 LRB", "1200 1000 1800 2400 RTB"});
}

}  // namespace

TEST_F(SectGridFind, EmptyGrid) {
    ScopedRecordingDialogs rec;
    bool isFirst = true;
    EXPECT_EQ(grid.SearchSect(P(1, 1)), -1);
    EXPECT_EQ(grid.SearchSectLeftTop(P(0, 0)), -1);
    EXPECT_EQ(grid.FindVertStenk(P(0, 0), isFirst), -1);
    EXPECT_EQ(grid.FindHorStenk(P(0, 0), isFirst), -1);
    EXPECT_EQ(grid.SectByTopStenk1(P(0, 0)), -1);
    EXPECT_EQ(grid.FirstZadnStenkSect(), -1);
    for (int code = 0; code < 5; ++code) EXPECT_EQ(grid.CornerSect(code), 0);
    grid.ResetStenkFlags();
    grid.JoinStenks();
    grid.RecalcElemsAll();
    EXPECT_TRUE(rec->errors.isEmpty());
}

TEST_F(SectGridFind, Neighbours) {
    TwoOverOne(grid);
    struct Case {
        const char* name;
        int (TArrSect_ListCollection::*finder)(int) const;
        int n, expected;
    } cases[] = {
        {"TopSectLeft", &TArrSect_ListCollection::TopSectLeft, 2, 0},
        {"TopSectRight", &TArrSect_ListCollection::TopSectRight, 2, 1},
        {"TopSectRight of 3", &TArrSect_ListCollection::TopSectRight, 3, -1},
        {"BottomSectLeft", &TArrSect_ListCollection::BottomSectLeft, 0, 2},
        {"BottomSectLeft of 1", &TArrSect_ListCollection::BottomSectLeft, 1, -1},
        {"BottomSectRight", &TArrSect_ListCollection::BottomSectRight, 1, 2},
        {"LeftSectTop", &TArrSect_ListCollection::LeftSectTop, 1, 0},
        {"LeftSectBottom", &TArrSect_ListCollection::LeftSectBottom, 3, 2},
        {"RightSectTop", &TArrSect_ListCollection::RightSectTop, 0, 1},
        {"RightSectTop of 2", &TArrSect_ListCollection::RightSectTop, 2, 3},
        {"RightSectBottom", &TArrSect_ListCollection::RightSectBottom, 2, 3},
        {"BottomSectUnderLeft", &TArrSect_ListCollection::BottomSectUnderLeft, 1, 2},
        {"BottomSectUnderRight", &TArrSect_ListCollection::BottomSectUnderRight, 1, 2},
        {"BottomSectUnderRight at the grid's edge", &TArrSect_ListCollection::BottomSectUnderRight, 3, -1},
    };
    for (const Case& c : cases) EXPECT_EQ((grid.*c.finder)(c.n), c.expected) << c.name;
    EXPECT_EQ(grid.SectBottomRightAt(2, 1), 2);  // (1's X2, 2's Y2)
    EXPECT_EQ(grid.SectBottomRightAt(0, 3), -1);
    EXPECT_EQ(grid.TopSectOver(2, 2), -1);
    EXPECT_EQ(grid.SearchSect(P(700, 500)), 1);
    EXPECT_EQ(grid.SearchSect(P(600, 500)), -1);  // on an edge: not strictly inside
    EXPECT_EQ(grid.SearchSectLeftTop(P(0, 1000)), 2);
    EXPECT_EQ(grid.SearchSectRightBottom(P(1200, 1000)), 1);
    EXPECT_EQ(grid.SearchSectLeftBottom(P(1200, 2400)), 3);
    EXPECT_EQ(grid.SearchSectRightTop(P(600, 0)), 0);
    EXPECT_EQ(grid.NextOnLine(2, SectSide::Top, 2), 3);
    EXPECT_EQ(grid.NextOnLine(2, SectSide::Left, 1), 0);
}

TEST_F(SectGridFind, FirstMatchAndLastMatch) {
    // Two sections at the same place: first-match finders give the lower index, last-match
    // ones the higher.
    BuildGrid(grid, {"0 0 600 1000", "600 0 1200 1000", "600 0 1200 1000"});
    EXPECT_EQ(grid.RightSectTop(0), 1);
    EXPECT_EQ(grid.SearchSectLeftTop(P(600, 0)), 2);
    EXPECT_EQ(grid.SearchSect(P(900, 500)), 2);
}

namespace {

// Every finder's answers for every section and for points on and between the sections' edges.
std::vector<int> AllAnswers(const TArrSect_ListCollection& grid) {
    using G = TArrSect_ListCollection;
    std::vector<int> out;
    for (auto finder : {&G::TopSectLeft, &G::TopSectRight, &G::BottomSectLeft, &G::BottomSectRight, &G::LeftSectTop,
                        &G::LeftSectBottom, &G::RightSectTop, &G::RightSectBottom, &G::BottomSectUnderLeft,
                        &G::BottomSectUnderRight})
        for (int n = 0; n < grid.Count(); ++n) out.push_back((grid.*finder)(n));
    for (int a = 0; a < grid.Count(); ++a)
        for (int b = 0; b < grid.Count(); ++b) {
            out.push_back(grid.TopSectOver(a, b));
            out.push_back(grid.SectBottomRightAt(a, b));
        }
    for (int x = 0; x <= 1800; x += 300)
        for (int y = 0; y <= 2400; y += 200) {
            const TMyPoint p{x, y, 0};
            for (auto finder : {&G::SearchSectLeftTop, &G::SearchSectRightBottom, &G::SearchSectLeftBottom,
                                &G::SearchSectRightTop})
                out.push_back((grid.*finder)(p));
            for (auto finder : {&G::FindVertStenk, &G::FindVertStenkExcl, &G::FindHorStenk, &G::FindHorStenkExcl}) {
                bool isFirst = false;
                out.push_back((grid.*finder)(p, isFirst));
                out.push_back(isFirst);
            }
        }
    return out;
}

}  // namespace

TEST_F(SectGridFind, TheRecalculationsIndexAnswersAsTheScan) {
    // Sections sharing corners and lines, one twice at the same place, walls on and off.
    BuildGrid(grid, {"0 0 600 1000 LTB", "600 0 1200 1000 LRTB", "0 1000 1200 2400 LRB", "1200 1000 1800 2400 RTB",
                     "1200 0 1800 1000 LR", "1200 0 1800 1000 TB", "0 2400 1800 2400 T"});
    const std::vector<int> scanned = AllAnswers(grid);
    const SectGridIndexScope indexed(grid);
    ASSERT_NE(ActiveSectGridIndex(grid), nullptr);
    EXPECT_EQ(AllAnswers(grid), scanned);
}

TEST_F(SectGridFind, TheIndexFollowsScriptsAndNewSections) {
    BuildGrid(grid, {"0 0 600 1000 LRTB", "600 0 1200 1000 LRTB"});
    const SectGridIndexScope indexed(grid);
    EXPECT_EQ(grid.RightSectTop(0), 1);
    {
        // A script moves a section: no index answers meanwhile, and it is rebuilt after.
        const SectGridScriptRun script;
        EXPECT_EQ(ActiveSectGridIndex(grid), nullptr);
        grid.Sect(1)->Top()->SetX(700);
        EXPECT_EQ(grid.RightSectTop(0), -1);
    }
    EXPECT_EQ(grid.RightSectTop(0), -1);
    EXPECT_EQ(grid.SearchSectLeftTop(P(700, 0)), 1);
    BuildGrid(grid, {"600 0 700 1000"});
    EXPECT_EQ(grid.RightSectTop(0), 2);
}

TEST_F(SectGridFind, CornersAndSides) {
    TwoOverOne(grid);
    EXPECT_EQ(grid.CornerSect(0), 0);
    EXPECT_EQ(grid.CornerSect(1), 1);
    EXPECT_EQ(grid.CornerSect(2), 3);
    EXPECT_EQ(grid.CornerSect(3), 2);
    EXPECT_EQ(grid.CornerSect(7), 0);
    EXPECT_EQ(grid.SectSosed(0, 1), 2);
    EXPECT_EQ(grid.SectSosed(1, 0), 4);
    EXPECT_EQ(grid.SectSosed(0, 2), -1);  // not a full common edge
    EXPECT_EQ(grid.SectSosed(2, 3), 2);
    grid.Clear();
    BuildGrid(grid, {"0 0 600 1000", "0 1000 600 2000"});
    EXPECT_EQ(grid.SectSosed(0, 1), 3);
    EXPECT_EQ(grid.SectSosed(1, 0), 1);
}

TEST_F(SectGridFind, WallsThroughAPoint) {
    // A partition held twice: the left wall of the right section wins.
    BuildGrid(grid, {"0 0 600 1000 LRTB", "600 0 1200 1000 LRTB", "0 1000 1200 2000 LRB"});
    bool isFirst = false;
    EXPECT_EQ(grid.FindVertStenk(P(600, 500), isFirst), 1);
    EXPECT_TRUE(isFirst);
    grid.Sect(1)->LeftStenk()->SetAct(false);
    EXPECT_EQ(grid.FindVertStenk(P(600, 500), isFirst), 0);
    EXPECT_FALSE(isFirst);
    EXPECT_EQ(grid.FoundVertWall(0, isFirst), grid.Sect(0)->RightStenk());
    // On a section's top edge FindVertStenk finds it, on its bottom edge the Excl form does.
    EXPECT_EQ(grid.FindVertStenk(P(0, 1000), isFirst), 2);
    EXPECT_EQ(grid.FindVertStenkExcl(P(0, 1000), isFirst), 0);
    EXPECT_EQ(grid.FindVertStenk(P(0, 2000), isFirst), -1);
    EXPECT_EQ(grid.FindVertStenkExcl(P(0, 2000), isFirst), 2);
    // Horizontal walls: the lower section's top wall first; else the last bottom wall.
    EXPECT_EQ(grid.FindHorStenk(P(300, 1000), isFirst), 0);  // 2 has no top wall
    EXPECT_FALSE(isFirst);
    grid.Sect(2)->TopStenk()->SetAct(true);
    EXPECT_EQ(grid.FindHorStenk(P(300, 1000), isFirst), 2);
    EXPECT_TRUE(isFirst);
    EXPECT_EQ(grid.FindHorStenk(P(0, 0), isFirst), 0);
    EXPECT_EQ(grid.FindHorStenkExcl(P(0, 0), isFirst), -1);  // X1 excluded
}

TEST_F(SectGridFind, WallEnds) {
    ScopedRecordingDialogs rec;
    BuildGrid(grid, {"100 200 700 1200 L18 R16 T20 B22"});
    struct Case {
        TMyPoint (TArrSect_ListCollection::*end)(int) const;
        TStenk::TConnect conn;  // of the wall's end in question
        int x, y;
    } cases[] = {
        {&TArrSect_ListCollection::Get_1TopSternk, TStenk::ConnPolk, 118, 200},
        {&TArrSect_ListCollection::Get_1TopSternk, TStenk::ConnPotolok, 100, 200},
        {&TArrSect_ListCollection::Get_2TopSternk, TStenk::ConnPolk, 684, 200},
        {&TArrSect_ListCollection::Get_1BottomSternk, TStenk::ConnPolk, 118, 1178},
        {&TArrSect_ListCollection::Get_2BottomSternk, TStenk::ConnPotolok, 700, 1178},
        {&TArrSect_ListCollection::Get_1LeftStenk, TStenk::ConnPolk, 100, 200},
        {&TArrSect_ListCollection::Get_1LeftStenk, TStenk::ConnPotolok, 100, 220},
        {&TArrSect_ListCollection::Get_2LeftStenk, TStenk::ConnPotolok, 100, 1178},
        {&TArrSect_ListCollection::Get_1RightStenk, TStenk::ConnPolk, 684, 200},
        {&TArrSect_ListCollection::Get_2RightStenk, TStenk::ConnPotolok, 684, 1178},
    };
    for (const Case& c : cases) {
        for (TStenk* w : {grid.Sect(0)->LeftStenk(), grid.Sect(0)->RightStenk(), grid.Sect(0)->TopStenk(),
                          grid.Sect(0)->BottomStenk()}) {
            w->SetTypeConnTop(c.conn);
            w->SetTypeConnBottom(c.conn);
        }
        const TMyPoint p = (grid.*c.end)(0);
        EXPECT_EQ(p.X, Fixed(c.x)) << &c - cases;
        EXPECT_EQ(p.Y, Fixed(c.y)) << &c - cases;
    }
    EXPECT_TRUE(rec->errors.isEmpty());
    // An inactive wall is reported, and its point computed all the same.
    grid.Sect(0)->BottomStenk()->SetAct(false);
    EXPECT_EQ(grid.Get_1BottomSternk(0).Y, Fixed(1178));
    EXPECT_EQ(rec->errors, QStringList{QStringLiteral("Тут нет нижней стенки! Get_1BottomSternk.")});
    grid.Sect(0)->LeftStenk()->SetAct(false);
    grid.Get_2LeftStenk(0);
    EXPECT_EQ(rec->errors.last(), QStringLiteral("Тут нет левой стенки! Get_2LeftStenk."));
    // Sections by wall end: the last whose active wall has that end at the point.
    grid.Sect(0)->TopStenk()->SetTypeConnTop(TStenk::ConnPolk);
    EXPECT_EQ(grid.SectByTopStenk1(P(100, 200)), 0);  // the left wall is off now
    EXPECT_EQ(grid.SectByTopStenk2(P(700, 200)), 0);
    EXPECT_EQ(grid.SectByBottomStenk1(P(100, 1178)), -1);
}

// With LoopBreak n a walk takes at most n + 1 steps, then stops with the message naming it.
TEST_F(SectGridFind, WalksStopAtTheLoopLimit) {
    // Five sections along one bottom line, of heights 1000 down to 600.
    BuildGrid(grid, {"0 0 100 1000 B", "100 0 200 1000 B", "200 0 300 1000 B", "300 0 400 1000 B", "400 0 500 1000 B"});
    for (int i = 0; i < 5; ++i) grid.Sect(i)->SetHeight(1000 - 100 * i);
    struct Case {
        int loopBreak;
        Fixed smallest;  // of the sections visited
        int messages;
    } cases[] = {{2, 700, 1}, {3, 600, 0}, {100, 600, 0}, {0, 900, 1}};
    for (const Case& c : cases) {
        ScopedRecordingDialogs rec;
        Firm_Dedar_Sets().LoopBreak = c.loopBreak;
        EXPECT_EQ(grid.MinHeightBottom(0, 4), c.smallest) << c.loopBreak;
        EXPECT_EQ(rec->errors.size(), c.messages) << c.loopBreak;
        if (c.messages) {
            EXPECT_EQ(rec->errors[0], QStringLiteral("Возникло зацикливание. Прерываю расчёт.MinHeightBottom."));
        }
    }
    // A walk counted at every step shows the message even where the line would end anyway;
    // one counted per section found does not.
    Firm_Dedar_Sets().LoopBreak = 0;
    for (int i = 0; i < 5; ++i) grid.Sect(i)->BottomStenk()->SetOpenTop(true);
    ScopedRecordingDialogs rec;
    int first = 0, last = 0;
    grid.BottomStoikCoord(1, first, last);  // two steps left: 1, then 0
    EXPECT_EQ(rec->errors, QStringList{QStringLiteral("Возникло зацикливание. Прерываю расчёт.BottomStoikCoord(1)")});
    rec->errors.clear();
    EXPECT_EQ(grid.MinHeightBottom(3, 4), Fixed(600));  // one section found, then the edge
    EXPECT_TRUE(rec->errors.isEmpty());
}
