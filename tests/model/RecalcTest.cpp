// The whole recalculation: what it clears, the element scripts it raises, a recalculation
// asked for while one runs, and the depth lookup it offers the scripts.
#include "CalcTestSupport.h"

namespace {

class Recalc : public CalcTest {
protected:
    // The posts listed, by their quantities.
    Fixed postCount() {
        Fixed n;
        for (int i = 0; i < lines().Count(); ++i)
            if (line(i)->GroupName() == "Стойки") n += line(i)->Kol();
        return n;
    }
};

TEST_F(Recalc, ACabinetWithoutSectionsOnlyEmptiesItsPartsList) {
    model.InsComplType117();
    model.AddCalcMessage("старое");
    hosts.runs.clear();
    EXPECT_TRUE(model.CalcModel());
    EXPECT_EQ(lines().Count(), 0);
    EXPECT_EQ(model.CalcMessages(), QStringList{"старое"});
    EXPECT_TRUE(hosts.runs.empty());
}

TEST_F(Recalc, Event2ForEveryElementAndChild) {
    build({"0 0 1000 2400 L R", "1000 0 2000 2400 R"});
    grid().Sect(1)->Elems()->Add()->M()->El()->IDElem()->SetID(7);
    TComplexElem_CollectionItem* complex = grid().Sect(1)->Elems()->Add();
    complex->M()->El()->IDElem()->SetID(8);
    complex->ChildEl()->Add()->IDElem()->SetID(9);
    complex->ChildEl()->Add()->IDElem()->SetID(10);
    model.AddCalcMessage("старое");
    model.AddCalcError("старая");
    ASSERT_TRUE(model.CalcModel());
    const std::vector<RecordedRun> runs = eventRuns(EventCalcElem);
    ASSERT_EQ(runs.size(), 4u);
    const int types[] = {7, 8, 9, 10}, elemNs[] = {0, 1, 0, 1};
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].id, types[i]);
        EXPECT_EQ(runs[i].selection.Sel_SectN, 1);
        EXPECT_EQ(runs[i].selection.Sel_Sect, grid().Sect(1));
        EXPECT_EQ(runs[i].selection.Sel_ElemN, elemNs[i]) << i;  // a child's own index
        EXPECT_TRUE(runs[i].inPass) << i;
    }
    EXPECT_EQ(runs[2].selection.Sel_Elem, complex->ChildEl()->Elem(0));
    EXPECT_TRUE(model.CalcMessages().isEmpty());
    EXPECT_TRUE(model.ErrorMessages().isEmpty());
}

TEST_F(Recalc, ScriptsAddPartsBetweenTheConstructionStepsAndThePrices) {
    build({"0 0 1000 2400 L R"});
    grid().Sect(0)->Elems()->Add()->M()->El()->IDElem()->SetID(7);
    int linesBefore = -1;
    hosts.eventScript = [&](TModelDedar_ListCollection& m, const RecordedRun& run) {
        if (run.eventId != EventCalcElem) return;
        linesBefore = m.ItemDedar()->Compl()->Count();
        m.InsElemCompl(7, -1, 2, 0, 0, 0);
    };
    ASSERT_TRUE(model.CalcModel());
    EXPECT_GE(linesBefore, 1);  // the posts are listed before the scripts run
    EXPECT_EQ(line(lines().Count() - 1), only(7));
    EXPECT_EQ(only(7)->Kol(), 2);
    EXPECT_EQ(only(7)->KolNorm(), 2);  // priced with the rest
}

TEST_F(Recalc, ARecalculationAskedForDuringOneIsRefused) {
    build({"0 0 1000 2400 L R"});
    grid().Sect(0)->Elems()->Add()->M()->El()->IDElem()->SetID(7);
    std::vector<bool> inner;
    hosts.eventScript = [&](TModelDedar_ListCollection& m, const RecordedRun& run) {
        if (run.eventId == EventCalcElem) inner.push_back(m.CalcModel());
    };
    EXPECT_TRUE(model.CalcModel());
    EXPECT_EQ(inner, std::vector<bool>{false});
    EXPECT_EQ(postCount(), 2);  // listed once
    EXPECT_FALSE(model.CalcInProgress());

    // A script that fails ends the run; the next one runs.
    hosts.eventScript = [](TModelDedar_ListCollection&, const RecordedRun& run) {
        if (run.eventId == EventCalcElem) throw std::runtime_error("script error");
    };
    EXPECT_THROW(model.CalcModel(), std::runtime_error);
    EXPECT_FALSE(model.CalcInProgress());
    hosts.eventScript = nullptr;
    EXPECT_TRUE(model.CalcModel());
}

TEST_F(Recalc, WallsSharedAlongALineArePartsOnce) {
    // The posts of three sections stacked and joined are one line whichever section meets it.
    build({"0 0 600 800 L", "0 800 600 1600 L", "0 1600 600 2400 L"});
    grid().Sect(0)->LeftStenk()->SetOpenBottom(true);
    grid().Sect(1)->LeftStenk()->SetOpenTop(true);
    grid().Sect(1)->LeftStenk()->SetOpenBottom(true);
    grid().Sect(2)->LeftStenk()->SetOpenTop(true);
    ASSERT_TRUE(model.CalcModel());
    EXPECT_EQ(postCount(), 1);
    EXPECT_EQ(line(0)->GroupName(), "Стойки");
    EXPECT_EQ(line(0)->Height(), 2400);
}

TEST_F(Recalc, DiscreteDepths) {
    for (int h : {350, 450, 560}) {
        RefSize s;
        s.recId = 7000 + h;
        s.typeId = 70;
        s.h = Fixed(h);
        ref.sizes.Add(s);
    }
    for (int h : {600, 560}) {
        RefSize s;
        s.recId = 7100 + h;
        s.typeId = 71;
        s.h = Fixed(h);
        ref.sizes.Add(s);
    }
    EXPECT_EQ(model.GetDiskretGlub(70, 500), 450);
    EXPECT_EQ(model.GetDiskretGlub(70, 450), 450);
    EXPECT_TRUE(dialogs->errors.isEmpty());
    EXPECT_EQ(model.GetDiskretGlub(71, 500), 600);
    EXPECT_EQ(dialogs->errors, QStringList{"Нет подходящей глубины для элемента:71"});
    EXPECT_EQ(model.GetDiskretGlub(72, 500), 0);  // no size records at all
}

}  // namespace

// The bottom-right section is derived: a sketch is loaded with it found anew, so a stored
// index that names no section (or the wrong one) neither stops the recalculation nor moves
// the floor line.
TEST_F(Recalc, ALoadedSketchFindsItsBottomRightSectionAnew) {
    build({"0 0 1000 2400 LRTB", "1000 0 2000 2400 RTB"});
    for (int stored : {57, -1, 0}) {
        grid().SetLeftRightSectN(stored);
        TModelDedar_ListCollection copy;
        copy.LoadFromXMLText(model.GetXMLText());
        EXPECT_EQ(copy.ItemDedar()->Sect()->LeftRightSectN(), 1) << stored;
        EXPECT_TRUE(copy.CalcModel()) << stored;
        EXPECT_GT(copy.ItemDedar()->Compl()->Count(), 0) << stored;
    }
}
