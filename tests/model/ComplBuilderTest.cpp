// The parts-list builder and the size lookup: how lines merge, the events around every line,
// the operators a script sets for the lookup (only comparison operators pass), and the short
// forms that the construction steps use.
#include "CalcTestSupport.h"

namespace {

// These tests feed hand-made arguments to the model's InsCompl and then read back the parts list,
// the size id each line received and the recorded event runs. The size records sit in the
// in-memory reference data, while the comparison operators reach the lookup through a script that
// runs during event 4, so a test must install that script before it inserts a line. One model
// lasts for a whole test and equal lines merge, so tests that walk a table of cases empty the list
// before each case. The last two tests call the short forms that build such lines from fixed
// items, shelf ends and elements of the cabinet.
class ComplBuilder : public CalcTest {
protected:
    // Sizes of type 9 (shelves) by width range, and one of type 2 by thickness.
    void SetUp() override {
        CalcTest::SetUp();
        // An empty bound stays unset in the record instead of becoming zero, so the type 2 records
        // below have no width range at all.
        auto size = [&](int recId, int type, std::optional<Fixed> x, std::optional<Fixed> x2, std::optional<Fixed> h) {
            RefSize s;
            s.recId = recId;
            s.typeId = type;
            s.x = x;
            s.x2 = x2;
            s.h = h;
            ref.sizes.Add(s);
        };
        // The ranges overlap on purpose: 600 lies in both 500..700 and 400..800. The record added
        // first has the largest lower bound, so "first record of the type" and "smallest lower
        // bound" give different answers (901 and 903).
        size(901, 9, 700, 900, 300);
        size(902, 9, 500, 700, 300);
        size(903, 9, 400, 800, 300);
        size(201, 2, {}, {}, 16);
        size(202, 2, {}, {}, 18);
        // The same field serves thickness and length: 16 and 18 are matched by a panel's thickness
        // or depth, 2400 by its length.
        size(203, 2, {}, {}, 2400);
    }

    // Type 5 has no size record in this fixture, so lines made from this panel keep the caller's
    // size id. Tests change one field of a copy to see whether that field alone prevents a merge.
    InsComplArgs panel(Fixed width, Fixed height) {
        return {.GroupName = "Полки", .NameElem = "Полка", .TypeElemID = 5, .KodKolor = "W980", .Width = width,
                .Height = height, .Tolst = 16, .Kol = 1, .EdIzm = "кв.м"};
    }
    // Sets the lookup's operators from the script of event 4.
    void findAlgInEvent4(const TFindShirin& ops) {
        // The operators are captured by value because the script runs later, inside InsCompl, when
        // the argument may be gone. The script is called for other events too, hence the check of
        // the event id. Each call replaces the script set before.
        hosts.eventScript = [ops](TModelDedar_ListCollection& m, const RecordedRun& run) {
            if (run.eventId == EventFindSize) m.SetFindAlg(ops);
        };
    }
};

TEST_F(ComplBuilder, MergeRules) {
    // The arguments keep pointers to these edges and are inserted only in the loop below, so both
    // must outlive the table of cases.
    TKromkDedar white, oak;
    EdgeColour(&white, "W980");
    EdgeColour(&oak, "D381");
    // Each case inserts its calls in order into an empty list and names the lines that must
    // remain. For instance, widths 560 and 600 stay two lines of quantity 1, but with SumRazm they
    // become one line of width 1160 whose quantity is still 1.
    struct Case {
        const char* what;
        std::vector<InsComplArgs> calls;
        std::vector<std::pair<Fixed, Fixed>> expected;  // (Kol, Width) of each line
    } cases[] = {
        {"equal values add their quantities", {panel(560, 400), panel(560, 400)}, {{2, 560}}},
        {"a different width is another line", {panel(560, 400), panel(600, 400)}, {{1, 560}, {1, 600}}},
        {"summing adds the widths and counts one",
         {[&] { auto a = panel(560, 400); a.SumRazm = true; return a; }(),
          [&] { auto a = panel(600, 400); a.SumRazm = true; return a; }()},
         {{1, 1160}}},
        {"group name and numbers do not count",
         {panel(560, 400), [&] { auto a = panel(560, 400); a.GroupName = "Стойки"; a.NSect = 3; a.NDoor = 1; return a; }()},
         {{2, 560}}},
        {"left and right edges turned round still match",
         {[&] { auto a = panel(560, 400); a.KromkLeft = &white; a.KromkRight = &oak; return a; }(),
          [&] { auto a = panel(560, 400); a.KromkLeft = &oak; a.KromkRight = &white; return a; }()},
         {{2, 560}}},
        {"front and back edges turned round do not",
         {[&] { auto a = panel(560, 400); a.KromkFront = &white; a.KromkBack = &oak; return a; }(),
          [&] { auto a = panel(560, 400); a.KromkFront = &oak; a.KromkBack = &white; return a; }()},
         {{1, 560}, {1, 560}}},
        {"an edge given is not an edge missing",
         {[&] { auto a = panel(560, 400); a.KromkLeft = &white; return a; }(), panel(560, 400)},
         {{1, 560}, {1, 560}}},
        {"the unit counts", {panel(560, 400), [&] { auto a = panel(560, 400); a.EdIzm = "шт"; return a; }()},
         {{1, 560}, {1, 560}}},
        {"the name is compared exactly",
         {panel(560, 400), [&] { auto a = panel(560, 400); a.NameElem = "Полка "; return a; }()},
         {{1, 560}, {1, 560}}},
    };
    for (const Case& c : cases) {
        // Without this, the 560 by 400 panel of one case would merge into the line left by the
        // case before and spoil its quantity.
        lines().ClearAll();
        for (const InsComplArgs& a : c.calls) model.InsCompl(a);
        // The loop below indexes the expected values by line, so a wrong count has to stop the
        // test here.
        ASSERT_EQ(lines().Count(), int(c.expected.size())) << c.what;
        for (int i = 0; i < lines().Count(); ++i) {
            EXPECT_EQ(line(i)->Kol(), c.expected[i].first) << c.what;
            EXPECT_EQ(line(i)->Width(), c.expected[i].second) << c.what;
        }
    }
}

TEST_F(ComplBuilder, AMergedLineKeepsItsFirstValuesAndTheLaterOfTwoEqualLinesWins) {
    model.InsCompl(panel(560, 400));
    auto second = panel(560, 400);
    second.GroupName = "Стойки";
    second.NSect = 2;
    model.InsCompl(second);
    EXPECT_EQ(line(0)->GroupName(), "Полки");
    // The first call gave no section number, which reads as -1; the 2 of the merged call is
    // dropped.
    EXPECT_EQ(line(0)->NSect(), -1);

    // A sum-sizes merge makes line 1 equal to line 0; a further equal line goes into line 1.
    lines().ClearAll();
    model.InsCompl(panel(560, 400));
    model.InsCompl(panel(260, 400));
    // Both lines could take this sum. It goes into the later one, 260 + 300 = 560, where the first
    // would have become 860. The height of 0 leaves 400 unchanged, which makes the two lines
    // equal.
    auto sum = panel(300, 0);  // every size is added: the height by 0
    sum.SumRazm = true;
    model.InsCompl(sum);
    ASSERT_EQ(lines().Count(), 2);
    EXPECT_EQ(line(1)->Width(), 560);
    EXPECT_EQ(line(1)->Kol(), 1);
    model.InsCompl(panel(560, 400));
    EXPECT_EQ(line(0)->Kol(), 1);
    EXPECT_EQ(line(1)->Kol(), 2);
}

TEST_F(ComplBuilder, ANewLineTakesEveryValue) {
    TKromkDedar white;
    EdgeColour(&white, "W980");
    white.ColorKromk()->C()->SetNameColor("Белый");
    // The sizes all differ from one another, as do the door, section and element numbers, so a
    // value stored in the wrong field shows up in the comparisons below.
    model.InsCompl({.GroupName = "Двери", .NameElem = "Дверь", .TypeElemID = 6, .RazmID = 77, .KodKolor = "D381",
                    .Width = 700, .Width2 = 658, .Height = 2332, .Height2 = 2390, .Glub = 5, .Tolst = 10, .Kol = 3,
                    .Power = 20, .KromkBack = &white, .Dlin = 9, .NameRadius = "рад", .DopType = "A",
                    .DopTextRazm = "t", .NGroupDoor = 1, .NDoor = 2, .LamLeft = "Л", .LamBack = "Л", .NSect = 4,
                    .NElem = 5, .EdIzm = "шт"});
    ASSERT_EQ(lines().Count(), 1);
    const TComplect_CollectionItem* c = line(0);
    EXPECT_EQ(c->TypeComplect(), 6);
    EXPECT_EQ(c->IDCompl(), 6);
    EXPECT_EQ(c->IDRazm()->ID(), 77);  // the type has no size record: the caller's
    EXPECT_EQ(c->Color()->C()->KodKolor(), "D381");
    // Only a colour code is passed for the panel, so its name stays empty; the edge brings its own
    // name along.
    EXPECT_EQ(c->Color()->C()->NameColor(), "");
    EXPECT_EQ(c->ColorKromkaCBack()->C()->KodKolor(), "W980");
    EXPECT_EQ(c->ColorKromkaCBack()->C()->NameColor(), "Белый");
    EXPECT_EQ(c->ColorKromkaCLeft()->C()->KodKolor(), "");
    EXPECT_EQ((std::vector<Fixed>{c->Width(), c->Width2(), c->Height(), c->Height2(), c->Glub(), c->Tolst(), c->Kol(),
                                  c->Power(), c->Dlin()}),
              (std::vector<Fixed>{700, 658, 2332, 2390, 5, 10, 3, 20, 9}));
    EXPECT_EQ(c->Rad()->NameRadius(), "рад");
    EXPECT_EQ(c->DopType(), "A");
    EXPECT_EQ(c->DopTextRazm(), "t");
    // Two of the four sides are given, so the joined text holds exactly two letters and the other
    // sides add nothing.
    EXPECT_EQ(c->LamLeft() + c->LamRight() + c->LamFront() + c->LamBack(), "ЛЛ");
    EXPECT_EQ((std::vector<int>{c->NGroupDoor(), c->NDoor(), c->NSect(), c->NElem()}), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(c->EdIzm(), "шт");
    EXPECT_EQ(model.LastCompl.Kol, 3);
    EXPECT_EQ(model.LastCompl.Name, "Дверь");
}

TEST_F(ComplBuilder, EveryLineRaisesEvent4BeforeAndEvent5AfterIt) {
    // Starts at -1 so that an event 5 that never ran is told apart from one that ran on an empty
    // list.
    int linesAtEvent5 = -1;
    hosts.eventScript = [&](TModelDedar_ListCollection& m, const RecordedRun& run) {
        if (run.eventId == EventAddCompl) linesAtEvent5 = m.ItemDedar()->Compl()->Count();
    };
    auto a = panel(560, 400);
    a.RazmID = 55;
    model.InsCompl(a);
    model.InsCompl(a);  // merged: the events run all the same
    ASSERT_EQ(hosts.runs.size(), 4u);
    EXPECT_EQ(hosts.runs[0].eventId, EventFindSize);
    EXPECT_EQ(hosts.runs[1].eventId, EventAddCompl);
    EXPECT_EQ(hosts.runs[2].eventId, EventFindSize);
    // The line is already in the list when event 5 runs, and the merged second call still leaves a
    // count of one.
    EXPECT_EQ(linesAtEvent5, 1);
    const TSelectDedarObj& s = hosts.runs[1].selection;
    EXPECT_EQ(hosts.runs[1].id, 5);
    EXPECT_EQ(s.Sel_Sect, nullptr);
    EXPECT_EQ(s.Kol, 1);
    EXPECT_EQ(s.WidthCompl, 560);
    EXPECT_EQ(s.HeightCompl, 400);
    EXPECT_EQ(s.NameInsCompl, "Полка");
    EXPECT_EQ(s.GroupNameCompl, "Полки");
    EXPECT_EQ(s.RazmIDCompl, 55);  // the caller's id, not the one found
}

TEST_F(ComplBuilder, SizeLookupWithTheOperatorsOfEvent4) {
    // An operator reads as record value, operator, line value. With "<=" and ">=" a width of 600
    // needs a lower bound of at most 600 and an upper bound of at least 600: 902 and 903 qualify,
    // and 903 wins with 400 against 500. A width of 1000 is above every upper bound, so the id
    // passed in remains.
    struct Case {
        const char* what;
        TFindShirin ops;
        InsComplArgs line;
        int expected;
    } cases[] = {
        {"no operator: the type's first record", {}, {.TypeElemID = 9, .RazmID = -1}, 901},
        {"no record of the type: the caller's id", {}, {.TypeElemID = 7, .RazmID = 44}, 44},
        {"width range: the smallest XRAZM holding it", {.XRazm = "<=", .XRazm2 = ">="},
         {.TypeElemID = 9, .Width = 600}, 903},
        {"no range holds it: the caller's id", {.XRazm = "<=", .XRazm2 = ">="},
         {.TypeElemID = 9, .RazmID = -1, .Width = 1000}, -1},
        {"record id of the type", {.IDRazm = "="}, {.TypeElemID = 2, .RazmID = 202}, 202},
        {"thickness", {.HRazm = "="}, {.TypeElemID = 2, .Tolst = 18}, 202},
        {"without a thickness the depth is compared", {.HRazm = "="}, {.TypeElemID = 2, .Glub = 16}, 201},
        {"a length is compared even with a thickness", {.HRazm = "="},
         {.TypeElemID = 2, .Tolst = 18, .Dlin = 2400}, 203},
    };
    for (const Case& c : cases) {
        findAlgInEvent4(c.ops);
        lines().ClearAll();
        model.InsCompl(c.line);
        EXPECT_EQ(line(0)->IDRazm()->ID(), c.expected) << c.what;
    }
    // Finding no record is an ordinary result: the cases that fall back to the caller's id leave
    // no message.
    EXPECT_TRUE(model.ErrorMessages().isEmpty());
}

TEST_F(ComplBuilder, AnOperatorThatIsNoComparisonIsRefusedIntoTheErrorList) {
    // The whole text must be an operator; starting with a valid one, as the first entry does, is
    // not enough.
    for (const char* op : {"= 1 OR 1 =", "; DROP TABLE RAZM", "LIKE", "=="}) {
        model.ErrorMessages().clear();
        findAlgInEvent4({.HRazm = op});
        lines().ClearAll();
        // No size record has the id 31, and a thickness of 18 with a valid "=" would give 202, so
        // 31 proves that the lookup yielded nothing.
        model.InsCompl({.TypeElemID = 2, .RazmID = 31, .Tolst = 18});
        EXPECT_EQ(line(0)->IDRazm()->ID(), 31) << op;  // the line is still added, with the caller's id
        ASSERT_EQ(model.ErrorMessages().size(), 1) << op;
        EXPECT_TRUE(model.ErrorMessages()[0].startsWith("EDatabaseError: ")) << model.ErrorMessages()[0].toStdString();
        EXPECT_TRUE(model.ErrorMessages()[0].endsWith(".")) << op;
    }
    // Every accepted operator, blanks around it allowed.
    for (const char* op : {"=", "<>", "<", "<=", ">", ">=", " >= "}) {
        model.ErrorMessages().clear();
        findAlgInEvent4({.HRazm = op});
        // No record has a thickness of 17, so "=" finds nothing while "<" finds 16; neither
        // outcome may leave a message.
        model.InsCompl({.TypeElemID = 2, .Tolst = 17});
        EXPECT_TRUE(model.ErrorMessages().isEmpty()) << op;
    }
}

TEST_F(ComplBuilder, FixedItemsAndShelfEnds) {
    model.InsComplType117();
    model.InsComplType117();
    model.InsComplType116();
    // Each call adds two pieces of type 117, and the two calls merge into one line of 4.
    EXPECT_EQ(only(117)->Kol(), 4);
    EXPECT_EQ(only(116)->Kol(), 1);
    EXPECT_EQ(only(117)->EdIzm(), "шт");

    // 0: 0..600 free at the left edge; 1: 600..1200 free at the right edge; 2: 1200..1800 right wall.
    build({"0 0 600 1000", "600 0 1200 1000 R", "0 1000 1200 2000"});
    // Each end of the shelf gives two pieces: type 115 where it meets the cabinet's edge without a
    // wall, type 117 where it meets a wall or lies inside. The two counts therefore add up to 4 in
    // every case.
    struct Case {
        int a, b, end117, end115;
    } cases[] = {
        {2, 2, 0, 4},  // both ends at the cabinet's edges, no walls
        {0, 0, 2, 2},  // left end free at the edge; right end inside the cabinet
        {1, 1, 4, 0},  // right wall at the edge; left end inside
    };
    for (const Case& c : cases) {
        lines().ClearAll();
        model.InsShelfEndCompl(c.a, c.b);
        // The helper for a single line fails the test when there is none, so an absent type is
        // checked first and counted as zero.
        EXPECT_EQ(linesOf(117).empty() ? Fixed() : only(117)->Kol(), c.end117) << c.a;
        EXPECT_EQ(linesOf(115).empty() ? Fixed() : only(115)->Kol(), c.end115) << c.a;
    }
}

TEST_F(ComplBuilder, WallElementsAndAdditionalElements) {
    build({"0 0 600 1000"});
    TComplexElem_CollectionItem* e = grid().Sect(0)->Elems()->Add();
    TElemCollectionItem* wallElem = e->M()->El();
    wallElem->IDElem()->SetID(31);
    wallElem->IDRazm()->SetID(3101);
    wallElem->SetWidth(550);
    // The thickness of 16 set here does not reach the parts line, which is checked below to have
    // 0; the colour does.
    Paint(wallElem->Stenk()->Material(), 2, 16, "W980");
    EdgeColour(wallElem->Stenk()->FrontKromkaCColor(), "W980");
    model.InsWallElemCompl();
    const TComplect_CollectionItem* w = only(31);
    ASSERT_TRUE(w);
    // The width of the element becomes the length of its line.
    EXPECT_EQ(w->Dlin(), 550);
    EXPECT_EQ(w->Color()->C()->KodKolor(), "W980");
    EXPECT_EQ(w->ColorKromkaCFront()->C()->KodKolor(), "W980");
    EXPECT_EQ(w->IDRazm()->ID(), 3101);
    EXPECT_EQ(w->Tolst(), 0);

    for (int kol : {3, 0}) {
        TElemCollectionItem* dop = cab()->DopElems()->Add()->M()->El();
        dop->IDElem()->SetID(12);
        dop->SetKol(kol);
        dop->SetDopTypeElem("x");
    }
    model.InsDopElemsCompl();
    const TComplect_CollectionItem* d = only(12);  // the element of quantity 0 adds nothing
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Kol(), 3);
    EXPECT_EQ(d->DopType(), "x");
}

}  // namespace
