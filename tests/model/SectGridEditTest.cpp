// Section sizes and grid edits, the number dialog's limits, wall switches and defaults, and
// back-panel extents.
#include "model/SectGrid.h"

#include "model/InputNum.h"
#include "tests/fixtures/RecordingDialogs.h"

#include "GridBuilder.h"
#include "ModelTestSupport.h"

#include <functional>

namespace {

class SectGridEdit : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
        firm.LoopBreak = 100;
        firm.TolDSP = 18;
        firm.TolstActivacStenk = 50;
        grid.SetDefDedarVal(&defaults);
    }
    struct Box {
        int x1, y1, x2, y2;
    };
    Box box(int n) const {
        const TSect_CollectionItem* s = grid.Sect(n);
        return {int(s->Top()->X().trunc()), int(s->Top()->Y().trunc()), int(s->Bottom()->X().trunc()),
                int(s->Bottom()->Y().trunc())};
    }
    // Every section's stored inner sizes are those of its corners and walls.
    void expectSizesCurrent() const {
        for (int n = 0; n < grid.Count(); ++n) {
            const TSect_CollectionItem* s = grid.Sect(n);
            EXPECT_TRUE(s->Width() == s->Bottom()->X() - s->Top()->X() - grid.VertStenksTolst(n)
                        && s->Height() == s->Bottom()->Y() - s->Top()->Y() - grid.HorStenksTolst(n))
                << "stale sizes of section " << n;
        }
    }
    void expectBox(int n, Box b) const {
        const Box a = box(n);
        EXPECT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2)
            << "section " << n << ": " << a.x1 << ' ' << a.y1 << ' ' << a.x2 << ' ' << a.y2;
    }

    TDefaultsDedarValues defaults;
    TArrSect_ListCollection grid;
    ScopedRecordingDialogs rec;
};

}  // namespace

// --- Sizes

TEST_F(SectGridEdit, InnerSizesAndSmallestSizes) {
    BuildGrid(grid, {"0 0 600 1000 L18 h560", "600 0 1200 1000 LRTB", "0 1000 600 2400 TB16"});
    EXPECT_EQ(grid.Sect(0)->Width(), Fixed(582));
    EXPECT_EQ(grid.Sect(0)->Height(), Fixed(1000));
    EXPECT_EQ(grid.Sect(0)->Glub(), Fixed(560));
    EXPECT_EQ(grid.HorStenksTolst(2), Fixed(34));
    EXPECT_EQ(grid.VertStenksTolst(1), Fixed(36));
    EXPECT_EQ(grid.MinWidthLeft(0, 0), Fixed(582));
    EXPECT_EQ(grid.MinWidthLeft(0, 2), Fixed(582));  // 2 is 600 wide
    EXPECT_EQ(grid.MinHeightTop(0, 1), Fixed(964));
    EXPECT_EQ(grid.MinHeightBottom(2, 2), Fixed(1366));
    EXPECT_EQ(grid.MinSectHeightAtY({0, 1000, 0}), Fixed(1400));
    EXPECT_EQ(grid.MinSectHeightToY({0, 1000, 0}), Fixed(1000));
    EXPECT_EQ(grid.MinSectWidthAtX({600, 0, 0}), Fixed(600));
    EXPECT_EQ(grid.MinSectWidthToX({1200, 0, 0}), Fixed(600));
    EXPECT_EQ(grid.MinSectHeightAtY({0, 500, 0}), TArrSect_ListCollection::kNoSize);
    EXPECT_EQ(TArrSect_ListCollection::kNoSize, Fixed(2147483647));
}

TEST_F(SectGridEdit, SplitsMovesAndMerges) {
    BuildGrid(grid, {"0 0 600 2000 LRTB", "600 0 1200 2000 RTB"});
    EXPECT_EQ(grid.HorSplit(0, 300), 2);
    expectBox(0, {0, 0, 600, 300});
    expectBox(2, {0, 300, 600, 2000});
    EXPECT_FALSE(grid.Sect(2)->TopStenk()->Act());  // the new section's walls are off
    EXPECT_EQ(grid.Sect(2)->Height(), Fixed(1700));
    EXPECT_EQ(grid.VertSplit(1, 250), 3);
    expectBox(1, {600, 0, 850, 2000});
    expectBox(3, {850, 0, 1200, 2000});

    grid.VertLineMove({850, 0, 0}, 50);
    expectBox(1, {600, 0, 900, 2000});
    expectBox(3, {900, 0, 1200, 2000});
    grid.HorLineMove({0, 300, 0}, -100);
    expectBox(0, {0, 0, 600, 200});
    expectBox(2, {0, 200, 600, 2000});

    grid.MergeSect(3, 1);  // 1 takes 3's place on its right and 3 goes
    EXPECT_EQ(grid.Count(), 3);
    expectBox(1, {600, 0, 1200, 2000});
    grid.MergeSect(0, 2);  // 2 lies below 0: it grows upwards over it
    expectBox(1, {0, 0, 600, 2000});  // the former 2, one index down
}

// Each side's range edit on a 2 x 2 grid of 1000 mm sections: the two sections along that
// side give up 100 there, and one new section (the last) fills the strip.
TEST_F(SectGridEdit, RangeEditsOnEverySideFillTheFreedStrip) {
    using Edit = void (TArrSect_ListCollection::*)(int, int, Fixed);
    using G = TArrSect_ListCollection;
    struct Case {
        const char* what;
        Edit edit;
        int n, m;
        Box first, last, added;
    } cases[] = {
        {"bottom", &G::SetHeightRangeBottom, 0, 1, {0, 0, 1000, 900}, {1000, 0, 2000, 900}, {0, 900, 2000, 1000}},
        {"top", &G::SetHeightRangeTop, 2, 3, {0, 1100, 1000, 2000}, {1000, 1100, 2000, 2000}, {0, 1000, 2000, 1100}},
        {"left", &G::SetWidthRangeLeft, 1, 3, {1100, 0, 2000, 1000}, {1100, 1000, 2000, 2000}, {1000, 0, 1100, 2000}},
        {"right", &G::SetWidthRangeRight, 0, 2, {0, 0, 900, 1000}, {0, 1000, 900, 2000}, {900, 0, 1000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.Clear();
        BuildGrid(grid, {"0 0 1000 1000 LRTB", "1000 0 2000 1000 RTB", "0 1000 1000 2000 LRB", "1000 1000 2000 2000 RB"});
        (grid.*c.edit)(c.n, c.m, 100);
        ASSERT_EQ(grid.Count(), 5);
        expectBox(c.n, c.first);
        expectBox(c.m, c.last);
        expectBox(4, c.added);
        expectSizesCurrent();
    }
}

// B grows over its neighbour A on each of the four sides; A goes.
TEST_F(SectGridEdit, MergeOnEverySide) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> rows;
        int a, b;
        Box merged;
    } cases[] = {
        {"b above a", {"0 0 600 1000 LRTB", "0 1000 600 2000 LRB"}, 1, 0, {0, 0, 600, 2000}},
        {"b right of a", {"0 0 600 1000 LTB", "600 0 1200 1000 LRTB"}, 0, 1, {0, 0, 1200, 1000}},
        {"b below a", {"0 0 600 1000 LRTB", "0 1000 600 2000 LRB"}, 0, 1, {0, 0, 600, 2000}},
        {"b left of a", {"0 0 600 1000 LTB", "600 0 1200 1000 LRTB"}, 1, 0, {0, 0, 1200, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.Clear();
        BuildGrid(grid, c.rows);
        grid.MergeSect(c.a, c.b);
        ASSERT_EQ(grid.Count(), 1);
        expectBox(0, c.merged);
        expectSizesCurrent();
    }
}

// The editor takes its limits from the stored inner sizes: every edit sizes anew the
// sections whose edges it moved.
TEST_F(SectGridEdit, EditsSizeAnewWhatTheyMove) {
    struct Case {
        const char* what;
        std::function<void()> edit;
        int n;
        Box moved;
    } cases[] = {
        {"a line across", [&] { grid.HorLineMove({0, 1000, 0}, 100); }, 2, {0, 1100, 600, 2000}},
        {"a line down", [&] { grid.VertLineMove({600, 0, 0}, -50); }, 3, {550, 1000, 1200, 2000}},
        {"a common edge across", [&] { rec->numbers = {Fixed(400)}; grid.SetSosedRazm(0, 1); }, 1, {436, 0, 1200, 1000}},
        {"a common edge down", [&] { rec->numbers = {Fixed(500)}; grid.SetSosedRazm(2, 0); }, 0, {0, 0, 600, 1482}},
        {"a merge", [&] { grid.MergeSect(3, 2); }, 2, {0, 1000, 1200, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.Clear();
        BuildGrid(grid, {"0 0 600 1000 LRTB", "600 0 1200 1000 RTB", "0 1000 600 2000 LRB", "600 1000 1200 2000 RB"});
        c.edit();
        expectBox(c.n, c.moved);
        expectSizesCurrent();
    }
}

TEST_F(SectGridEdit, NumberDialogRefusesValuesOutsideItsLimits) {
    struct Case {
        std::vector<std::optional<Fixed>> replies;
        Fixed result;
        QStringList errors;
        std::vector<Fixed> proposed;
    } cases[] = {
        {{Fixed(700)}, Fixed(700), {}, {Fixed(500)}},
        {{std::nullopt}, Fixed(500), {}, {Fixed(500)}},                 // cancelled: the value
        {{Fixed::fromRaw(7004000)}, Fixed(700), {}, {Fixed(500)}},      // whole millimetres
        {{Fixed::fromRaw(109000)}, Fixed(10), {}, {Fixed(500)}},        // the whole part: 10.9 gives 10
        {{Fixed::fromRaw(9909000)}, Fixed(990), {}, {Fixed(500)}},      // 990.9: its whole part is allowed
        {{Fixed(2000), Fixed(900)}, Fixed(900),
         {QStringLiteral("Введённое число больше, чем максимольно допустимое")}, {Fixed(500), Fixed(990)}},
        {{Fixed(5), std::nullopt}, Fixed(500),
         {QStringLiteral("Введённое число меньше, чем минимально допустимое")}, {Fixed(500), Fixed(10)}},
    };
    for (const Case& c : cases) {
        ScopedRecordingDialogs dialogs;
        dialogs->numbers.assign(c.replies.begin(), c.replies.end());
        EXPECT_EQ(TfmInputNum::InpNumber(10, 990, 500), c.result);
        EXPECT_EQ(dialogs->errors, c.errors);
        ASSERT_EQ(dialogs->numberPrompts.size(), c.proposed.size());
        for (size_t i = 0; i < c.proposed.size(); ++i) {
            EXPECT_EQ(dialogs->numberPrompts[i].proposed, c.proposed[i]);
            EXPECT_EQ(dialogs->numberPrompts[i].caption, QStringLiteral("Введите число"));
            EXPECT_EQ(dialogs->numberPrompts[i].max, Fixed(990));
        }
    }
}

TEST_F(SectGridEdit, SetSosedRazmMovesTheCommonEdge) {
    BuildGrid(grid, {"0 0 600 2000 LRTB", "600 0 1200 2000 RTB"});
    // Inner widths 564 and 582: the dialog allows 10 to 1136 and proposes 564.
    rec->numbers = {Fixed(400)};
    EXPECT_TRUE(grid.SetSosedRazm(0, 1));
    ASSERT_EQ(rec->numberPrompts.size(), 1u);
    EXPECT_EQ(rec->numberPrompts[0].min, Fixed(10));
    EXPECT_EQ(rec->numberPrompts[0].max, Fixed(1136));
    EXPECT_EQ(rec->numberPrompts[0].proposed, Fixed(564));
    expectBox(0, {0, 0, 436, 2000});  // 400 inside two walls
    expectBox(1, {436, 0, 1200, 2000});
    // Cancelled: the edge is set again from the proposed size, which leaves it where it is.
    EXPECT_TRUE(grid.SetSosedRazm(0, 1));
    expectBox(0, {0, 0, 436, 2000});
    EXPECT_TRUE(grid.SetSosedRazm(0, 0));  // no neighbour: nothing
    EXPECT_EQ(rec->numberPrompts.size(), 2u);
}

// --- Wall switches and defaults

// A wall switched, or a thickness copied along a line, sizes anew every section whose wall
// changed: a section beside the one clicked included.
TEST_F(SectGridEdit, WallChangesSizeAnewTheSectionsTheyTouch) {
    TStenk thick;
    thick.SetAct(true);
    thick.Material()->RazmerID()->SetTolst(25);
    struct Case {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        // A random walk found this one: the column switch reached section 1 below the
        // section clicked.
        {"a column switched from the section above",
         [&] {
             grid.HorSplit(0, 305);
             grid.SetHeightRangeTop(0, 0, 256);
             grid.SetFullStenkXY(2, {2575, 128, 0});
             grid.VertSplit(0, 2068);
         }},
        {"one wall switched", [&] { grid.SwitchStenkXY(0, {1300, 20, 0}); }},
        {"a top wall switched alone", [&] { grid.SetFullStenkXY(0, {1300, 20, 0}); }},
        {"a podium", [&] { grid.SwitchPodium(0); }},
        // Section 1, new beside 0, gets a bottom (top) wall; 0's thicker one reaches it.
        {"a thicker bottom wall along its line",
         [&] {
             grid.VertSplit(0, 1300);
             grid.SetFullStenkXY(1, {1950, 1780, 0});
             grid.SetPropStenkBottom(&thick, 0);
         }},
        {"a thicker top wall along its line",
         [&] {
             grid.VertSplit(0, 1300);
             grid.SetFullStenkXY(1, {1950, 20, 0});
             grid.Sect(0)->TopStenk()->SetOpenBottom(true);
             grid.SetPropStenkTop(&thick, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.Clear();
        BuildGrid(grid, {"0 0 2600 1800 LRTB"});
        c.edit();
        expectSizesCurrent();
    }
}

TEST_F(SectGridEdit, ClicksInTheEdgeBandsSwitchWalls) {
    BuildGrid(grid, {"0 0 600 1000"});
    grid.Sect(0)->TopStenk()->Material()->RazmerID()->SetTolst(5);
    EXPECT_TRUE(grid.SwitchStenkXY(0, {30, 20, 0}));  // a corner: top and left
    EXPECT_TRUE(grid.Sect(0)->TopStenk()->Act());
    EXPECT_TRUE(grid.Sect(0)->LeftStenk()->Act());
    EXPECT_FALSE(grid.Sect(0)->RightStenk()->Act());
    EXPECT_EQ(grid.Sect(0)->TopStenk()->Tolst(), Fixed(18));  // the defaults' thickness
    grid.Sect(0)->TopStenk()->Material()->TypeID()->SetID(2);
    grid.SwitchStenkXY(0, {300, 20, 0});
    EXPECT_FALSE(grid.Sect(0)->TopStenk()->Act());
    EXPECT_EQ(grid.Sect(0)->TopStenk()->Material()->TypeID()->ID(), 2);  // kept when off
    grid.SwitchStenkXY(0, {300, 500, 0});  // the middle: nothing
    EXPECT_FALSE(grid.Sect(0)->TopStenk()->Act() || grid.Sect(0)->BottomStenk()->Act());
    EXPECT_TRUE(grid.SetFullStenkXY(0, {300, 980, 0}));
    EXPECT_TRUE(grid.Sect(0)->BottomStenk()->Act());
}

TEST_F(SectGridEdit, ColumnSwitchStopsAtAPodium) {
    BuildGrid(grid, {"0 0 600 800", "0 800 600 1600", "0 1600 600 2000 L16 P"});
    grid.SetFullLeftStenk(1);
    EXPECT_TRUE(grid.Sect(0)->LeftStenk()->Act());
    EXPECT_TRUE(grid.Sect(1)->LeftStenk()->Act());
    EXPECT_EQ(grid.Sect(2)->LeftStenk()->Tolst(), Fixed(16));  // the podium section's wall stays
    EXPECT_TRUE(grid.Sect(1)->LeftStenk()->OpenTop());         // joined to the piece above
    EXPECT_FALSE(grid.Sect(0)->LeftStenk()->OpenTop());        // the topmost closed at its top
    EXPECT_EQ(grid.Sect(0)->LeftStenk()->TypeConnTop(), TStenk::ConnPotolok);  // under the ceiling
    grid.SetFullLeftStenk(0);
    EXPECT_FALSE(grid.Sect(0)->LeftStenk()->Act());
    EXPECT_FALSE(grid.Sect(1)->LeftStenk()->Act());
    EXPECT_TRUE(grid.Sect(2)->LeftStenk()->Act());
}

TEST_F(SectGridEdit, PodiumAndBackWall) {
    BuildGrid(grid, {"0 0 600 2000 LRTBFZ"});
    grid.SwitchPodium(0);
    grid.SwitchPodium(0);
    EXPECT_FALSE(grid.Sect(0)->Podium()->Active());
    for (SectSide side : {SectSide::Left, SectSide::Right, SectSide::Top, SectSide::Bottom})
        EXPECT_FALSE(grid.Wall(0, side)->Act());
    EXPECT_FALSE(grid.Sect(0)->BackStenk()->Act() || grid.Sect(0)->FrontStenk()->Act());

    grid.SwitchZadnStenk(0);  // the cabinet's default back wall has no type: 8 mm
    EXPECT_TRUE(grid.Sect(0)->BackStenk()->Act());
    EXPECT_EQ(grid.Sect(0)->BackStenk()->Tolst(), Fixed(8));
    EXPECT_EQ(grid.Sect(0)->BackStenk()->Material()->TypeID()->ID(), 1);
    grid.SwitchZadnStenk(0);
    defaults.StenkBack()->Material()->TypeID()->SetCaption(QStringLiteral("ДВП"));
    defaults.StenkBack()->Material()->RazmerID()->SetTolst(4);
    grid.SwitchZadnStenk(0);
    EXPECT_EQ(grid.Sect(0)->BackStenk()->Tolst(), Fixed(4));
    EXPECT_EQ(grid.Sect(0)->BackStenk()->Material()->TypeID()->Caption(), QStringLiteral("ДВП"));

    grid.SwitchPodium(0);
    grid.SwitchZadnStenk(0);  // under an active podium: nothing
    EXPECT_FALSE(grid.Sect(0)->BackStenk()->Act());
    defaults.StenkFasad()->SetGlub(444);
    grid.Sect(0)->Podium()->StenkBok()->SetNotDefault(true);
    grid.DefPodiumStenk(0);
    EXPECT_EQ(grid.Sect(0)->Podium()->StenkFront()->Glub(), Fixed(444));
    EXPECT_TRUE(grid.Sect(0)->Podium()->StenkFront()->Act());
    EXPECT_NE(grid.Sect(0)->Podium()->StenkBok()->Glub(), Fixed(444));
}

TEST_F(SectGridEdit, EditedWallsAreCopiedAlongTheirLine) {
    // 0 and 1 side by side, not joined; 2 further right, joined to 1.
    BuildGrid(grid, {"0 0 600 1000 TB", "600 0 1200 1000 TB", "1200 0 1800 1000 TB"});
    for (int n : {1, 2}) {
        grid.Sect(n)->TopStenk()->SetOpenTop(n == 2);
        grid.Sect(n)->TopStenk()->SetOpenBottom(n == 1);
        grid.Sect(n)->BottomStenk()->SetOpenTop(n == 2);
        grid.Sect(n)->BottomStenk()->SetOpenBottom(n == 1);
    }
    TStenk value;
    value.SetGlub(321);
    value.SetNotDefault(true);
    grid.SetPropStenkBottom(&value, 1);
    EXPECT_EQ(grid.Sect(0)->BottomStenk()->Glub(), Fixed(321));  // the first neighbour always
    EXPECT_EQ(grid.Sect(2)->BottomStenk()->Glub(), Fixed(321));
    EXPECT_TRUE(grid.Sect(0)->BottomStenk()->NotDefault());
    grid.SetPropStenkTop(&value, 1);
    EXPECT_NE(grid.Sect(0)->TopStenk()->Glub(), Fixed(321));  // here only through open ends
    EXPECT_EQ(grid.Sect(2)->TopStenk()->Glub(), Fixed(321));
    EXPECT_TRUE(rec->errors.isEmpty());
}

// On each side, a line of three joined walls through section 1: an edited wall and a depth
// go along the whole line; the switch of that side turns the whole column for the side walls
// and only 1's own wall for the top and bottom.
TEST_F(SectGridEdit, WallSettersOfEverySide) {
    using G = TArrSect_ListCollection;
    struct Case {
        SectSide side;
        bool column;
        void (G::*prop)(const TStenk*, int);
        void (G::*depth)(int, Fixed);
        void (G::*toggle)(int);
    } cases[] = {
        {SectSide::Top, false, &G::SetPropStenkTop, &G::SetGlubPolkTop, &G::SetFullTopStenk},
        {SectSide::Bottom, false, &G::SetPropStenkBottom, &G::SetGlubPolkBottom, &G::SetFullBottomStenk},
        {SectSide::Left, true, &G::SetPropStenkLeft, &G::SetGlubStoikLeft, &G::SetFullLeftStenk},
        {SectSide::Right, true, &G::SetPropStenkRight, &G::SetGlubStoikRight, &G::SetFullRightStenk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        grid.Clear();
        if (c.column)
            BuildGrid(grid, {"0 0 600 800 LR", "0 800 600 1600 LR", "0 1600 600 2400 LR"});
        else
            BuildGrid(grid, {"0 0 600 1000 TB", "600 0 1200 1000 TB", "1200 0 1800 1000 TB"});
        grid.JoinStenks();
        TStenk value;
        value.SetGlub(321);
        (grid.*c.prop)(&value, 1);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(grid.Wall(n, c.side)->Glub(), Fixed(321)) << n;
        (grid.*c.depth)(1, 444);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(grid.Wall(n, c.side)->Glub(), Fixed(444)) << n;
        (grid.*c.toggle)(1);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(grid.Wall(n, c.side)->Act(), c.column ? false : n != 1) << n;
    }
    EXPECT_TRUE(rec->errors.isEmpty());
}

// --- Back-panel extents

TEST_F(SectGridEdit, BackPanelsDownwards) {
    EXPECT_EQ(grid.FirstZadnStenkSect(), -1);
    BuildGrid(grid, {"0 3000 600 4500 Z", "0 0 600 1500 Z", "0 1500 600 3000 Z"});
    EXPECT_EQ(grid.FirstZadnStenkSect(), 1);
    EXPECT_EQ(grid.SectZadnStenkHeight(1, 1), 2);  // 3000 high: the walk stops below 2800
    grid.MarkZadnStenkRange(1, 1, 2);
    EXPECT_TRUE(grid.Sect(1)->BackStenk()->ToBeCalc() && grid.Sect(2)->BackStenk()->ToBeCalc());
    EXPECT_EQ(grid.FirstZadnStenkSect(), 0);
    EXPECT_EQ(grid.SectZadnStenkHeight(0, 0), 0);
}

TEST_F(SectGridEdit, BackPanelsSidewaysShortAndTall) {
    // A short column (0 over 1, 900 high) widens while a section edge to the right closes
    // the panel at its bottom line: 2 does, 3 does not until 4 is there.
    BuildGrid(grid, {"0 0 600 500 Z", "0 500 600 900 Z", "600 0 1200 900 Z", "1200 0 1800 500 Z"});
    EXPECT_EQ(grid.SectZadnStenkHeight(0, 0), 1);
    EXPECT_EQ(grid.SectZadnStenkWidth(0), 2);
    BuildGrid(grid, {"1200 500 1800 900 Z"});
    EXPECT_EQ(grid.SectZadnStenkWidth(0), 3);
    // Tall panels widen by steps of at most 1000 to posts running the full height.
    grid.Clear();
    BuildGrid(grid, {"0 0 500 2000 LRTBZ", "500 0 1000 2000 RTBZ", "1000 0 1500 2000 RTBZ", "1500 0 2100 2000 RTBZ"});
    grid.SetLeftRightSectN(3);
    EXPECT_EQ(grid.SectZadnStenkWidth(0), 2);  // 500 + 500, then 500 + 600 is too wide
    grid.MarkZadnStenkRange(0, 2, 2);
    EXPECT_TRUE(grid.Sect(0)->LeftStenk()->GranicZadnStenk());  // the panel's bounding posts
    EXPECT_TRUE(grid.Sect(2)->RightStenk()->GranicZadnStenk());
    EXPECT_FALSE(grid.Sect(0)->RightStenk()->GranicZadnStenk());
    EXPECT_EQ(grid.FirstZadnStenkSect(), 3);
    grid.ResetStenkFlags();
    EXPECT_EQ(grid.FirstZadnStenkSect(), 0);
    EXPECT_FALSE(grid.Sect(0)->LeftStenk()->GranicZadnStenk());
}

// The panels the back-wall calculation cuts, one after another, as "x1 y1 x2 y2, ...".
std::string BackPanels(TArrSect_ListCollection& grid) {
    grid.ResetStenkFlags();
    QStringList panels;
    for (int a; (a = grid.FirstZadnStenkSect()) != -1 && panels.size() <= grid.Count();) {
        const int r = grid.SectZadnStenkWidth(a);
        const int d = grid.SectZadnStenkHeight(a, r);
        grid.MarkZadnStenkRange(a, r, d);
        panels << QStringLiteral("%1 %2 %3 %4")
                      .arg(grid.Sect(a)->Top()->X().trunc())
                      .arg(grid.Sect(a)->Top()->Y().trunc())
                      .arg(grid.Sect(r)->Bottom()->X().trunc())
                      .arg(grid.Sect(d)->Bottom()->Y().trunc());
    }
    return panels.join(QStringLiteral(", ")).toStdString();
}

// A panel takes whole sections with back walls only: it is not widened over a neighbour that
// ends below its bottom line (which would start a panel of its own over the same strip), and
// it does not reach down or across over a section without a back wall.
TEST_F(SectGridEdit, BackPanelsCoverWholeSectionsWithBackWalls) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> rows;
        const char* panels;
    } cases[] = {
        {"a short column beside a taller one", {"0 0 600 900 Z", "600 0 1200 1500 Z"},
         "0 0 600 900, 600 0 1200 1500"},
        {"a short column beside an open niche",
         {"0 0 600 500 Z", "0 500 600 900 Z", "600 0 1200 500 Z", "600 500 1200 900"},
         "0 0 600 900, 600 0 1200 500"},
        {"a wide section over an open one", {"0 0 1200 1000 Z", "0 1000 600 2000 Z", "600 1000 1200 2000"},
         "0 0 1200 1000, 0 1000 600 2000"},
        {"the same closed", {"0 0 1200 1000 Z", "0 1000 600 2000 Z", "600 1000 1200 2000 Z"}, "0 0 1200 2000"},
    };
    for (const Case& c : cases) {
        grid.Clear();
        BuildGrid(grid, c.rows);
        grid.SetLeftRightSectN(grid.CornerSect(2));
        EXPECT_EQ(BackPanels(grid), c.panels) << c.what;
    }
}
