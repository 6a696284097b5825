// The object inspector's operations on an editor's model with the program's script host: the
// rows an element type's event-7 script leaves, a new element that Cancel removes, an edit
// that Cancel undoes, the automatic acceptance and the colour child, the re-checked size and
// colour after a type change, the door, wall and plank operations, and the new hinged group.
#include "EditorFixture.h"

#include "editor/InspectorTree.h"
#include "editor/ObjInspector.h"
#include "model/ElemDedar.h"
#include "model/SectDedar.h"
#include "model/SectGrid.h"
#include "script/host/ScriptCache.h"
#include "tests/model/GridBuilder.h"

#include <QRegularExpression>
#include <functional>

namespace {

// Pickers that choose what the test says, or cancel.
class ScriptedPickers : public TInspectorPickers {
public:
    // An empty function means that the picker cancels, so a test sets only the picker it needs. A
    // set one receives the target to change and returns the modal result.
    std::function<int(int, TElem_Type&)> type;
    std::function<int(int, TRazm_Type&)> size;
    int SelType(int actId, TElem_Type& t) override { return type ? type(actId, t) : int(mrCancel); }
    int SelRazm(int typeId, TRazm_Type& t) override { return size ? size(typeId, t) : int(mrCancel); }
    // Colours are never picked here; they change only through the check that follows a type
    // change.
    int SelColor(int, TColor_Type&) override { return mrCancel; }
};

// Runs inspector operations on section 0 of the small sketch without a real window. A test writes
// the event-7 scripts it needs, calls Run or Edit, then looks at the result, at `shown` and
// `outline`, and at the section's XML.
class ObjInspector : public EditorTest {
protected:
    static constexpr int kDrawer = 3, kRail = 5;

    void SetUp() override {
        editor = OpenSmall();
        ASSERT_TRUE(editor);
        // Cached scripts: each test says which event-7 scripts there are.
        ResetScriptCache();
        Firm_Dedar_Sets().CachedScripts = true;
        Firm_Dedar_Sets().CacheScriptFileName.clear();
        // Empty scripts replace whatever the catalogue holds for these types, so the rows start
        // from the default flags until a test writes its own script.
        for (int type : {kDrawer, kRail, TObjInspector::kColorRuchType}) PropScript(type, "");
        // A section with an active podium accepts no elements, so most tests would stop before the
        // window.
        section()->Podium()->SetActive(false);
    }
    void TearDown() override { ResetScriptCache(); }

    // The type's event-7 script in the catalogue; the cache serves it until it changes there.
    void PropScript(int type, const char* text) {
        // A row with the same event and type is replaced, so a test may call this repeatedly for
        // one type and the last script counts. The text is bound as a parameter, so quotes in it
        // need no escaping, and the cast limits it to 4000 characters.
        Exec(QStringLiteral("UPDATE OR INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, SCRIPTDATA) "
                            "VALUES (%1, %2, CAST(? AS VARCHAR(4000))) MATCHING (ENVENTSHKAFID, TYPEELEMID)")
                 .arg(TElem_Prop::kPropEvent)
                 .arg(type),
             {QString::fromUtf8(text)});
    }
    TModelDedar_ListCollection& model() { return editor->Model(); }
    TArrSect_ListCollection& grid() { return *model().ItemDedar()->Sect(); }
    TSect_CollectionItem* section() { return grid().Sect(0); }
    // The section's state as bytes: equal texts before and after an operation show that Cancel
    // left nothing behind.
    QByteArray sectionXml() { return section()->GetInnerXML(); }

    // An inspector operation whose window shows the rows to `during` and answers `answer`.
    template <class Operation>
    int Run(int answer, Operation operation, const std::function<void(TInspectorTree&)>& during = {}) {
        TInspectorTree tree;
        TObjInspector inspector(tree);
        // `shown` is reset for each run, but `outline` is not: after an operation that never opens
        // the window it still holds the rows of an earlier run.
        shown = false;
        inspector.ShowModal = [&] {
            shown = true;
            // The rows are recorded before `during` changes anything, so `outline` is the tree as
            // it opened.
            outline = tree.Outline();
            if (during) during(tree);
            return answer;
        };
        return operation(inspector);
    }
    // An `elem` of -1 asks for a new element, otherwise it is the index of the one to edit. The
    // result is the element's index, or -1 when nothing was accepted. The last argument of
    // EditElem, false here, asks for a new child instead.
    int Edit(int type, int elem, int answer, const std::function<void(TInspectorTree&)>& during = {}) {
        return Run(answer, [&](TObjInspector& i) { return i.EditElem(model(), 0, type, elem, -1, false); }, during);
    }

    TfmDrawDedar* editor = nullptr;
    bool shown = false;
    QStringList outline;
    ScriptedPickers pickers;
};

// The expected lines follow the outline's form: two spaces for each level, and a sign after the
// name of a group but not of a plain row.
const QStringList kPosition = {"Положение -", "  Слева", "  Сверху", "  Вглубь"};
const QStringList kParams = {"Параметры +", "  Ширина", "  Высота", "  Глубина"};
// These groups are indented as children of the element's type group; a wall edited on its own
// shows the same groups at the top level.
const QStringList kWallGroups = {"  Материал +", "    Активна", "    Материал", "    Толщина", "    Цвет",
                                 "  Кромка +",   "    Тип",     "    Размер",   "    Цвет"};

// `size` is the caption of the row between the type and the colour, or null when that row is
// absent.
QStringList TypeGroup(const char* size) {
    QStringList rows = {"Тип элемента +", "  Тип"};
    if (size) rows << QStringLiteral("  ") + QString::fromUtf8(size);
    return rows << "  Цвет элемента";
}

TEST_F(ObjInspector, RowsFollowTheFlagsTheTypeScriptLeaves) {
    struct Case {
        const char* script;
        QStringList rows;
    };
    // The empty script shows the defaults: position, sizes, type, size record and colour are on,
    // while power, "Над элементами" and the wall material are off. A group whose rows are all
    // switched off disappears with them, as "Параметры" does when width, height and depth are
    // False.
    const Case cases[] = {
        {"", kPosition + kParams + TypeGroup("Размер")},
        {"begin ElemProp.IsRazmer := False; ElemProp.IsPower := True; end;", kPosition + kParams + TypeGroup("Мощность")},
        {"begin ElemProp.IsRazmer := False; end;", kPosition + kParams + TypeGroup(nullptr)},
        {"begin ElemProp.IsWidth := False; ElemProp.IsHeight := False; ElemProp.IsGlub := False; end;",
         kPosition + TypeGroup("Размер")},
        {"begin ElemProp.IsType := False; ElemProp.IsRazmer := False; ElemProp.IsColor := False; end;",
         kPosition + kParams},
        {"begin ElemProp.IsRaspolog := False; ElemProp.IsNadElem := True; ElemProp.IsHeight := False; end;",
         QStringList{"Параметры +", "  Над элементами", "  Ширина", "  Глубина"} + TypeGroup("Размер")},
        {"begin ElemProp.IsMaterialStenk := True; end;", kPosition + kParams + TypeGroup("Размер") + kWallGroups},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        PropScript(kDrawer, c.script);
        const QByteArray before = sectionXml();
        // Cancel on a new element: -1, and the section as it was.
        EXPECT_EQ(Edit(kDrawer, -1, mrCancel), -1);
        // Checked before the outline, which would be left over from the previous case if the
        // window had not opened.
        EXPECT_TRUE(shown);
        EXPECT_EQ(outline, c.rows);
        EXPECT_EQ(sectionXml(), before);
    }
}

TEST_F(ObjInspector, AvtoOkAcceptsWithoutTheWindowAndColorRuchAddsTheHandle) {
    const int count = section()->Elems()->Count();
    PropScript(kDrawer, "begin ElemProp.IsAvtoOk := True; end;");
    // The answer is Cancel on purpose: the element is still added, because the window that would
    // give this answer never opens. The new element stands at the end, so its index is the old
    // count.
    EXPECT_EQ(Edit(kDrawer, -1, mrCancel), count);
    EXPECT_FALSE(shown);
    EXPECT_EQ(section()->Elems()->Count(), count + 1);

    // This script replaces the previous one, so automatic acceptance is off again and the window's
    // answer counts.
    PropScript(kDrawer, "begin ElemProp.IsColorRuch := True; end;");
    const QByteArray before = sectionXml();
    EXPECT_EQ(Edit(kDrawer, -1, mrCancel), -1);
    EXPECT_EQ(sectionXml(), before);  // the element and its handle are gone
    EXPECT_TRUE(outline.contains(QStringLiteral("Зависимые объекты +")));
    EXPECT_TRUE(outline.contains(QStringLiteral("  Ручка +")));

    const int made = Edit(kDrawer, -1, mrOk);
    // The automatically accepted element still stands at index `count` and the cancelled one is
    // gone, so the next one gets `count + 1`.
    ASSERT_EQ(made, count + 1);
    const TElemCollectionItement_Collection* handles = section()->Elems()->Elem(made)->M()->El()->ElemCollect();
    ASSERT_EQ(handles->Count(), 1);
    EXPECT_EQ(handles->Elem(0)->IDElem()->ID(), TObjInspector::kColorRuchType);
    EXPECT_EQ(handles->Elem(0)->IDElem()->Caption(), QStringLiteral("Ручка"));
}

TEST_F(ObjInspector, ChildrenShowTheRowsOfTheirOwnTypes) {
    const int e = grid().AddElem(0, kDrawer);
    TElemCollectionItem* main = section()->Elems()->Elem(e)->M()->El();
    // The rail is added before the drawer, and the outline is expected to list the children in
    // that order.
    for (int type : {kRail, kDrawer}) {
        TElemCollectionItem* child = main->ElemCollect()->Add();
        child->IDElem()->SetID(type);
        child->IDElem()->SetCaption(type == kRail ? QStringLiteral("Труба") : QStringLiteral("Ящик"));
    }
    PropScript(kRail, "begin ElemProp.IsRaspolog := False; ElemProp.IsType := False; ElemProp.IsColor := False; "
                      "ElemProp.IsRazmer := False; end;");
    // The main element is a drawer as well, so this script takes the size rows from it and from
    // the drawer child alike. The rail keeps only its sizes.
    PropScript(kDrawer, "begin ElemProp.IsWidth := False; ElemProp.IsHeight := False; ElemProp.IsGlub := False; end;");
    Edit(kDrawer, e, mrCancel);
    QStringList rail = {"  Труба +", "    Параметры +", "      Ширина", "      Высота", "      Глубина"};
    QStringList drawer = {"  Ящик +"};
    // The drawer child's rows are the same as the main element's, moved two levels deeper: one for
    // the dependent objects and one for the child itself.
    for (const QString& row : kPosition + TypeGroup("Размер")) drawer << QStringLiteral("    ") + row;
    EXPECT_EQ(outline, kPosition + TypeGroup("Размер") + QStringList{"Зависимые объекты +"} + rail + drawer);
}

TEST_F(ObjInspector, CancelRestoresAnEditedElementAndOkKeepsTheEdit) {
    const int e = grid().AddElem(0, kDrawer);
    TElemCollectionItem* drawer = section()->Elems()->Elem(e)->M()->El();
    drawer->IDRazm()->SetID(301);
    drawer->SetWidth(500);
    // The section is placed before its state is taken, so the comparison after Cancel starts from
    // settled coordinates and sizes.
    grid().RecalcElemsSect(0);
    const QByteArray before = sectionXml();
    // Stands for a user who picks the rail. The drawer's old size is left in place here, so any
    // change of it comes from the inspector.
    pickers.type = [](int actId, TElem_Type& t) {
        EXPECT_EQ(actId, TObjInspector::kActElem);
        t.SetID(kRail);
        t.SetCaption(QStringLiteral("Труба"));
        return int(mrOk);
    };
    auto edit = [&](TInspectorTree& tree) {
        // Text that is no number is refused with false, while "777,5" is accepted with its decimal
        // comma and read as 777.5.
        EXPECT_FALSE(tree.SetText(*tree.Find(QStringLiteral("Параметры/Ширина")), QStringLiteral("abc")));
        EXPECT_TRUE(tree.SetText(*tree.Find(QStringLiteral("Параметры/Ширина")), QStringLiteral("777,5")));
        // The element already has the new width while the window is open, so Cancel has to restore
        // the old state rather than just drop the input.
        EXPECT_EQ(drawer->Width(), *Fixed::parse(u"777.5"));  // written at once
        EXPECT_TRUE(tree.SetText(*tree.Find(QStringLiteral("Положение/Вглубь")), QStringLiteral("40")));
        EXPECT_TRUE(tree.Pick(*tree.Find(QStringLiteral("Тип элемента/Тип")), pickers));
    };
    EXPECT_EQ(Edit(kDrawer, e, mrCancel, edit), -1);
    EXPECT_EQ(sectionXml(), before);
    // Unlike a new element, an edited one stays in the section after Cancel.
    EXPECT_EQ(section()->Elems()->Count(), e + 1);

    // OK keeps the edit (the sizes as the section's placement leaves them).
    EXPECT_EQ(Edit(kDrawer, e, mrOk, edit), e);
    EXPECT_EQ(drawer->IDElem()->ID(), kRail);
    // Size 301 belonged to the drawer; after the change to a rail the size has moved to 501.
    EXPECT_EQ(drawer->IDRazm()->ID(), 501);
}

TEST_F(ObjInspector, ATypeChangeRechecksTheSizeAndTheColour) {
    const int e = grid().AddElem(0, kDrawer);
    TElemCollectionItem* drawer = section()->Elems()->Elem(e)->M()->El();
    drawer->IDRazm()->SetID(301);
    drawer->Color()->C()->SetKodKolor(QStringLiteral("W980"));
    // Looks the colour code up for size 301 and fills in its record number. The assertion below
    // makes sure that it was found, since the later comparison would mean little without a real
    // starting record.
    drawer->Color()->C()->CheckDB(301);
    const int drawerColour = drawer->Color()->C()->RecID();
    ASSERT_GT(drawerColour, 0);
    constexpr int kPantograph = 4;
    // The picker captures this by reference, so setting it again before the second edit changes
    // what is picked.
    int chosen = kPantograph;
    pickers.type = [&](int, TElem_Type& t) {
        t.SetID(chosen);
        return int(mrOk);
    };
    auto pickType = [&](TInspectorTree& tree) { tree.Pick(*tree.Find(QStringLiteral("Тип элемента/Тип")), pickers); };
    // A type with sizes: the size moves to its first record, the colour to one of that record.
    Edit(kDrawer, e, mrOk, pickType);
    EXPECT_EQ(drawer->IDRazm()->ID(), 401);
    EXPECT_EQ(drawer->IDRazm()->Caption(), QStringLiteral("Стандарт"));
    EXPECT_NE(drawer->Color()->C()->RecID(), drawerColour);
    EXPECT_FALSE(drawer->Color()->C()->KodKolor().isEmpty());
    // A type without sizes clears both.
    chosen = 9999;
    // The drawer became type 4 in the first edit, so that is the type now passed as its current
    // one.
    Edit(kPantograph, e, mrOk, pickType);
    // -1 stands for no record, both for the size and for the colour, and the texts are emptied
    // with it.
    EXPECT_EQ(drawer->IDRazm()->ID(), -1);
    EXPECT_TRUE(drawer->IDRazm()->Caption().isEmpty());
    EXPECT_EQ(drawer->Color()->C()->RecID(), -1);
    EXPECT_TRUE(drawer->Color()->C()->KodKolor().isEmpty());
}

TEST_F(ObjInspector, ASectionWithAPodiumTakesNothing) {
    section()->Podium()->SetActive(true);
    const QByteArray before = sectionXml();
    // The window's answer would be OK, yet the result is -1: the operation ends before the window
    // opens.
    EXPECT_EQ(Edit(kDrawer, -1, mrOk), -1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(sectionXml(), before);
}

TEST_F(ObjInspector, ANewChildIsRemovedOnCancel) {
    const int e = grid().AddElem(0, kDrawer);
    grid().RecalcElemsSect(0);
    const QByteArray before = sectionXml();
    // With the last argument true, `e` names the parent and kRail is the type of the child to add.
    auto addChild = [&](TObjInspector& i) { return i.EditElem(model(), 0, kRail, e, -1, true); };
    EXPECT_EQ(Run(mrCancel, addChild), -1);
    EXPECT_EQ(sectionXml(), before);
    // Accepting a child returns the parent's index, not the child's.
    EXPECT_EQ(Run(mrOk, addChild), e);
    EXPECT_EQ(section()->Elems()->Elem(e)->ChildEl()->Count(), 1);
}

TEST_F(ObjInspector, DoorWallAndPlankAnswerAndCancelRestores) {
    grid().Clear();
    model().ItemDedar()->Doors()->Clear();
    BuildGrid(grid(), {"0 0 600 2400 LRTB", "600 0 1200 2400 RTB16"});
    // Fixes the gap of a hinged door, so that the expected sizes do not depend on the current
    // settings.
    Firm_Dedar_Sets().TopOtstDverPetl = 2;
    TArrGrupDoors_ListCollection* groups = model().ItemDedar()->Doors();

    // A new hinged group: one door over the opening; Cancel removes the group.
    auto newDoor = [&](TObjInspector& i) { return i.NewDoor(model(), {0, 0, 0}, {1200, 2400, 0}, -1); };
    EXPECT_EQ(Run(mrCancel, newDoor), -1);
    EXPECT_EQ(groups->Count(), 0);
    ASSERT_EQ(Run(mrOk, newDoor), 0);
    TGrupDoors_CollectionItem* group = groups->GrupDoor(0);
    EXPECT_EQ(group->TypeDoor(), TGrupDoors_CollectionItem::PetliDoor);
    ASSERT_EQ(group->Doors()->Count(), 1);
    TDoors_CollectionItem* door = group->Doors()->Door(0);
    // The side walls take 18 each, which leaves 1164.
    EXPECT_EQ(door->Width(), Fixed(1200 - 18 - 18));
    // The gap of 2 is taken at both ends, along with 18 for the top and 16 for the bottom of the
    // second section, "B16" in its description: 2362. Starting at 18 + 2 = 20, the door ends at
    // 2382, which is 2400 - 16 - 2.
    EXPECT_EQ(door->Height(), Fixed(2400 - 2 - 2 - 18 - 16));
    EXPECT_EQ(door->CoordDoor()->X(), Fixed(18));
    EXPECT_EQ(door->CoordDoor()->Y(), Fixed(18 + 2));
    // Keeps only the lines without indentation, that is the names of the top groups.
    QStringList groupsShown = outline.filter(QRegularExpression(QStringLiteral("^\\S")));
    EXPECT_EQ(groupsShown, (QStringList{"Параметры -", "Материал +", "Окантовка +", "Направляющая верхняя +",
                                        "Направляющая нижняя +", "Примыкающая планка слева -",
                                        "Примыкающая планка справа -", "Примыкающая планка сверху -",
                                        "Примыкающая планка снизу -"}));

    // A corner that is no section's: the message, and no group.
    EXPECT_EQ(Run(mrOk, [&](TObjInspector& i) { return i.NewDoor(model(), {5, 5, 0}, {1200, 2400, 0}, -1); }), -1);
    EXPECT_EQ(dialogs->errors, QStringList{"Ошибка определения. Ф-ция NewDoor,SectNL"});
    // The group accepted earlier is still the only one.
    EXPECT_EQ(groups->Count(), 1);

    auto widen = [](TInspectorTree& tree) { tree.SetText(*tree.Find(QStringLiteral("Параметры/Ширина")), QStringLiteral("900")); };
    const QByteArray doorBefore = door->GetInnerXML();
    // The operations do not share their results: a door gives 1 for OK and -1 for Cancel, a wall 0
    // and -1, a plank 0 and 1. A caller cannot test them all in the same way.
    EXPECT_EQ(Run(mrCancel, [&](TObjInspector& i) { return i.EditDoor(model(), door, group); }, widen), -1);
    EXPECT_EQ(door->GetInnerXML(), doorBefore);
    EXPECT_EQ(Run(mrOk, [&](TObjInspector& i) { return i.EditDoor(model(), door, group); }, widen), 1);
    // The typed width stays as it is and is not fitted to the opening again.
    EXPECT_EQ(door->Width(), Fixed(900));

    auto deactivate = [](TInspectorTree& tree) { tree.SetChecked(*tree.Find(QStringLiteral("Материал/Активна")), false); };
    TStenk* wall = grid().Sect(0)->LeftStenk();
    EXPECT_EQ(Run(mrCancel, [&](TObjInspector& i) { return i.EditStenk(model(), wall); }, deactivate), -1);
    // The box was cleared in the tree, so an active wall here means that Cancel restored it.
    EXPECT_TRUE(wall->Act());
    // The outline comes from the cancelled run and was taken before the box was cleared, so it
    // lists all the rows of an active wall.
    EXPECT_EQ(outline, (QStringList{"Материал +", "  Активна", "  Материал", "  Толщина", "  Цвет", "Кромка +",
                                    "  Тип", "  Размер", "  Цвет"}));
    EXPECT_EQ(Run(mrOk, [&](TObjInspector& i) { return i.EditStenk(model(), wall); }, deactivate), 0);
    EXPECT_FALSE(wall->Act());
    EXPECT_EQ(Run(mrCancel, [&](TObjInspector& i) { return i.EditPlank(model(), group->PlankaPrimLeft()); }), 1);
    EXPECT_EQ(Run(mrOk, [&](TObjInspector& i) { return i.EditPlank(model(), group->PlankaPrimLeft()); }), 0);
}

}  // namespace
