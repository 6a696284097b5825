// The editor's tools with the mouse on its window: a tool chosen from its command, clicks and
// drags on the drawing surface. Under an X server (tests_editor_mouse_x runs this suite on an
// Xvfb of its own with the xcb platform) the mouse events are real pointer events made by
// xdotool; on the offscreen platform they are Qt's synthesized events.
#include "EditorFixture.h"

#include "editor/DrawSelection.h"
#include "editor/EditorController.h"
#include "editor/MemGrid.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace {

bool RealPointer() {
    return QGuiApplication::platformName() == u"xcb" && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

class EditorMouse : public EditorTest {
protected:
    enum class Step { Press, Move, Release };
    static constexpr int kPointerWaitMs = 3000;

    // One step of the left button at a point of the model (millimetres); under a real pointer
    // the events arrive through the X server, so the step waits until `done` holds.
    void Mouse(TfmDrawDedar* w, Step step, int x, int y, const std::function<bool()>& done) {
        QWidget* picture = w->imDraw->widget();
        const QPoint at(w->Model().ModelToScreenX(x), w->Model().ModelToScreenY(y));
        w->imDraw->ensureVisible(at.x(), at.y());
        if (RealPointer()) {
            const QPoint global = picture->mapToGlobal(at);
            QStringList args{QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
            if (step == Step::Press) args << QStringLiteral("mousedown") << QStringLiteral("1");
            if (step == Step::Release) args << QStringLiteral("mouseup") << QStringLiteral("1");
            QProcess::execute(QStringLiteral("xdotool"), args);
            EXPECT_TRUE(QTest::qWaitFor(done, kPointerWaitMs)) << "no pointer event arrived at " << x << "," << y;
            return;
        }
        switch (step) {
        case Step::Press: QTest::mouseMove(picture, at), QTest::mousePress(picture, Qt::LeftButton, {}, at); break;
        case Step::Move: QTest::mouseMove(picture, at); break;
        case Step::Release: QTest::mouseRelease(picture, Qt::LeftButton, {}, at); break;
        }
    }
    // A left click that changes the number of sections.
    void ClickModel(TfmDrawDedar* w, int x, int y) {
        TArrSect_ListCollection& grid = *w->Model().ItemDedar()->Sect();
        const int count = grid.Count();
        Mouse(w, Step::Press, x, y, [&] { return grid.Count() != count; });
        Mouse(w, Step::Release, x, y, [&] { return !w->Model().DragActive; });
    }
    TfmDrawDedar* OpenShown() {
        TfmDrawDedar* w = OpenSmall();
        if (!w) return nullptr;
        w->SubWindow() ? w->SubWindow()->showMaximized() : w->showMaximized();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w->window()));
        return w;
    }
    // Answers the section-size grid whenever it opens: types `typed` as the first part's size
    // (none: the proposal), remembers what the grid then held, and chooses "Выбрать".
    void AnswerGrid(std::optional<Fixed> typed) {
        answer_.setInterval(kAnswerMs);
        answer_.callOnTimeout([this, typed] {
            auto* grid = qobject_cast<TfmMemGrid*>(QApplication::activeModalWidget());
            if (!grid) return;
            if (typed) grid->ehRazm->item(0, TfmMemGrid::colRazm)->setText(typed->toString());
            firstRow = grid->ehRazm->item(0, TfmMemGrid::colLeftStenk)->checkState() == Qt::Checked;
            grid->findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
        });
        answer_.start();
    }
    static bool Green(const QImage& image, QPoint p) {
        return image.rect().contains(p) && image.pixel(p) == qRgb(0, 255, 0);
    }
    static constexpr int kAnswerMs = 20;
    QTimer answer_;
    bool firstRow = false;  // the first part's leading wall, as the grid had it
};

TEST_F(EditorMouse, AClickWithTheSplitToolSplitsASectionAndAnotherAddsAShelf) {
    TfmDrawDedar* w = OpenShown();
    ASSERT_TRUE(w);
    TArrSect_ListCollection& grid = *w->Model().ItemDedar()->Sect();
    const int before = grid.Count();
    // The rail section on the left (0..900 × 420..2400) into two columns, the first 300 wide.
    w->Action(QStringLiteral("a2VertSect"))->trigger();
    QCoreApplication::processEvents();  // the state panel lays its buttons out
    EXPECT_TRUE(w->sbSelElem->isVisible());
    EXPECT_EQ(w->sbSelElem->defaultAction(), w->Action(QStringLiteral("a2VertSect")));
    AnswerGrid(Fixed(300));
    ClickModel(w, 300, 1800);
    ASSERT_EQ(grid.Count(), before + 1);
    const int right = grid.SearchSect({Fixed(700), Fixed(1800), Fixed(0)});
    EXPECT_EQ(grid.Sect(right)->Top()->X(), Fixed(300) + (firstRow ? Firm_Dedar_Sets().TolDSP : Fixed()));
    // A shelf across the new right column, as the grid proposes it.
    answer_.disconnect();
    AnswerGrid(std::nullopt);
    w->Action(QStringLiteral("a2HorSect"))->trigger();
    ClickModel(w, 700, 1800);
    ASSERT_EQ(grid.Count(), before + 2);
    const int lower = grid.SearchSect({Fixed(700), Fixed(2300), Fixed(0)});
    ASSERT_GE(lower, 0);
    EXPECT_GT(grid.Sect(lower)->Top()->Y(), Fixed(1200));
    EXPECT_TRUE(grid.Sect(lower)->TopStenk()->Act());
}

TEST_F(EditorMouse, ADoorRangeDraggedShowsItsGreenFrameUntilTheRelease) {
    TfmDrawDedar* w = OpenShown();
    ASSERT_TRUE(w);
    TModelDedar_ListCollection& model = w->Model();
    TArrSect_ListCollection& grid = *model.ItemDedar()->Sect();
    const int doors = model.ItemDedar()->Doors()->Count();
    w->Action(QStringLiteral("aDoorPetli"))->trigger();
    // From the rail section on the left to the lowest section on the right.
    Mouse(w, Step::Press, 300, 1800, [&] { return model.RangeActive; });
    const int first = grid.SearchSect({Fixed(300), Fixed(1800), Fixed(0)});
    const int last = grid.SearchSect({Fixed(1300), Fixed(1800), Fixed(0)});
    ASSERT_EQ(model.RangeSectFirst, first);
    Mouse(w, Step::Move, 1300, 1800, [&] { return model.RangeSectLast == last; });
    const QPoint from(model.ModelToScreenX(grid.Sect(first)->Top()->X()), model.ModelToScreenY(grid.Sect(first)->Top()->Y()));
    const QPoint to(model.ModelToScreenX(grid.Sect(last)->Bottom()->X()), model.ModelToScreenY(grid.Sect(last)->Bottom()->Y()));
    const QPoint topMiddle((from.x() + to.x()) / 2, from.y()), rightMiddle(to.x(), (from.y() + to.y()) / 2);
    ASSERT_TRUE(w->imDraw->Image());
    EXPECT_TRUE(Green(*w->imDraw->Image(), topMiddle));
    EXPECT_TRUE(Green(*w->imDraw->Image(), rightMiddle));
    // The release makes the group over the range (the inspector shows its door); the full
    // redraw has no frame.
    AnswerInspector();
    Mouse(w, Step::Release, 1300, 1800, [&] { return !model.DragActive; });
    EXPECT_EQ(model.ItemDedar()->Doors()->Count(), doors + 1);
    EXPECT_FALSE(Green(*w->imDraw->Image(), rightMiddle));
}

}  // namespace
