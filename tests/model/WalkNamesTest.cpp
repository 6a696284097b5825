// The loop message names the walk it stopped, exactly as users see it: every bounded walk of
// the grid and of the calculation, each stopped by a loop limit of 0 on a 3 x 3 grid of
// joined walls (so that a walk across three sections takes one step too many).
#include "CalcTestSupport.h"

#include <functional>

namespace {

// Neither builder empties the grid or touches the loop limit, so a caller clears the grid first
// and leaves the limit high enough for building and joining.
class WalkNames : public CalcTest {
protected:
    // Sections 0 1 2 / 3 4 5 / 6 7 8, 400 wide and 800 high, each with four walls and a back
    // wall; shelves run over the posts, so that every line of walls joins across the grid.
    void buildJoinedGrid() {
        // Each string is left, top, right, bottom and then the walls; y grows downwards. Sections
        // go row by row, so n stands in row n / 3 and column n % 3: section 5 is row 1, column 2,
        // at 800 800 1200 1600.
        build({"0 0 400 800 LRTBZ", "400 0 800 800 LRTBZ", "800 0 1200 800 LRTBZ",
               "0 800 400 1600 LRTBZ", "400 800 800 1600 LRTBZ", "800 800 1200 1600 LRTBZ",
               "0 1600 400 2400 LRTBZ", "400 1600 800 2400 LRTBZ", "800 1600 1200 2400 LRTBZ"});
        for (int n = 0; n < 9; ++n) {
            // Both horizontal walls of each section are set, at both ends, so no border inside the
            // grid is left with another connection that would break a line.
            for (TStenk* shelf : {grid().Sect(n)->TopStenk(), grid().Sect(n)->BottomStenk()}) {
                shelf->SetTypeConnTop(TStenk::ConnPotolok);
                shelf->SetTypeConnBottom(TStenk::ConnPotolok);
            }
        }
        // Joining comes last, once all nine sections and their connection types are in place.
        grid().JoinStenks();
    }
    // A podium under a row of three sections.
    void buildPodium() {
        // Sections 1 and 2 have no left wall of their own: the right wall of the section before
        // stands on that border. The podium, section 3, spans all three, 1200 wide and 400 high.
        build({"0 0 400 2000 LRT", "400 0 800 2000 RT", "800 0 1200 2000 RT", "0 2000 1200 2400 P"});
        grid().JoinStenks();
    }
};

}  // namespace

TEST_F(WalkNames, EveryWalkNamesItselfInTheLoopMessage) {
    TArrSect_ListCollection& g = grid();
    TStenk value;
    // These only receive results; the test checks the message, not the coordinates.
    int first = 0, last = 0;
    using Run = std::function<void()>;
    // The start section picks the walk. Along a row, section 2 has neighbours only to its left and
    // section 0 only to its right; in a column, 6 has them only above and 0 only below. So one
    // method called from opposite ends reaches its differently numbered walks.
    struct Case {
        // Compared character for character, so dots, spaces and a name that differs from the
        // method called all count: SetPropStenkRight reports as StenkPropEdit, CalcZadnStenk as
        // CalcPolk(5).
        const char* name;
        Run run;
        bool podium = false;
    } cases[] = {
        {"BottomStoikCoord(1)", [&] { g.BottomStoikCoord(2, first, last); }},
        {"BottomStoikCoord(2)", [&] { g.BottomStoikCoord(0, first, last); }},
        {"TopStoikCoord(1).", [&] { g.TopStoikCoord(2, first, last); }},
        {"TopStoikCoord(2).", [&] { g.TopStoikCoord(0, first, last); }},
        {"LeftStoikCoord(1).", [&] { g.LeftStoikCoord(6, first, last); }},
        {"LeftStoikCoord(2).", [&] { g.LeftStoikCoord(0, first, last); }},
        {"RightStoikCoord(1).", [&] { g.RightStoikCoord(6, first, last); }},
        {"RightStoikCoord(2).", [&] { g.RightStoikCoord(0, first, last); }},
        {"LeftFullHeight(1).", [&] { g.LeftFullHeight(6); }},
        {"LeftFullHeight(2).", [&] { g.LeftFullHeight(0); }},
        {"RightFullHeight(1).", [&] { g.RightFullHeight(6); }},
        {"RightFullHeight(2).", [&] { g.RightFullHeight(0); }},
        {"ThisTopFullWidth(1).", [&] { g.ThisTopFullWidth(2); }},
        {"ThisTopFullWidth(2).", [&] { g.ThisTopFullWidth(0); }},
        {"MinHeightBottom.", [&] { g.MinHeightBottom(0, 2); }},
        {"MinHeightTop.", [&] { g.MinHeightTop(0, 2); }},
        {"MinWidthLeft.", [&] { g.MinWidthLeft(0, 6); }},
        {"MinWidthRight.", [&] { g.MinWidthRight(0, 6); }},
        {"SetHeightRangeBottom(1).", [&] { g.SetHeightRangeBottom(0, 2, 10); }},
        {"SetHeightRangeTop(1).", [&] { g.SetHeightRangeTop(6, 8, 10); }},
        {"SetWidthRangeLeft(1).", [&] { g.SetWidthRangeLeft(0, 6, 10); }},
        {"SetWidthRangeRight(1).", [&] { g.SetWidthRangeRight(0, 6, 10); }},
        {"SetGlubPolkBottom(1).", [&] { g.SetGlubPolkBottom(2, 500); }},
        {"SetGlubPolkBottom(2).", [&] { g.SetGlubPolkBottom(0, 500); }},
        {"SetGlubPolkTop(1).", [&] { g.SetGlubPolkTop(2, 500); }},
        {"SetGlubPolkTop(2).", [&] { g.SetGlubPolkTop(0, 500); }},
        {"SetGlubStoikLeft.", [&] { g.SetGlubStoikLeft(0, 500); }},
        {"SetGlubStoikRight(1).", [&] { g.SetGlubStoikRight(6, 500); }},
        {"SetGlubStoikRight(2).", [&] { g.SetGlubStoikRight(0, 500); }},
        {"SetFullLeftStenk(1).", [&] { g.SetFullLeftStenk(6); }},
        {"SetFullLeftStenk(2).", [&] { g.SetFullLeftStenk(0); }},
        {"SetFullRightStenk(1).", [&] { g.SetFullRightStenk(6); }},
        {"SetFullRightStenk(2).", [&] { g.SetFullRightStenk(0); }},
        {"StenkPropEdit(2).", [&] { g.SetPropStenkRight(&value, 6); }},
        {"StenkPropEdit(3).", [&] { g.SetPropStenkRight(&value, 0); }},
        {"StenkPropEdit(4).", [&] { g.SetPropStenkBottom(&value, 2); }},
        {"StenkPropEdit(5).", [&] { g.SetPropStenkBottom(&value, 0); }},
        {"StenkPropEdit(6).", [&] { g.SetPropStenkLeft(&value, 6); }},
        {"StenkPropEdit(7).", [&] { g.SetPropStenkLeft(&value, 0); }},
        {"SetPropStenkTop.", [&] { g.SetPropStenkTop(&value, 2); }},
        {"SetPropStenkTop (2).", [&] { g.SetPropStenkTop(&value, 0); }},
        {"SectZadnStenkHeight.", [&] { g.SectZadnStenkHeight(0, 0); }},
        {"SectZadnStenkWidth.", [&] { g.SectZadnStenkWidth(0); }},
        {"CalcPotolok(1).", [&] { model.CalcPotolok(); }},
        {"CalcPotolok(2).", [&] { model.CalcPotolok(); }},
        {"CalcPotolok(3).", [&] {
             // Set inside the run because the loop puts 2800 back before each case. Two sections
             // make 800, over 500 but within two boards; under 2800 even the full 1200 needs no
             // cut.
             Firm_Dedar_Sets().MaxDlinDSP = 500;  // each line of two sections cut once
             // The loop does not put this one back, so the cases after this one start with 0 as
             // well.
             Firm_Dedar_Sets().WidthPotolokOst = 0;
             model.CalcPotolok();
         }},
        {"CalcStoik(1).", [&] { model.CalcStoik(); }},
        {"CalcStoik(2).", [&] { model.CalcStoik(); }},
        {"CalcStoik(3).", [&] { model.CalcStoik(); }},
        {"CalcStoik(4).", [&] { model.CalcStoik(); }},
        {"CalcPolk(1).", [&] { model.CalcPolk(); }},
        {"CalcPolk(2).", [&] { model.CalcPolk(); }},
        {"CalcPolk(3).", [&] { model.CalcPolk(); }},
        {"CalcPolk(4).", [&] { model.CalcPolk(); }},
        {"CalcPolk(5).", [&] { model.CalcZadnStenk(); }},
        {"CalcPodium.", [&] { model.CalcPodium(); }, true},
    };
    for (const Case& c : cases) {
        grid().Clear();
        // The case before left the limit at 0. It is raised while the grid is built and joined,
        // and dropped again only for the walk under test.
        Firm_Dedar_Sets().LoopBreak = 100;
        c.podium ? buildPodium() : buildJoinedGrid();
        Firm_Dedar_Sets().LoopBreak = 0;
        Firm_Dedar_Sets().MaxDlinDSP = 2800;
        // Cleared after building, so that what is found below was reported by the run itself.
        dialogs->errors.clear();
        c.run();
        const QString message = QStringLiteral("Возникло зацикливание. Прерываю расчёт.") + QString::fromUtf8(c.name);
        // One run may stop several walks, as CalcStoik does for its four cases, so the message is
        // looked for among all those recorded rather than expected alone.
        EXPECT_TRUE(dialogs->errors.contains(message)) << c.name << ": " << dialogs->errors.join(u'\n').toStdString();
    }
}
