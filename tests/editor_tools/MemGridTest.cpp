// The size grid: its arithmetic (calculated and fixed parts, the rest, the door widths, the
// checks) and the door mode of the dialog.
#include "editor/MemGrid.h"
#include "model/FirmDedarSets.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Pulls the sizes out in row order, so that one comparison covers their values, number and order.
std::vector<Fixed> Sizes(const std::vector<TMemGridRow>& rows) {
    std::vector<Fixed> sizes;
    for (const TMemGridRow& r : rows) sizes.push_back(r.Razm);
    return sizes;
}

// RecalcRazm takes the walls and the fixed parts off the length, and the calculated parts share
// what is left in whole millimetres. In the first case two walls of 16 stand between three parts:
// 600 - 32 = 568 gives 189 each, and the millimetre left over makes the first part 190.
TEST(MemGridCalc, CalculatedPartsShareWhatTheFixedOnesAndTheWallsLeave) {
    struct Case {
        const char* what;
        TMemGridMode mode;
        Fixed length, tolst;
        bool rightStenk;
        std::vector<std::optional<int>> fixed;  // a size typed, or none for a calculated part
        bool firstWall;
        std::vector<Fixed> expected;
        const char* message;
    } cases[] = {
        {"the rest to the first parts", TMemGridMode::Hor, 600, 16, false, {{}, {}, {}}, false, {190, 189, 189}, ""},
        {"a fixed part, four walls", TMemGridMode::Vert, 1000, 16, true, {{}, 400, {}}, true, {268, 400, 268}, ""},
        {"all fixed, sum right", TMemGridMode::Vert, 432, 16, false, {200, 200}, true, {200, 200}, ""},
        {"all fixed, sum wrong", TMemGridMode::Vert, 1000, 16, true, {200, 200}, true, {200, 200},
         "Нет поля для автоматического расчёта, а сумма не сходится!"},
        {"a fraction to the last part", TMemGridMode::Hor, *Fixed::parse(u"600.5"), 16, false, {{}, {}, {}}, false,
         {190, 189, *Fixed::parse(u"189.5")}, ""},
        {"doors a millimetre apart take the larger", TMemGridMode::Door, 1401, 0, false, {{}, {}}, true, {701, 701}, ""},
        {"doors of 1845", TMemGridMode::Door, 1845, 0, false, {{}, {}, {}}, true, {615, 615, 615}, ""},
    };
    // Doors must end up equal, so their sum may exceed the length: 1401 gives 701 and 700, and
    // both become 701.
    for (const Case& c : cases) {
        TMemGridParams p{c.mode, c.length, c.tolst, c.rightStenk};
        p.loopBreak = 100;
        std::vector<TMemGridRow> rows = MemGridRows(c.mode, int(c.fixed.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            // A typed size counts as fixed through the cleared AvtoCalc; with the flag still set
            // the part would belong to the calculated ones.
            if (c.fixed[i]) rows[i].Razm = *c.fixed[i], rows[i].AvtoCalc = false;
        }
        rows[0].LeftStenk = c.firstWall;
        EXPECT_EQ(RecalcRazm(rows, p), QString::fromUtf8(c.message)) << c.what;
        // Checked after a failure too: with the wrong sum the typed sizes stay as they were,
        // though 400 and three walls of 16 make 448, not 1000.
        EXPECT_EQ(Sizes(rows), c.expected) << c.what;
    }
}

TEST(MemGridCalc, TheDoorModeTakesTheAllowancesAndPlanksOffTheTotal) {
    TMemGridParams p{TMemGridMode::Door, 1845, 16};
    p.leftAllowance = 18;
    p.rightAllowance = *Fixed::parse(u"16.4");
    // The allowances make 18 + 16.4 = 34.4, and the correction comes out in whole millimetres,
    // negative because it shortens the total.
    EXPECT_EQ(CorrectRazmInp(p), Fixed(-34));
    p.leftPrim = true;
    // A plank on the left side takes one more thickness of 16 off.
    EXPECT_EQ(CorrectRazmInp(p), Fixed(-50));
    EXPECT_EQ(CorrectRazmInp({TMemGridMode::Hor, 1845, 16}), Fixed(0));
}

TEST(MemGridCalc, TheCheckRefusesSmallPartsAndAWrongSum) {
    TMemGridParams p{TMemGridMode::Vert, 432, 16, false};
    std::vector<TMemGridRow> rows = MemGridRows(TMemGridMode::Vert, 2);
    // Together with two walls of 16 these sizes fill the 432 exactly, so the refusal can come from
    // the first size alone: 10 itself is already too small, 11 passes. The message counts sections
    // from 1.
    rows[0].Razm = 10, rows[1].Razm = 390;
    EXPECT_EQ(ErrRazm(rows, p), QStringLiteral("Размеры должны быть больше 10. Секция 1"));
    rows[0].Razm = 11;
    EXPECT_EQ(ErrRazm(rows, p), QStringLiteral("Не сходится сумма!!!"));
    rows[1].Razm = 389;
    EXPECT_EQ(ErrRazm(rows, p), QString());
}

TEST(MemGridCalc, HandingOutTheRestStopsAtTheLoopLimit) {
    // Two fixed parts first: the rest reaches the calculated ones after the limit of steps.
    TMemGridParams p{TMemGridMode::Vert, 1001, 0, false};
    // With no wall thickness, 1001 - 200 = 801 leaves 400 for each calculated part and one
    // millimetre to hand out, which has to pass both fixed rows first.
    std::vector<TMemGridRow> rows = MemGridRows(TMemGridMode::Vert, 4);
    for (int i = 0; i < 2; ++i) rows[i].Razm = 100, rows[i].AvtoCalc = false;
    p.loopBreak = 1;
    EXPECT_EQ(RecalcRazm(rows, p), QStringLiteral("Возникло зацикливание. Прерываю расчёт."));
    p.loopBreak = 100;
    EXPECT_EQ(RecalcRazm(rows, p), QString());
    EXPECT_EQ(Sizes(rows), (std::vector<Fixed>{100, 100, 401, 400}));
}

TEST(MemGrid, ATypedDoorWidthIsFixedAndTheOthersTakeTheRest) {
    ScopedRecordingDialogs dialogs;
    // No TMemGridParams is passed to the dialog, so the step limit is set in the firm's settings
    // before it opens.
    StartFirmDedarSets(QString()).LoopBreak = 100;
    TDoorSet set{3, 1845};
    set.sizes.assign(3, Fixed(615));
    set.topPrim = true;
    bool checked = false;
    // NewDoorSet blocks until its window closes, so the checks are queued beforehand and run
    // inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* grid = qobject_cast<TfmMemGrid*>(QApplication::activeModalWidget());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->windowTitle(), QStringLiteral("Размеры"));
        EXPECT_EQ(grid->ehRazm->item(0, 0)->text(), QStringLiteral("Дверь 1"));
        EXPECT_EQ(grid->ehRazm->horizontalHeaderItem(0)->text(),
                  QStringLiteral("№ секции"));  // one title in every mode
        EXPECT_TRUE(grid->cbTopPrim->isChecked());
        // Changing the text of the size cell clears the check mark beside it at once, which makes
        // this width a fixed one.
        grid->ehRazm->item(1, 1)->setText(QStringLiteral("645"));
        EXPECT_EQ(grid->ehRazm->item(1, 2)->checkState(), Qt::Unchecked);
        grid->cbBottomPrim->setChecked(true);
        // An ASSERT in the lambda leaves just the lambda, so this flag tells the test that the
        // checks ran to their end.
        checked = true;
        grid->accept();
    });
    ASSERT_TRUE(TfmMemGrid::NewDoorSet(set));
    EXPECT_TRUE(checked);
    // The typed 645 leaves 1845 - 645 = 1200, that is 600 for each of the other two doors.
    EXPECT_EQ(set.sizes, (std::vector<Fixed>{600, 645, 600}));
    EXPECT_TRUE(set.topPrim && set.bottomPrim);
    EXPECT_FALSE(set.leftPrim);

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    // Widths the calculation would not produce for 1845, so anything written back by the closed
    // dialog would show.
    set.sizes.assign(3, Fixed(1));
    EXPECT_FALSE(TfmMemGrid::NewDoorSet(set));
    EXPECT_EQ(set.sizes, (std::vector<Fixed>{1, 1, 1}));
}

}  // namespace
