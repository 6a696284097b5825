/*
 * Checks how elements, their panels, materials, colours and edges start out and how their values
 * move from one object to another. Most tests fill a source with telling values, copy it and read
 * the target, including the fields that must stay behind. The recurring point is the colour's
 * record id: TMaterial and TKromkDedar leave it out in Assign, while the colour setters and
 * ApplyDefStenk carry it over. Holders keep their own colour objects throughout, so pointers taken
 * before a write must still be valid after it.
 */
#include "model/ElemDedar.h"

#include "ModelTestSupport.h"

#include <memory>

namespace {

using ElemDedar = ModelTest;

// Sets both parts of the edge type, since ApplyDefStenk chooses by the caption while the tests
// recognise the chosen edge by its id.
void SetEdgeType(TKromkDedar* edge, int id, const QString& caption) {
    edge->KromkID()->SetID(id);
    edge->KromkID()->SetCaption(caption);
}

}  // namespace

TEST_F(ElemDedar, NewElementDefaults) {
    TElemCollectionItement_Collection list;
    // El() adds the first element when the list is empty and returns that same one afterwards, so
    // a mere read changes the count from 0 to 1.
    TElemCollectionItem* e = list.El();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.El(), e);
    EXPECT_EQ(e->IDElem()->ID(), -1);
    EXPECT_EQ(e->Material()->TypeID()->ID(), -1);
    // Unset ids are -1 here, but a colour's record id starts at 0; a check for "not set" has to
    // tell the two apart.
    EXPECT_EQ(e->Material()->Color()->RecID(), 0);
    EXPECT_EQ(e->IDRazm()->ID(), -1);
    EXPECT_FALSE(e->Stenk()->Act());
    EXPECT_EQ(e->Stenk()->NapravlRad(), -1);
    EXPECT_EQ(e->Stenk()->Rad()->IDRadius(), -1);
    EXPECT_EQ(e->Stenk()->LeftKromkaCColor()->KromkID()->ID(), -1);
    EXPECT_EQ(e->Align(), TElemCollectionItem::NoneAlign);
    EXPECT_EQ(e->ElemCollect()->Count(), 0);
}

TEST_F(ElemDedar, AssignPowerFallsBackTo20) {
    TElemCollectionItement_Collection list;
    TElemCollectionItem* target = list.Add();
    TElemCollectionItem* source = list.Add();
    // The target is reused from round to round. Since 20 comes after 60, the last round also shows
    // that a smaller power replaces a larger one; only 0 is turned into 20.
    for (auto [given, expected] : {std::pair{0, 20}, {60, 60}, {20, 20}}) {
        source->SetPower(given);
        target->AssignPower(source);
        EXPECT_EQ(target->Power(), Fixed(expected)) << given;
    }
}

TEST_F(ElemDedar, AssignCopiesSubElementsAndPanelButNotDrawTop) {
    TElemCollectionItement_Collection list;
    TElemCollectionItem* src = list.Add();
    src->IDElem()->SetID(31);
    src->IDElem()->SetCaption(QStringLiteral("Панель"));
    src->Coord()->SetX(Fixed::fromRaw(104000));
    src->SetWidth(300);
    src->SetHeight(150);
    src->SetKol(2);
    src->SetEdIzm(QStringLiteral("шт"));
    src->SetAlign(TElemCollectionItem::BottomAlign);
    // DrawTop is set on the source just so that the last check can show it does not travel with
    // the other fields.
    src->SetDrawTop(true);
    src->SetAddDopolnElem(true);
    src->SetP1(QPoint(1, 2));
    src->SetP2(QPoint(3, 4));
    src->ElemCollect()->Add()->IDElem()->SetID(53);
    src->Stenk()->SetGlub(400);
    // The panel's thickness is kept in its material's size record; Stenk()->Tolst() reads it from
    // there, so the copy is expected to report 18.
    src->Stenk()->Material()->RazmerID()->SetTolst(18);

    TElemCollectionItem* dst = list.Add();
    dst->Assign(src);
    EXPECT_EQ(dst->IDElem()->ID(), 31);
    EXPECT_EQ(dst->IDElem()->Caption(), QStringLiteral("Панель"));
    EXPECT_EQ(dst->Coord()->X(), Fixed::fromRaw(104000));
    EXPECT_EQ(dst->Width(), Fixed(300));
    EXPECT_EQ(dst->Kol(), Fixed(2));
    EXPECT_EQ(dst->Align(), TElemCollectionItem::BottomAlign);
    EXPECT_TRUE(dst->AddDopolnElem());
    EXPECT_EQ(dst->P1(), QPoint(1, 2));
    EXPECT_EQ(dst->P2(), QPoint(3, 4));
    ASSERT_EQ(dst->ElemCollect()->Count(), 1);
    EXPECT_EQ(dst->ElemCollect()->Elem(0)->IDElem()->ID(), 53);
    // The ids are equal but the objects must differ: each element has its own children, and
    // changing or deleting one side must not reach the other.
    EXPECT_NE(dst->ElemCollect()->Elem(0), src->ElemCollect()->Elem(0));
    EXPECT_EQ(dst->Stenk()->Glub(), Fixed(400));
    EXPECT_EQ(dst->Stenk()->Tolst(), Fixed(18));
    EXPECT_FALSE(dst->DrawTop());
}

TEST_F(ElemDedar, ApplyDefStenkEdges) {
    // The two walls play different parts: the first supplies the colour and the front edge, the
    // second can supply only the back edge.
    TStenk fasad, zastr;
    fasad.Material()->Color()->SetRecID(7);
    fasad.Material()->Color()->SetValues(QStringLiteral("W1"), QStringLiteral("Белый"));
    SetEdgeType(fasad.FrontKromkaCColor(), 3, QStringLiteral("ПВХ"));
    fasad.FrontKromkaCColor()->SetShirina(22);

    struct Case {
        // The caption of the second wall's edge decides the back edge. With "бел" or "ПВХ" the
        // back repeats the front edge, id 3 and width 22; with "АБС" it takes the second wall's,
        // id 9 and width 35.
        const char* zastrCaption;
        bool backFromZastr;
    } cases[] = {{"бел", false}, {"ПВХ", false}, {"АБС", true}, {"", true}};
    for (const Case& c : cases) {
        SetEdgeType(zastr.FrontKromkaCColor(), 9, QString::fromUtf8(c.zastrCaption));
        zastr.FrontKromkaCColor()->SetShirina(35);
        // A new list per case keeps the back edge chosen in one round from passing for the result
        // of the next.
        TElemCollectionItement_Collection list;
        TElemCollectionItem* e = list.El();
        e->ApplyDefStenk(&fasad, &zastr);
        TStenk* s = e->Stenk();
        EXPECT_TRUE(s->Act());
        // The test sets no material type or thickness on either wall, yet the element must come
        // out as 16 thick ДСП.
        EXPECT_EQ(s->Material()->TypeID()->Caption(), QStringLiteral("ДСП"));
        EXPECT_EQ(s->Tolst(), Fixed(16));
        // The record id comes along here, unlike in TMaterial::Assign, which leaves the target's
        // own.
        EXPECT_EQ(s->Material()->Color()->RecID(), 7);
        EXPECT_EQ(s->Material()->Color()->KodKolor(), QStringLiteral("W1"));
        EXPECT_EQ(s->Material()->Color()->NameColor(), QStringLiteral("Белый"));
        EXPECT_EQ(s->FrontKromkaCColor()->KromkID()->ID(), 3);
        EXPECT_EQ(s->BackKromkaCColor()->KromkID()->ID(), c.backFromZastr ? 9 : 3) << c.zastrCaption;
        EXPECT_EQ(s->BackKromkaCColor()->Shirina(), Fixed(c.backFromZastr ? 35 : 22));
    }
}

TEST_F(ElemDedar, MaterialAssignKeepsOwnColourRecord) {
    TMaterial a, b;
    a.TypeID()->SetID(2);
    a.TypeID()->SetCaption(QStringLiteral("ДСП"));
    a.RazmerID()->SetID(11);
    a.RazmerID()->SetTolst(18);
    a.RazmerID()->SetRazmer(2800);
    a.Color()->SetRecID(5);
    a.Color()->SetValues(QStringLiteral("B2"), QStringLiteral("Бук"));
    // A record id of its own, 9 against the source's 5, makes it visible that Assign takes the
    // colour's code and name but not the id.
    b.Color()->SetRecID(9);
    b.Assign(&a);
    EXPECT_EQ(b.TypeID()->ID(), 2);
    EXPECT_EQ(b.TypeID()->Caption(), QStringLiteral("ДСП"));
    EXPECT_EQ(b.RazmerID()->ID(), 11);
    EXPECT_EQ(b.RazmerID()->Tolst(), Fixed(18));
    EXPECT_EQ(b.RazmerID()->Razmer(), Fixed(2800));
    EXPECT_EQ(b.Color()->KodKolor(), QStringLiteral("B2"));
    EXPECT_EQ(b.Color()->RecID(), 9);

    TKromkDedar edgeA, edgeB;
    edgeA.ColorKromk()->C()->SetRecID(4);
    edgeA.ColorKromk()->C()->SetValues(QStringLiteral("K"), QStringLiteral("Кромка"));
    edgeA.SetTolst(Fixed::fromRaw(4000));
    edgeB.Assign(&edgeA);
    EXPECT_EQ(edgeB.Tolst(), Fixed::fromRaw(4000));
    EXPECT_EQ(edgeB.ColorKromk()->C()->KodKolor(), QStringLiteral("K"));
    // The same rule one level down: the source edge has record id 4, and the target stays at its
    // initial 0 while code and thickness are copied.
    EXPECT_EQ(edgeB.ColorKromk()->C()->RecID(), 0);
}

// Writing a colour property takes the given colour's values, record id included, and never the
// object itself: the held object stays owned by its holder alone.
TEST_F(ElemDedar, ColourSettersCopyInsteadOfTakingTheReference) {
    TMaterial material;
    TColorDedar holder;
    TKromkDedar edge;
    // The addresses are noted before the writes, so the checks can tell values copied into the
    // held object from a replaced object.
    TColor_Type* heldMaterialColor = material.Color();
    TColor_Type* heldC = holder.C();
    TColorDedar* heldEdgeColor = edge.ColorKromk();
    {
        auto given = std::make_unique<TColor_Type>();
        given->SetRecID(12);
        given->SetValues(QStringLiteral("R"), QStringLiteral("Красный"));
        material.SetColor(given.get());
        holder.SetC(given.get());
        // The edge gets 13 and "G", different from the 12 and "R" given to the other two, so a
        // mix-up between the setters would show.
        TColorDedar givenHolder;
        givenHolder.C()->SetRecID(13);
        givenHolder.C()->SetValues(QStringLiteral("G"), QStringLiteral("Зелёный"));
        edge.SetColorKromk(&givenHolder);
    }  // the given objects are gone; the holders still hold their own
    EXPECT_EQ(material.Color(), heldMaterialColor);
    EXPECT_EQ(material.Color()->RecID(), 12);
    EXPECT_EQ(material.Color()->KodKolor(), QStringLiteral("R"));
    EXPECT_EQ(holder.C(), heldC);
    EXPECT_EQ(holder.C()->NameColor(), QStringLiteral("Красный"));
    EXPECT_EQ(holder.C()->RecID(), 12);
    EXPECT_EQ(edge.ColorKromk(), heldEdgeColor);
    EXPECT_EQ(edge.ColorKromk()->C()->RecID(), 13);
    EXPECT_EQ(edge.ColorKromk()->C()->KodKolor(), QStringLiteral("G"));

    // Source and target are one object here, so a setter that cleared its own colour before
    // copying would lose the 12.
    material.SetColor(material.Color());  // its own object: nothing changes
    EXPECT_EQ(material.Color()->RecID(), 12);
}

TEST_F(ElemDedar, ComplexElementAssignCopiesMainAndChildren) {
    TComplexElem_ListCollection elems;
    TComplexElem_CollectionItem* a = elems.Add();
    a->M()->El()->IDElem()->SetID(12);
    a->ChildEl()->Add()->IDElem()->SetID(53);
    a->ChildEl()->Add()->IDElem()->SetID(54);
    TComplexElem_CollectionItem* b = elems.Add();
    // This has to be read before El() is called on b, because El() would add the main element and
    // the count would be 1.
    EXPECT_EQ(b->M()->Count(), 0);  // the main element is added on first access
    b->Assign(a);
    EXPECT_EQ(b->M()->El()->IDElem()->ID(), 12);
    ASSERT_EQ(b->ChildEl()->Count(), 2);
    // Index 1 must still be 54, so the children arrive in their original order and not just in the
    // right number.
    EXPECT_EQ(b->ChildEl()->Elem(1)->IDElem()->ID(), 54);

    TComplexElem_ListCollection copy;
    // Copying the list has to reach through to the nested lists: two elements, the first with its
    // two children.
    copy.Assign(&elems);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Elem(0)->ChildEl()->Count(), 2);
}
