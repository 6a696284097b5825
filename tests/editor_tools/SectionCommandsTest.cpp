// The section commands without their windows: the section-size grid's calculation and the
// division it applies, the overall size, the section properties, and the point commands on
// small grids.
#include "editor/EditorOps.h"
#include "editor/Prop.h"
#include "editor/SectSplit.h"
#include "editor/XYZForm.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/model/GridBuilder.h"

#include <gtest/gtest.h>

namespace {

// Joins the sizes into one string with a point as the decimal sign, such as "284 284.5", for
// comparing and for failure messages.
QString Sizes(const std::vector<TMemGridRow>& rows) {
    QStringList sizes;
    for (const TMemGridRow& r : rows) sizes << r.Razm.toString(u'.');
    return sizes.join(u' ');
}

// Gives each test its own model, with the commands working on it and the dialogs answered from
// lists the test fills in. The model is declared before ops because members are built in that
// order and ops is constructed from it.
class SectionCommands : public ::testing::Test {
protected:
    void SetUp() override {
        TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
        // The thickness of walls that a split adds. Walls made by BuildGrid are 18 unless the grid
        // text says otherwise, so the two kinds can be told apart.
        firm.TolDSP = 16;
        firm.LoopBreak = 1000;
    }
    TArrSect_ListCollection& grid() { return *model.ItemDedar()->Sect(); }
    ScopedRecordingDialogs dialogs;
    TModelDedar_ListCollection model;
    TEditorOps ops{model};
};

// Follows the order a split needs: propose the rows, fix a size, recalculate the others, check the
// sum, and then apply it to the grid.
TEST_F(SectionCommands, ATypedSizeDividesTheSectionThere) {
    BuildGrid(grid(), {"0 0 1000 2000 LRTB"});
    TSectSplit split = SplitGrid(model, 0, false, 2);
    split.rows[0].Razm = Fixed(300);
    split.rows[0].AvtoCalc = false;
    // The proposed sizes were shared out before 300 was typed; without a new calculation the
    // second part would not take the changed rest.
    RecalcRazm(split.rows, split.params);
    ASSERT_TRUE(ErrRazm(split.rows, split.params).isEmpty());
    ApplySplit(model, 0, split);
    ASSERT_EQ(grid().Count(), 2);
    // The first part and its left wall, then the second with its own left wall.
    EXPECT_EQ(grid().Sect(1)->Top()->X(), Fixed(316));
    EXPECT_TRUE(grid().Sect(1)->LeftStenk()->Act());
    // The dividing wall belongs to the right-hand section as its left wall; if the left-hand
    // section kept its right wall as well, the same place would have two.
    EXPECT_FALSE(grid().Sect(0)->RightStenk()->Act());
    EXPECT_EQ(grid().Sect(1)->LeftStenk()->Material()->RazmerID()->Tolst(), Fixed(16));
}

TEST_F(SectionCommands, AWallOfTheNeighbourIsNotProposedTwice) {
    // Section 1 right of section 0, whose right wall stands on their common line.
    BuildGrid(grid(), {"0 0 500 1000 LRTB", "500 0 1000 1000 TB"});
    const TSectSplit split = SplitGrid(model, 1, false, 2);
    EXPECT_FALSE(split.rows[0].LeftStenk);
    // Section 0 on the cabinet's bottom proposes no wall under its last part; a height with a
    // fraction of a millimetre adds up as well.
    grid().Sect(0)->Bottom()->SetY(ParseLength(QStringLiteral("600.5")));
    grid().Sect(1)->Bottom()->SetY(ParseLength(QStringLiteral("600.5")));
    const TSectSplit tall = SplitGrid(model, 0, true, 2);
    EXPECT_FALSE(tall.params.rightStenk);
    EXPECT_TRUE(ErrRazm(tall.rows, tall.params).isEmpty()) << Sizes(tall.rows).toStdString();
    // Two walls of 16 come off the height: 600.5 - 32 = 568.5. Each part gets 284, and the half
    // millimetre goes to the last one.
    EXPECT_EQ(Sizes(tall.rows), QStringLiteral("284 284.5"));
}

TEST_F(SectionCommands, TheOverallSizeMovesTheOuterEdgesWithinTheLimit) {
    BuildGrid(grid(), {"0 0 600 1000 LRTB", "600 0 1200 1000 RTB"});
    // The line between the sections stays at 600, so a width of 609 would leave the right one 9
    // mm. That is refused and the grid keeps its 1200; 610 leaves 10 mm and passes.
    EXPECT_FALSE(ApplyGabRazm(model, {Fixed(609), Fixed(1000), Fixed(600)}));
    EXPECT_EQ(grid().Sect(1)->Bottom()->X(), Fixed(1200));
    EXPECT_TRUE(ApplyGabRazm(model, {Fixed(610), Fixed(900), Fixed(500)}));
    EXPECT_EQ(grid().Sect(0)->Bottom()->X(), Fixed(600));
    EXPECT_EQ(grid().Sect(1)->Bottom()->X(), Fixed(610));
    // Both sections reach the bottom of the cabinet, so the new height moves the lower edge of
    // each, while the width moved the right one alone.
    EXPECT_EQ(grid().Sect(0)->Bottom()->Y(), Fixed(900));
    EXPECT_EQ(grid().Sect(1)->Bottom()->H(), Fixed(500));
    // One section takes any size as it is.
    TModelDedar_ListCollection single;
    EXPECT_TRUE(ApplyGabRazm(single, {Fixed(5), Fixed(5), Fixed(5)}));
    EXPECT_EQ(single.ItemDedar()->Sect()->Sect(0)->Width(), Fixed(5));
}

TEST_F(SectionCommands, SectionPropertiesWriteTheWallsAndSizes) {
    BuildGrid(grid(), {"0 0 600 1000 LRTB"});
    // Read makes a copy: the edits below change p, and the grid sees them when Write is called.
    TSectProps p = TSectProps::Read(*grid().Sect(0));
    EXPECT_EQ(p.walls[TSectProps::Left].tolst, 18);
    // Linked names the wall and the end of it that meet a given end at a corner. End 0 of the left
    // wall meets end 0 of the top one, and end 1 of the bottom wall meets end 1 of the right one.
    // The front belongs to no such corner and gives -1.
    EXPECT_EQ(TSectProps::Linked(TSectProps::Left, 0), std::make_pair(int(TSectProps::Top), 0));
    EXPECT_EQ(TSectProps::Linked(TSectProps::Bottom, 1), std::make_pair(int(TSectProps::Right), 1));
    EXPECT_EQ(TSectProps::Linked(TSectProps::Front, 0).first, -1);
    p.walls[TSectProps::Top].act = false;
    p.walls[TSectProps::Left].soed1 = 2;
    // The flag has the opposite sense to the wall's own: false here is written as OpenTop true.
    p.walls[TSectProps::Left].top = false;
    p.glub = 450;
    p.Write(*grid().Sect(0));
    EXPECT_FALSE(grid().Sect(0)->TopStenk()->Act());
    EXPECT_EQ(grid().Sect(0)->LeftStenk()->TypeConnTop(), TStenk::ConnPotolok);
    EXPECT_TRUE(grid().Sect(0)->LeftStenk()->OpenTop());
    EXPECT_EQ(grid().Sect(0)->Bottom()->H(), Fixed(450));
}

TEST_F(SectionCommands, AWallLineMovesWithinTwentyMillimetresOfEitherSide) {
    BuildGrid(grid(), {"0 0 300 1000 LRTB", "300 0 800 1000 RTB"});
    grid().SetLeftRightSectN(1);
    // The right half of the rightmost section means the cabinet's edge: nothing asked.
    ops.VertLineMoveXY(1, {Fixed(700), Fixed(500), Fixed()});
    EXPECT_TRUE(dialogs->numberPrompts.empty());
    // Its left half: the line between the two, from -280 to +480.
    dialogs->numbers = {Fixed(-100)};
    ops.VertLineMoveXY(1, {Fixed(400), Fixed(500), Fixed()});
    ASSERT_EQ(dialogs->numberPrompts.size(), 1u);
    // The limits are shifts from the line at 300, leaving 20 mm on either side: 300 - 20 = 280 to
    // the left and 500 - 20 = 480 to the right.
    EXPECT_EQ(dialogs->numberPrompts[0].min, Fixed(-280));
    EXPECT_EQ(dialogs->numberPrompts[0].max, Fixed(480));
    // The shift of -100 puts the line at 200. Both sections store this line, so both must change,
    // or a gap or an overlap would appear between them.
    EXPECT_EQ(grid().Sect(0)->Bottom()->X(), Fixed(200));
    EXPECT_EQ(grid().Sect(1)->Top()->X(), Fixed(200));
    // Across: the top edge of the cabinet stays.
    ops.HorLineMoveXY(0, {Fixed(100), Fixed(100), Fixed()});
    EXPECT_EQ(dialogs->numberPrompts.size(), 1u);
}

TEST_F(SectionCommands, TheDepthAndShelfShapeOfADraggedRectangle) {
    BuildGrid(grid(), {"0 0 300 1000 LRTB", "300 0 600 1000 RTB", "600 0 900 1000 RT"});
    dialogs->numbers = {Fixed(450)};
    // Sets up a drag in progress, so that the checks below can tell that the command ends it.
    model.DragSectFirst = 0;
    model.DragActive = true;
    ops.SetGlubRange(0, 1);
    EXPECT_EQ(dialogs->numberPrompts[0].label, QStringLiteral("Глубина"));
    // Section 1 is the far end of the range and is included; section 2 lies outside it and keeps
    // its 600.
    EXPECT_EQ(grid().Sect(1)->Glub(), Fixed(450));
    EXPECT_EQ(grid().Sect(1)->Bottom()->H(), Fixed(450));
    EXPECT_EQ(grid().Sect(2)->Glub(), Fixed(600));
    EXPECT_EQ(model.DragSectFirst, -1);
    EXPECT_FALSE(model.DragActive);

    struct Shapes : TEditorOps {
        using TEditorOps::TEditorOps;
        // Answers in place of the window: the comma expression fills both output parameters and
        // returns true, as if the choice had been accepted.
        bool GetTypeRad(QString& shape, int& direction) override { return shape = QStringLiteral("рад"), direction = 1, true; }
    } shapes{model};
    shapes.SetRadPolkRange(0, 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grid().Sect(i)->TopStenk()->Rad()->NameRadius(), QStringLiteral("рад")) << i;
    EXPECT_EQ(grid().Sect(2)->BottomStenk()->Rad()->NameRadius(), QString());  // not active
    EXPECT_EQ(grid().Sect(0)->BottomStenk()->NapravlRad(), 1);
}

TEST_F(SectionCommands, TheElementUnderTheCursorIsDeletedAfterTheQuestion) {
    BuildGrid(grid(), {"0 0 600 1000 LRTB"});
    TElemCollectionItem* el = grid().Sect(0)->Elems()->Add()->M()->El();
    el->IDElem()->SetCaption(QStringLiteral("Труба"));
    el->SetP1({100, 400});
    el->SetP2({500, 450});
    // The point lies inside the element's rectangle, which spans 100 to 500 across and 400 to 450
    // down.
    const TMyPoint at{Fixed(300), Fixed(420), Fixed()};
    // With no answer prepared the recorded question counts as declined, and the element has to
    // survive for the second call.
    EXPECT_FALSE(ops.DelElemXY(0, at));  // answered No
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].text, QStringLiteral("Удалить элемент: Труба ?"));
    EXPECT_EQ(dialogs->asked[0].caption, QStringLiteral("Удаление"));
    EXPECT_EQ(dialogs->asked[0].icon, DialogIcon::Stop);
    dialogs->answers = {true};
    EXPECT_TRUE(ops.DelElemXY(0, at));
    EXPECT_EQ(grid().Sect(0)->Elems()->Count(), 0);
    EXPECT_FALSE(ops.DelElemXY(0, at));  // nothing there
}

TEST_F(SectionCommands, TheBackWallGoesDownTheColumnOnlyWhenAccepted) {
    BuildGrid(grid(), {"0 0 600 500 LRTB Z8", "0 500 600 1000 LRB Z", "600 0 900 1000 RTB Z"});
    struct Inspector : TEditorOps {
        using TEditorOps::TEditorOps;
        bool accept = false;
        int edited = 0;
        bool EditStenk(TStenk* wall) override {
            ++edited;
            // The wall is changed before the answer is given, so a refused edit has a thickness of
            // 4 that could wrongly spread to section 1.
            wall->Material()->RazmerID()->SetTolst(Fixed(4));
            return accept;
        }
    } inspector{model};
    inspector.EditZadnStenk(0);
    EXPECT_EQ(grid().Sect(1)->BackStenk()->Tolst(), Fixed(18));
    inspector.accept = true;
    inspector.EditZadnStenk(0);
    // Section 1 stands under section 0 in the same column and takes over the accepted thickness.
    EXPECT_EQ(grid().Sect(1)->BackStenk()->Tolst(), Fixed(4));
    EXPECT_EQ(grid().Sect(2)->BackStenk()->Tolst(), Fixed(18));  // another column
    // Near the top-left corner both the top and the left wall are edited.
    inspector.edited = 0;
    inspector.EditStenkXY(0, {Fixed(5), Fixed(5), Fixed()});
    EXPECT_EQ(inspector.edited, 2);
}

}  // namespace
