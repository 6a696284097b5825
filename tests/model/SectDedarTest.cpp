/*
 * Exercises walls, sections, their elements and the podium, mainly to fix which state each
 * operation may touch. A wall holds a panel (material, depth, edges, flags) and, apart from it,
 * its existence and joins; copying a panel must not switch a wall on or join it. Sections come
 * from a local list that outlives the pointers taken from it, and MakeTemplate supplies a wall
 * whose values are easy to recognise after a copy.
 */
#include "model/SectDedar.h"

#include "ModelTestSupport.h"

namespace {

using SectDedar = ModelTest;

// A list of sections, standing in for the section grid.
using SectList = TXMLItemsCollection<TSect_CollectionItem>;

// A wall template with a recognisable panel and every flag set.
void MakeTemplate(TStenk& w) {
    // The values differ from those of a new wall, which is off, unjoined and 0 deep, so a field
    // that is skipped or wrongly copied shows up. The left and right edges are left unset on
    // purpose for the podium test: only the front (5) and back (6) have ids.
    w.SetAct(true);
    w.SetOpenTop(true);
    w.SetOpenBottom(true);
    w.SetTypeConnTop(TStenk::ConnPotolok);
    w.SetTypeConnBottom(TStenk::ConnPotolok);
    w.SetToBeCalc(true);
    w.SetGlub(450);
    w.Rad()->SetIDRadius(3);
    w.Rad()->SetNameRadius(QStringLiteral("R300"));
    w.SetNapravlRad(1);
    w.SetNotDefault(true);
    w.SetGranicZadnStenk(true);
    w.Material()->TypeID()->SetID(2);
    w.Material()->RazmerID()->SetTolst(18);
    w.Material()->Color()->SetValues(QStringLiteral("W1"), QStringLiteral("Белый"));
    w.FrontKromkaCColor()->KromkID()->SetID(5);
    w.FrontKromkaCColor()->KromkID()->SetCaption(QStringLiteral("ПВХ"));
    w.BackKromkaCColor()->KromkID()->SetID(6);
}

}  // namespace

TEST_F(SectDedar, WallAssignCopiesThePanelButNotExistenceOrJoins) {
    TStenk templ, wall;
    MakeTemplate(templ);
    // The target is new, so whatever still has its initial value afterwards is what Assign skips:
    // Act, both open ends and both connection types.
    wall.Assign(&templ);
    EXPECT_FALSE(wall.Act());
    EXPECT_FALSE(wall.OpenTop());
    EXPECT_FALSE(wall.OpenBottom());
    EXPECT_EQ(wall.TypeConnTop(), TStenk::ConnPolk);
    EXPECT_EQ(wall.TypeConnBottom(), TStenk::ConnPolk);
    EXPECT_TRUE(wall.ToBeCalc());
    EXPECT_EQ(wall.Glub(), Fixed(450));
    EXPECT_EQ(wall.Rad()->NameRadius(), QStringLiteral("R300"));
    EXPECT_EQ(wall.NapravlRad(), 1);
    EXPECT_TRUE(wall.NotDefault());
    EXPECT_TRUE(wall.GranicZadnStenk());
    EXPECT_EQ(wall.Material()->TypeID()->ID(), 2);
    // Tolst reports the thickness held by the material's size, here the template's 18.
    EXPECT_EQ(wall.Tolst(), Fixed(18));
    EXPECT_EQ(wall.Material()->Color()->KodKolor(), QStringLiteral("W1"));
    EXPECT_EQ(wall.FrontKromkaCColor()->KromkID()->ID(), 5);
    EXPECT_EQ(wall.BackKromkaCColor()->KromkID()->ID(), 6);

    // The joins of an active target stay too.
    TStenk joined;
    joined.SetAct(true);
    joined.SetOpenBottom(true);
    // Makes source and target disagree at both ends: the target's open bottom must not be closed,
    // nor its closed top opened by the template's.
    templ.SetOpenBottom(false);
    joined.Assign(&templ);
    EXPECT_TRUE(joined.Act());
    EXPECT_TRUE(joined.OpenBottom());
    EXPECT_FALSE(joined.OpenTop());
}

TEST_F(SectDedar, WallDefaultsAndClearKromk) {
    TStenk wall;
    MakeTemplate(wall);
    // Switched off and given a record id first, so that Defaults has something to change: it turns
    // the wall on, empties the material and edge references and takes the thickness from 18 to 16.
    wall.SetAct(false);
    wall.Material()->Color()->SetRecID(4);
    wall.Defaults();
    EXPECT_TRUE(wall.Act());
    EXPECT_EQ(wall.Material()->TypeID()->ID(), -1);
    EXPECT_EQ(wall.Material()->TypeID()->Caption(), QString());
    EXPECT_EQ(wall.Material()->Color()->RecID(), -1);
    EXPECT_EQ(wall.Material()->Color()->KodKolor(), QString());
    EXPECT_EQ(wall.Tolst(), Fixed(16));
    for (TKromkDedar* edge : {wall.LeftKromkaCColor(), wall.RightKromkaCColor(),
                              wall.FrontKromkaCColor(), wall.BackKromkaCColor()}) {
        EXPECT_EQ(edge->KromkID()->ID(), -1);
        EXPECT_EQ(edge->KromkID()->Caption(), QString());
    }
    EXPECT_EQ(wall.Glub(), Fixed(450));  // the rest of the panel stays
}

TEST_F(SectDedar, AddElemByType) {
    SectList list;
    TSect_CollectionItem* s = list.Add();
    // AddElem takes a type id and returns the new element's index. The type decides the initial
    // values: 7 gets a depth of 360, 38 a material of type 2, and 12 only its id.
    EXPECT_EQ(s->AddElem(7), 0);
    EXPECT_EQ(s->Elems()->Elem(0)->M()->El()->Glub(), Fixed(360));
    EXPECT_EQ(s->AddElem(38), 1);
    TElemCollectionItem* panel = s->Elems()->Elem(1)->M()->El();
    EXPECT_EQ(panel->Material()->TypeID()->ID(), 2);
    EXPECT_EQ(panel->Material()->TypeID()->Caption(), QStringLiteral("ДСП"));
    EXPECT_EQ(panel->Glub(), Fixed(0));
    EXPECT_EQ(s->AddElem(12), 2);
    TElemCollectionItem* other = s->Elems()->Elem(2)->M()->El();
    EXPECT_EQ(other->IDElem()->ID(), 12);
    EXPECT_EQ(other->Glub(), Fixed(0));
    EXPECT_EQ(other->Material()->TypeID()->ID(), -1);
    EXPECT_EQ(s->AddElem(12), 3);
    EXPECT_EQ(s->CountElem(12), 2);
    EXPECT_EQ(s->CountElem(7), 1);
    EXPECT_EQ(s->CountElem(99), 0);

    // An active podium makes the section refuse elements: the result is -1 and the count stays at
    // 4, so callers must check the index before using it.
    s->Podium()->SetActive(true);
    EXPECT_EQ(s->AddElem(12), -1);
    EXPECT_EQ(s->Elems()->Count(), 4);
}

TEST_F(SectDedar, ChildElementsAndDeletion) {
    SectList list;
    TSect_CollectionItem* s = list.Add();
    s->AddElem(12);
    s->AddElem(13);
    // The first argument is the parent's index, the second the child's type; the result counts
    // within that parent's own children.
    EXPECT_EQ(s->AddElemChild(0, 53), 0);
    EXPECT_EQ(s->AddElemChild(0, 54), 1);
    EXPECT_EQ(s->Elems()->Elem(0)->ChildEl()->Elem(1)->IDElem()->ID(), 54);

    // The second argument picks a child, and -1 removes the whole element. Later entries move down
    // one, so child 54 goes from index 1 to 0 and indexes kept from before a deletion are stale.
    s->DelElem(0, 0);
    ASSERT_EQ(s->Elems()->Elem(0)->ChildEl()->Count(), 1);
    EXPECT_EQ(s->Elems()->Elem(0)->ChildEl()->Elem(0)->IDElem()->ID(), 54);
    s->DelElem(0, -1);
    ASSERT_EQ(s->Elems()->Count(), 1);
    EXPECT_EQ(s->Elems()->Elem(0)->M()->El()->IDElem()->ID(), 13);
}

TEST_F(SectDedar, AssignStenkOnlyToActiveWalls) {
    SectList list;
    TSect_CollectionItem* s = list.Add();
    TStenk templ;
    MakeTemplate(templ);
    templ.SetNotDefault(false);

    // The wall is off, so the call must leave it alone: its depth stays 0 instead of becoming 450.
    s->AssignStenk(&templ, s->LeftStenk(), true);
    EXPECT_FALSE(s->LeftStenk()->Act());
    EXPECT_EQ(s->LeftStenk()->Glub(), Fixed(0));

    s->RightStenk()->SetAct(true);
    // The same call on an active wall copies the panel, but the template's open top still does not
    // come along.
    s->AssignStenk(&templ, s->RightStenk(), true);
    EXPECT_TRUE(s->RightStenk()->Act());
    EXPECT_EQ(s->RightStenk()->Glub(), Fixed(450));
    EXPECT_FALSE(s->RightStenk()->OpenTop());
}

TEST_F(SectDedar, ResetStenkFlags) {
    SectList list;
    TSect_CollectionItem* s = list.Add();
    for (TStenk* w : {s->LeftStenk(), s->RightStenk(), s->TopStenk(), s->BottomStenk(),
                      s->FrontStenk(), s->BackStenk()}) {
        w->SetToBeCalc(true);
        w->SetGranicZadnStenk(true);
        w->SetNotDefault(true);
    }
    // Clears the two calculation marks on all six walls; NotDefault has to survive, as it is no
    // part of a calculation's working state.
    s->ResetStenkFlags();
    for (TStenk* w : {s->LeftStenk(), s->RightStenk(), s->TopStenk(), s->BottomStenk(),
                      s->FrontStenk(), s->BackStenk()}) {
        EXPECT_FALSE(w->ToBeCalc());
        EXPECT_FALSE(w->GranicZadnStenk());
        EXPECT_TRUE(w->NotDefault());
    }
}

TEST_F(SectDedar, RecalcElemCoordRoundsToWholeMillimetres) {
    SectList list;
    TSect_CollectionItem* s = list.Add();
    s->Top()->SetX(100);
    s->Top()->SetY(50);
    s->AddElem(12);
    TElemCollectionItem* e = s->Elems()->Elem(0)->M()->El();
    e->Coord()->SetX(*Fixed::parse(u"10.4"));
    e->Coord()->SetY(*Fixed::parse(u"20.5"));
    e->SetWidth(300);
    e->SetHeight(150);
    s->AddElemChild(0, 53);
    TElemCollectionItem* child = s->Elems()->Elem(0)->ChildEl()->Elem(0);
    child->Coord()->SetX(*Fixed::parse(u"1.5"));  // relative to the section, not to the element
    child->Coord()->SetY(*Fixed::parse(u"2.5"));
    child->SetWidth(*Fixed::parse(u"10.5"));
    child->SetHeight(*Fixed::parse(u"0.6"));

    // Exact halves go to the even millimetre: 50 + 20.5 = 70.5 gives 70 and 50 + 2.5 = 52.5 gives
    // 52, but 100 + 1.5 = 101.5 gives 102. Rounding halves up would give 71 and 53, and cutting
    // off the fraction 101.
    s->RecalcElemCoord();
    EXPECT_EQ(e->P1(), QPoint(110, 70));
    EXPECT_EQ(e->P2(), QPoint(410, 220));
    EXPECT_EQ(child->P1(), QPoint(102, 52));
    EXPECT_EQ(child->P2(), QPoint(112, 53));
}

TEST_F(SectDedar, PodiumWallsFromTemplate) {
    SectList list;
    TSect_CollectionItem* s = list.Add();
    TStenk templ;
    MakeTemplate(templ);

    s->SetPodiumStenk(&templ);  // inactive podium: nothing happens
    EXPECT_FALSE(s->Podium()->StenkFront()->Act());
    EXPECT_EQ(s->Podium()->StenkFront()->Glub(), Fixed(0));

    s->Podium()->SetActive(true);
    // Assign never carries Act, so the active walls expected below have to be switched on by the
    // podium code itself.
    s->SetPodiumStenk(&templ);
    TPodium* p = s->Podium();
    for (TStenk* w : {p->StenkFront(), p->StenkBok(), p->StenkTop()}) {
        EXPECT_TRUE(w->Act());
        EXPECT_TRUE(w->NotDefault());
        EXPECT_EQ(w->Glub(), Fixed(450));
        EXPECT_EQ(w->FrontKromkaCColor()->KromkID()->ID(), 5);
    }
    // Front panel: its sides take the template's front edge; top panel: sides and front.
    EXPECT_EQ(p->StenkFront()->LeftKromkaCColor()->KromkID()->ID(), 5);
    EXPECT_EQ(p->StenkFront()->RightKromkaCColor()->KromkID()->ID(), 5);
    EXPECT_EQ(p->StenkTop()->LeftKromkaCColor()->KromkID()->ID(), 5);
    EXPECT_EQ(p->StenkTop()->RightKromkaCColor()->KromkID()->ID(), 5);
    // The template's side edges are unset, so a plain copy leaves -1 here; the 5 on the front and
    // top panels' sides can only come from its front edge.
    EXPECT_EQ(p->StenkBok()->LeftKromkaCColor()->KromkID()->ID(), -1);
    EXPECT_EQ(p->StenkTop()->BackKromkaCColor()->KromkID()->ID(), 6);
}

TEST_F(SectDedar, SectionAssignKeepsTheTargetsWallsActivity) {
    SectList list;
    TSect_CollectionItem* a = list.Add();
    a->Top()->SetX(10);
    a->Bottom()->SetY(2000);
    a->SetWidth(600);
    a->LeftStenk()->SetAct(true);
    a->LeftStenk()->SetGlub(560);
    a->AddElem(12);
    a->Podium()->SetActive(true);
    a->Podium()->StenkFront()->SetAct(true);
    a->Podium()->StenkFront()->SetGlub(80);

    // The pointer to the first section is used after this second Add, so items must keep their
    // address while the list grows.
    TSect_CollectionItem* b = list.Add();
    b->RightStenk()->SetAct(true);
    // Each section has a different wall on. The left wall receives its depth of 560 yet stays off,
    // and the right one stays on although the source's is off. The podium's own active flag is
    // copied, but its walls follow the same rule, so the result can be an active podium whose
    // front wall is 80 deep and off.
    b->Assign(a);
    EXPECT_EQ(b->Top()->X(), Fixed(10));
    EXPECT_EQ(b->Bottom()->Y(), Fixed(2000));
    EXPECT_EQ(b->Width(), Fixed(600));
    EXPECT_FALSE(b->LeftStenk()->Act());
    EXPECT_EQ(b->LeftStenk()->Glub(), Fixed(560));
    EXPECT_TRUE(b->RightStenk()->Act());
    EXPECT_TRUE(b->Podium()->Active());
    EXPECT_FALSE(b->Podium()->StenkFront()->Act());
    EXPECT_EQ(b->Podium()->StenkFront()->Glub(), Fixed(80));
    EXPECT_EQ(b->Elems()->Count(), 1);
}
