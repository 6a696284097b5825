// The door-group commands on real models: a new sliding group through its count, edging and
// door grid, a hinged group through the inspector, a group moved to another range, the door
// replacement, the planks and the deletes, and the parts-list lines a recalculation then gives.
#include "editor/EditorController.h"
#include "editor/EditorOps.h"
#include "editor/MemGrid.h"
#include "tests/model/CalcTestSupport.h"

#include <array>
#include <deque>

namespace {

// Drives the door-group operations and the mouse tools on a real model, then reads the groups,
// doors and recorded prompts back. The fixture joins three pieces on that model: a view whose
// calls do nothing, operations with scripted edging, door grid and inspector, and a controller
// that turns pixels into calls of those operations. A test queues its answers first, then either
// calls an operation with a range in model millimetres or works a tool at bitmap pixels. Since
// nothing is drawn, a test that clicks on a door first writes the door's bitmap rectangle itself.
// Two tests near the end recalculate the finished group and compare the parts it gives.
class QuietView : public TEditorView {
public:
    void RedrawAll() override {}
    void RedrawSelection() override {}
    void ResizeBitmap() override {}
    void UpdateCaption() override {}
    void ShowMessages() override {}
    void ShowCursor(const QString&, const QString&) override {}
    void DrawRangeFrame(const QRect&) override {}
};

// The operations with scripted dialogs: the edging answered, the door grid and the inspector
// recorded and answered.
class ScriptedOps : public TEditorOps {
public:
    using TEditorOps::TEditorOps;
    QString edging = QStringLiteral("Дерево");
    std::vector<TDoorSet> grids;    // the door grids as they were shown
    // False acts as a cancelled grid: the set is still recorded, but the base operation is not
    // run.
    bool gridOk = true;
    std::deque<bool> doorAnswers;   // the inspector on a door: accepted or not (accepted when none)
    std::function<void(TDoors_CollectionItem*)> editDoor;  // what the user changes in it
    QList<const TPlank*> planksShown;

    QString GetTypeDoorMat() override { return edging; }
    // The set is recorded before the base sees it, so grids holds what the operation proposed. An
    // accepted grid still goes through the base, which is what refuses a count that is too large.
    bool NewDoorSet(TDoorSet& set) override {
        grids.push_back(set);
        return gridOk && TEditorOps::NewDoorSet(set);
    }
    bool HasInspector() const override { return true; }
    // The edit is applied before the answer is taken, so a cancelled inspector leaves its changes
    // in the edited door itself. A test of a cancel therefore has to look at the other doors.
    bool EditDoor(int g, int d) override {
        if (editDoor) editDoor(model_.ItemDedar()->Doors()->GrupDoor(g)->Doors()->Door(d));
        if (doorAnswers.empty()) return true;
        const bool ok = doorAnswers.front();
        doorAnswers.pop_front();
        return ok;
    }
    bool EditPlank(TPlank* plank) override { return planksShown << plank, true; }
};

// The bitmap pixel of a model point at the default scale 0.15 and margins 30.
QPoint Px(int x, int y) { return {30 + x * 15 / 100, 30 + y * 15 / 100}; }

class DoorGroupTest : public CalcTest {
protected:
    // The base runs first so that the firm values set here are the ones in force. The expected
    // sizes rest on them: wooden doors overlap by 20 once and by 25 for each door after the
    // second, metal doors by 30 the first time, and a sliding door loses 2 of its height.
    void SetUp() override {
        CalcTest::SetUp();
        TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
        firm.TreeWord = QStringLiteral("Дерево");
        firm.PeresechDoorTree1 = 20;
        firm.PeresechDoorTree2 = 25;
        firm.PeresechDoorMetal1 = 30;
        firm.PeresechDoorMetal2 = 35;
        firm.ZapasRegDoor = 2;
        firm.TopOtstDverPetl = 3;
        // The scale has to agree with Px, or the clicks would land on other model points than the
        // tests name.
        model.SetMashtab(0.15);
    }
    TArrGrupDoors_ListCollection& doors() { return *model.ItemDedar()->Doors(); }
    TGrupDoors_CollectionItem* group(int g) { return doors().GrupDoor(g); }
    // Drags a door tool from one model point to another.
    void Drag(int x1, int y1, int x2, int y2) {
        tools.Move(Px(x1, y1));
        tools.Press(Qt::LeftButton, Px(x1, y1));
        tools.Move(Px(x2, y2));
        tools.Release(Qt::LeftButton, Px(x2, y2));
    }
    // Px drops fractions: x = 450 becomes pixel 30 + 67 = 97, which is about 446 back in the
    // model. Points well inside a section or door keep this from mattering.
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        tools.Press(button, Px(x, y));
        tools.Release(button, Px(x, y));
    }

    QuietView view;
    // Members are made in the order declared, so ops and view exist before the controller that is
    // given them, and outlive it.
    ScriptedOps ops{model};
    TEditorController tools{model, ops, view};
};

// Three wooden doors have two overlaps, 20 + 25 = 45, so the grid is offered 1800 + 45 = 1845 and
// each door gets 1845 / 3 = 615.
TEST_F(DoorGroupTest, ThreeWoodenDoorsOver1800mmShareTheOpeningWithTheirOverlaps) {
    build({"0 0 600 2400", "600 0 1200 2400", "1200 0 1800 2400"});
    dialogs->numbers = {Fixed(3)};
    const int g = ops.NewDoor({0, 0, 0}, {1800, 2400, 600});
    ASSERT_EQ(g, 0);
    ASSERT_EQ(dialogs->numberPrompts.size(), 1u);
    EXPECT_EQ(dialogs->numberPrompts[0].label, QStringLiteral("Количество дверей"));
    // The proposal of 2 is only a starting value; the queued answer of 3 decides the count.
    EXPECT_EQ(dialogs->numberPrompts[0].proposed, Fixed(2));
    ASSERT_EQ(ops.grids.size(), 1u);
    EXPECT_EQ(ops.grids[0].total, Fixed(1845));
    // No walls at the sides: the outer planks are offered, and above and below too.
    EXPECT_TRUE(ops.grids[0].leftPrim && ops.grids[0].rightPrim && ops.grids[0].topPrim && ops.grids[0].bottomPrim);
    TDoors_ListCollection& d = *group(0)->Doors();
    ASSERT_EQ(d.Count(), 3);
    // The offsets add up whole door widths without taking the overlaps off, so the last door ends
    // at 1230 + 615 = 1845, past the 1800 opening.
    const int offsets[] = {0, 615, 1230};
    // Neighbours alternate between the two lines, because doors that overlap cannot run on the
    // same one.
    const TLineDoor lines[] = {TDoors_CollectionItem::BottomLineDoor, TDoors_CollectionItem::FrontLineDoor,
                               TDoors_CollectionItem::BottomLineDoor};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.Door(i)->Width(), Fixed(615)) << i;
        EXPECT_EQ(d.Door(i)->CoordDoor()->X(), Fixed(offsets[i])) << i;
        EXPECT_EQ(d.Door(i)->LineDoor(), lines[i]) << i;
    }
    EXPECT_EQ(group(0)->TypeDoor(), TGrupDoors_CollectionItem::RazdvigDoor);
    // The planks the grid kept are active with chipboard; the top and bottom ones take their
    // thickness off the doors' height, with the firm's allowance.
    for (TPlank* p : {group(0)->PlankaPrimLeft(), group(0)->PlankaPrimTop(), group(0)->PlankaPrimBottom()})
        EXPECT_TRUE(p->Stenk()->Act());
    EXPECT_EQ(d.Door(0)->Height(), Fixed(2400 - 2 - 16 - 16));
}

// A side with a wall offers no plank, and neither does a podium below. The height loses 2 and then
// the thickness of whatever closes the top and bottom: two 16 mm planks give 2000 - 2 - 32 = 1966,
// while walls of 20 and 22 give 1956.
TEST_F(DoorGroupTest, TheEdgingSetsTheOverlapsAndTheWallsTheAllowancesAndPlanks) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> grid;
        const char* edging;
        int count;
        // The width of the range plus the overlaps. Side walls are not taken off: with walls of 16
        // and 18 the total is still 900 + 20 = 920, and the left wall shows only in firstX = 16.
        int total;
        // Whether the door grid was offered a plank on that side.
        bool left, right, top, bottom;
        int firstX, height;
    } cases[] = {
        {"one metal door", {"0 0 900 2000"}, "Металл", 1, 900, true, true, true, true, 0, 2000 - 2 - 32},
        {"two metal doors", {"0 0 900 2000"}, "Металл", 2, 930, true, true, true, true, 0, 2000 - 2 - 32},
        {"four wooden doors", {"0 0 900 2000"}, "Дерево", 4, 900 + 20 + 2 * 25, true, true, true, true, 0, 1966},
        {"walls all round", {"0 0 900 2000 L16 R18 T20 B22"}, "Дерево", 2, 920, false, false, false, false, 16,
         2000 - 2 - 20 - 22},
        {"a podium below", {"0 0 900 1900 L", "0 1900 900 2000 P"}, "Дерево", 2, 920, false, true, true, false, 18,
         1900 - 2 - 16},
    };
    for (const Case& c : cases) {
        // Sections, groups and recorded grids all start empty in each round, so index 0 below
        // belongs to the present case.
        grid().Clear();
        doors().Clear();
        ops.grids.clear();
        build(c.grid);
        ops.edging = QString::fromUtf8(c.edging);
        dialogs->numbers = {Fixed(c.count)};
        // The range is the first section alone. In the podium case it ends at 1900, so the podium
        // lies just outside it.
        const TSect_CollectionItem* s = grid().Sect(0);
        ASSERT_EQ(ops.NewDoor(PointOf(s->Top()), PointOf(s->Bottom())), 0) << c.what;
        const TDoorSet& set = ops.grids.at(0);
        EXPECT_EQ(set.total, Fixed(c.total)) << c.what;
        EXPECT_EQ(set.count, c.count) << c.what;
        EXPECT_EQ((std::array{set.leftPrim, set.rightPrim, set.topPrim, set.bottomPrim}),
                  (std::array{c.left, c.right, c.top, c.bottom}))
            << c.what;
        EXPECT_EQ(group(0)->Doors()->Door(0)->CoordDoor()->X(), Fixed(c.firstX)) << c.what;
        EXPECT_EQ(group(0)->Doors()->Door(0)->Height(), Fixed(c.height)) << c.what;
    }
}

// Three ways to give up, at the count, at the grid's own limit and at the grid's cancel. Each
// returns -1 and must leave no half-made group behind.
TEST_F(DoorGroupTest, ACancelledCountOrGridMakesNoGroup) {
    build({"0 0 900 2000"});
    dialogs->numbers = {std::nullopt};
    EXPECT_EQ(ops.NewDoor({0, 0, 0}, {900, 2000, 600}), -1);
    EXPECT_TRUE(ops.grids.empty());
    dialogs->numbers = {Fixed(101)};  // more doors than the door grid takes: refused with its message
    EXPECT_EQ(ops.NewDoor({0, 0, 0}, {900, 2000, 600}), -1);
    EXPECT_EQ(dialogs->errors.size(), 1);
    // The count of 2 is acceptable, so this time the refusal comes from the grid being cancelled.
    ops.gridOk = false;
    dialogs->numbers = {Fixed(2)};
    EXPECT_EQ(ops.NewDoor({0, 0, 0}, {900, 2000, 600}), -1);
    EXPECT_EQ(doors().Count(), 0);
}

TEST_F(DoorGroupTest, AMissingCornerSectionIsReportedOncePerSideAndOffersNoPlank) {
    build({"0 0 900 2000"});
    dialogs->numbers = {Fixed(2)};
    // The range starts 100 below the section's top and ends 100 above its bottom, so neither end
    // is a section's corner. The group is made all the same and gets index 0; the two identical
    // messages are one for the left side and one for the right.
    ASSERT_EQ(ops.NewDoor({0, 100, 0}, {900, 1900, 600}), 0);
    EXPECT_EQ(dialogs->errors, (QStringList{QStringLiteral("Необходимо пересчитать двери.NewDoor."),
                                            QStringLiteral("Необходимо пересчитать двери.NewDoor.")}));
    EXPECT_FALSE(ops.grids.at(0).leftPrim);
    EXPECT_FALSE(ops.grids.at(0).rightPrim);
}

TEST_F(DoorGroupTest, AHingedGroupGetsOneDoorFillingTheOpeningAndCancelRemovesIt) {
    build({"0 0 600 2000 L16 T18", "600 0 1200 2000 R16 B20"});
    ASSERT_EQ(ops.NewDoorPetli({0, 0, 0}, {1200, 2000, 600}), 0);
    ASSERT_EQ(group(0)->Doors()->Count(), 1);
    EXPECT_EQ(group(0)->TypeDoor(), TGrupDoors_CollectionItem::PetliDoor);
    // The door fills the opening between the side walls, 1200 - 16 - 16 = 1168, and starts where
    // the left wall ends. The border between the two sections takes nothing off.
    EXPECT_EQ(group(0)->Doors()->Door(0)->Width(), Fixed(1200 - 16 - 16));
    EXPECT_EQ(group(0)->Doors()->Door(0)->CoordDoor()->X(), Fixed(16));

    // The inspector is asked about a door by its group's index, so the group is already in the
    // list by then and a cancel has to take it out again.
    ops.doorAnswers = {false};
    EXPECT_EQ(ops.NewDoorPetli({0, 0, 0}, {600, 2000, 600}), -1);
    EXPECT_EQ(doors().Count(), 1);
    // Corners that are no section's: both messages, no group.
    EXPECT_EQ(ops.NewDoorPetli({10, 0, 0}, {1190, 2000, 600}), -1);
    EXPECT_EQ(dialogs->errors, (QStringList{QStringLiteral("Ошибка определения. Ф-ция NewDoor,SectNL"),
                                            QStringLiteral("Ошибка определения. Ф-ция NewDoor,SectNR")}));
    EXPECT_EQ(doors().Count(), 1);
}

// Moving is a pick-up and a put-down: the click takes the group out of the list, and the next drag
// makes a new one over its range with the old count and fillings.
TEST_F(DoorGroupTest, AGroupMovedToAnotherRangeKeepsItsDoorsAndFillings) {
    build({"0 0 900 2000", "900 0 1800 2000", "1800 0 2700 2000"});
    dialogs->numbers = {Fixed(3)};
    tools.SelectTool(10002, TToolKind::Elem);
    // From the first section to the second, so the group spans 0 to 1800.
    Drag(450, 1000, 1350, 1000);
    ASSERT_EQ(doors().Count(), 1);
    // Every door gets a colour code of its own, so doors restored in the wrong order would show.
    for (int i = 0; i < 3; ++i) Paint(group(0)->Doors()->Door(i)->Material(), 5, 4, QStringLiteral("MIRROR%1").arg(i));
    Paint(group(0)->Napravl()->TopNapr(), 17, 0, "ALU");
    // Where the first door is drawn, for the mouse.
    group(0)->Doors()->Door(0)->SetP1(Px(100, 100));
    // The click at (450, 1000) falls inside this rectangle; without it there would be no door
    // under the mouse to pick up.
    group(0)->Doors()->Door(0)->SetP2(Px(800, 1900));

    tools.SelectTool(106, TToolKind::Sect);
    Click(450, 1000);
    ASSERT_EQ(doors().Count(), 0);
    // The first drag used up its answer, and the put-down asks for the count again.
    dialogs->numbers = {Fixed(3)};
    Drag(1350, 1000, 2250, 1000);  // the count proposed is the group's own
    ASSERT_EQ(doors().Count(), 1);
    EXPECT_EQ(dialogs->numberPrompts.back().proposed, Fixed(3));
    // The drag ran from the second section to the third, so the range now starts at 900 and ends
    // at 2700, the outer edges of both.
    EXPECT_EQ(group(0)->Top()->X(), Fixed(900));
    EXPECT_EQ(group(0)->Bottom()->X(), Fixed(2700));
    ASSERT_EQ(group(0)->Doors()->Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(group(0)->Doors()->Door(i)->Material()->Color()->KodKolor(), QStringLiteral("MIRROR%1").arg(i));
    EXPECT_EQ(group(0)->Napravl()->TopNapr()->Color()->KodKolor(), "ALU");
    EXPECT_FALSE(model.DoorGroupPicked);
}

TEST_F(DoorGroupTest, ADeleteAsksWithTheStopIconAndNoKeepsTheGroup) {
    build({"0 0 900 2000"});
    AddDoors(model, "0 0 900 2000 sliding 450 450");
    group(0)->Doors()->Door(0)->SetP1(Px(100, 100));
    group(0)->Doors()->Door(0)->SetP2(Px(400, 1900));
    // 105 deletes the whole group, 103 the one door under the mouse. The questions pile up in
    // asked, so there is one after the first round and two after the second.
    for (int code : {105, 103}) {
        tools.SelectTool(code, TToolKind::Sect);
        dialogs->answers = {false};
        Click(200, 1000);
        ASSERT_EQ(dialogs->asked.size(), code == 105 ? 1u : 2u);
        EXPECT_EQ(dialogs->asked.back().icon, DialogIcon::Stop);
        EXPECT_EQ(dialogs->asked.back().caption, QStringLiteral("Удаление"));
        EXPECT_EQ(doors().Count(), 1);
        EXPECT_EQ(group(0)->Doors()->Count(), 2);
    }
    EXPECT_EQ(dialogs->asked[0].text, QStringLiteral("Удалить группу дверей ?"));
    EXPECT_EQ(dialogs->asked[1].text, QStringLiteral("Удалить дверь ?"));
    dialogs->answers = {true};
    tools.SelectTool(105, TToolKind::Sect);
    Click(200, 1000);
    EXPECT_EQ(doors().Count(), 0);
}

TEST_F(DoorGroupTest, AnAcceptedDoorGivesItsFinishToItsGroupACancelledOneToNone) {
    build({"0 0 900 2000"});
    AddDoors(model, "0 0 900 2000 sliding 300 300 300");
    // The script runs at each inspector call, whether that call is then accepted or cancelled.
    ops.editDoor = [](TDoors_CollectionItem* d) {
        Paint(d->Material(), 5, 4, "MIRROR");
        d->LeftOkantovColor()->KromkID()->SetCaption(QStringLiteral("GOLD"));
        d->SetNotDefault(true);
    };
    ops.doorAnswers = {false};
    // A cancel also returns true, so the result does not tell whether the finish was passed on.
    // Doors 0 and 2 do, since door 1 was edited directly by the script.
    EXPECT_TRUE(ops.ReplPropDoor(0, 1));
    EXPECT_EQ(group(0)->Doors()->Door(0)->Material()->Color()->KodKolor(), "");
    EXPECT_EQ(group(0)->Doors()->Door(2)->Material()->Color()->KodKolor(), "");
    // The queue of answers is empty now, which counts as accepted.
    EXPECT_TRUE(ops.ReplPropDoor(0, 1));
    for (int i : {0, 2}) {
        const TDoors_CollectionItem* d = group(0)->Doors()->Door(i);
        EXPECT_EQ(d->Material()->Color()->KodKolor(), "MIRROR") << i;
        EXPECT_EQ(d->LeftOkantovColor()->KromkID()->Caption(), "GOLD") << i;
        EXPECT_TRUE(d->NotDefault()) << i;
        EXPECT_EQ(d->Width(), Fixed(300)) << i;
    }
}

TEST_F(DoorGroupTest, APlankIsEditedWhereItsBandHoldsThePoint) {
    build({"0 0 900 2000"});
    TGrupDoors_CollectionItem* g = AddDoors(model, "0 0 900 2000 sliding 450 450");
    for (TPlank* p : {g->PlankaPrimLeft(), g->PlankaPrimRight(), g->PlankaPrimTop(), g->PlankaPrimBottom()})
        TGrupDoors_CollectionItem::DefaultPlank(p);
    struct Case {
        int x, y;
        // The planks in the order they are shown. The order is compared too: at the upper right
        // corner the right plank comes before the top one.
        std::vector<const TPlank*> shown;
    } cases[] = {
        {8, 1000, {g->PlankaPrimLeft()}},
        {895, 1000, {g->PlankaPrimRight()}},
        {450, 10, {g->PlankaPrimTop()}},
        {450, 1990, {g->PlankaPrimBottom()}},
        {8, 8, {g->PlankaPrimTop()}},  // the left band leaves the top plank's out
        {895, 8, {g->PlankaPrimRight(), g->PlankaPrimTop()}},
        {450, 1000, {}},
    };
    // The result has to be true exactly when at least one plank was shown.
    for (const Case& c : cases) {
        ops.planksShown.clear();
        EXPECT_EQ(ops.EditPlankXY(0, {c.x, c.y, 0}), !c.shown.empty()) << c.x << "," << c.y;
        EXPECT_EQ(std::vector<const TPlank*>(ops.planksShown.begin(), ops.planksShown.end()), c.shown)
            << c.x << "," << c.y;
    }
    g->PlankaPrimLeft()->Stenk()->SetAct(false);  // an inactive plank is not shown
    ops.planksShown.clear();
    EXPECT_FALSE(ops.EditPlankXY(0, {8, 1000, 0}));
}

TEST_F(DoorGroupTest, ARecalculationAfterANewSlidingGroupGivesItsFittingsAndRails) {
    // The cabinet of the calculation's sliding-group case, its group made by the tool.
    build({"0 0 500 2400 R16", "500 0 1500 2400", "1500 0 2500 2400 R"});
    // The drag covers the sections from 500 to 2500, a range of 2000; both rail types come out as
    // a single piece 16 longer than that.
    dialogs->numbers = {Fixed(2)};
    tools.SelectTool(10002, TToolKind::Elem);
    Drag(1000, 1200, 2000, 1200);
    ASSERT_EQ(doors().Count(), 1);
    ASSERT_EQ(group(0)->Doors()->Count(), 2);
    model.CalcDoorRazdvCompl();
    for (int type : {40, 39, 65}) EXPECT_EQ(only(type)->Kol(), 4) << type;
    EXPECT_EQ(lengthsOf(17), std::vector<Fixed>{2000 + 16});
    EXPECT_EQ(lengthsOf(35), std::vector<Fixed>{2000 + 16});
    // The range starts and ends on section corners, so no side is reported as missing.
    EXPECT_EQ(dialogs->errors, QStringList{});
}

}  // namespace

namespace {

// The fixture's TopOtstDverPetl of 3 is replaced here, before the door is made, because the height
// is fixed when the group is created.
TEST_F(DoorGroupTest, ARecalculationAfterANewHingedGroupGivesItsHeightsAndHinges) {
    // The cabinet of the calculation's case of a hinged door between two walls.
    Firm_Dedar_Sets().TopOtstDverPetl = 2;
    Firm_Dedar_Sets().MegduOtstDoorPetli = 4;
    Firm_Dedar_Sets().ThreePetliHeight = 0;
    build({"0 0 1000 2000 T16 B16"});
    tools.SelectTool(10001, TToolKind::Elem);
    // A drag that ends where it began makes a range of one section.
    Drag(500, 1000, 500, 1000);
    ASSERT_EQ(doors().Count(), 1);
    ASSERT_EQ(group(0)->Doors()->Count(), 1);
    // The 16 mm walls above and below leave 1968, and a further 4 come off. The width stays at the
    // full 1000, as this section has no side walls.
    EXPECT_EQ(group(0)->Doors()->Door(0)->Height(), 1964);
    EXPECT_EQ(group(0)->Doors()->Door(0)->Width(), 1000);
    model.CalcPetli();
    EXPECT_EQ(only(34)->Kol(), 3);
}

}  // namespace

namespace {

TEST_F(DoorGroupTest, TheInspectorsToolsComeWithItsDoorEditor) {
    TEditorOps plain{model};
    struct WithDoorEditor : TEditorOps {
        using TEditorOps::TEditorOps;
        // Opening the one code kEditDoorCode is enough for 201 and 410 as well: the base answers
        // for them by way of this virtual method. Code 409 needs no door editor, so the plain
        // operations support it too.
        bool Supports(int code) const override { return code == kEditDoorCode || TEditorOps::Supports(code); }
    } inspected{model};
    for (int code : {201, 410}) {
        EXPECT_FALSE(plain.Supports(code)) << code;
        EXPECT_TRUE(inspected.Supports(code)) << code;
    }
    EXPECT_TRUE(plain.Supports(409));
}

}  // namespace
