// The sliding-door tool in the editor window on the demo set: the door count, the edging dialog
// "Тип окантовки" and the door grid "Размеры" as a user answers them.
#include "EditorFixture.h"
#include "editor/DoorTypeMat.h"
#include "editor/MemGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace {

using DoorDialogs = EditorTest;

// Drags the editor's current door tool from one model point to another (millimetres).
void Drag(TfmDrawDedar* editor, int x1, int y1, int x2, int y2) {
    TModelDedar_ListCollection& m = editor->Model();
    const QPoint from(m.ModelToScreenX(x1), m.ModelToScreenY(y1)), to(m.ModelToScreenX(x2), m.ModelToScreenY(y2));
    editor->Tools().Move(from);
    editor->Tools().Press(Qt::LeftButton, from);
    editor->Tools().Move(to);
    editor->Tools().Release(Qt::LeftButton, to);
}

TEST_F(DoorDialogs, ANewSlidingGroupTakesTheEdgingShownAndTheWidthsOfTheGrid) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    TArrGrupDoors_ListCollection& doors = *editor->Model().ItemDedar()->Doors();
    const int before = doors.Count();
    editor->Action(QStringLiteral("aRazdvigDoor"))->trigger();
    dialogs->numbers = {Fixed(2)};
    // The dialogs as they come: metal edging closed with "Нет", the grid closed with OK.
    QStringList seen;
    QString gridSum;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* edging = qobject_cast<TfmDoorTypeMat*>(modal)) {
            seen << edging->windowTitle();
            edging->cbTypeOkantov->setCurrentText(TfmDoorTypeMat::kMetal);
            edging->reject();
        } else if (auto* grid = qobject_cast<TfmMemGrid*>(modal)) {
            seen << grid->windowTitle();
            gridSum = grid->lbSum->text();
            grid->accept();
        }
    });
    answer.start(20);
    // The left section of the smaller wardrobe, 0 to 900 mm wide.
    Drag(editor, 450, 1200, 450, 1200);
    answer.stop();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Тип окантовки"), QStringLiteral("Размеры")}));
    ASSERT_EQ(doors.Count(), before + 1);
    const TGrupDoors_CollectionItem* g = doors.GrupDoor(before);
    ASSERT_EQ(g->Doors()->Count(), 2);
    // The grid shares the opening with the demo firm's metal overlap, less the walls at its
    // sides, between two doors of one width (an odd millimetre goes to the overlap).
    TModelDedar_ListCollection& m = editor->Model();
    const TMyPoint p1 = PointOf(g->Top()), p2 = PointOf(g->Bottom());
    const Fixed opening = p2.X - p1.X + Fixed(Firm_Dedar_Sets().PeresechDoorMetal1) -
                          Fixed(m.MaxTolstLeftStenk(p1, p2)) - Fixed(m.MaxTolstRightStenk(p1, p2));
    const Fixed width = g->Doors()->Door(0)->Width();
    EXPECT_EQ(g->Doors()->Door(1)->Width(), width);
    EXPECT_TRUE(width + width == opening || width + width == opening + Fixed(1)) << opening.toString().toStdString();
    EXPECT_EQ(Fixed::parse(gridSum), width + width);
}

}  // namespace
