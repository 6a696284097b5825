// "Инструменты": the palette shows the editor's current section tool down, and a tool chosen
// in it is selected on the editor and closes the palette.
#include "EditorFixture.h"
#include "tests/fixtures/Screenshots.h"

#include "editor/DrawingOptions.h"
#include "editor/Tolls.h"

#include <QAction>
#include <QTimer>
#include <QToolButton>

namespace {

using ToolsPalette = EditorTest;

TEST_F(ToolsPalette, ShowsTheCurrentToolAndChoosingOneClosesIt) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->Action(QStringLiteral("aTools"))->isEnabled());
    editor->Action(QStringLiteral("a3VertSect"))->trigger();
    ASSERT_EQ(editor->Model().CurSectCommand, 8);
    QPointer<TfmTools> palette = TMDIChildBase::Create<TfmTools>(editor, *editor);
    palette->show();
    EXPECT_EQ(palette->windowTitle(), QStringLiteral("Инструменты"));
    // A button for every command of the palette that the editor has.
    for (const TfmTools::Group& group : TfmTools::Groups())
        for (const char* name : group.commands)
            EXPECT_EQ(palette->Button(QLatin1String(name)) != nullptr, editor->Action(QLatin1String(name)) != nullptr) << name;
    EXPECT_TRUE(palette->Button(QStringLiteral("a3VertSect"))->isChecked());
    EXPECT_FALSE(palette->Button(QStringLiteral("a2HorSect"))->isChecked());
    SaveScreenshot(*palette, QStringLiteral("tools-palette"));

    palette->Button(QStringLiteral("a2HorSect"))->click();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(palette.isNull());
    EXPECT_EQ(editor->Model().CurSectCommand, 1);
    EXPECT_TRUE(editor->Action(QStringLiteral("aTools"))->isEnabled());
}

TEST_F(ToolsPalette, OptionsChosenInThePaletteShowInItsPlace) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    bool optionsShown = false, paletteHidden = false;
    QTimer::singleShot(0, [&] {
        const QList<TfmTools*> open = editor->findChildren<TfmTools*>();
        ASSERT_EQ(open.size(), 1);
        QPointer<TfmTools> palette = open.front();
        // Once the options dialog is up: the palette is gone from the screen.
        QTimer::singleShot(0, [&, palette] {
            optionsShown = fmOptionDedar != nullptr;
            paletteHidden = !palette || !palette->isVisible();
            if (fmOptionDedar) fmOptionDedar->reject();
        });
        palette->Button(QStringLiteral("aOptions"))->click();
    });
    EXPECT_EQ(TfmTools::ShowPalette(*editor), mrOk);
    EXPECT_TRUE(optionsShown);
    EXPECT_TRUE(paletteHidden);
}

}  // namespace
