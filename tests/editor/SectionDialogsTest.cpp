// The section dialogs as the user answers them: the section-size grid, the overall size and
// the section properties, each shown modally for a model and answered once it is open.
#include "editor/MemGrid.h"
#include "editor/Prop.h"
#include "editor/XYZForm.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/model/GridBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives three modal dialogs against an in-memory model and checks what they leave in it. The call
// that shows a dialog blocks until it closes, so a test first registers its reply with Answer, and
// a timer then delivers it from inside the dialog's own event loop. A reply must in the end accept
// or reject the dialog, or the test never returns. The recorded error boxes and the model's XML
// then tell a refusal or a cancel from a change.
class SectionDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
        firm.TolDSP = 16;
        firm.LoopBreak = 1000;
    }
    TArrSect_ListCollection& grid() { return *model.ItemDedar()->Sect(); }
    // Runs `answer` on the open modal dialog of type D as soon as the modal loop runs, then
    // again on every later turn while it stays open.
    template <typename D>
    void Answer(std::function<void(D&)> answer) {
        timer_.setInterval(0);
        // Each call adds another connection to the same timer, so a test that answers a second
        // dialog disconnects the first reply before it.
        timer_.callOnTimeout([answer] {
            // The cast gives null while no dialog of type D is the active modal one, and that turn
            // does nothing.
            if (auto* open = qobject_cast<D*>(QApplication::activeModalWidget())) answer(*open);
        });
        timer_.start();
    }
    QByteArray Xml() { return model.GetXMLText(); }

    ScopedRecordingDialogs dialogs;
    TModelDedar_ListCollection model;
    QTimer timer_;
};

TEST_F(SectionDialogs, ATypedSizeInTheGridIsFixedAndTheRestCalculated) {
    BuildGrid(grid(), {"0 0 1000 2000 LRTB"});
    Answer<TfmMemGrid>([](TfmMemGrid& d) {
        d.ehRazm->item(0, TfmMemGrid::colRazm)->setText(QStringLiteral("300"));
        // Read before OK is clicked, so the edit itself must have cleared the mark.
        EXPECT_EQ(d.ehRazm->item(0, TfmMemGrid::colAvtoCalc)->checkState(), Qt::Unchecked);
        d.findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
    });
    ASSERT_TRUE(TfmMemGrid::VertSect(model, 0, 3));
    ASSERT_EQ(grid().Count(), 3);
    // The typed 300 plus the 16 of TolDSP.
    EXPECT_EQ(grid().Sect(1)->Top()->X(), Fixed(316));
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

TEST_F(SectionDialogs, TheGridStaysOpenOnAPartTooSmallAndCancelChangesNothing) {
    BuildGrid(grid(), {"0 0 1000 2000 LRTB"});
    const QByteArray before = Xml();
    int tries = 0;
    Answer<TfmMemGrid>([&](TfmMemGrid& d) {
        if (++tries == 1) {
            // 10 is the limit itself: a part must be larger, so equality is refused.
            d.ehRazm->item(0, TfmMemGrid::colRazm)->setText(QStringLiteral("10"));
            d.findChild<QPushButton*>(QStringLiteral("bbOk"))->click();  // refused: stays open
        } else {
            d.reject();
        }
    });
    EXPECT_FALSE(TfmMemGrid::HorSect(model, 0, 2));
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("Размеры должны быть больше 10. Секция 1")});
    EXPECT_EQ(Xml(), before);
}

TEST_F(SectionDialogs, TheOverallSizeIsRefusedBelowTheLimitAndTakenAfterACorrection) {
    BuildGrid(grid(), {"0 0 600 1000 LRTB", "600 0 1200 1000 RTB"});
    int tries = 0;
    Answer<TfmXYZForm>([&](TfmXYZForm& d) {
        // The second turn finds 609 still in the field: a refusal keeps what was typed.
        EXPECT_EQ(d.ceX->value(), ++tries == 1 ? 1200 : 609);
        d.ceX->setValue(tries == 1 ? 609 : 610.9);  // a fraction is truncated
        d.BitBtn1Click();
    });
    EXPECT_EQ(TfmXYZForm::Razm(model), QDialog::Accepted);
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(dialogs->errors, QStringList{TfmXYZForm::kRefused});
    // 610.9 is cut to 610, not rounded to 611, and the right-hand section's far edge moves there
    // from 1200.
    EXPECT_EQ(grid().Sect(1)->Bottom()->X(), Fixed(610));
}

TEST_F(SectionDialogs, PropertiesLinkTheCornerJointsAndCancelChangesNothing) {
    BuildGrid(grid(), {"0 0 600 1000 LRTB"});
    const QByteArray before = Xml();
    Answer<TfmProperty>([](TfmProperty& d) {
        // Left and Top share the joint at index 0, Bottom and Right the one at index 1; setting
        // one side must show at once on the other.
        d.rows[TSectProps::Left].seSoed[0]->setValue(2);
        EXPECT_EQ(d.rows[TSectProps::Top].seSoed[0]->value(), 2);
        d.rows[TSectProps::Bottom].seSoed[1]->setValue(2);
        EXPECT_EQ(d.rows[TSectProps::Right].seSoed[1]->value(), 2);
        d.reject();
    });
    EXPECT_EQ(TfmProperty::ShowSect(model, 0), QDialog::Rejected);
    EXPECT_EQ(Xml(), before);
    // Without this the first reply would also run on the second dialog and reject it.
    timer_.disconnect();
    Answer<TfmProperty>([](TfmProperty& d) {
        d.rows[TSectProps::Left].seSoed[0]->setValue(2);
        d.seWidth->setValue(500);
        d.acOkExecute();
    });
    EXPECT_EQ(TfmProperty::ShowSect(model, 0), QDialog::Accepted);
    EXPECT_EQ(grid().Sect(0)->TopStenk()->TypeConnTop(), TStenk::ConnPotolok);
    EXPECT_EQ(grid().Sect(0)->Width(), Fixed(500));
}

}  // namespace
