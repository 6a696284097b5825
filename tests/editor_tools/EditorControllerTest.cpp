// The editor's tools without a window: every tool code through the controller against a
// recording double of the model operations, and the selection, drags, door-group moves and
// element placement on real models.
#include "editor/EditorController.h"
#include "editor/EditorOps.h"
#include "editor/EditorSelection.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/TestDatabase.h"
#include "tests/model/GridBuilder.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

// Records the view calls that matter: full redraws and overlay redraws.
class ViewLog : public TEditorView {
public:
    // The two counters tell a command that changed the model from one that was given up: the first
    // asks for a full redraw, the second for the overlay alone.
    int redrawAll = 0, redrawSelection = 0;
    // The texts last sent to the coordinate panels.
    QString x, y;
    QList<QRect> frames;
    void RedrawAll() override { ++redrawAll; }
    void RedrawSelection() override { ++redrawSelection; }
    void ResizeBitmap() override {}
    void UpdateCaption() override {}
    void ShowMessages() override {}
    void ShowCursor(const QString& px, const QString& py) override { x = px, y = py; }
    void DrawRangeFrame(const QRect& frame) override { frames << frame; }
};

// Whole millimetres keep the log readable. Px(300, 500) is pixel (75, 105), which comes back as
// exactly 300,500.
QString Pt(const TMyPoint& p) { return QStringLiteral("%1,%2").arg(p.X.trunc()).arg(p.Y.trunc()); }

// Records every operation with its arguments and changes nothing.
class SpyOps : public TEditorOps {
public:
    using TEditorOps::TEditorOps;
    QStringList log;
    // Takes arguments of different types, as long as QVariant can hold them, and logs them in call
    // order: rec("SplitSect", 0, "h", 2) becomes "SplitSect(0,h,2)".
    template <typename... A>
    void rec(const char* name, A... args) {
        QStringList parts;
        ((parts << QVariant(args).toString()), ...);
        log << QString::fromLatin1(name) + u'(' + parts.join(u',') + u')';
    }
    // Here and below, the comma operator logs the call and then reports success, so the controller
    // goes on to the checks and recalculations that follow a command that worked. Operations
    // without an override still run in the base and leave nothing in the log.
    bool SplitSect(int n, bool h, int parts) override { return rec("SplitSect", n, h ? "h" : "v", parts), true; }
    void MergeSect(int a, int b) override { rec("MergeSect", a, b); }
    bool SetSosedRazm(int a, int b) override { return rec("SetSosedRazm", a, b), true; }
    void RecalcSectRazm(int n) override { rec("RecalcSectRazm", n); }
    void RecalcElemsAll() override { rec("RecalcElemsAll"); }
    void JoinStenks() override { rec("JoinStenks"); }
    bool SwitchStenkXY(int n, const TMyPoint& p) override { return rec("SwitchStenkXY", n, Pt(p)), true; }
    bool SetFullStenkXY(int n, const TMyPoint& p) override { return rec("SetFullStenkXY", n, Pt(p)), true; }
    bool SetTypeConnInvXY(int n, const TMyPoint& p) override { return rec("SetTypeConnInvXY", n, Pt(p)), true; }
    bool EditStenkXY(int n, const TMyPoint& p) override { return rec("EditStenkXY", n, Pt(p)), true; }
    bool DelElemXY(int n, const TMyPoint& p) override { return rec("DelElemXY", n, Pt(p)), true; }
    bool EditZadnStenk(int n) override { return rec("EditZadnStenk", n), true; }
    void VertLineMoveXY(int n, const TMyPoint& p) override { rec("VertLineMoveXY", n, Pt(p)); }
    void HorLineMoveXY(int n, const TMyPoint& p) override { rec("HorLineMoveXY", n, Pt(p)); }
    void SetGlubRange(int a, int b) override { rec("SetGlubRange", a, b); }
    void SetRadPolkRange(int a, int b) override { rec("SetRadPolkRange", a, b); }
    bool WinSpisElem(int n) override { return rec("WinSpisElem", n), true; }
    bool EditSectProps(int n) override { return rec("EditSectProps", n), true; }
    bool EditPodium(int n) override { return rec("EditPodium", n), true; }
    void SwitchPodium(int n) override { rec("SwitchPodium", n); }
    void SwitchZadnStenk(int n) override { rec("SwitchZadnStenk", n); }
    // 0 is taken as the index of the new element. It is also the index of the element that
    // DispatchTest puts in section 0.
    int NewElem(int n, int t) override { return rec("NewElem", n, t), 0; }
    int NewChildElem(int n, int e, int t) override { return rec("NewChildElem", n, e, t), 0; }
    bool EditElem(int n, int e, int j) override { return rec("EditElem", n, e, j), true; }
    int AddElem(int n, int t) override { return rec("AddElem", n, t), 0; }
    int AddElemChild(int n, int e, int t) override { return rec("AddElemChild", n, e, t), 0; }
    void CopyElem(int n, int e, int j, int c) override { rec("CopyElem", n, e, j, c); }
    void CheckSect(int n) override { rec("CheckSect", n); }
    void RecalcElemsSect(int n) override { rec("RecalcElemsSect", n); }
    // Success is reported but the door stays, so one model can serve a whole table of commands,
    // deletes included.
    bool DelDoorAsk(int g, int d) override { return rec("DelDoorAsk", g, d), true; }
    void DelGrupDoorAsk(int g) override { rec("DelGrupDoorAsk", g); }
    bool EditDoor(int g, int d) override { return rec("EditDoor", g, d), true; }
    bool ReplPropDoor(int g, int d) override { return rec("ReplPropDoor", g, d), true; }
    bool SwitchPlankaPrim(int g, const TMyPoint& p) override { return rec("SwitchPlankaPrim", g, Pt(p)), true; }
    bool EditPlankXY(int g, const TMyPoint& p) override { return rec("EditPlankXY", g, Pt(p)), true; }
    // 0 is the index of the new group; a refusal would be -1, as in the test of a group that
    // cannot be put down.
    int NewDoor(const TMyPoint& a, const TMyPoint& b) override { return rec("NewDoor", Pt(a), Pt(b)), 0; }
    int NewDoorPetli(const TMyPoint& a, const TMyPoint& b) override { return rec("NewDoorPetli", Pt(a), Pt(b)), 0; }
};

// The bitmap pixel of a model point at the default scale 0.15 and margins 30.
QPoint Px(int x, int y) { return {30 + x * 15 / 100, 30 + y * 15 / 100}; }

class EditorControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
        // The wall thickness behind the split sizes: two parts of 1000 mm with a 16 mm wall each
        // leave (1000 - 32) / 2 = 484.
        firm.TolDSP = 16;
        // Has to match the scale written into Px.
        model.SetMashtab(0.15);
    }
    TArrSect_ListCollection& grid() { return *model.ItemDedar()->Sect(); }
    // A door of group g covering the bitmap pixels from a to b.
    void DoorAt(int g, QPoint a, QPoint b) {
        // The door gets no width or height here, just its rectangle on the bitmap, so it serves
        // for finding a door under the mouse and not for checking sizes.
        TDoors_CollectionItem* door = model.ItemDedar()->Doors()->GrupDoor(g)->Doors()->Add();
        door->SetP1(a);
        door->SetP2(b);
    }
    // Goes through the controller with the recording operations, so it changes no sections or
    // doors by way of the overridden ones.
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        tools.Press(button, Px(x, y));
        tools.Release(button, Px(x, y));
    }

    // Declared first and so destroyed last: the recorder is in place for the whole life of the
    // model and the controller.
    ScopedRecordingDialogs dialogs;
    TModelDedar_ListCollection model;
    ViewLog view;
    SpyOps spy{model};
    // Made after the three objects it is given, since members are initialised in the order
    // declared.
    TEditorController tools{model, spy, view};
};

// Section 0 (with a podium) left of section 1, an element of type 99 round (300, 500) in
// section 0, a sliding group over both with a door round the same point on the bitmap.
class DispatchTest : public EditorControllerTest {
protected:
    void SetUp() override {
        EditorControllerTest::SetUp();
        BuildGrid(grid(), {"0 0 600 1000 LRTB P", "600 0 1200 1000 RTB"});
        grid().SetLeftRightSectN(1);
        TElemCollectionItem* el = grid().Sect(0)->Elems()->Add()->M()->El();
        // 99 is none of the types that the tools in the table place, so it cannot be mistaken for
        // one of them in the log.
        el->IDElem()->SetID(99);
        // An element's box is in model millimetres, while a door's is in bitmap pixels, which is
        // why only the door's corners go through Px.
        el->SetP1({250, 450});
        el->SetP2({350, 550});
        // No widths are given, so the group starts without doors and the one added next has index
        // 0.
        AddDoors(model, "0 0 1200 1000 sliding");
        // Covers x from 200 to 700, which takes in both the press at 300 and the line between the
        // sections at 600, but not the release at 900.
        DoorAt(0, Px(200, 400), Px(700, 600));
    }
};

struct DispatchCase {
    // Needed beside the code because the numbers repeat: Sect 1 splits a section, Elem 1 places an
    // element.
    TToolKind kind;
    int code;
    const char* expected;  // the operations of a press at (300, 500), a move and a release at (900, 500)
};

// The log shows the order as well as the operation. A section command runs first and JoinStenks
// closes it; door commands and ranges come after that JoinStenks. An element tool puts CheckSect
// and RecalcElemsSect in between, even for codes such as 50 and 109 that log no operation of their
// own.
TEST_F(DispatchTest, EveryToolCodeRunsItsOperation) {
    using K = TToolKind;
    // Arguments are the section first, then the element, then its child, with -1 for no child.
    // Ranges give sections 0 and 1, where the press and the release fell, and door groups give the
    // outer corners of the two. The codes 5 and 10 split into 6 parts because that is the count
    // answered below.
    const DispatchCase cases[] = {
        {K::Sect, 1, "SplitSect(0,h,2) JoinStenks()"},
        {K::Sect, 2, "SplitSect(0,h,3) JoinStenks()"},
        {K::Sect, 3, "SplitSect(0,h,4) JoinStenks()"},
        {K::Sect, 5, "SplitSect(0,h,6) JoinStenks()"},
        {K::Sect, 7, "SplitSect(0,v,2) JoinStenks()"},
        {K::Sect, 8, "SplitSect(0,v,3) JoinStenks()"},
        {K::Sect, 9, "SplitSect(0,v,4) JoinStenks()"},
        {K::Sect, 10, "SplitSect(0,v,6) JoinStenks()"},
        {K::Sect, 11, "JoinStenks()"},
        {K::Sect, 12, "JoinStenks()"},
        {K::Sect, 13, "RecalcSectRazm(0) RecalcElemsAll() JoinStenks()"},
        {K::Sect, 14, "RecalcSectRazm(0) RecalcElemsAll() JoinStenks()"},
        {K::Sect, 101, "EditElem(0,0,-1) RecalcElemsSect(0) JoinStenks()"},
        {K::Sect, 102, "DelElemXY(0,300,500) JoinStenks()"},
        {K::Sect, 103, "JoinStenks() DelDoorAsk(0,0)"},
        {K::Sect, 104, "JoinStenks() EditDoor(0,0)"},
        {K::Sect, 105, "JoinStenks() DelGrupDoorAsk(0)"},
        {K::Sect, 201, "JoinStenks() ReplPropDoor(0,0)"},
        {K::Sect, 204, "EditZadnStenk(0) JoinStenks()"},
        {K::Sect, 301, "JoinStenks() SetGlubRange(0,1)"},
        {K::Sect, 302, "WinSpisElem(0) JoinStenks()"},
        {K::Sect, 401, "SwitchStenkXY(0,300,500) JoinStenks()"},
        {K::Sect, 402, "SetFullStenkXY(0,300,500) JoinStenks()"},
        {K::Sect, 403, "JoinStenks()"},
        {K::Sect, 404, "SetTypeConnInvXY(0,300,500) JoinStenks()"},
        {K::Sect, 405, "EditStenkXY(0,300,500) JoinStenks()"},
        {K::Sect, 406, "EditZadnStenk(0) JoinStenks()"},
        {K::Sect, 407, "VertLineMoveXY(0,300,500) JoinStenks()"},
        {K::Sect, 408, "HorLineMoveXY(0,300,500) JoinStenks()"},
        {K::Sect, 409, "JoinStenks() SwitchPlankaPrim(0,300,500)"},
        {K::Sect, 410, "JoinStenks() EditPlankXY(0,300,500)"},
        {K::Sect, 411, "JoinStenks() SetRadPolkRange(0,1)"},
        {K::Sect, 412, "EditPodium(0) JoinStenks()"},
        {K::Sect, 10004, "EditSectProps(0) JoinStenks()"},
        {K::Elem, 1, "NewElem(0,12) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 6, "NewElem(0,14) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 9, "NewElem(0,64) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 17, "NewElem(0,31) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 50, "CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 10003, "SwitchPodium(0) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 50000, "SwitchZadnStenk(0) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 10001, "JoinStenks() NewDoorPetli(0,0,1200,1000) JoinStenks()"},
        {K::Elem, 10002, "JoinStenks() NewDoor(0,0,1200,1000) JoinStenks()"},
        {K::Elem, 101, "AddElem(0,52) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 107, "AddElem(0,41) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 116, "AddElem(0,46) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 108, "AddElemChild(0,0,53) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 115, "AddElemChild(0,0,54) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 110, "NewChildElem(0,0,47) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 113, "NewChildElem(0,0,44) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 114, "AddElemChild(0,0,45) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Elem, 109, "CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Catalogue, 7, "NewElem(0,7) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Catalogue, 125, "SwitchPodium(0) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
        {K::Catalogue, 126, "SwitchZadnStenk(0) CheckSect(0) RecalcElemsSect(0) JoinStenks()"},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Choosing the tool already in hand returns false, so each round starts with none and the
        // assertion on SelectTool holds whatever came before.
        tools.ClearTool();
        spy.log.clear();
        // Assigned afresh rather than added: only some tools ask for a count, and an unused answer
        // must not be left for a later case.
        dialogs->numbers = {Fixed(6)};
        ASSERT_TRUE(tools.SelectTool(c.code, c.kind));
        tools.Press(Qt::LeftButton, Px(300, 500));
        // One gesture serves every tool: those on a single section act on section 0 under the
        // press, and those on a range also take section 1 under the release.
        tools.Move(Px(900, 500));
        tools.Release(Qt::LeftButton, Px(900, 500));
        EXPECT_EQ(spy.log.join(u' '), QString::fromLatin1(c.expected));
    }
}

// A point on the border is inside neither section, so the whole section pass is skipped and even
// JoinStenks is missing. Doors are found by their rectangle on the bitmap, which does cover this
// point.
TEST_F(DispatchTest, AClickOnAWallLineRunsNoSectionCommandButTheDoorCommands) {
    // x = 600 is the line between the two sections.
    for (int code : {401, 1, 103}) {
        spy.log.clear();
        tools.SelectTool(code, TToolKind::Sect);
        Click(600, 500);
        EXPECT_EQ(spy.log.join(u' '), code == 103 ? QStringLiteral("DelDoorAsk(0,0)") : QString()) << code;
    }
}

TEST_F(DispatchTest, ChoosingTheSameToolTwiceKeepsIt) {
    EXPECT_TRUE(tools.SelectTool(401, TToolKind::Sect, QStringLiteral("aSetStenk")));
    // The second choice neither changes the tool nor switches it off.
    EXPECT_FALSE(tools.SelectTool(401, TToolKind::Sect, QStringLiteral("aSetStenk")));
    EXPECT_EQ(model.CurSectCommand, 401);
    EXPECT_TRUE(tools.SelectTool(6, TToolKind::Elem, QStringLiteral("aLamp")));
    // The two command fields exclude each other: taking an element tool resets the section command
    // to -1.
    EXPECT_EQ(model.CurSectCommand, -1);
    EXPECT_EQ(model.CurElemCommand, 6);
}

// While Drawing is set, both the mouse and the choice of a tool are turned away, so the tool in
// hand is still 401 afterwards.
TEST_F(DispatchTest, EventsDuringARedrawAreIgnored) {
    tools.SelectTool(401, TToolKind::Sect);
    model.Drawing = true;
    Click(300, 500);
    EXPECT_FALSE(tools.SelectTool(1, TToolKind::Sect));
    model.Drawing = false;
    EXPECT_TRUE(spy.log.isEmpty());
    EXPECT_EQ(model.CurSectCommand, 401);
}

// Type 45 is refused as an element of its own; in the table above it is reached by Elem tool 114,
// as a child of another element. After the message there is no NewElem, check or recalculation,
// and no full redraw.
TEST_F(DispatchTest, AViboTypeInTheGeneralElementCommandIsRefused) {
    tools.SelectTool(45, TToolKind::Catalogue);
    Click(300, 500);
    EXPECT_EQ(dialogs->errors, QStringList{TEditorController::kViboRefused});
    EXPECT_EQ(spy.log.join(u' '), QStringLiteral("JoinStenks()"));
    EXPECT_EQ(view.redrawAll, 0);
}

TEST_F(DispatchTest, CursorModelTruncatesTowardsZeroAndThePanelsStayOnTheCabinet) {
    struct {
        QPoint pixel;
        int x, y;
        // The panel texts, held between 0 and the cabinet's size, 1200 by 1000.
        const char *panelX, *panelY;
    } cases[] = {
        {{29, 29}, -6, -6, "0", "0"},        // left of the margin: -6.67 truncates to -6
        {{31, 32}, 6, 13, "6", "13"},        // 6.67 and 13.3 truncate down
        {{120, 105}, 600, 500, "600", "500"},
        {{400, 500}, 2466, 3133, "1200", "1000"},  // beyond the cabinet: its outer corner
    };
    for (const auto& c : cases) {
        tools.Move(c.pixel);
        // CursorModel is not held to the cabinet: at pixel 400 it keeps (400 - 30) / 0.15 = 2466
        // while the panel shows 1200.
        EXPECT_EQ(model.CursorModel.X, Fixed(c.x)) << c.pixel.x();
        EXPECT_EQ(model.CursorModel.Y, Fixed(c.y)) << c.pixel.y();
        EXPECT_EQ(view.x, QLatin1String(c.panelX));
        EXPECT_EQ(view.y, QLatin1String(c.panelY));
    }
}

// ---- on real models

class RealOpsTest : public EditorControllerTest {
protected:
    TEditorOps ops{model};
    // A second controller on the fixture's model, this one with operations that do change it. The
    // chosen tool and the range live in the model, so a test should work through one of the two
    // controllers and not mix them.
    TEditorController real{model, ops, view};
    void RealClick(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        real.Press(button, Px(x, y));
        real.Release(button, Px(x, y));
    }
};

TEST_F(RealOpsTest, ASplitRunsOnceOnTheSectionsUnderThePress) {
    BuildGrid(grid(), {"0 0 600 1000 LRTB"});
    real.SelectTool(1, TToolKind::Sect);  // two sections stacked; the new lower one holds the point
    // The press is in the lower half, so after the split it lies in the new section 1. Were the
    // sections looked up again while the command runs, that one would be split too and the count
    // would be 3.
    RealClick(300, 700);
    ASSERT_EQ(grid().Count(), 2);
    // As the grid proposes: each part under a top wall of 16 mm, 484 mm each; no wall under
    // the last part on the cabinet's bottom.
    EXPECT_EQ(grid().Sect(1)->Top()->Y(), Fixed(500));
    EXPECT_FALSE(grid().Sect(0)->BottomStenk()->Act());
    EXPECT_TRUE(grid().Sect(1)->TopStenk()->Act());
    EXPECT_FALSE(grid().Sect(1)->BottomStenk()->Act());
    EXPECT_EQ(view.redrawAll, 1);
}

TEST_F(RealOpsTest, ACancelledSectionCountChangesNothingAndRedrawsOnlyTheOverlay) {
    BuildGrid(grid(), {"0 0 600 1000 LRTB"});
    // The whole model as text, so a change anywhere in what is saved would show, not just in the
    // sections.
    const QByteArray before = model.GetXMLText();
    // This tool asks for the number of parts. No answer is queued, which the dialogs treat as a
    // cancel.
    real.SelectTool(5, TToolKind::Sect);
    RealClick(300, 500);
    ASSERT_EQ(dialogs->numberPrompts.size(), 1u);
    EXPECT_EQ(dialogs->numberPrompts[0].label, TEditorController::kSectCountPrompt);
    EXPECT_EQ(dialogs->numberPrompts[0].proposed, Fixed(5));
    EXPECT_EQ(model.GetXMLText(), before);
    EXPECT_EQ(view.redrawAll, 0);
    // At least one, because the number of overlay redraws in a click is not part of what is
    // tested.
    EXPECT_GE(view.redrawSelection, 1);
}

TEST_F(RealOpsTest, ManyElementsModePlacesTheCountAnswered) {
    BuildGrid(grid(), {"0 0 600 1000 LRTB"});
    model.ManyElemsMode = true;
    // The count is the total wanted, with the element already placed included: 3 ends in three
    // drawers, not four.
    dialogs->numbers = {Fixed(3)};
    real.SelectTool(1, TToolKind::Elem);  // a drawer with a handle, type 12
    RealClick(300, 500);
    EXPECT_EQ(grid().CountElem(0, 12), 3);
    ASSERT_EQ(dialogs->numberPrompts.size(), 1u);
    EXPECT_EQ(dialogs->numberPrompts[0].label, TEditorController::kElemCountPrompt);
    // Cancelled: the one element placed stays alone.
    real.SelectTool(6, TToolKind::Elem);
    // The queue is empty by now, so the question is cancelled. The lamp is there already, since
    // the first element is placed before the count is asked.
    RealClick(300, 500);
    EXPECT_EQ(grid().CountElem(0, 14), 1);
}

// The quarter of the section under the press picks the edge, the drag adds sections along it, and
// the release asks for the size of the section to insert.
TEST_F(RealOpsTest, ASideCodeChainInsertsASectionAlongIt) {
    // Sections 0 and 1 stand one above the other on the left edge and can form a chain; section 2
    // is to their right.
    BuildGrid(grid(), {"0 0 600 500 LRTB", "0 500 600 1000 LRB", "600 0 1200 1000 RTB"});
    real.SelectTool(11, TToolKind::Sect);
    // The lower left quarter sets no side code: the release asks nothing.
    RealClick(100, 400);
    EXPECT_EQ(model.CellRangeMode, -1);
    EXPECT_TRUE(dialogs->numberPrompts.empty());
    // The upper left quarter: the left edge going down, over the section below; a move over
    // the section that is not on the chain leaves the chain at its last section.
    real.Press(Qt::LeftButton, Px(100, 100));
    EXPECT_EQ(model.CellRangeMode, 1);
    real.Move(Px(100, 700));
    EXPECT_EQ(model.CellRangeLast, 1);
    // Section 2 is no part of the left edge, so the chain still ends at section 1.
    real.Move(Px(900, 700));
    EXPECT_EQ(model.CellRangeLast, 1);
    dialogs->numbers = {Fixed(100)};
    // The release is over section 2, yet the chain held so far is what counts.
    real.Release(Qt::LeftButton, Px(900, 700));
    // One section is inserted along both members of the chain, so three become four, not five.
    EXPECT_EQ(grid().Count(), 4);
    EXPECT_EQ(model.CellRangeMode, -1);
    EXPECT_EQ(model.CellRangeFirst, -1);
    // A size of 0 inserts nothing and still clears the chain.
    real.Press(Qt::LeftButton, Px(200, 100));  // section 0 now starts at x = 100
    EXPECT_EQ(model.CellRangeMode, 1);
    dialogs->numbers = {Fixed(0)};
    real.Release(Qt::LeftButton, Px(200, 100));
    EXPECT_EQ(grid().Count(), 4);
    EXPECT_EQ(model.CellRangeMode, -1);
}

class DoorMoveTest : public RealOpsTest {
protected:
    // One hinged group over section 0, its door drawn well inside that section, and section 1 left
    // free as a target. The move tool is chosen last, so each test begins with it in hand.
    void SetUp() override {
        RealOpsTest::SetUp();
        BuildGrid(grid(), {"0 0 600 1000 LRTB", "600 0 1200 1000 RTB"});
        grid().SetLeftRightSectN(1);
        AddDoors(model, "0 0 600 1000 hinged");
        DoorAt(0, Px(100, 100), Px(500, 900));
        real.SelectTool(106, TToolKind::Sect);
    }
    TArrGrupDoors_ListCollection& doors() { return *model.ItemDedar()->Doors(); }
};

TEST_F(DoorMoveTest, ARightClickDuringAMoveRestoresThePickedGroup) {
    RealClick(300, 500);  // on the hinged door, inside section 0: picks the group up
    // The pick-up takes the group out of the list at once; until it is put down, only the move in
    // progress holds it.
    ASSERT_EQ(doors().Count(), 0);
    EXPECT_TRUE(model.DoorGroupPicked);
    // The range stays active after the button is let go, as the group now waits for its new place.
    EXPECT_TRUE(model.RangeActive);
    RealClick(300, 500, Qt::RightButton);
    ASSERT_EQ(doors().Count(), 1);
    // Back on its old range, which ends at 600, and still a hinged group.
    EXPECT_EQ(doors().GrupDoor(0)->Bottom()->X(), Fixed(600));
    EXPECT_EQ(doors().GrupDoor(0)->TypeDoor(), TGrupDoors_CollectionItem::PetliDoor);
    EXPECT_FALSE(model.DoorGroupPicked);
    // A second right click adds nothing.
    RealClick(300, 500, Qt::RightButton);
    // The pick was used up by the first right click, so there is nothing left to restore.
    EXPECT_EQ(doors().Count(), 1);
}

TEST_F(DoorMoveTest, ARangeWithoutAPickedGroupIsNotPutBackByARightClick) {
    // The left button is not released, so the right click comes in the middle of an active range.
    real.Press(Qt::LeftButton, Px(900, 500));  // on section 1, no door: a target range
    EXPECT_TRUE(model.RangeActive);
    RealClick(900, 500, Qt::RightButton);
    // An active range alone is not enough for a restore; otherwise a second group would appear
    // here.
    EXPECT_EQ(doors().Count(), 1);
}

TEST_F(DoorMoveTest, APickedGroupIsPutDownOverTheDraggedRange) {
    RealClick(300, 500);
    // A drag that stays within section 1, so the new range is that one section and starts at 600.
    real.Press(Qt::LeftButton, Px(900, 500));
    real.Move(Px(900, 600));
    real.Release(Qt::LeftButton, Px(900, 600));
    ASSERT_EQ(doors().Count(), 1);
    EXPECT_EQ(doors().GrupDoor(0)->Top()->X(), Fixed(600));
    EXPECT_EQ(doors().GrupDoor(0)->TypeDoor(), TGrupDoors_CollectionItem::PetliDoor);
    EXPECT_FALSE(model.DoorGroupPicked);
}

TEST_F(DoorMoveTest, AGroupThatCannotBePutDownGoesBackWhereItWas) {
    // Refuses hinged groups, the type the fixture has, so the put-down fails after the group has
    // left the list.
    struct NoDoors : TEditorOps {
        using TEditorOps::TEditorOps;
        int NewDoorPetli(const TMyPoint&, const TMyPoint&) override { return -1; }
    } refusing{model};
    // The fixture's own controller works with operations that accept, so the refusal needs a
    // controller of its own on the same model.
    TEditorController tools2{model, refusing, view};
    tools2.SelectTool(106, TToolKind::Sect);
    tools2.Press(Qt::LeftButton, Px(300, 500));
    tools2.Release(Qt::LeftButton, Px(300, 500));
    // The put-down on section 1, where NewDoorPetli answers -1.
    tools2.Press(Qt::LeftButton, Px(900, 500));
    tools2.Release(Qt::LeftButton, Px(900, 500));
    ASSERT_EQ(doors().Count(), 1);
    // At its old left edge of 0, not at the target's 600. The failed move also ends the pick, so a
    // later right click has no group to bring back.
    EXPECT_EQ(doors().GrupDoor(0)->Top()->X(), Fixed(0));
    EXPECT_FALSE(model.DoorGroupPicked);
}

TEST_F(DoorMoveTest, ARangeReleasedOutsideEverySectionDoesNothing) {
    // Replaces the move tool of the fixture: this drag would make a new sliding group.
    real.SelectTool(10002, TToolKind::Elem);
    real.Press(Qt::LeftButton, Px(900, 500));
    real.Move(Px(900, 600));
    real.Release(Qt::LeftButton, Px(1500, 600));  // right of the cabinet
    // Still the one group from the fixture.
    EXPECT_EQ(doors().Count(), 1);
    // The drag is dropped completely, with no first section remembered, so the next press cannot
    // continue it.
    EXPECT_FALSE(model.DragActive);
    EXPECT_FALSE(model.RangeActive);
    EXPECT_EQ(model.RangeSectFirst, -1);
}

}  // namespace

namespace {

// The cuts a user makes, split by split, each the upper (left) part's wall; the grid's
// proposal when none are left.
class TypedSizes : public TEditorOps {
public:
    using TEditorOps::TEditorOps;
    // One entry for each split, in the order the splits are made. An entry needs one cut fewer
    // than there are parts: one for two parts, two for three.
    std::deque<std::vector<Fixed>> typed;
    bool SplitSect(int n, bool horizontal, int parts) override {
        if (typed.empty()) return TEditorOps::SplitSect(n, horizontal, parts);
        // Copied before the pop, which destroys the front entry.
        const std::vector<Fixed> cuts = typed.front();
        typed.pop_front();
        return SplitAt(n, horizontal, cuts);
    }
};

// What a user sees of a cabinet: each section's box, its active walls (left, right, top,
// bottom, back) and the types of its elements; each door group's type, box and door count.
QStringList Outline(TModelDedar_ListCollection& model) {
    // Two models compare equal when these lines match. Sizes are cut to whole millimetres, and
    // colours, planks and the sizes of single doors do not take part.
    QStringList lines;
    const TArrSect_ListCollection& grid = *model.ItemDedar()->Sect();
    // Sections are listed in the grid's own order, so the same boxes numbered differently count as
    // a difference.
    for (int i = 0; i < grid.Count(); ++i) {
        const TSect_CollectionItem* s = grid.Sect(i);
        // Five places in a fixed order with a dash for an inactive wall, so "LR-B-" has left,
        // right and bottom walls and no top or back one.
        QString walls;
        for (const auto& [letter, wall] : {std::pair{'L', s->LeftStenk()}, {'R', s->RightStenk()},
                                           {'T', s->TopStenk()}, {'B', s->BottomStenk()}, {'Z', s->BackStenk()}})
            walls += wall->Act() ? QChar::fromLatin1(letter) : u'-';
        QStringList types;
        for (int e = 0; e < s->Elems()->Count(); ++e)
            types << QString::number(s->Elems()->Elem(e)->M()->El()->IDElem()->ID());
        lines << QStringLiteral("%1 %2 %3 %4 %5 [%6]")
                     .arg(s->Top()->X().trunc()).arg(s->Top()->Y().trunc())
                     .arg(s->Bottom()->X().trunc()).arg(s->Bottom()->Y().trunc())
                     .arg(walls, types.join(u' '));
    }
    const TArrGrupDoors_ListCollection& doors = *model.ItemDedar()->Doors();
    for (int g = 0; g < doors.Count(); ++g) {
        const TGrupDoors_CollectionItem* group = doors.GrupDoor(g);
        // Only the number of doors goes in, as the last field, after the type as a number and the
        // two corners of the range.
        lines << QStringLiteral("doors %1 %2 %3 %4 %5 x%6")
                     .arg(int(group->TypeDoor()))
                     .arg(group->Top()->X().trunc()).arg(group->Top()->Y().trunc())
                     .arg(group->Bottom()->X().trunc()).arg(group->Bottom()->Y().trunc())
                     .arg(group->Doors()->Count());
    }
    return lines;
}

TEST_F(EditorControllerTest, TheSmallerDemoWardrobeIsDrawnWithTheToolsAlone) {
    // Hides nothing of the fixture: the spy and its controller stay unused, and the splits here
    // take their cuts from the queue.
    TypedSizes ops{model};
    TEditorController user{model, ops, view};
    BuildGrid(grid(), {"0 0 1800 2400 LRTB Z"});  // the empty cabinet of the overall-size dialog
    // Sends a move before the press, as a real mouse would.
    auto click = [&](int x, int y) {
        user.Move(Px(x, y));
        user.Press(Qt::LeftButton, Px(x, y));
        user.Release(Qt::LeftButton, Px(x, y));
    };
    user.SelectTool(7, TToolKind::Sect);  // two columns
    // Queued before the click, because the split takes its cuts at that moment; with nothing
    // queued the grid's proposal would be used.
    ops.typed.push_back({Fixed(900)});
    click(900 / 2, 1200);
    user.SelectTool(1, TToolKind::Sect);  // a hat shelf on the left at 420
    ops.typed.push_back({Fixed(420)});
    // x = 450 lies in the left column, so the right one is not cut.
    click(450, 1200);
    user.SelectTool(2, TToolKind::Sect);  // shelves on the right at 420 and 1200
    // Both cuts are measured from the top of the column, not from one another; they make parts of
    // 420, 780 and 1200.
    ops.typed.push_back({Fixed(420), Fixed(1200)});
    click(1350, 1200);
    user.SelectTool(6, TToolKind::Elem);  // a lamp under the left hat shelf
    // Y grows downwards, so 200 lies in the part above the cut at 420, and the 1200 of the next
    // click in the part below it.
    click(450, 200);
    user.SelectTool(2, TToolKind::Elem);  // a rail below it
    click(450, 1200);
    user.SelectTool(10002, TToolKind::Elem);  // two sliding doors over the whole front
    dialogs->numbers = {Fixed(2)};
    // From the top left section to the lowest on the right, so the range runs between the outer
    // corners of the cabinet and the group covers all 1800 by 2400.
    user.Move(Px(450, 200));
    user.Press(Qt::LeftButton, Px(450, 200));
    user.Move(Px(1350, 2000));
    user.Release(Qt::LeftButton, Px(1350, 2000));

    TModelDedar_ListCollection stored;
    stored.LoadFromXMLFile(SourceFile(QStringLiteral("db/demo/sketches/wardrobe-2.xml")));
    // Compared as whole lists, so a failure shows the section or group line that differs.
    EXPECT_EQ(Outline(model), Outline(stored));
}

}  // namespace
