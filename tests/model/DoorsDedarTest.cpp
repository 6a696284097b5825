/*
 * Exercises the door groups of the model: creating, deleting, copying and finding groups, and the
 * defaults of doors and planks. The tests fill a list of groups, call an operation and read the
 * result back through the ordinary accessors. Deletions that ask first run against recorded
 * dialogs with prepared answers, so the questions are checked along with the counts. Two kinds of
 * copying are kept apart: Assign takes over a group or door with its place and size, while
 * CopyGrupDoor and AssignDoor carry over the finish and leave those to the target.
 */
#include "model/DoorsDedar.h"

#include "ModelTestSupport.h"
#include "tests/fixtures/RecordingDialogs.h"

namespace {

using DoorsDedar = ModelTest;

// Groups with the given numbers of doors.
void AddGroups(TArrGrupDoors_ListCollection& groups, std::initializer_list<int> doorCounts) {
    // Widths run 100, 200, 300 by position, so a test can tell which door is left after a
    // deletion. A count of 0 gives a group without doors.
    for (int n : doorCounts) {
        TGrupDoors_CollectionItem* g = groups.Add();
        for (int d = 0; d < n; ++d) g->Doors()->Add()->SetWidth(100 * (d + 1));
    }
}

// The corners are stored as given, without sorting: (x1, y1) is the top left one and y grows
// downwards, so callers pass the smaller values first.
void SetCorners(TGrupDoors_CollectionItem* g, int x1, int y1, int x2, int y2) {
    g->Top()->SetX(x1);
    g->Top()->SetY(y1);
    g->Bottom()->SetX(x2);
    g->Bottom()->SetY(y2);
}

}  // namespace

TEST_F(DoorsDedar, FirstGrupDoorCreatesOneDefaultGroup) {
    TArrGrupDoors_ListCollection groups;
    TGrupDoors_CollectionItem* g = groups.FirstGrupDoor();
    ASSERT_EQ(groups.Count(), 1);
    // A second call has to hand back the group made by the first; adding one per call would show
    // up in the count below.
    EXPECT_EQ(groups.FirstGrupDoor(), g);
    EXPECT_EQ(groups.Count(), 1);
    EXPECT_EQ(g->TypeDoor(), TGrupDoors_CollectionItem::RazdvigDoor);
    EXPECT_EQ(g->TypeKarkas(), -1);
    EXPECT_EQ(g->RowN(), 0);
    EXPECT_EQ(g->DefDedarVal(), nullptr);
    EXPECT_FALSE(g->PlankaPrimLeft()->Stenk()->Act());
    EXPECT_EQ(g->Napravl()->TopNapr()->TypeID()->ID(), -1);
    EXPECT_EQ(g->Doors()->Count(), 0);
}

TEST_F(DoorsDedar, DeletingTheLastDoorDeletesTheGroup) {
    TArrGrupDoors_ListCollection groups;
    // The counts 2 and 1 cover both outcomes: the first deletion leaves a door in its group, the
    // second empties group 1 and so removes it from the list.
    AddGroups(groups, {2, 1});
    groups.DelDoor(0, 0);
    ASSERT_EQ(groups.Count(), 2);
    ASSERT_EQ(groups.GrupDoor(0)->Doors()->Count(), 1);
    // Door 0 was 100 wide and door 1 was 200, so a remaining width of 200 shows that the door
    // asked for went and the other moved to index 0.
    EXPECT_EQ(groups.GrupDoor(0)->Doors()->Door(0)->Width(), Fixed(200));
    groups.DelDoor(1, 0);
    EXPECT_EQ(groups.Count(), 1);
    // Group 0 is down to one door since the first deletion, so this call removes the group too and
    // leaves the list empty.
    groups.DelDoor(0, 0);
    EXPECT_EQ(groups.Count(), 0);
}

TEST_F(DoorsDedar, DelDoorAskDeletesOnlyOnYes) {
    ScopedRecordingDialogs rec;
    TArrGrupDoors_ListCollection groups;
    AddGroups(groups, {2});

    // The refusal comes first because it must leave both doors in place for the confirmed deletion
    // that follows.
    rec->answers = {false};
    EXPECT_FALSE(groups.DelDoorAsk(0, 1));
    EXPECT_EQ(groups.GrupDoor(0)->Doors()->Count(), 2);

    rec->answers = {true};
    EXPECT_TRUE(groups.DelDoorAsk(0, 1));
    EXPECT_EQ(groups.GrupDoor(0)->Doors()->Count(), 1);
    // The question is recorded whatever the answer, so two calls give two entries although just
    // one door was deleted.
    EXPECT_EQ(rec->questions, QStringList({QStringLiteral("Удалить дверь ?"),
                                           QStringLiteral("Удалить дверь ?")}));
    EXPECT_EQ(rec->asked.back().caption, QStringLiteral("Удаление"));
    EXPECT_EQ(rec->asked.back().icon, DialogIcon::Stop);
}

TEST_F(DoorsDedar, DelGrupDoorAskDeletesOnlyOnYes) {
    ScopedRecordingDialogs rec;
    TArrGrupDoors_ListCollection groups;
    AddGroups(groups, {1, 1});
    // The answers are used up in order, one per question: the first call on group 0 is refused,
    // the second is confirmed.
    rec->answers = {false, true};
    groups.DelGrupDoorAsk(0);
    EXPECT_EQ(groups.Count(), 2);
    groups.DelGrupDoorAsk(0);
    EXPECT_EQ(groups.Count(), 1);
    EXPECT_EQ(rec->questions.value(0), QStringLiteral("Удалить группу дверей ?"));
    EXPECT_EQ(rec->asked.front().caption, QStringLiteral("Удаление"));
    EXPECT_EQ(rec->asked.front().icon, DialogIcon::Stop);
    // DelGrupDoor takes no answer: both prepared ones are spent, and the group goes at once.
    EXPECT_TRUE(groups.DelGrupDoor(0));
    EXPECT_EQ(groups.Count(), 0);
}

TEST_F(DoorsDedar, CopyGrupDoorCopiesTheDoorsBothGroupsHave) {
    TArrGrupDoors_ListCollection groups;
    // Three doors against two: the copy runs over the pairs both groups have, doors 0 and 1, and
    // adds no third door to the target.
    AddGroups(groups, {3, 2});
    TGrupDoors_CollectionItem* src = groups.GrupDoor(0);
    TGrupDoors_CollectionItem* dst = groups.GrupDoor(1);
    SetCorners(src, 0, 0, 1800, 2400);
    src->SetTypeDoor(TGrupDoors_CollectionItem::PetliDoor);
    src->SetRowN(1);
    src->SetTypeKarkas(4);
    src->PlankaPrimTop()->Stenk()->SetGlub(70);
    src->Napravl()->TopNapr()->TypeID()->SetID(77);
    src->ColorProklad()->Color()->SetValues(QStringLiteral("G"), QStringLiteral("Серый"));
    for (int d = 0; d < 3; ++d) {
        TDoors_CollectionItem* door = src->Doors()->Door(d);
        // Values shifted by the door's index show that doors are paired by position: door 1 must
        // arrive with type 101, thickness 5 and edge 201.
        door->Material()->TypeID()->SetID(100 + d);
        door->Material()->RazmerID()->SetTolst(4 + d);
        door->LeftOkantovColor()->KromkID()->SetID(200 + d);
        door->SetNotDefault(true);
    }
    // AddGroups made both first doors 100 wide, so without a width of its own the target could not
    // show that its width survives the copy.
    dst->Doors()->Door(0)->SetWidth(555);

    groups.CopyGrupDoor(src, dst, true);
    EXPECT_EQ(dst->TypeDoor(), TGrupDoors_CollectionItem::PetliDoor);
    EXPECT_EQ(dst->PlankaPrimTop()->Stenk()->Glub(), Fixed(70));
    EXPECT_EQ(dst->Napravl()->TopNapr()->TypeID()->ID(), 77);
    EXPECT_EQ(dst->ColorProklad()->Color()->KodKolor(), QStringLiteral("G"));
    // The source has row 1, TypeKarkas 4 and its lower corner at 1800, so the default values here
    // show that place and carcass type stay with the target.
    EXPECT_EQ(dst->RowN(), 0);
    EXPECT_EQ(dst->TypeKarkas(), -1);
    EXPECT_EQ(dst->Bottom()->X(), Fixed(0));
    ASSERT_EQ(dst->Doors()->Count(), 2);
    for (int d = 0; d < 2; ++d) {
        TDoors_CollectionItem* door = dst->Doors()->Door(d);
        EXPECT_EQ(door->Material()->TypeID()->ID(), 100 + d);
        EXPECT_EQ(door->Material()->RazmerID()->Tolst(), Fixed(4 + d));
        EXPECT_EQ(door->LeftOkantovColor()->KromkID()->ID(), 200 + d);
        EXPECT_TRUE(door->NotDefault());
    }
    EXPECT_EQ(dst->Doors()->Door(0)->Width(), Fixed(555));

    // The last argument decides whether the doors' NotDefault flag is copied. The source door
    // still has it set, so a flag that stays false after copying with false proves it was left
    // alone.
    dst->Doors()->Door(0)->SetNotDefault(false);
    groups.CopyGrupDoor(src, dst, false);
    EXPECT_FALSE(dst->Doors()->Door(0)->NotDefault());
}

TEST_F(DoorsDedar, SwitchPlankaPrimBands) {
    // TolDSP is 16; the group spans (100, 200) to (1000, 2200).
    struct Case {
        // With a thickness of 16 the right band covers x from 984 to 1000, the left one x from 100
        // to 116, and the top one y from 200 to 216, bounds included. The left band begins only at
        // y = 216, so (100, 200) switches the top plank alone, while (100, 216) lies in both
        // bands.
        int x, y;
        bool left, right, top, bottom;
    } cases[] = {
        {100, 200, false, false, true, false},    // top-left corner: the top plank only
        {1000, 200, false, true, true, false},    // top-right corner: right and top
        {100, 216, true, false, true, false},     // left band starts one thickness down
        {116, 2200, true, false, false, true},    // bottom-left, inside the left band
        {1000, 2200, false, true, false, true},   // bottom-right corner
        {500, 1000, false, false, false, false},  // the middle: nothing
        {99, 1000, false, false, false, false},   // just outside
        {984, 1000, false, true, false, false},   // right band, inclusive bound
    };
    for (const Case& c : cases) {
        // Each case needs a fresh group, because a press toggles the planks and the state left by
        // one case would invert the next.
        TArrGrupDoors_ListCollection groups;
        TGrupDoors_CollectionItem* g = groups.Add();
        SetCorners(g, 100, 200, 1000, 2200);
        // The return value tells whether the point hit a band, so it must be false exactly when no
        // plank was switched.
        bool any = c.left || c.right || c.top || c.bottom;
        EXPECT_EQ(g->SwitchPlankaPrim(c.x, c.y), any) << c.x << "," << c.y;
        EXPECT_EQ(g->PlankaPrimLeft()->Stenk()->Act(), c.left) << c.x << "," << c.y;
        EXPECT_EQ(g->PlankaPrimRight()->Stenk()->Act(), c.right) << c.x << "," << c.y;
        EXPECT_EQ(g->PlankaPrimTop()->Stenk()->Act(), c.top) << c.x << "," << c.y;
        EXPECT_EQ(g->PlankaPrimBottom()->Stenk()->Act(), c.bottom) << c.x << "," << c.y;
        g->SwitchPlankaPrim(c.x, c.y);  // a second press switches back
        EXPECT_FALSE(g->PlankaPrimTop()->Stenk()->Act());
        EXPECT_FALSE(g->PlankaPrimRight()->Stenk()->Act());
    }
}

TEST_F(DoorsDedar, MaxP2Y) {
    TArrGrupDoors_ListCollection groups;
    // The search starts from 0, which is therefore the answer for an empty list.
    EXPECT_EQ(groups.MaxP2Y(), 0);
    AddGroups(groups, {1, 1, 1});
    groups.GrupDoor(0)->SetP2(QPoint(10, 300));
    groups.GrupDoor(1)->SetP2(QPoint(10, 450));
    groups.GrupDoor(2)->SetP2(QPoint(10, -5));
    EXPECT_EQ(groups.MaxP2Y(), 450);
    // With the lower points at -1, -1 and -5 the result is 0, not -1: negative values never get
    // past the starting value.
    groups.GrupDoor(1)->SetP2(QPoint(0, -1));
    groups.GrupDoor(0)->SetP2(QPoint(0, -1));
    EXPECT_EQ(groups.MaxP2Y(), 0);
}

TEST_F(DoorsDedar, FindHingedGroupsByCorners) {
    TArrGrupDoors_ListCollection groups;
    AddGroups(groups, {1, 1, 1, 1});
    SetCorners(groups.GrupDoor(0), 0, 0, 600, 1000);
    // Groups 0 and 1 share the same corners and are both hinged, which settles what a duplicate
    // gives: the later index, 1.
    SetCorners(groups.GrupDoor(1), 0, 0, 600, 1000);
    SetCorners(groups.GrupDoor(2), 0, 1000, 600, 2000);
    SetCorners(groups.GrupDoor(3), 0, 0, 600, 1000);
    groups.GrupDoor(0)->SetTypeDoor(TGrupDoors_CollectionItem::PetliDoor);
    groups.GrupDoor(1)->SetTypeDoor(TGrupDoors_CollectionItem::PetliDoor);
    groups.GrupDoor(2)->SetTypeDoor(TGrupDoors_CollectionItem::PetliDoor);
    // Group 3 is sliding: it matches the corners but is never found.
    EXPECT_EQ(groups.FindPetliGrupByTop(0, 600, 0), 1);
    EXPECT_EQ(groups.FindPetliGrupByTop(0, 600, 1000), 2);
    // Corners must match exactly; one unit off in x gives -1.
    EXPECT_EQ(groups.FindPetliGrupByTop(0, 601, 0), -1);
    // The argument order differs between the two searches: ByTop takes left x, right x, top y,
    // while ByBottom takes left x, bottom y, right x. Swapping them still compiles and simply
    // finds nothing.
    EXPECT_EQ(groups.FindPetliGrupByBottom(0, 1000, 600), 1);
    EXPECT_EQ(groups.FindPetliGrupByBottom(0, 2000, 600), 2);
    EXPECT_EQ(groups.FindPetliGrupByBottom(1, 2000, 600), -1);
}

TEST_F(DoorsDedar, DoorDefaultsAndAssignDoor) {
    TDoors_ListCollection doors;
    TDoors_CollectionItem* a = doors.Add();
    TDoors_CollectionItem::DefaultMaterial(a);
    EXPECT_EQ(a->Material()->TypeID()->Caption(), QStringLiteral("ДСП"));
    // A door's default panel is 10 thick, unlike the 16 of a default plank tested further down.
    EXPECT_EQ(a->Material()->RazmerID()->Tolst(), Fixed(10));
    a->BackOkantovColor()->KromkID()->SetID(8);
    a->SetNotDefault(true);
    a->SetWidth(900);
    a->SetLineDoor(TDoors_CollectionItem::BottomLineDoor);

    TDoors_CollectionItem* b = doors.Add();
    b->SetWidth(700);
    // AssignDoor copies material and edges; width and LineDoor stay with the target, and the flag
    // follows only when the last argument is true. Here b keeps its 700 and the front line,
    // although the source has 900 and the bottom line.
    TDoors_CollectionItem::AssignDoor(a, b, false);
    EXPECT_EQ(b->Material()->RazmerID()->Tolst(), Fixed(10));
    EXPECT_EQ(b->BackOkantovColor()->KromkID()->ID(), 8);
    EXPECT_FALSE(b->NotDefault());
    EXPECT_EQ(b->Width(), Fixed(700));
    EXPECT_EQ(b->LineDoor(), TDoors_CollectionItem::FrontLineDoor);
    TDoors_CollectionItem::AssignDoor(a, b, true);
    EXPECT_TRUE(b->NotDefault());

    TDoors_CollectionItem* c = doors.Add();
    // Assign, in contrast to AssignDoor, takes the width and the line as well.
    c->Assign(a);
    EXPECT_EQ(c->Width(), Fixed(900));
    EXPECT_EQ(c->LineDoor(), TDoors_CollectionItem::BottomLineDoor);
}

TEST_F(DoorsDedar, DefaultPlankAndPlankSetter) {
    TPlank plank;
    // The front edge has to be set before DefaultPlank runs, because the back edge gets its type
    // from it.
    plank.Stenk()->FrontKromkaCColor()->KromkID()->SetID(5);
    TGrupDoors_CollectionItem::DefaultPlank(&plank);
    EXPECT_TRUE(plank.Stenk()->Act());
    EXPECT_EQ(plank.Stenk()->BackKromkaCColor()->KromkID()->ID(), 5);
    EXPECT_EQ(plank.Stenk()->Material()->TypeID()->Caption(), QStringLiteral("ДСП"));
    EXPECT_EQ(plank.Stenk()->Tolst(), Fixed(16));

    // Writing the plank's wall copies every value into the plank's own wall.
    TPlank other;
    TStenk* held = other.Stenk();
    {
        // The given wall dies at the end of this block, so a setter that kept its address would
        // leave the plank with a dangling pointer in the checks below.
        TStenk given;
        given.SetAct(true);
        given.SetOpenTop(true);
        given.SetGlub(33);
        other.SetStenk(&given);
    }
    EXPECT_EQ(other.Stenk(), held);
    EXPECT_TRUE(other.Stenk()->Act());
    EXPECT_TRUE(other.Stenk()->OpenTop());
    EXPECT_EQ(other.Stenk()->Glub(), Fixed(33));

    // A plank copied from another takes its panel, not its existence.
    TPlank third;
    third.Assign(&other);
    EXPECT_FALSE(third.Stenk()->Act());
    EXPECT_EQ(third.Stenk()->Glub(), Fixed(33));
}

TEST_F(DoorsDedar, GroupAssignCopiesEverything) {
    TArrGrupDoors_ListCollection groups;
    // The target starts with no doors and must end with two: Assign rebuilds the door list, where
    // CopyGrupDoor fills only doors that already exist.
    AddGroups(groups, {2, 0});
    TGrupDoors_CollectionItem* a = groups.GrupDoor(0);
    SetCorners(a, 1, 2, 3, 4);
    a->SetRowN(2);
    a->SetTypeKarkas(5);
    a->SetP1(QPoint(7, 8));
    a->SetP2(QPoint(9, 10));
    a->Napravl()->SetNotDefault(true);
    TGrupDoors_CollectionItem* b = groups.GrupDoor(1);
    b->Assign(a);
    EXPECT_EQ(b->Bottom()->Y(), Fixed(4));
    // Row, TypeKarkas and corners are just what CopyGrupDoor leaves out, so the two copies cannot
    // replace each other.
    EXPECT_EQ(b->RowN(), 2);
    EXPECT_EQ(b->TypeKarkas(), 5);
    EXPECT_EQ(b->P2(), QPoint(9, 10));
    EXPECT_TRUE(b->Napravl()->NotDefault());
    EXPECT_EQ(b->Doors()->Count(), 2);
}
