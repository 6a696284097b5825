// The options dialog: the boxes show the model's switches, "Да" writes all nine, "Нет"
// none; the picture is redrawn whatever the answer.
#include "editor/DrawingOptions.h"

#include "DrawFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace {

class DrawingOptions : public DrawTest {
protected:
    // Shows the dialog for the model; `answer` acts on it once it is open.
    void Show(const std::function<void(TfmOptionDedar&)>& answer) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(fmOptionDedar);
            answer(*fmOptionDedar);
        });
        ShowOptions(*model);
        EXPECT_FALSE(fmOptionDedar);
    }
};

TEST_F(DrawingOptions, YesWritesEverySwitchNoWritesNone) {
    BuildGrid(sects(), {"0 0 600 2400 LRTB"});
    model->ResizeBitmap();
    TfmOptionDedar dialog(nullptr, *model);
    const QList<QCheckBox*> boxes = {dialog.cbDoorRis, dialog.cbDoorDetile, dialog.cbDrawRazm,
                                     dialog.cbDrawElem, dialog.cbDrawStenk, dialog.cbGlubPodrob,
                                     dialog.cbNSect,    dialog.cbViewTextModel, dialog.cbColored};
    QList<bool> shown;
    for (QCheckBox* box : boxes) shown << box->isChecked();
    EXPECT_EQ(shown, QList<bool>({true, false, true, true, true, false, false, false, true}));
    // Every caption fits its dialog.
    dialog.adjustSize();
    for (QCheckBox* box : boxes) EXPECT_LE(box->geometry().right(), dialog.width()) << box->text().toStdString();

    // Cancelling leaves the switches and still redraws, unchanged.
    canvas.Operations.clear();
    Show([](TfmOptionDedar& d) {
        d.cbColored->setChecked(false);
        d.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    });
    EXPECT_TRUE(model->Colored());
    EXPECT_FALSE(canvas.Operations.isEmpty());

    Show([](TfmOptionDedar& d) {
        for (QCheckBox* box : d.findChildren<QCheckBox*>()) box->setChecked(!box->isChecked());
        d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    EXPECT_FALSE(model->DrawDoors());
    EXPECT_TRUE(model->DrawDoorDetail());
    EXPECT_FALSE(model->DrawRazmerBool());
    EXPECT_FALSE(model->DrawElem());
    EXPECT_FALSE(model->DrawStenk());
    EXPECT_TRUE(model->DrawGlubPodr());
    EXPECT_TRUE(model->DrawSectN());
    EXPECT_TRUE(model->ViewTextModel());
    EXPECT_FALSE(model->Colored());
    // Black and white at once: the redraw that ShowOptions made.
    EXPECT_EQ(drawing.Image().pixel(300, 1200), qRgb(255, 255, 255));
    EXPECT_EQ(drawing.Image().pixel(10, 10), qRgb(0, 0, 0));
}

}  // namespace
