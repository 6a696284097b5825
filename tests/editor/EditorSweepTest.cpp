// Every enabled command of the sketch editor's menus and bars, run one by one on the small demo
// sketch: no exception escapes, no error box comes up, and the editor stays open. Modal windows
// are closed as soon as they are up; each is pictured when DEDAR_SCREENSHOTS names a folder.
// Then every tool of the command table on a fresh cabinet of the demo set, as a user goes on
// through its windows: what it places or changes shows in the drawing, and what it places is
// priced in the recalculated parts list.
#include "tests/editor/EditorFixture.h"
#include "tests/fixtures/ModalAnswers.h"
#include "tests/fixtures/Screenshots.h"

#include "editor/DrawDedarCommands.h"
#include "editor/EditorController.h"
#include "editor/Rad.h"
#include "editor/SketchCalc.h"
#include "editor/XYZForm.h"
#include "model/ComplectDedar.h"

#include "platform/base/NumberDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <set>

namespace {

// Commands that close the editor or leave the program's windows (printing, saving under a new
// number, the exit), and those that wait for a click on the drawing.
const std::set<QString> kNotSwept = {"acExit", "acClose", "acPrint", "acPrintPreview"};

constexpr int kPollMs = 20;

class EditorSweep : public EditorTest {
protected:
    // The enabled leaf commands of the menus and the bars, each once, in menu order.
    static std::vector<QAction*> Commands(TfmDrawDedar& w) {
        std::vector<QAction*> out;
        std::set<QAction*> seen;
        auto take = [&](QAction* a) {
            if (a->isSeparator() || a->menu() || !a->isVisible() || !a->isEnabled() || a->objectName().isEmpty()) return;
            if (kNotSwept.count(a->objectName()) || !seen.insert(a).second) return;
            out.push_back(a);
        };
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) a->menu() ? walk(a->menu()) : take(a);
        };
        for (QAction* title : w.ammMainMenu->actions())
            if (title->menu()) walk(title->menu());
        for (QToolBar* bar : w.findChildren<QToolBar*>())
            for (QAction* a : bar->actions()) take(a);
        return out;
    }
};

TEST_F(EditorSweep, EveryEnabledCommandOnADemoSketch) {
    QPointer<TfmDrawDedar> w = OpenSmall();
    ASSERT_TRUE(w);
    const std::vector<QAction*> commands = Commands(*w);
    EXPECT_GT(commands.size(), 20u);
    for (QAction* command : commands) {
        if (!w) break;
        const std::string name = command->objectName().toStdString();
        SCOPED_TRACE(name + " \"" + command->text().toStdString() + "\"");
        if (!command->isEnabled()) continue;  // an earlier command turned it off
        const qsizetype errors = dialogs->errors.size();
        QTimer closer;  // closes each modal window once it is up
        QPointer<QWidget> last;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last) return;
            last = modal;
            SaveScreenshot(*modal, QStringLiteral("editor-") + command->objectName());
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
        });
        closer.start(kPollMs);
        try {
            command->trigger();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "escaped: " << e.what();
        }
        for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
        closer.stop();
        EXPECT_EQ(dialogs->errors.size(), errors) << dialogs->errors.mid(errors).join(u'\n').toStdString();
        EXPECT_TRUE(w) << "the editor closed";
    }
}

// ---- every tool of the command table on a fresh cabinet

// A point of the drawing: model millimetres, or the middle of the first door of group 0 (in
// bitmap pixels), or the middle of the first element of a type.
struct At {
    enum Kind { Mm, Door, Elem } kind = Mm;
    int x = 0, y = 0;  // millimetres; the element type for Elem
};
At Mm(int x, int y) { return {At::Mm, x, y}; }
const At kDoor{At::Door};
At ElemOf(int type) { return {At::Elem, type}; }

// A press and a release, at one point or dragged from the first to the second.
struct Click {
    At press, release;
};
Click On(At at) { return {at, at}; }
Click Drag(At from, At to) { return {from, to}; }

// The fresh cabinet, 1800 x 2400 x 600: a left column of two sections and a right one, a Vibo
// ACL2 column at the top of the right one with a Vibo APP shelf on it. Points inside them:
const At kLeftTop = Mm(450, 600), kLeftBottom = Mm(450, 1800), kRight = Mm(1350, 1800);
constexpr int kACL2 = 48, kAPP = 53;

// What a tool does: nothing visible (an inspector or a list accepted as it stands), a change
// of the drawing, or besides a new or larger line of the parts list.
enum class Effect { None, Drawing, Priced };

struct Step {
    const char* tool;
    std::vector<Click> clicks;
    std::vector<int> numbers = {};  // replies to the number questions, in order
    bool yes = false;               // the reply to a Yes/No question
};
struct ToolCase {
    const char* tool;
    Effect effect;
    std::vector<Click> clicks;
    std::vector<int> numbers = {};
    bool yes = false;
    std::vector<Step> before = {};  // what the cabinet needs first
};

const Step kSlidingDoorsRight{"aRazdvigDoor", {Drag(Mm(1350, 200), kRight)}, {2}};
const Step kTopStrip{"aSetPrimPlank", {On(Mm(1350, 9))}};

const std::vector<ToolCase> kToolCases = {
    // Sections: splits (the size grid as it proposes), range inserts, merge and resize.
    {"a2HorSect", Effect::Drawing, {On(kLeftBottom)}},
    {"a3HorSect", Effect::Drawing, {On(kLeftBottom)}},
    {"a4Sect", Effect::Drawing, {On(kLeftBottom)}},
    {"aXSect", Effect::Drawing, {On(kLeftBottom)}, {3}},
    {"a2VertSect", Effect::Drawing, {On(kLeftBottom)}},
    {"a3VertSect", Effect::Drawing, {On(kLeftBottom)}},
    {"a4VertSect", Effect::Drawing, {On(kLeftBottom)}},
    {"aXVertSect", Effect::Drawing, {On(kLeftBottom)}, {3}},
    {"aInsVertSect", Effect::Drawing, {On(Mm(200, 1400))}, {100}},
    {"aInsHorSect", Effect::Drawing, {On(Mm(450, 1400))}, {100}},
    {"aObedSect", Effect::Drawing, {On(kLeftTop), On(kLeftBottom)}},
    {"aIzmRazmSekt", Effect::Drawing, {On(kLeftTop), On(kLeftBottom)}, {800}},
    // Editing.
    {"aEditElem", Effect::None, {On(ElemOf(kACL2))}},
    {"aDelElem", Effect::Drawing, {On(ElemOf(kACL2))}, {}, true},
    {"aDelDoor", Effect::Drawing, {On(kDoor)}, {}, true, {kSlidingDoorsRight}},
    {"aEditDoor", Effect::None, {On(kDoor)}, {}, false, {kSlidingDoorsRight}},
    {"aDelGroupDoor", Effect::Drawing, {On(kDoor)}, {}, true, {kSlidingDoorsRight}},
    {"aEditGroupDoor", Effect::Drawing, {On(kDoor), On(kLeftBottom)}, {2}, false, {kSlidingDoorsRight}},
    {"aZamenAllPropDoor", Effect::None, {On(kDoor)}, {}, false, {kSlidingDoorsRight}},
    {"aSetGlub", Effect::Drawing, {On(kLeftBottom)}, {450}},
    {"aSpisElem", Effect::None, {On(kRight)}},
    // Walls, lines, strips and shelves.
    {"aSetStenk", Effect::Drawing, {On(Mm(450, 1180))}},
    {"aSetManiStenk", Effect::Drawing, {On(Mm(920, 1800))}},
    {"aChangeTypeSoed", Effect::Drawing, {On(Mm(20, 20))}},
    {"aPropStenk", Effect::None, {On(Mm(450, 1190))}},
    {"aPropsZadnStenk", Effect::None, {On(kLeftBottom)}, {}, false, {{"aSetZadnStenk", {On(kLeftBottom)}}}},
    {"aIzmRazmRad", Effect::Drawing, {On(Mm(1000, 1800))}, {100}},
    {"aIzmRazmGor", Effect::Drawing, {On(Mm(450, 1300))}, {100}},
    {"aSetPrimPlank", Effect::Priced, kTopStrip.clicks, {}, false, {kSlidingDoorsRight}},
    {"aEditPrimPlank", Effect::None, kTopStrip.clicks, {}, false, {kSlidingDoorsRight, kTopStrip}},
    {"aSetRadiusPolk", Effect::Drawing, {Drag(kLeftTop, kLeftBottom)}},
    {"aEditPodium", Effect::None, {On(kLeftBottom)}, {}, false, {{"aPodium", {On(kLeftBottom)}}}},
    {"aProps", Effect::None, {On(kLeftTop)}},
    // Elements through the inspector, the back wall, the podium and the doors.
    {"aBoxSRuchk", Effect::Priced, {On(kLeftBottom)}},
    {"aTruba", Effect::Priced, {On(kLeftBottom)}},
    {"aVeshForGalst", Effect::Priced, {On(kLeftBottom)}},
    {"aPolkForObuv", Effect::Priced, {On(kLeftBottom)}},
    {"aPodstUtug", Effect::Priced, {On(kLeftBottom)}},
    {"aLamp", Effect::Priced, {On(kLeftBottom)}},
    {"aArk", Effect::Priced, {On(kLeftBottom)}},
    {"aFalsePanel", Effect::Priced, {On(kLeftBottom)}},
    {"aPolkForObuvNow", Effect::Priced, {On(kLeftBottom)}},
    {"aBoxNoRuchk", Effect::Priced, {On(kLeftBottom)}},
    {"aPantograf", Effect::Priced, {On(kLeftBottom)}},
    {"aKruk", Effect::Priced, {On(kLeftBottom)}},
    {"aKorzin", Effect::Priced, {On(kLeftBottom)}},
    {"aPolkVidvig", Effect::Priced, {On(kLeftBottom)}},
    {"aVeshVidv", Effect::Priced, {On(kLeftBottom)}},
    {"aFoot", Effect::Priced, {On(kLeftBottom)}},
    {"aPlankPrim", Effect::Priced, {On(kLeftBottom)}},
    {"aSetZadnStenk", Effect::Priced, {On(kLeftBottom)}},
    {"aPodium", Effect::Priced, {On(kLeftBottom)}},
    {"aDoorPetli", Effect::Priced, {On(kLeftBottom)}},
    {"aRazdvigDoor", Effect::Priced, {On(kLeftBottom)}, {2}},
    // The Vibo tools: elements of their own, and parts of the element under the mouse.
    {"aAPPL", Effect::Priced, {On(kLeftBottom)}},
    {"aAAE", Effect::Priced, {On(kLeftBottom)}},
    {"aACL2", Effect::Priced, {On(kLeftBottom)}},
    {"aACL3", Effect::Priced, {On(kLeftBottom)}},
    {"aASL2", Effect::Priced, {On(kLeftBottom)}},
    {"aASL3", Effect::Priced, {On(kLeftBottom)}},
    {"aAT", Effect::Priced, {On(kLeftBottom)}},
    {"aAPCL", Effect::Priced, {On(kLeftBottom)}},
    {"aAPP", Effect::Priced, {On(ElemOf(kACL2))}},
    {"aASU", Effect::Priced, {On(ElemOf(kACL2))}},
    {"aATT", Effect::Priced, {On(ElemOf(kACL2))}},
    {"aAVF", Effect::Priced, {On(ElemOf(kACL2))}},
    {"aACF", Effect::Priced, {On(ElemOf(kACL2))}},
    {"aAS", Effect::Priced, {On(ElemOf(kACL2))}},
    {"aAVP", Effect::Priced, {On(ElemOf(kACL2))}},
    {"aAVVT", Effect::Priced, {On(ElemOf(kAPP))}},
};

// Every modal window is answered as a user who goes on: the inspector, the size grid, the
// edging and the lists with OK, the shelf shape with a radius, a new sketch's overall size
// with 1800 x 2400 x 600.
void AnswerAsGiven(QWidget& modal) {
    if (auto* inspector = qobject_cast<TfmDedarObjInspectors*>(&modal)) return inspector->acOkExecute();
    if (auto* size = qobject_cast<TfmXYZForm*>(&modal)) {
        size->ceX->setValue(1800);
        size->ceY->setValue(2400);
        size->ceZ->setValue(600);
        return size->BitBtn1Click();
    }
    if (auto* shape = qobject_cast<TfmRad*>(&modal)) shape->cbTypePolk->setCurrentIndex(shape->cbTypePolk->findText(QStringLiteral("рад")));
    if (auto* dialog = qobject_cast<QDialog*>(&modal)) return dialog->accept();
    modal.close();
}

class ToolSweep : public EditorTest {
protected:
    QPoint pixel(TfmDrawDedar& w, const At& at) {
        TModelDedar_ListCollection& m = w.Model();
        switch (at.kind) {
        case At::Door: {
            const TDoors_CollectionItem* door = m.ItemDedar()->Doors()->GrupDoor(0)->Doors()->Door(0);
            return (door->P1() + door->P2()) / 2;
        }
        case At::Elem: {
            const TArrSect_ListCollection& grid = *m.ItemDedar()->Sect();
            for (int n = 0; n < grid.Count(); ++n)
                for (int e = 0; e < grid.Sect(n)->Elems()->Count(); ++e) {
                    const TComplexElem_CollectionItem* complex = grid.Sect(n)->Elems()->Elem(e);
                    std::vector<const TElemCollectionItem*> all{complex->M()->El()};
                    for (int j = 0; j < complex->ChildEl()->Count(); ++j) all.push_back(complex->ChildEl()->Elem(j));
                    for (const TElemCollectionItem* el : all)
                        if (el->IDElem()->ID() == at.x) {
                            const QPoint mid = (el->P1() + el->P2()) / 2;
                            return {m.ModelToScreenX(Fixed(mid.x())), m.ModelToScreenY(Fixed(mid.y()))};
                        }
                }
            ADD_FAILURE() << "no element of type " << at.x;
            return {};
        }
        case At::Mm: break;
        }
        return {m.ModelToScreenX(Fixed(at.x)), m.ModelToScreenY(Fixed(at.y))};
    }
    // Runs a tool as the user does: chosen from its command, then pressed and released on the
    // drawing, the questions answered in order.
    void use(TfmDrawDedar& w, const char* tool, const std::vector<Click>& clicks, const std::vector<int>& numbers,
             bool yes) {
        w.NoSelectExecute();
        w.Action(QString::fromLatin1(tool))->trigger();
        for (int n : numbers) dialogs->numbers.push_back(Fixed(n));
        dialogs->answers.push_back(yes);
        ModalAnswers answers(AnswerAsGiven);
        TEditorController& tools = w.Tools();
        for (const Click& c : clicks) {
            const QPoint from = pixel(w, c.press), to = pixel(w, c.release);
            tools.Move(from);
            tools.Press(Qt::LeftButton, from);
            tools.Move(to);
            tools.Release(Qt::LeftButton, to);
        }
        answers.stop();
        dialogs->numbers.clear();
        dialogs->answers.clear();
    }
    // The sum of the recalculated parts list, every line of which has a price.
    double pricedSum(TfmDrawDedar& w) {
        dialogs->answers = {true};  // "Перерасчитать комплектацию ?"
        w.Calc().RecalcModel();
        dialogs->answers.clear();
        const TArrComplect_ListCollection& lines = *w.Model().ItemDedar()->Compl();
        double sum = 0;
        for (int i = 0; i < lines.Count(); ++i) {
            const TComplect_CollectionItem* line = lines.GetItem(i);
            EXPECT_GT(line->Cena(), 0) << "type " << line->TypeComplect() << " " << line->GroupName().toStdString();
            sum += line->CenaSum();
        }
        return sum;
    }
    QImage picture(TfmDrawDedar& w) {
        w.Model().RedrawAll();
        return w.imDraw->Image()->copy();
    }
    // A new sketch of the demo set: the overall-size dialog makes its cabinet, then a left
    // column of two sections and a right one.
    TfmDrawDedar* NewCabinet() {
        QPointer<TfmDrawDedar> w;
        {
            ModalAnswers answers(AnswerAsGiven);
            w = TMDIChildBase::Create<TfmDrawDedar>(&host->window);
            w->SelDedarProj(true, 0, QDateTime());
            MdiHost::FlushDeletes();
        }
        if (!w) return nullptr;
        use(*w, "a2VertSect", {On(Mm(450, 1200))}, {}, false);
        use(*w, "a2HorSect", {On(Mm(450, 1200))}, {}, false);
        return w;
    }
};

// Some seventy tools, each on the fresh cabinet read anew, most with a recalculation before and
// after: the one sweep of the tools takes a few seconds.
TEST_F(ToolSweep, EveryToolChangesAFreshCabinetAndPricesWhatItPlaces) {
    QPointer<TfmDrawDedar> w = NewCabinet();
    ASSERT_TRUE(w);
    use(*w, "aACL2", {On(kRight)}, {}, false);
    use(*w, "aAPP", {On(ElemOf(kACL2))}, {}, false);
    ASSERT_EQ(w->Model().ItemDedar()->Sect()->Count(), 3);
    w->Model().SetDrawDoorDetail(true);  // the strips show
    const QByteArray fresh = w->Model().GetXMLText();
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
    pricedSum(*w);  // the fresh cabinet is priced throughout

    // Every tool of the command table has its case.
    std::set<QString> covered;
    for (const ToolCase& c : kToolCases) covered.insert(QString::fromLatin1(c.tool));
    for (const TDrawCommand& c : DrawDedarCommands()) {
        if ((c.kind == TDrawCommandKind::SectTool || c.kind == TDrawCommandKind::ElemTool) &&
            w->Action(QLatin1String(c.name))->isEnabled()) {
            EXPECT_TRUE(covered.count(QLatin1String(c.name))) << "no case for " << c.name;
        }
    }

    for (const ToolCase& c : kToolCases) {
        SCOPED_TRACE(c.tool);
        w->Model().Clear();
        w->Model().LoadFromXMLText(fresh);
        w->NoSelectExecute();  // no marks of the case before
        for (const Step& s : c.before) use(*w, s.tool, s.clicks, s.numbers, s.yes);
        const qsizetype errors = dialogs->errors.size();
        const QImage before = picture(*w);
        const double listed = c.effect == Effect::Priced ? pricedSum(*w) : 0;
        use(*w, c.tool, c.clicks, c.numbers, c.yes);
        EXPECT_EQ(dialogs->errors.size(), errors) << dialogs->errors.mid(errors).join(u'\n').toStdString();
        EXPECT_EQ(picture(*w) != before, c.effect != Effect::None);
        if (c.effect == Effect::Priced) {
            EXPECT_GT(pricedSum(*w), listed);
        }
    }
}

// A finish the user sets on a door is the user's: it survives an element placed through the
// inspector (which applies the cabinet's defaults) and the door replacement of another door;
// "Зам. всех св. дв." gives the finish it was given to every door of the group, and its
// "Отмена" leaves the doors as they were.
TEST_F(ToolSweep, ADoorFinishTheUserSetSurvivesTheDefaults) {
    QPointer<TfmDrawDedar> w = NewCabinet();
    ASSERT_TRUE(w);
    use(*w, "aRazdvigDoor", {Drag(Mm(450, 200), Mm(1350, 2200))}, {2}, false);
    TGrupDoors_CollectionItem* group = w->Model().ItemDedar()->Doors()->GrupDoor(0);
    auto colour = [&](int d) { return group->Doors()->Door(d)->Material()->Color()->KodKolor(); };
    ASSERT_EQ(colour(0), QStringLiteral("W980"));  // the cabinet's facade
    // While the inspector is up the user picks another colour; then OK, or "Отмена".
    auto recolour = [&](const char* tool, int door, const QString& code, bool ok) {
        QTimer::singleShot(0, [&, code, ok] {
            ASSERT_TRUE(fmDedarObjInspectors);
            group->Doors()->Door(door)->Material()->Color()->SetValues(code, code);
            ok ? fmDedarObjInspectors->acOkExecute() : fmDedarObjInspectors->acCancelExecute();
        });
        w->NoSelectExecute();
        w->Action(QString::fromLatin1(tool))->trigger();
        const QPoint at = (group->Doors()->Door(door)->P1() + group->Doors()->Door(door)->P2()) / 2;
        w->Tools().Press(Qt::LeftButton, at);
        w->Tools().Release(Qt::LeftButton, at);
    };
    recolour("aEditDoor", 0, QStringLiteral("D381"), true);
    use(*w, "aKruk", {On(kLeftBottom)}, {}, false);  // a hook, through the inspector
    EXPECT_EQ(colour(0), QStringLiteral("D381"));
    EXPECT_EQ(colour(1), QStringLiteral("W980"));

    recolour("aZamenAllPropDoor", 1, QStringLiteral("D381"), true);
    EXPECT_EQ(colour(0), QStringLiteral("D381"));
    EXPECT_EQ(colour(1), QStringLiteral("D381"));
    recolour("aZamenAllPropDoor", 0, QStringLiteral("W980"), false);
    EXPECT_EQ(colour(0), QStringLiteral("D381"));
    EXPECT_EQ(colour(1), QStringLiteral("D381"));
    use(*w, "aKruk", {On(kLeftTop)}, {}, false);
    EXPECT_EQ(colour(0), QStringLiteral("D381"));
    EXPECT_EQ(colour(1), QStringLiteral("D381"));
}

// A strip switched on at a sliding group gets the strip defaults and the cabinet's finish: it
// is drawn and priced.
TEST_F(ToolSweep, ANewStripHasAMaterial) {
    QPointer<TfmDrawDedar> w = NewCabinet();
    ASSERT_TRUE(w);
    use(*w, "aRazdvigDoor", {Drag(Mm(450, 200), Mm(1350, 2200))}, {2}, false);
    const TStenk* strip = w->Model().ItemDedar()->Doors()->GrupDoor(0)->PlankaPrimTop()->Stenk();
    ASSERT_FALSE(strip->Act());
    use(*w, "aSetPrimPlank", {On(Mm(900, 9))}, {}, false);
    ASSERT_TRUE(strip->Act());
    EXPECT_EQ(strip->Tolst(), Fixed(18));
    EXPECT_EQ(strip->Material()->TypeID()->ID(), 2);
    EXPECT_EQ(strip->Material()->Color()->KodKolor(), QStringLiteral("W980"));
}

// "Много эл.": an element made through the inspector is asked its count on the editor once the
// inspector has closed, with the program's own number question.
TEST_F(ToolSweep, ManyElementsAsksTheCountAfterTheInspector) {
    QPointer<TfmDrawDedar> w = NewCabinet();
    ASSERT_TRUE(w);
    w->Action(QStringLiteral("aManiElem"))->trigger();
    ASSERT_TRUE(w->Model().ManyElemsMode);
    std::unique_ptr<DialogService> recorder = InstallDialogs(MakeWidgetDialogs());
    QStringList asked;
    ModalAnswers answers([&](QWidget& modal) {
        if (auto* inspector = qobject_cast<TfmDedarObjInspectors*>(&modal)) return inspector->acOkExecute();
        if (auto* count = qobject_cast<TNumberDialog*>(&modal)) {
            asked << count->Label->text();  // the count's prompt, under "Введите цифру"
            count->Edit->setText(QStringLiteral("3"));
            return count->Ok->click();
        }
        asked << modal.windowTitle();  // nothing else is to come up
        if (auto* other = qobject_cast<QDialog*>(&modal)) other->reject();
    });
    w->NoSelectExecute();
    w->Action(QStringLiteral("aKruk"))->trigger();
    const QPoint at(w->Model().ModelToScreenX(Fixed(450)), w->Model().ModelToScreenY(Fixed(1800)));
    w->Tools().Press(Qt::LeftButton, at);
    w->Tools().Release(Qt::LeftButton, at);
    answers.stop();
    InstallDialogs(std::move(recorder));
    EXPECT_EQ(asked, QStringList({QStringLiteral("Колличество элементов")}));
    const TArrSect_ListCollection& grid = *w->Model().ItemDedar()->Sect();
    EXPECT_EQ(grid.Sect(grid.SearchSect({Fixed(450), Fixed(1800), Fixed()}))->Elems()->Count(), 3);
}

// A right click ends the first pick of "Изм. разм. секц." and "Объед. секц.": the fills of the
// picked section and its neighbours go with it, not only at the next full redraw.
TEST_F(ToolSweep, ARightClickClearsTheFillsOfAPick) {
    QPointer<TfmDrawDedar> w = NewCabinet();
    ASSERT_TRUE(w);
    const QPoint at(w->Model().ModelToScreenX(Fixed(450)), w->Model().ModelToScreenY(Fixed(600)));
    for (const char* tool : {"aIzmRazmSekt", "aObedSect"}) {
        SCOPED_TRACE(tool);
        w->NoSelectExecute();
        const QImage before = w->imDraw->Image()->copy();
        w->Action(QString::fromLatin1(tool))->trigger();
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            w->Tools().Press(button, at);
            w->Tools().Release(button, at);
            EXPECT_EQ(*w->imDraw->Image() == before, button == Qt::RightButton);
        }
    }
}

}  // namespace
