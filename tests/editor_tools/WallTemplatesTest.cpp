// The cabinet's default walls and the replace-properties commands: which walls lie behind a
// door group, which walls and element walls each copy reaches, NotDefault, and the commands
// with the inspector's answer.
#include "editor/EditorOps.h"
#include "editor/WallTemplates.h"
#include "tests/model/CalcTestSupport.h"

#include <functional>

namespace {

constexpr int kBox = 3, kLamp = 14;

// A template wall painted with a colour code, so that the walls it reaches can be told.
void Mark(TStenk* wall, const char* code, const char* type = "ДСП") {
    wall->Material()->TypeID()->SetID(1);
    wall->Material()->TypeID()->SetCaption(QString::fromUtf8(type));
    wall->Material()->Color()->SetValues(QString::fromUtf8(code), QString());
}
QString MarkOf(const TStenk* wall) { return wall->Material()->Color()->KodKolor(); }

// The operations with the inspector answered by a function on the wall it shows.
class InspectedOps : public TEditorOps {
public:
    using TEditorOps::TEditorOps;
    std::function<bool(TStenk*)> editStenk = [](TStenk*) { return false; };
    bool HasInspector() const override { return true; }
    bool EditStenk(TStenk* wall) override { return editStenk(wall); }
};

// Two door groups over six sections: a sliding group over the left column (its top plank on),
// a hinged group over the upper right (its bottom plank on), the lower right without doors.
// Sections 2, 4 and 5 hold a box each; the box of section 5 and its bottom wall are NotDefault.
class WallTemplates : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        build({"0 0 450 1200 LRTB", "450 0 900 1200 RTB", "0 1200 900 2400 LRB", "900 0 1350 1200 LTB",
               "1350 0 1800 1200 LRTB", "900 1200 1800 2400 RB"});
        TGrupDoors_CollectionItem* sliding = AddDoors(model, "0 0 900 2400 sliding 450 450");
        TGrupDoors_CollectionItem::DefaultPlank(sliding->PlankaPrimTop());
        TGrupDoors_CollectionItem* hinged = AddDoors(model, "900 0 1800 1200 hinged 900");
        TGrupDoors_CollectionItem::DefaultPlank(hinged->PlankaPrimBottom());
        for (int n : {2, 4, 5}) grid().AddElem(n, kBox);
        box(5)->SetNotDefault(true);
        grid().Sect(5)->BottomStenk()->SetNotDefault(true);
    }
    TElemCollectionItem* box(int n) { return grid().Sect(n)->Elems()->Elem(0)->M()->El(); }
    TDefaultsDedarValues* defaults() { return cab()->DefDedarVal(); }
    // The walls and element walls that carry the mark: "0R" the right wall of section 0, "2e"
    // the element wall of section 2.
    QStringList Marked(const QString& code) {
        QStringList found;
        for (int n = 0; n < grid().Count(); ++n) {
            for (auto [letter, side] : {std::pair{'L', SectSide::Left}, {'R', SectSide::Right}, {'T', SectSide::Top},
                                        {'B', SectSide::Bottom}})
                if (MarkOf(grid().Wall(n, side)) == code) found << QString::number(n) + QLatin1Char(letter);
            if (grid().Sect(n)->Elems()->Count() > 0 && MarkOf(box(n)->Stenk()) == code)
                found << QString::number(n) + u'e';
        }
        return found;
    }
    InspectedOps ops{model};
};

TEST_F(WallTemplates, WallsBehindTheDoorsFollowThePredicates) {
    struct Case {
        const char* what;
        bool (*predicate)(const TModelDedar_ListCollection&, int);
        std::vector<bool> expected;  // sections 0 to 5
    } cases[] = {
        {"top: on a group's top with its plank", TopStenk_ZaDoor, {true, true, true, false, false, false}},
        {"bottom: inside a sliding group, or on a bottom with its plank", BottomStenk_ZaDoor,
         {true, true, false, true, true, false}},
        {"left: strictly inside a sliding group only", LeftStenk_ZaDoor, {false, true, false, false, false, false}},
        {"right", RightStenk_ZaDoor, {true, false, false, false, false, false}},
        {"the section inside a group of either type", Sect_ZaDoor, {true, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        std::vector<bool> got;
        for (int n = 0; n < grid().Count(); ++n) got.push_back(c.predicate(model, n));
        EXPECT_EQ(got, c.expected) << c.what;
    }
    cab()->Doors()->Clear();
    for (int n = 0; n < grid().Count(); ++n) EXPECT_FALSE(TopStenk_ZaDoor(model, n) || Sect_ZaDoor(model, n));
}

TEST_F(WallTemplates, EachCopyReachesExactlyItsWalls) {
    struct Case {
        const char* what;
        void (*copy)(TModelDedar_ListCollection&, const TStenk*);
        QStringList expected;
    } cases[] = {
        {"shelves", ReplStenkPolk, {"0T", "0B", "1T", "1B", "2B", "3T", "3B", "4T", "4B", "5B"}},
        {"posts", ReplStenkStoik, {"0L", "0R", "1R", "2L", "2R", "3L", "4L", "4R", "5R"}},
        {"the facade", ReplStenkFasad, {"0L", "1R", "2L", "2R", "2B", "3L", "3T", "4L", "4R", "4T", "5R", "5B", "5e"}},
        {"behind the doors", ReplStenkZastr, {"0R", "0T", "0B", "1T", "1B", "2e", "3B", "4B", "4e"}},
    };
    for (const Case& c : cases) {
        TStenk templ;
        templ.Defaults();
        Mark(&templ, c.what);
        c.copy(model, &templ);
        EXPECT_EQ(Marked(QString::fromUtf8(c.what)), c.expected) << c.what;
    }
}

TEST_F(WallTemplates, TheDefaultsFitEachPlaceAndKeepWhatIsNotDefault) {
    Mark(defaults()->StenkFasad(), "F");
    Mark(defaults()->StenkZastr(), "Z");
    Mark(grid().Sect(5)->BottomStenk(), "OWN");
    Mark(box(5)->Stenk(), "OWN");
    TDoors_CollectionItem* door = cab()->Doors()->GrupDoor(0)->Doors()->Door(1);
    defaults()->StenkFasad()->Material()->TypeID()->SetID(2);
    ApplyDefStenk(model);
    EXPECT_EQ(MarkOf(grid().Sect(0)->LeftStenk()), "F");
    EXPECT_EQ(MarkOf(grid().Sect(0)->RightStenk()), "Z");
    EXPECT_EQ(MarkOf(grid().Sect(3)->BottomStenk()), "Z");
    EXPECT_EQ(MarkOf(grid().Sect(4)->LeftStenk()), "F");  // a post inside a hinged group
    EXPECT_EQ(MarkOf(box(2)->Stenk()), "Z");
    EXPECT_EQ(MarkOf(box(4)->Stenk()), "Z");
    EXPECT_EQ(MarkOf(grid().Sect(5)->BottomStenk()), "OWN");
    EXPECT_EQ(MarkOf(box(5)->Stenk()), "OWN");
    // A sliding door takes the facade's material, panels the firm's sliding-door thickness.
    EXPECT_EQ(door->Material()->Color()->KodKolor(), "F");
    EXPECT_EQ(door->Material()->RazmerID()->Tolst(), Fixed(10));
    EXPECT_EQ(cab()->Doors()->GrupDoor(1)->Doors()->Door(0)->Material()->Color()->KodKolor(), "");
}

TEST_F(WallTemplates, TheOuterTopBandsAndALampsPowerComeFromTheDefaults) {
    grid().Clear();
    cab()->Doors()->Clear();
    build({"0 0 1800 2400 TB"});  // a top without side walls, from edge to edge
    const int lamp = grid().AddElem(0, kLamp);
    Mark(defaults()->StenkFasad(), "F");
    defaults()->StenkFasad()->FrontKromkaCColor()->KromkID()->SetCaption(QStringLiteral("ПВХ"));
    grid().Sect(0)->TopStenk()->BackKromkaCColor()->KromkID()->SetCaption(QStringLiteral("OLD"));
    ApplyDefStenk(model);
    const TStenk* top = grid().Sect(0)->TopStenk();
    EXPECT_EQ(top->LeftKromkaCColor()->KromkID()->Caption(), "ПВХ");
    EXPECT_EQ(top->RightKromkaCColor()->KromkID()->Caption(), "ПВХ");
    EXPECT_EQ(top->BackKromkaCColor()->KromkID()->Caption(), "");
    // The default lamp has no power: the lamp gets 20 W.
    EXPECT_EQ(grid().Sect(0)->Elems()->Elem(lamp)->M()->El()->Power(), Fixed(20));
}

TEST_F(WallTemplates, TheCommandsCopyOnlyWhatTheInspectorAccepted) {
    ops.editStenk = [](TStenk* wall) { return Mark(wall, "T"), false; };
    const QByteArray before = model.GetXMLText();
    ops.ReplPropPolk();
    ops.ReplPropStoik();
    EXPECT_EQ(model.GetXMLText(), before);

    // Posts keep the template; shelves end with the defaults that fit them (the template is
    // not NotDefault), the NotDefault bottom of section 5 keeps its own.
    Mark(grid().Sect(5)->BottomStenk(), "OWN");
    ops.editStenk = [](TStenk* wall) { return Mark(wall, "T"), true; };
    ops.ReplPropStoik();
    EXPECT_EQ(MarkOf(grid().Sect(4)->LeftStenk()), "T");
    ops.ReplPropPolk();
    EXPECT_EQ(MarkOf(grid().Sect(0)->TopStenk()), "");
    // The copy goes over NotDefault and takes it from the template.
    EXPECT_EQ(MarkOf(grid().Sect(5)->BottomStenk()), "");
    EXPECT_FALSE(grid().Sect(5)->BottomStenk()->NotDefault());

    // The facade default, edited, reaches the walls not behind doors and stays the default.
    ops.editStenk = [](TStenk* wall) { return Mark(wall, "F"), true; };
    ops.ReplPropFasad();
    EXPECT_EQ(MarkOf(defaults()->StenkFasad()), "F");
    EXPECT_EQ(MarkOf(grid().Sect(0)->LeftStenk()), "F");
    EXPECT_NE(MarkOf(grid().Sect(0)->RightStenk()), "F");

    // The back-wall default starts as the firm's back panel.
    grid().Sect(5)->BackStenk()->SetAct(true);
    ops.editStenk = [](TStenk* wall) { return wall->Tolst() == Fixed(8) && (Mark(wall, "Z8", "ДВП"), true); };
    ops.ReplPropZadn();
    EXPECT_EQ(MarkOf(grid().Sect(5)->BackStenk()), "Z8");
    EXPECT_EQ(MarkOf(grid().Sect(4)->BackStenk()), "");  // not active
}

}  // namespace
