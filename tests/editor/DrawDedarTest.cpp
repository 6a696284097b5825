// The sketch editor window: opening the demo sketches, scale and scrolling, the bars and
// their visibility, several editors at once, the close question and the layout file.
#include "EditorFixture.h"

#include "editor/DrawDedarCommands.h"
#include "editor/EditorPictures.h"
#include "editor/EditorOps.h"
#include "editor/InspectorOps.h"
#include "lib/ActionBars.h"
#include "tests/fixtures/BuildPaths.h"
#include "tests/fixtures/Screenshots.h"
#include <QImage>

#include <QDir>
#include <QTemporaryDir>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QToolButton>
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace {

class DrawDedar : public EditorTest {};

QByteArray DemoSketch(const char* name) {
    QFile file(SourceFile(QStringLiteral("db/demo/sketches/%1.xml").arg(QLatin1String(name))));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST_F(DrawDedar, OpensTheDemoSketchesFromTheirRows) {
    for (auto [date, docN, file] : {std::tuple{kSmallDate, kSmallDocN, "wardrobe-2"},
                                    std::tuple{kLargeDate, kLargeDocN, "wardrobe-large"}}) {
        TfmDrawDedar* w = Open(date, docN);
        ASSERT_TRUE(w);
        TModelDedar_ListCollection fromFile;
        fromFile.LoadFromXMLText(DemoSketch(file));
        EXPECT_EQ(w->Model().GetXMLText(), fromFile.GetXMLText()) << file;
        EXPECT_GT(w->Model().ItemDedar()->Sect()->Count(), 1);
        EXPECT_EQ(w->Model().ModelDate, date);
        EXPECT_TRUE(w->windowTitle().startsWith(
            QStringLiteral("Эскиз №%1 от %2 (").arg(docN).arg(date.toString(QStringLiteral("dd.MM.yyyy")))))
            << w->windowTitle().toStdString();
        EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" мс)")));
        EXPECT_EQ(w->Row().itZakaz.State(), DataSetState::Edit);
        EXPECT_FALSE(w->WouldAskToSave());
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

TEST_F(DrawDedar, AMissingSketchIsReportedAndClosesOnlyItsWindow) {
    TfmDrawDedar* other = OpenSmall();
    other->Model().SetVidDedar(7);  // an unsaved change
    EXPECT_EQ(Open(kSmallDate, 999), nullptr);
    EXPECT_EQ(dialogs->errors, QStringList{"Не найдена запись. SelDedarProj."});
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_TRUE(Close(other));
    EXPECT_EQ(dialogs->questions, QStringList{"Сохранить данные?"});
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].caption, "Выход");
    EXPECT_EQ(dialogs->asked[0].icon, DialogIcon::Information);
}

// Runs a function when the watched widget shows or the watched window's cursor changes.
class Watch : public QObject {
public:
    Watch(QObject* watched, QEvent::Type type, std::function<void()> seen) : type_(type), seen_(std::move(seen)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) seen_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

// Opening a sketch puts a busy cursor over the program's window at once; an opening longer
// than the notice's delay (here every one: the delay is none) shows the window with
// "Модель загружается" in place of the picture while the model is read and drawn. Both go
// when the sketch is open; a quick opening shows no label.
TEST_F(DrawDedar, ASlowOpeningSaysThatTheModelLoads) {
    struct Seen {
        int labels = 0;
        bool busy = false, windowShown = false, pictureHidden = false, modelEmpty = false;
        bool busyCursor = false;
    };
    const auto kept = TfmDrawDedar::LoadNoticeDelay;
    for (const auto& [delay, slow] : {std::pair{std::chrono::milliseconds(0), true}, std::pair{std::chrono::milliseconds(3600000), false}}) {
        SCOPED_TRACE(slow ? "slow" : "quick");
        TfmDrawDedar::LoadNoticeDelay = delay;
        Seen seen;
        QPointer<TfmDrawDedar> w = TMDIChildBase::Create<TfmDrawDedar>(&host->window);
        Watch label(w->lbLoadModel, QEvent::Show, [&] {
            ++seen.labels;
            seen.busy = host->window.cursor().shape() == Qt::WaitCursor;
            seen.windowShown = w->isVisible();
            seen.pictureHidden = !w->imDraw->isVisible();
            seen.modelEmpty = w->Model().ItemDedar()->Sect()->Count() == 0;  // shown before the model is read
        });
        Watch cursor(&host->window, QEvent::CursorChange,
                     [&] { seen.busyCursor |= host->window.cursor().shape() == Qt::WaitCursor; });
        w->SelDedarProj(false, kSmallDocN, kSmallDate);
        TfmDrawDedar::LoadNoticeDelay = kept;
        ASSERT_TRUE(w);
        EXPECT_TRUE(seen.busyCursor);
        EXPECT_EQ(seen.labels, slow ? 1 : 0);
        if (slow) {
            EXPECT_TRUE(seen.busy && seen.windowShown && seen.pictureHidden && seen.modelEmpty);
        }
        EXPECT_TRUE(w->lbLoadModel->isHidden());
        EXPECT_TRUE(w->imDraw->isVisible());
        EXPECT_NE(host->window.cursor().shape(), Qt::WaitCursor);
        EXPECT_GT(w->Model().ItemDedar()->Sect()->Count(), 1);
        ASSERT_TRUE(Close(w));
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

// The surface shows the picture that dedar-render makes of the same row (run on a copy of the
// demo set: the embedded engine lets one process at a time open a database), labels
// included, and the editor's window, grabbed as the user sees it, shows that picture.
TEST_F(DrawDedar, TheSurfaceShowsTheDrawingOfTheRenderCommand) {
    DemoSet copy;
    QTemporaryDir out;
    for (auto [date, docN] : {std::pair{kSmallDate, kSmallDocN}, std::pair{kLargeDate, kLargeDocN}}) {
        const QString png = out.filePath(QStringLiteral("%1.png").arg(docN));
        QProcess render;
        render.setProcessChannelMode(QProcess::MergedChannels);
        render.start(DedarBinaryDir() + QStringLiteral("/editor/render/dedar-render"),
                     {QStringLiteral("--db"), copy.folder(), QStringLiteral("--doc"), QString::number(docN), png});
        ASSERT_TRUE(render.waitForFinished(60000));
        ASSERT_EQ(render.exitCode(), 0) << render.readAll().toStdString();
        const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);

        TfmDrawDedar* w = Open(date, docN);
        ASSERT_TRUE(w);
        w->SubWindow()->showMaximized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->imDraw->Image());
        const QImage shown = w->imDraw->Image()->convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, rendered) << docN;

        // The visible part of the surface in a grab of the whole window, at the scroll origin.
        const QWidget* viewport = w->imDraw->viewport();
        const QImage grabbed = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect area(viewport->mapTo(w, QPoint(0, 0)), viewport->size());
        const QSize visible = area.size().boundedTo(shown.size());
        ASSERT_GT(visible.width() * visible.height(), 100 * 100) << docN;
        EXPECT_EQ(grabbed.copy(QRect(area.topLeft(), visible)), shown.copy(QRect(QPoint(0, 0), visible))) << docN;
        SaveScreenshot(grabbed, QStringLiteral("sketch-editor-%1").arg(docN));
        ASSERT_TRUE(Close(w));
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

// The scale edit: zoom steps, their bounds, and the wheel's notch.
TEST_F(DrawDedar, ScaleStepsStayWithinTheirBounds) {
    TfmDrawDedar* w = OpenSmall();
    struct Case {
        double start;
        void (*step)(TfmDrawDedar&);
        double expected;
    } cases[] = {
        {0.15, [](TfmDrawDedar& e) { e.ZoomExecute(); }, 0.16},
        {0.35, [](TfmDrawDedar& e) { e.ZoomExecute(); }, 0.35},
        {0.15, [](TfmDrawDedar& e) { e.OutExecute(); }, 0.14},
        {0.01, [](TfmDrawDedar& e) { e.OutExecute(); }, 0.01},
        {0.15, [](TfmDrawDedar& e) { e.MouseWheel(120); }, 0.162},
        {0.15, [](TfmDrawDedar& e) { e.MouseWheel(-240); }, 0.126},
        {0.34, [](TfmDrawDedar& e) { e.MouseWheel(120); }, 0.35},
    };
    for (const Case& c : cases) {
        w->ceMasht->setValue(c.start);
        c.step(*w);
        EXPECT_DOUBLE_EQ(w->ceMasht->value(), c.expected) << c.start;
        EXPECT_DOUBLE_EQ(w->Model().Mashtab(), c.expected) << c.start;
    }
    // While the model draws, and off the model's page, nothing changes.
    w->ceMasht->setValue(0.2);
    w->Model().Drawing = true;
    w->ZoomExecute();
    EXPECT_TRUE(w->MouseWheel(120));
    w->Model().Drawing = false;
    w->pcDedar->setCurrentWidget(w->tsMessages);
    EXPECT_FALSE(w->MouseWheel(120));
    EXPECT_DOUBLE_EQ(w->ceMasht->value(), 0.2);
}

// The scale box takes a number typed with either decimal separator ("0,25" in the program's
// regional format, "0.25" as many type it).
TEST_F(DrawDedar, TheScaleBoxTakesEitherDecimalSeparator) {
    TfmDrawDedar* w = OpenSmall();
    ASSERT_TRUE(w);
    w->ceMasht->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    for (const auto& [typed, scale] : {std::pair{"0.25", 0.25}, {"0,3", 0.3}, {"0.125", 0.125}}) {
        w->ceMasht->selectAll();
        QTest::keyClicks(w->ceMasht, QString::fromLatin1(typed));
        QTest::keyClick(w->ceMasht, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(w->Model().Mashtab(), scale) << typed;
    }
}

// Keys on the surface scroll by one step per press, never below 0, and keep the focus.
TEST_F(DrawDedar, KeysScrollTheSurfaceAndKeepTheFocus) {
    TfmDrawDedar* w = OpenSmall();
    QImage picture(4000, 3000, QImage::Format_RGB32);
    w->imDraw->SetImage(&picture);
    w->imDraw->setFocus();
    QApplication::setActiveWindow(&host->window);
    struct Case {
        int h, v;
        Qt::Key key;
        int expectedH, expectedV;
    } cases[] = {
        {100, 100, Qt::Key_Right, 110, 100}, {100, 100, Qt::Key_Left, 90, 100}, {100, 4, Qt::Key_Up, 100, 0},
        {100, 100, Qt::Key_Down, 100, 110},  {100, 100, Qt::Key_PageDown, 100, 150},
        {100, 30, Qt::Key_PageUp, 100, 0},   {5, 100, Qt::Key_Left, 0, 100},  {100, 100, Qt::Key_Home, 0, 0},
    };
    for (const Case& c : cases) {
        w->imDraw->SetHorzOffset(c.h);
        w->imDraw->SetVertOffset(c.v);
        QTest::keyClick(w->imDraw, c.key);
        EXPECT_EQ(w->imDraw->HorzOffset(), c.expectedH) << c.key;
        EXPECT_EQ(w->imDraw->VertOffset(), c.expectedV) << c.key;
        EXPECT_TRUE(w->imDraw->hasFocus()) << c.key;
    }
    // End: the picture's height less a page step, as far as the scroll range goes.
    QTest::keyClick(w->imDraw, Qt::Key_End);
    EXPECT_EQ(w->imDraw->VertOffset(), std::min(2950, w->imDraw->verticalScrollBar()->maximum()));
}

TEST_F(DrawDedar, CommandsNotInThisBuildAreDisabled) {
    TfmDrawDedar* w = OpenSmall();
    for (const TDrawCommand& c : DrawDedarCommands()) {
        QAction* a = w->Action(QLatin1String(c.name));
        ASSERT_TRUE(a) << c.name;
        // Tools are offered when their operation is in this build; the element list (302), the
        // shelf shape (411) and the section properties (10004) are windows of the editor's own,
        // the object inspector another.
        const bool tool = c.kind == TDrawCommandKind::SectTool || c.kind == TDrawCommandKind::ElemTool;
        const bool supported =
            TInspectorOps(w->Model(), w).Supports(c.tag) || c.tag == 302 || c.tag == 411 || c.tag == 10004;
        const bool enabled = tool ? c.kind == TDrawCommandKind::ElemTool || supported
                                  : c.run && (!c.allowed || c.allowed(*w));
        EXPECT_EQ(a->isEnabled(), enabled) << c.name;
        EXPECT_EQ(a->data().toInt(), c.tag) << c.name;
    }
    // The menus hold the table's commands in the order of the layouts.
    ASSERT_EQ(w->ammMainMenu->actions().size(), 5);
    QMenu* file = w->ammMainMenu->actions()[0]->menu();
    EXPECT_EQ(file->title(), "Файл");
    EXPECT_EQ(file->actions()[0], w->Action("aSave"));
    EXPECT_EQ(w->Action("aSave")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(w->ToolBar("atbSaves")->actions(),
              (QList<QAction*>{w->Action("aSave"), w->Action("aPrint"), w->Action("aCancel")}));
}

// Every tool has a pictogram of its own kind and a hint that says what it does and which way,
// with its key; the horizontal and vertical splits, whose captions are alike, differ in both.
// The bars show the pictures (the Vibo elements, who share one, their names) and the state
// panel the chosen tool's picture beside its caption.
TEST_F(DrawDedar, ToolsShowTheirPicturesAndHints) {
    auto caption = [](const TDrawCommand& c) { return QString::fromUtf8(c.caption).remove(u'&'); };
    const TDrawCommand* byName[2][4] = {};
    for (const TDrawCommand& c : DrawDedarCommands()) {
        SCOPED_TRACE(c.name);
        const bool tool = c.kind == TDrawCommandKind::SectTool || c.kind == TDrawCommandKind::ElemTool;
        ASSERT_TRUE(c.picture || !tool);
        if (c.picture) {
            EXPECT_TRUE(HasEditorPicture(QLatin1String(c.picture))) << c.picture;
        }
        ASSERT_TRUE(c.hint);
        const QString hint = DrawCommandHint(c);
        EXPECT_NE(QString::fromUtf8(c.hint), caption(c));
        if (c.key) {
            const QString key = QKeySequence(QLatin1String(c.key)).toString(QKeySequence::NativeText);
            EXPECT_TRUE(hint.endsWith(QStringLiteral(" (%1)").arg(key))) << hint.toStdString();
        }
        const QString name = QLatin1String(c.name);
        for (int n = 2; n <= 4; ++n) {
            if (name == QStringLiteral("a%1HorSect").arg(n) || (n == 4 && name == u"a4Sect")) byName[0][n - 1] = &c;
            if (name == QStringLiteral("a%1VertSect").arg(n)) byName[1][n - 1] = &c;
        }
    }
    EXPECT_EQ(DrawCommandHint(*byName[0][1]), "Разделить секцию по горизонтали на 2 части, одну над другой (Alt+2)");
    for (int n = 1; n < 4; ++n) {
        ASSERT_TRUE(byName[0][n] && byName[1][n]) << n;
        EXPECT_EQ(caption(*byName[0][n]), caption(*byName[1][n]));
        EXPECT_STRNE(byName[0][n]->picture, byName[1][n]->picture);
        EXPECT_NE(DrawCommandHint(*byName[0][n]), DrawCommandHint(*byName[1][n]));
    }

    TfmDrawDedar* w = OpenSmall();
    QAction* split = w->Action("a2VertSect");
    EXPECT_FALSE(split->icon().isNull());
    EXPECT_EQ(split->toolTip(), "Разделить секцию по вертикали на 2 части, рядом (Ctrl+2)");
    EXPECT_EQ(w->ToolBar("atbSections")->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(w->ToolBar("atbViboElems")->toolButtonStyle(), Qt::ToolButtonTextOnly);
    split->trigger();
    EXPECT_EQ(w->sbSelElem->defaultAction(), split);
    EXPECT_FALSE(w->sbSelElem->icon().isNull());
    EXPECT_EQ(w->sbSelElem->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // A picture is drawn at the size asked, and greyed for a command that is off.
    const QImage shown = split->icon().pixmap(24, 24).toImage();
    EXPECT_EQ(shown.size(), QSize(24, 24));
    EXPECT_NE(shown, split->icon().pixmap(QSize(24, 24), QIcon::Disabled).toImage());
}

// Unchecking a bar's item hides the bar; the next editor opens with the same choice.
TEST_F(DrawDedar, BarVisibilityIsKeptForTheNextEditor) {
    TfmDrawDedar* first = OpenSmall();
    EXPECT_TRUE(first->atbStat->isVisible());
    first->ToolsItem("miCommandStatusBar")->setChecked(false);
    first->ToolsItem("miCommandDoors")->setChecked(false);
    EXPECT_FALSE(first->atbStat->isVisible());
    EXPECT_FALSE(first->ToolBar("atbDoor")->isVisible());
    EXPECT_TRUE(first->ToolBar("atbCalc")->isVisible());
    EXPECT_FALSE(first->ToolsItem("miCommandMenu")->isEnabled());
    // Shown again (after being minimised), the window keeps the choice.
    first->SubWindow()->showMinimized();
    first->SubWindow()->showNormal();
    EXPECT_FALSE(first->atbStat->isVisible());
    ASSERT_TRUE(Close(first));

    TfmDrawDedar* second = OpenSmall();
    EXPECT_FALSE(second->ToolsItem("miCommandStatusBar")->isChecked());
    EXPECT_FALSE(second->atbStat->isVisible());
    EXPECT_FALSE(second->ToolBar("atbDoor")->isVisible());
    EXPECT_TRUE(second->ToolBar("atbCalc")->isVisible());
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

// Two editors at once carry their own numbers, work on their own models, and each writes the
// layout file when it closes.
TEST_F(DrawDedar, TwoEditorsAtOnce) {
    TfmDrawDedar* a = OpenSmall();
    TfmDrawDedar* b = OpenLarge();
    ASSERT_TRUE(a && b);
    const int n = a->objectName().mid(QStringLiteral("fmDrawShkafon").size()).toInt();
    EXPECT_EQ(a->objectName(), QStringLiteral("fmDrawShkafon%1").arg(n));
    EXPECT_EQ(b->objectName(), QStringLiteral("fmDrawShkafon%1").arg(n + 1));
    EXPECT_NE(&a->Model(), &b->Model());
    b->ZoomExecute();
    EXPECT_DOUBLE_EQ(a->Model().Mashtab(), 0.15);

    // A submenu moved in one editor's layout is what the file keeps from the last one closed.
    a->amDrawDedar->Layout("ammMainMenu")->Items.move(0, 1);
    ASSERT_TRUE(Close(a));
    QFile layout(TfmDrawDedar::LayoutFile());
    ASSERT_TRUE(layout.exists());
    ASSERT_TRUE(layout.remove());
    ASSERT_TRUE(Close(b));
    EXPECT_TRUE(layout.exists());
    TfmDrawDedar* c = OpenSmall();
    EXPECT_EQ(c->ammMainMenu->actions()[0]->menu()->title(), "Файл");

    a = OpenSmall();
    a->amDrawDedar->Layout("ammMainMenu")->Items.move(0, 1);
    ASSERT_TRUE(Close(a));
    TfmDrawDedar* d = OpenSmall();
    EXPECT_EQ(d->ammMainMenu->actions()[0]->menu()->title(), "Основные");
}

// A layout file that cannot be written never keeps the editor open.
TEST_F(DrawDedar, ALayoutFileThatCannotBeWrittenDoesNotBlockClosing) {
    ASSERT_TRUE(QDir(demo.folder()).mkdir(QStringLiteral("dedar_draw.dfm")));  // a folder in its place
    TfmDrawDedar* w = OpenSmall();
    EXPECT_TRUE(Close(w));
    EXPECT_EQ(dialogs->errors.size(), 1);
}

TEST_F(DrawDedar, TogglesAndTheMessageMemo) {
    TfmDrawDedar* w = OpenSmall();
    w->Action("aBlackAndWhite")->trigger();
    EXPECT_FALSE(w->Model().Colored());
    EXPECT_TRUE(w->sbBlack->isChecked());
    w->Action("aBlackAndWhite")->trigger();
    EXPECT_TRUE(w->Model().Colored());
    EXPECT_FALSE(w->sbBlack->isChecked());
    w->Action("aManiElem")->trigger();
    EXPECT_TRUE(w->Model().ManyElemsMode);
    EXPECT_TRUE(w->sbManiElem->isChecked());
    w->Action("aEditRis")->trigger();
    EXPECT_TRUE(w->Model().EditChertMode);

    EXPECT_FALSE(w->meMessages->isVisible());
    w->Model().AddCalcMessage(QStringLiteral("Первое"));
    w->Model().AddCalcMessage(QStringLiteral("Второе"));
    w->ShowMessages();
    EXPECT_TRUE(w->meMessages->isVisible());
    EXPECT_EQ(w->meMessages->toPlainText(), "Первое\nВторое");
    w->HideMessages();
    EXPECT_FALSE(w->meMessages->isVisible());
    EXPECT_TRUE(w->Model().CalcMessages().isEmpty());
    EXPECT_TRUE(w->meMessages->toPlainText().isEmpty());
}

// The script cache is offered only to users who may edit scripts or system books.
TEST_F(DrawDedar, ScriptCacheCommandsFollowTheRight) {
    for (bool right : {true, false}) {
        User_Sets().security.canChangeSystemBooks = right;
        TfmDrawDedar* w = OpenSmall();
        for (const char* name : {"aClearCasheScript", "aSaveCasheScript", "aLoadCasheScript"})
            EXPECT_EQ(w->Action(name)->isEnabled(), right) << name;
        Close(w);
    }
    DrawDedarHooks().MayEditScriptCache = [] { return true; };
    EXPECT_TRUE(OpenSmall()->Action("aSaveCasheScript")->isEnabled());
}

}  // namespace
