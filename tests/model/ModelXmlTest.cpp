// The stored form of the model objects: element names and order, and write-read-write round
// trips that keep every value.
#include "platform/base/Win1251.h"
#include "lib/XMLProperties.h"
#include "model/ComplectDedar.h"
#include "model/DefaultsDedar.h"
#include "model/DoorsDedar.h"
#include "model/RefData.h"
#include "model/SectDedar.h"

#include "ModelTestSupport.h"

namespace {

using ModelXml = ModelTest;

// The names come back in the order properties() lists them, and the table test compares whole
// lists. A property that is added, renamed or moved in a model class therefore fails there until
// its row is changed too.
QStringList StoredNames(const QMetaObject& meta) {
    QStringList names;
    for (const XMLPropertyInfo& p : XMLClassInfo::of(meta).properties())
        names << QString::fromLatin1(p.name);
    return names;
}

// Writes, reads into a fresh object and writes again: the two texts must be equal.
template <class T>
QByteArray RoundTrip(const T& original, T& copy) {
    // The caller owns the copy and passes it in, so it can go on to examine what was read.
    // Comparing the texts shows that reading lost nothing that was written; a value the writer
    // leaves out would be missing from both texts, which is why the tests also check single
    // getters. The check is an EXPECT, so the text is returned even after a mismatch.
    QByteArray text = original.GetInnerXML();
    copy.SetInnerXML(text);
    EXPECT_EQ(copy.GetInnerXML(), text);
    return text;
}

using SectList = TXMLItemsCollection<TSect_CollectionItem>;

// The seed makes each wall recognisable after reading: it goes into the depth, the radius id and
// name, and the size id. Seed 4, for example, gives depth 560.5004, radius id 4 and size id 44, so
// a wall read into the wrong place shows up by its numbers.
void FillWall(TStenk* w, int seed) {
    w->SetAct(true);
    w->SetOpenBottom(true);
    w->SetTypeConnTop(TStenk::ConnPotolok);
    // Raw values count ten-thousandths: 5605000 + 1 is 560.5001. The seed sits in the last
    // decimal, so a writer or reader that rounds would lose it.
    w->SetGlub(Fixed::fromRaw(5605000 + seed));
    w->Rad()->SetIDRadius(seed);
    // The angle brackets are deliberate test data: unescaped, they would be taken for markup when
    // the text is read back. The quotes in the colour name below serve the same end.
    w->Rad()->SetNameRadius(QStringLiteral("Радиус <%1>").arg(seed));
    w->SetNapravlRad(2);
    w->Material()->TypeID()->SetID(2);
    w->Material()->TypeID()->SetCaption(QStringLiteral("ДСП"));
    w->Material()->RazmerID()->SetID(40 + seed);
    w->Material()->RazmerID()->SetTolst(18);
    w->Material()->Color()->SetValues(QStringLiteral("W1"), QStringLiteral("Белый \"люкс\""));
    w->Material()->Color()->SetRecID(77);
    w->BackKromkaCColor()->KromkID()->SetID(5);
    w->BackKromkaCColor()->SetShirina(Fixed::fromRaw(220000));
    w->BackKromkaCColor()->ColorKromk()->C()->SetValues(QStringLiteral("K"), QStringLiteral("Кромка"));
}

}  // namespace

TEST_F(ModelXml, ElementNamesInStoredOrder) {
    struct Case {
        // A reference is enough here, since the static meta-objects outlive the table.
        const QMetaObject& meta;
        QStringList names;
    } cases[] = {
        {TComplect_CollectionItem::staticMetaObject,
         {"Cena", "CenaReal", "CenaSum", "CenaSumReal", "Color", "ColorKromkaCBack",
          "ColorKromkaCFront", "ColorKromkaCLeft", "ColorKromkaCRight", "Dlin", "DopTextRazm",
          "DopType", "EdIzm", "Glub", "GroupName", "Height", "Height2", "IDCompl", "IDRazm", "Kol",
          "KolNorm", "LamBack", "LamFront", "LamLeft", "LamRight", "NameElem", "NDoor", "NElem",
          "NGroupDoor", "NSect", "Power", "Rad", "SumSkidka", "Tolst", "TypeComplect",
          "TypeComplectName", "Vsego", "Width", "Width2"}},
        {TArrComplect_ListCollection::staticMetaObject, {"SummaMontag"}},
        {TComplDoc_CollectionItem::staticMetaObject,
         {"Cena", "CenaReal", "CenaSum", "CenaSumReal", "Color", "ComplectN", "EdIzm", "GroupName",
          "IDRazm", "Kol", "KolNorm", "NameElem", "NDoor", "NElem", "NGroupDoor", "NSect", "Razm",
          "SumSkidka", "Vsego"}},
        {TArrComplDoc_ListCollection::staticMetaObject, {}},
        {TGrupDoors_CollectionItem::staticMetaObject,
         {"Bottom", "ColorDlinSchetk", "ColorProklad", "DefDedarVal", "Doors", "Napravl",
          "PlankaPrimBottom", "PlankaPrimLeft", "PlankaPrimRight", "PlankaPrimTop", "RowN", "Top",
          "TypeDoor", "TypeKarkas"}},
        {TDoors_CollectionItem::staticMetaObject,
         {"BackOkantovColor", "ColorRuch", "CoordDoor", "DefDedarVal", "FrontOkantovColor",
          "Height", "LeftOkantovColor", "LineDoor", "Material", "NotDefault", "RightOkantovColor",
          "Width"}},
        {TPlank::staticMetaObject, {"Stenk"}},
        {TNapravl_CollectionItem::staticMetaObject, {"BottomNapr", "NotDefault", "TopNapr"}},
        {TComplexElem_CollectionItem::staticMetaObject, {"ChildEl", "M"}},
        {TElemCollectionItem::staticMetaObject,
         {"AddDopolnElem", "Align", "Color", "Coord", "DopTypeElem", "DrawTop", "EdIzm",
          "ElemCollect", "Glub", "Height", "IDElem", "IDRazm", "Kol", "Material", "NotDefault",
          "Power", "Stenk", "Width"}},
        {TSect_CollectionItem::staticMetaObject,
         {"BackStenk", "Bottom", "BottomStenk", "Elems", "FrontStenk", "Glub", "Height",
          "LeftStenk", "Podium", "RightStenk", "Top", "TopStenk", "Width"}},
        {TStenk::staticMetaObject,
         {"Act", "BackKromkaCColor", "FrontKromkaCColor", "Glub", "GranicZadnStenk",
          "LeftKromkaCColor", "Material", "NapravlRad", "NotDefault", "OpenBottom", "OpenTop",
          "Rad", "RightKromkaCColor", "ToBeCalc", "TypeConnBottom", "TypeConnTop"}},
        {TPodium::staticMetaObject, {"Active", "StenkBok", "StenkFront", "StenkTop"}},
        {TMaterial::staticMetaObject, {"Color", "RazmerID", "TypeID"}},
        {TColorDedar::staticMetaObject, {"C"}},
        {TKromkDedar::staticMetaObject, {"ColorKromk", "IDRazm", "KromkID", "Shirina", "Tolst"}},
        {TRadiusDedar::staticMetaObject, {"IDRadius", "NameRadius"}},
        {TElemCollectionItement_Collection::staticMetaObject, {}},
    };
    // Mismatches do not stop the loop, so one run reports each class whose stored names differ, by
    // its class name.
    for (const Case& c : cases) EXPECT_EQ(StoredNames(c.meta), c.names) << c.meta.className();

    // Item tags belong to the stored form just as property names do. Element collections use the
    // plain "Elem", while the other collections checked here end their tag with an underscore;
    // both collections of complex elements share one tag.
    EXPECT_EQ(TElemCollectionItement_Collection().GetItemTagName(), "Elem");
    EXPECT_EQ(TComplexElem_ListCollection().GetItemTagName(), "ComplexElem_");
    EXPECT_EQ(TArrComplexElem_ListCollection().GetItemTagName(), "ComplexElem_");
    EXPECT_EQ(TArrGrupDoors_ListCollection().GetItemTagName(), "GrupDoors_");
    EXPECT_EQ(TDoors_ListCollection().GetItemTagName(), "Doors_");
    EXPECT_EQ(TArrComplect_ListCollection().GetItemTagName(), "Complect_");
    EXPECT_EQ(TArrComplDoc_ListCollection().GetItemTagName(), "ComplDoc_");
    EXPECT_EQ(SectList().GetItemTagName(), "Sect_");
}

TEST_F(ModelXml, WallRoundTrip) {
    TStenk wall, copy;
    FillWall(&wall, 1);
    QByteArray text = RoundTrip(wall, copy);
    // Fixes the layout of the text as well as its values: booleans as words, a CRLF between
    // properties, and nested objects written as nested elements.
    EXPECT_TRUE(text.startsWith("<Act>True</Act>\r\n<BackKromkaCColor><ColorKromk><C>"));
    EXPECT_TRUE(text.contains("<TypeConnTop>ConnPotolok</TypeConnTop>"));
    // Seed 1 makes the raw depth 5605001, written with all four decimals and a decimal comma.
    EXPECT_TRUE(text.contains("<Glub>560,5001</Glub>"));
    // Read through the setters: existence and joins too, and the colour's record id.
    EXPECT_TRUE(copy.Act());
    EXPECT_TRUE(copy.OpenBottom());
    EXPECT_EQ(copy.TypeConnTop(), TStenk::ConnPotolok);
    EXPECT_EQ(copy.Rad()->NameRadius(), QStringLiteral("Радиус <1>"));
    EXPECT_EQ(copy.Material()->Color()->RecID(), 77);
    EXPECT_EQ(copy.Material()->Color()->NameColor(), QStringLiteral("Белый \"люкс\""));
    // Raw 220000 divided by 10000 is 22, so a value set raw equals one built from a whole number.
    EXPECT_EQ(copy.BackKromkaCColor()->Shirina(), Fixed(22));
}

TEST_F(ModelXml, SectionWithElementsAndPodiumRoundTrip) {
    SectList sects, copy;
    TSect_CollectionItem* s = sects.Add();
    s->Top()->SetX(100);
    // This is 2400.5; the half shows that coordinates keep their fraction.
    s->Bottom()->SetY(Fixed::fromRaw(24005000));
    s->SetWidth(600);
    FillWall(s->LeftStenk(), 2);
    FillWall(s->BackStenk(), 3);
    s->AddElem(7);
    // The first argument is the index of the element just added, the second the id of the child
    // placed under it. The last check of this test finds 53 there, one nesting level deeper.
    s->AddElemChild(0, 53);
    TElemCollectionItem* e = s->Elems()->Elem(0)->M()->El();
    e->SetAlign(TElemCollectionItem::TopAlign);
    e->SetDrawTop(true);
    // The ampersand has to be escaped in the text and restored on reading.
    e->SetDopTypeElem(QStringLiteral("Ящик & полка"));
    e->Color()->C()->SetValues(QStringLiteral("B2"), QStringLiteral("Бук"));
    e->ElemCollect()->Add()->SetPower(60);
    FillWall(e->Stenk(), 4);
    s->Podium()->SetActive(true);
    FillWall(s->Podium()->StenkFront(), 5);

    // The text itself is not needed here; the checks below look at the values in the copy.
    RoundTrip(sects, copy);
    // An ASSERT, because the lines below dereference item 0 and must not run on an empty
    // collection.
    ASSERT_EQ(copy.Count(), 1);
    TSect_CollectionItem* c = copy.GetItem(0);
    EXPECT_EQ(c->Bottom()->Y(), Fixed::fromRaw(24005000));
    EXPECT_TRUE(c->LeftStenk()->Act());
    // The right wall was not filled, so it must still be absent after reading, although its left
    // neighbour exists.
    EXPECT_FALSE(c->RightStenk()->Act());
    EXPECT_TRUE(c->Podium()->Active());
    EXPECT_EQ(c->Podium()->StenkFront()->Rad()->IDRadius(), 5);
    ASSERT_EQ(c->Elems()->Count(), 1);
    TElemCollectionItem* ce = c->Elems()->Elem(0)->M()->El();
    EXPECT_EQ(ce->IDElem()->ID(), 7);
    // No line above sets this depth: the element has 360 of its own accord, and it must come back
    // along with the values set by hand.
    EXPECT_EQ(ce->Glub(), Fixed(360));
    EXPECT_EQ(ce->Align(), TElemCollectionItem::TopAlign);
    EXPECT_TRUE(ce->DrawTop());
    EXPECT_EQ(ce->DopTypeElem(), QStringLiteral("Ящик & полка"));
    EXPECT_EQ(ce->ElemCollect()->Elem(0)->Power(), Fixed(60));
    // FillWall got seed 4 for this wall, so the size id is 40 + 4.
    EXPECT_EQ(ce->Stenk()->Material()->RazmerID()->ID(), 44);
    EXPECT_EQ(c->Elems()->Elem(0)->ChildEl()->Elem(0)->IDElem()->ID(), 53);
}

TEST_F(ModelXml, DoorGroupsRoundTrip) {
    TArrGrupDoors_ListCollection groups, copy;
    TGrupDoors_CollectionItem* g = groups.Add();
    g->Top()->SetX(20);
    g->Bottom()->SetY(2400);
    g->SetTypeDoor(TGrupDoors_CollectionItem::PetliDoor);
    g->SetRowN(1);
    g->SetTypeKarkas(3);
    FillWall(g->PlankaPrimLeft()->Stenk(), 6);
    g->Napravl()->SetNotDefault(true);
    g->Napravl()->BottomNapr()->TypeID()->SetCaption(QStringLiteral("Алюминий"));
    g->ColorDlinSchetk()->Color()->SetValues(QStringLiteral("S"), QStringLiteral("Серый"));
    for (int d = 0; d < 2; ++d) {
        TDoors_CollectionItem* door = g->Doors()->Add();
        door->SetWidth(Fixed::fromRaw(9005000));
        // Door 0 gets BottomLineDoor and door 1 FrontLineDoor, so the checks can tell the doors
        // apart and see that their order is kept.
        door->SetLineDoor(d ? TDoors_CollectionItem::FrontLineDoor : TDoors_CollectionItem::BottomLineDoor);
        // Fills in the door's material; the thickness of 10 checked below equals TolstDoorRazdv
        // from the fixture, which differs from the chipboard's 16.
        TDoors_CollectionItem::DefaultMaterial(door);
        door->LeftOkantovColor()->KromkID()->SetID(8);
        door->ColorRuch()->Add()->IDElem()->SetID(60);
    }

    QByteArray text = RoundTrip(groups, copy);
    EXPECT_TRUE(text.startsWith("<GrupDoors_><Bottom>"));
    // An object without stored properties of its own still appears, as an empty pair of tags, and
    // is not left out.
    EXPECT_TRUE(text.contains("<DefDedarVal></DefDedarVal>"));
    EXPECT_TRUE(text.contains("<TypeDoor>PetliDoor</TypeDoor>"));
    EXPECT_TRUE(text.contains("<LineDoor>BottomLineDoor</LineDoor>"));
    ASSERT_EQ(copy.Count(), 1);
    TGrupDoors_CollectionItem* c = copy.GrupDoor(0);
    EXPECT_EQ(c->TypeDoor(), TGrupDoors_CollectionItem::PetliDoor);
    EXPECT_EQ(c->TypeKarkas(), 3);
    EXPECT_TRUE(c->PlankaPrimLeft()->Stenk()->Act());
    EXPECT_FALSE(c->PlankaPrimRight()->Stenk()->Act());
    EXPECT_EQ(c->Napravl()->BottomNapr()->TypeID()->Caption(), QStringLiteral("Алюминий"));
    ASSERT_EQ(c->Doors()->Count(), 2);
    EXPECT_EQ(c->Doors()->Door(0)->LineDoor(), TDoors_CollectionItem::BottomLineDoor);
    EXPECT_EQ(c->Doors()->Door(1)->Width(), Fixed::fromRaw(9005000));
    EXPECT_EQ(c->Doors()->Door(1)->Material()->RazmerID()->Tolst(), Fixed(10));
    EXPECT_EQ(c->Doors()->Door(1)->ColorRuch()->Elem(0)->IDElem()->ID(), 60);
}

TEST_F(ModelXml, PartsListRoundTrip) {
    TArrComplect_ListCollection list, copy;
    list.SetSummaMontag(Fixed::fromRaw(1234567));
    TComplect_CollectionItem* c = list.Add();
    c->SetTypeComplect(2);
    c->SetEdIzm(QStringLiteral("кв.м"));
    c->SetGroupName(QStringLiteral("Корпус"));
    c->SetNameElem(QStringLiteral("Полка"));
    c->SetWidth(560);
    c->SetHeight(400);
    c->SetKol(2);
    // Has to follow the width, height and quantity, from which it works out the norm; called
    // earlier it would calculate with values not yet set.
    c->KolNormCalc(QStringLiteral("кв.м"));
    // Prices are doubles, and the third decimal must reach the text: "10,005" is expected below.
    c->SetCena(10.005);
    c->SetCenaReal(8.25);
    c->SetSumSkidka(0.5);
    c->IDRazm()->SetID(12);
    c->Rad()->SetNameRadius(QStringLiteral("R"));
    c->ColorKromkaCLeft()->C()->SetValues(QStringLiteral("W1"), QStringLiteral("Белый"));
    c->SetLamLeft(QStringLiteral("Л"));
    // Zero is a real section number, distinct from the -1 that NDoor keeps below because it is not
    // set.
    c->SetNSect(0);

    QByteArray text = RoundTrip(list, copy);
    // The collection's own property comes first, then its items.
    EXPECT_TRUE(text.startsWith("<SummaMontag>123,4567</SummaMontag>\r\n<Complect_><Cena>10,005</Cena>"));
    EXPECT_EQ(copy.SummaMontag(), Fixed::fromRaw(1234567));
    ASSERT_EQ(copy.Count(), 1);
    TComplect_CollectionItem* r = copy.GetItem(0);
    EXPECT_EQ(r->KolNorm(), Fixed::fromRaw(4480));  // 0.56 * 0.4 * 2
    EXPECT_DOUBLE_EQ(r->CenaSum(), c->CenaSum());   // recomputed, never read
    EXPECT_DOUBLE_EQ(r->Vsego(), c->Vsego());
    EXPECT_DOUBLE_EQ(r->CenaSumReal(), c->CenaSumReal());
    EXPECT_EQ(r->EdIzm(), QStringLiteral("кв.м"));  // no reference data: the stored unit stays
    EXPECT_EQ(r->TypeComplect(), 2);
    EXPECT_EQ(r->ColorKromkaCLeft()->C()->NameColor(), QStringLiteral("Белый"));
    EXPECT_EQ(r->NSect(), 0);
    EXPECT_EQ(r->NDoor(), -1);
}

// TypeComplect is read after EdIzm: its lookup names the line, but a stored unit stays (the
// calculation may have given the line another unit than its type's); a line stored without a
// unit takes its type's.
TEST_F(ModelXml, ReadingAPartsListLineKeepsItsStoredUnit) {
    MemoryRefData ref;
    ref.types.Add({65, QStringLiteral("Штанга"), QStringLiteral("м.п")});
    TArrComplect_ListCollection list;
    {
        // The lookup happens while the type is being set, so both the read and the later
        // SetTypeComplect must run while this reference data is current.
        ScopedRefData current(&ref);
        // The literal is UTF-16 and SetInnerXML takes bytes, so the Cyrillic units are encoded as
        // Windows-1251 first.
        list.SetInnerXML(win1251::encode(
            u"<Complect_><EdIzm>шт</EdIzm><TypeComplect>65</TypeComplect></Complect_>"
            u"<Complect_><EdIzm>кв.м</EdIzm><TypeComplect>-1</TypeComplect></Complect_>"
            u"<Complect_><EdIzm>кв.м</EdIzm></Complect_>"
            u"<Complect_><EdIzm></EdIzm><TypeComplect>65</TypeComplect></Complect_>"
            u"<Complect_><TypeComplect>-1</TypeComplect></Complect_>"));
        list.GetItem(0)->SetTypeComplect(65);  // a type written after the read looks the unit up
    }
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.GetItem(0)->TypeComplectName(), QStringLiteral("Штанга"));
    const char* units[] = {"м.п", "кв.м", "кв.м", "м.п", "шт"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.GetItem(i)->EdIzm(), QString::fromUtf8(units[i])) << "line " << i;
}

TEST_F(ModelXml, DocumentLinesRoundTrip) {
    TArrComplDoc_ListCollection docs, copy;
    TComplDoc_CollectionItem* d = docs.Add();
    d->SetComplectN(3);
    d->SetGroupName(QStringLiteral("Двери"));
    d->SetRazm(QStringLiteral("560++ x 400+ x 16(W1/B2)"));
    d->SetColor(QStringLiteral("W1"));
    d->SetKolNorm(Fixed::fromRaw(4480));
    d->SetCenaSum(4.48);
    // Set directly here and expected back as stored, unlike the totals of a parts list line, which
    // are recomputed.
    d->SetVsego(4.48);
    d->IDRazm()->SetCaption(QStringLiteral("Р"));
    d->IDRazm()->SetTolst(16);
    // A second line with little more than a name sends unset fields through the round trip as
    // well.
    docs.Add()->SetNameElem(QStringLiteral("Второй"));

    QByteArray text = RoundTrip(docs, copy);
    // An unset price is written as 0 rather than omitted.
    EXPECT_TRUE(text.startsWith("<ComplDoc_><Cena>0</Cena>"));
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetItem(0)->Razm(), QStringLiteral("560++ x 400+ x 16(W1/B2)"));
    EXPECT_EQ(copy.GetItem(0)->IDRazm()->Tolst(), Fixed(16));
    EXPECT_EQ(copy.GetItem(0)->GroupName(), QStringLiteral("Двери"));
    EXPECT_DOUBLE_EQ(copy.GetItem(0)->Vsego(), 4.48);
    EXPECT_EQ(copy.GetItem(1)->NameElem(), QStringLiteral("Второй"));
}

TEST_F(ModelXml, DefaultsRoundTrip) {
    TDefaultsDedarValues defs;
    // A new defaults object is already filled: the facade wall exists, the back wall is 16 thick
    // and there is one lamp without an element id. The fixture's settings must be in place before
    // it is built.
    EXPECT_TRUE(defs.StenkFasad()->Act());
    EXPECT_EQ(defs.StenkBack()->Tolst(), Fixed(16));
    ASSERT_EQ(defs.LampDef()->Count(), 1);
    EXPECT_EQ(defs.LampDef()->El()->IDElem()->ID(), -1);
    // This depth and the lamp's power below are changed so that the copy cannot pass on the
    // defaults it was built with.
    defs.StenkZastr()->SetGlub(333);
    defs.LampDef()->El()->SetPower(20);

    TDefaultsDedarValues copy;
    QByteArray text = RoundTrip(defs, copy);
    EXPECT_TRUE(text.startsWith("<LampDef><Elem>"));
    EXPECT_EQ(copy.StenkZastr()->Glub(), Fixed(333));
    // The copy had a lamp of its own before reading. The count stays 1 because the stored list
    // replaces it; appending would give 2.
    EXPECT_EQ(copy.LampDef()->Count(), 1);
    EXPECT_EQ(copy.LampDef()->El()->Power(), Fixed(20));
}
