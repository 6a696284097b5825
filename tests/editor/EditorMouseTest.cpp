// The editor's tools with the mouse on its window: a tool chosen from its command, clicks on
// the drawing surface. Under an X server (tests_editor_mouse_x runs this suite under Xvfb
// with the xcb platform) the clicks are real pointer events made by xdotool; on the offscreen
// platform they are Qt's synthesized events.
#include "EditorFixture.h"

#include "editor/EditorController.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

bool RealPointer() {
    return QGuiApplication::platformName() == u"xcb" && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

class EditorMouse : public EditorTest {
protected:
    // A left click on the drawing at a point of the model (millimetres).
    void ClickModel(TfmDrawDedar* w, int x, int y) {
        QWidget* picture = w->imDraw->widget();
        const QPoint at(w->Model().ModelToScreenX(x), w->Model().ModelToScreenY(y));
        w->imDraw->ensureVisible(at.x(), at.y());
        if (RealPointer()) {
            const QPoint global = picture->mapToGlobal(at);
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                               QStringLiteral("click"), QStringLiteral("1")});
            // The events arrive through the X server: wait until the click changed the grid.
            TArrSect_ListCollection& grid = *w->Model().ItemDedar()->Sect();
            const int count = grid.Count();
            QTest::qWaitFor([&] { return grid.Count() != count; }, kPointerWaitMs);
            return;
        }
        QTest::mouseMove(picture, at);
        QTest::mouseClick(picture, Qt::LeftButton, {}, at);
    }
    static constexpr int kPointerWaitMs = 3000;
};

TEST_F(EditorMouse, AClickWithTheSplitToolSplitsASectionAndAnotherAddsAShelf) {
    TfmDrawDedar* w = OpenSmall();
    ASSERT_TRUE(w);
    w->SubWindow() ? w->SubWindow()->showMaximized() : w->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
    TArrSect_ListCollection& grid = *w->Model().ItemDedar()->Sect();
    const int before = grid.Count();
    // The rail section on the left (0..900 × 420..2400) into two columns.
    w->Action(QStringLiteral("a2VertSect"))->trigger();
    QCoreApplication::processEvents();  // the state panel lays its buttons out
    EXPECT_TRUE(w->sbSelElem->isVisible());
    EXPECT_EQ(w->sbSelElem->defaultAction(), w->Action(QStringLiteral("a2VertSect")));
    ClickModel(w, 300, 1800);
    ASSERT_EQ(grid.Count(), before + 1);
    const int right = grid.SearchSect({Fixed(700), Fixed(1800), Fixed(0)});
    EXPECT_EQ(grid.Sect(right)->Top()->X(), Fixed(450));
    // A shelf across the new right column, half way down.
    w->Action(QStringLiteral("a2HorSect"))->trigger();
    ClickModel(w, 700, 1800);
    ASSERT_EQ(grid.Count(), before + 2);
    EXPECT_TRUE(grid.Sect(right)->BottomStenk()->Act());
    EXPECT_EQ(grid.Sect(right)->Bottom()->Y(), Fixed(1410));
}

}  // namespace
