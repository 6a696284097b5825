// "Выбор элемента": the button of the editor's element tool starts down, a button selects its
// tool and closes the chooser; "Все" lists the action-11 types of a node, of a node with the
// nodes below it and of the whole catalogue, and a type chosen there is the editor's element
// tool, placed by a click into a section.
#include "EditorFixture.h"
#include "tests/fixtures/Screenshots.h"

#include "editor/EditorController.h"
#include "editor/SelectElem.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "model/ElemDedar.h"
#include "model/RefObjects.h"
#include "model/SectDedar.h"
#include "model/SectGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

class SelectElem : public EditorTest {
protected:
    // A chooser over the editor, shown without its modal loop.
    QPointer<TfmSelectElem> Chooser(TfmDrawDedar* editor) {
        QPointer<TfmSelectElem> w = TMDIChildBase::Create<TfmSelectElem>(editor, *editor);
        w->show();
        return w;
    }
    static QString DownButton(TfmSelectElem& w) {
        QAbstractButton* down = w.gbButtons->checkedButton();
        return down ? down->objectName() : QString();
    }
    static std::vector<int> Types(TfmSelectElem& w) {
        std::vector<int> ids;
        DataSet& rows = w.itTypeElem;
        for (int r = 0; r < rows.RecordCount(); ++r)
            ids.push_back(rows.rowValue(r, rows.FieldByName(QStringLiteral("TYPEELEMID")).Index()).toInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static void ShowAll(TfmSelectElem& w) { w.pcPages->setCurrentWidget(w.tsAll); }
    // Places the editor's element tool by a click at a point of the model (millimetres).
    static void Click(TfmDrawDedar* editor, int x, int y) {
        const QPoint at(editor->Model().ModelToScreenX(x), editor->Model().ModelToScreenY(y));
        editor->Tools().Move(at);
        editor->Tools().Press(Qt::LeftButton, at);
        editor->Tools().Release(Qt::LeftButton, at);
    }
};

TEST_F(SelectElem, TheEditorsElementToolIsDownAndAButtonSelectsItsTool) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    {
        QPointer<TfmSelectElem> w = Chooser(editor);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Выбор элемента"));
        EXPECT_EQ(w->gbButtons->buttons().size(), 37);
        for (const TfmSelectElem::Button& b : TfmSelectElem::Buttons())
            EXPECT_TRUE(w->ButtonNamed(QLatin1String(b.name))) << b.name;
        EXPECT_EQ(DownButton(*w), QString());
        SaveScreenshot(*w, QStringLiteral("element-chooser"));
        w->close();
        MdiHost::FlushDeletes();
    }
    // The tool selected before: a command, or a catalogue type whose id is a button's code.
    const struct {
        const char* command;
        int catalogueType;
        const char* down;
    } cases[] = {{"aKruk", 0, "sbKruk"},          {"aDoorPetli", 0, "sbDoorPetli"}, {"aSetZadnStenk", 0, "sbZadnStenk"},
                 {"aAVP", 0, "sbAVP"},            {"aAPCL", 0, ""},                 {"actAddAllElems", 12, "sbKruk"},
                 {"a2HorSect", 0, ""}};
    for (const auto& c : cases) {
        QAction* tool = editor->Action(QLatin1String(c.command));
        if (c.catalogueType) tool->setData(c.catalogueType);
        tool->trigger();
        QPointer<TfmSelectElem> w = Chooser(editor);
        EXPECT_EQ(DownButton(*w), QLatin1String(c.down)) << c.command;
        w->close();
        MdiHost::FlushDeletes();
    }

    QPointer<TfmSelectElem> w = Chooser(editor);
    w->ButtonNamed(QStringLiteral("sbDoorRazdv"))->click();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(editor->Model().CurElemCommand, 10002);
    EXPECT_EQ(editor->sbSelElem->defaultAction(), editor->Action(QStringLiteral("aRazdvigDoor")));
}

TEST_F(SelectElem, AllListsTheActionElevenTypesByNodeWithDescendantsAndAll) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    QPointer<TfmSelectElem> w = Chooser(editor);
    ShowAll(*w);
    ASSERT_GT(w->tvTreeFirm->topLevelItemCount(), 0);
    ASSERT_TRUE(w->itTypeElem.Active());
    // "Наполнение" (5), "Освещение" (6); "Двери" (2) has none of its own, but the planks of
    // its branch "Профили и направляющие" (3).
    const struct {
        int node;
        bool withBranches;
        std::vector<int> types;
    } cases[] = {{5, false, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 37, 38, 64}},
                 {6, false, {14}},
                 {2, false, {}},
                 {2, true, {31}},
                 {3, false, {31}}};
    for (const auto& c : cases) {
        w->DBTreeAvtomat->GotoNode(c.node);
        ASSERT_EQ(w->DBTreeAvtomat->GetSelectedID(), c.node);
        if (c.withBranches) w->DBTreeAvtomat->DoViewAllElems();
        EXPECT_EQ(Types(*w), c.types) << c.node << c.withBranches;
    }
    w->DBTreeAvtomat->GotoNode(5);
    SaveScreenshot(*w, QStringLiteral("element-chooser-tree"));
    // Without the tree every type with the action, whatever node is selected; each once.
    w->cbTree->click();
    EXPECT_TRUE(w->tvTreeFirm->parentWidget()->isHidden());
    EXPECT_EQ(Types(*w), std::vector<int>({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 31, 36, 37, 38, 64}));
    QCoreApplication::processEvents();
    SaveScreenshot(*w, QStringLiteral("element-chooser-all"));
}

TEST_F(SelectElem, ATypeChosenInTheCatalogueIsPlacedByAClickIntoASection) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    TArrSect_ListCollection& grid = *editor->Model().ItemDedar()->Sect();
    // The rail section on the left (0..900 × 420..2400).
    const int sect = grid.SearchSect({Fixed(300), Fixed(1800), Fixed(0)});
    ASSERT_GE(sect, 0);
    const int before = grid.Sect(sect)->Elems()->Count();
    // Two choices one after the other: the second type replaces the first.
    for (int type : {14, 13}) {
        QPointer<TfmSelectElem> w = Chooser(editor);
        ShowAll(*w);
        w->cbTree->click();
        ASSERT_TRUE(w->itTypeElem.Locate(QStringLiteral("TYPEELEMID"), type));
        w->btOk->click();
        MdiHost::FlushDeletes();
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(editor->Model().CurElemCommand, type);
        EXPECT_EQ(editor->Tools().ToolKind(), TToolKind::Catalogue);
        EXPECT_EQ(editor->sbSelElem->defaultAction(), editor->Action(QStringLiteral("actAddAllElems")));
    }
    AnswerInspector();
    Click(editor, 300, 1800);
    const TComplexElem_ListCollection& elems = *grid.Sect(sect)->Elems();
    ASSERT_EQ(elems.Count(), before + 1);
    EXPECT_EQ(elems.Elem(elems.Count() - 1)->M()->El()->IDElem()->ID(), 13);
    // "Выбрать" on "Основные" only closes the chooser, with OK.
    QPointer<TfmSelectElem> w = Chooser(editor);
    w->btOk->click();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(editor->Model().CurElemCommand, 13);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

TEST_F(SelectElem, SpaceOpensTheChooser) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    QAction* elements = editor->Action(QStringLiteral("aElements"));
    EXPECT_TRUE(elements->isEnabled());
    EXPECT_EQ(elements->shortcut(), QKeySequence(Qt::Key_Space));
    QTimer::singleShot(0, [editor] {
        const QList<TfmSelectElem*> open = editor->findChildren<TfmSelectElem*>();
        ASSERT_EQ(open.size(), 1);
        TfmSelectElem* w = open.front();
        EXPECT_TRUE(w->isModal());
        w->ButtonNamed(QStringLiteral("sbLamp"))->click();
    });
    elements->trigger();
    EXPECT_EQ(editor->Model().CurElemCommand, 6);
}

}  // namespace
