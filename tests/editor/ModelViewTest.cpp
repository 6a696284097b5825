// "Просмотр текста модели": the editor's stored row and the model's text on request, without
// the cost prices for users above level 30, one view per editor, closed with its editor.
#include "EditorFixture.h"
#include "tests/fixtures/Screenshots.h"

#include "editor/DrawingOptions.h"
#include "editor/ModelView.h"
#include "model/ComplectDedar.h"
#include "platform/base/Win1251.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

using ModelView = EditorTest;

TEST_F(ModelView, ShowsTheRowAndOnRequestTheModelText) {
    // Level 10 is below the limit for cost prices, so the view's text can be compared with the
    // model's whole text.
    User_Sets().security.accessLevel = 10;
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    TfmModelView* view = TfmModelView::OpenFor(*editor);
    EXPECT_EQ(TfmModelView::OpenFor(*editor), view);  // one view per editor
    EXPECT_EQ(view->edCompression->text(), Stored(kSmallDate, kSmallDocN).first);
    EXPECT_TRUE(view->meModel->toPlainText().startsWith(QStringLiteral("<?xml")));  // unpacked
    EXPECT_TRUE(view->dmeViewText->isHidden());
    view->cbDecodeText->click();
    EXPECT_FALSE(view->dmeViewText->isHidden());
    // The carriage returns are taken out because a text edit gives its lines back separated by
    // line feeds alone.
    EXPECT_EQ(view->dmeViewText->toPlainText(), win1251::decode(editor->Model().GetXMLText()).remove(u'\r'));
    SaveScreenshot(*view, QStringLiteral("model-text"));
    view->cbDecodeText->click();
    EXPECT_TRUE(view->dmeViewText->isHidden());

    // Close() ends the editor, so only this guarded pointer may be looked at afterwards; it turns
    // null when the view is destroyed.
    QPointer<TfmModelView> alive(view);
    ASSERT_TRUE(Close(editor));
    EXPECT_TRUE(alive.isNull());
}

// The texts are Windows-1251 as stored: Cyrillic names (the lamp colour "ХРОМ" of every demo
// sketch) read as they are, in the stored memo and in the model's text alike.
TEST_F(ModelView, EveryDemoSketchShowsItsCyrillicTexts) {
    const std::pair<QDateTime, int> sketches[] = {
        {kSmallDate, kSmallDocN}, {kLargeDate, kLargeDocN}, {QDateTime(QDate(2024, 3, 29), QTime(15, 0)), 3}};
    for (const auto& [date, docN] : sketches) {
        SCOPED_TRACE(docN);
        TfmDrawDedar* editor = Open(date, docN);
        ASSERT_TRUE(editor);
        TfmModelView* view = TfmModelView::OpenFor(*editor);
        view->cbDecodeText->click();
        for (const QPlainTextEdit* memo : {view->meModel, view->dmeViewText}) {
            const QString text = memo->toPlainText();
            // A replacement character appears where bytes are decoded with the wrong code page,
            // for example Windows-1251 read as UTF-8.
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << memo->objectName().toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("<KodKolor>ХРОМ</KodKolor>"))) << memo->objectName().toStdString();
        }
        ASSERT_TRUE(Close(editor));
    }
}

TEST_F(ModelView, TheOptionsCommandOpensTheViewOnceAndAgainAfterItClosed) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    // "Опции" answered with the box "Показывать текст модели" as given.
    auto options = [editor](bool viewText) {
        // The answer is queued before the command is triggered, so that it runs in an event loop
        // when the options window is already open.
        QTimer::singleShot(0, [viewText] {
            ASSERT_TRUE(fmOptionDedar);
            fmOptionDedar->cbViewTextModel->setChecked(viewText);
            fmOptionDedar->BitBtn1Click();
        });
        editor->Action(QStringLiteral("aOptions"))->trigger();
        // Windows closed by the command are deleted later, not at once; flushing makes the checks
        // that follow see the final state.
        MdiHost::FlushDeletes();
    };
    options(false);
    EXPECT_FALSE(TfmModelView::FindFor(*editor));
    options(true);
    QPointer<TfmModelView> view = TfmModelView::FindFor(*editor);
    ASSERT_TRUE(view);
    options(true);
    EXPECT_EQ(TfmModelView::FindFor(*editor), view);
    int views = 0;  // one view, not two
    // The cast gives null for subwindows that hold something else, so each model view adds one to
    // the count.
    for (QMdiSubWindow* sub : host->area->subWindowList()) views += qobject_cast<TfmModelView*>(sub->widget()) != nullptr;
    EXPECT_EQ(views, 1);
    // The view is closed through its subwindow when it has one, and directly when it stands alone.
    view->SubWindow() ? view->SubWindow()->close() : view->close();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(view.isNull());
    // The closed view must not be found again: the same answer now has to make a new one.
    options(true);
    EXPECT_TRUE(TfmModelView::FindFor(*editor));
}

TEST_F(ModelView, Level40GetsNoCostPrices) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    // The calculation comes first so that the text holds cost prices. Without them the checks for
    // their absence would pass for nothing, which the two assertions below rule out.
    editor->Action(QStringLiteral("aCalc"))->trigger();
    MdiHost::FlushDeletes();
    const QString full = win1251::decode(editor->Model().GetXMLText());
    ASSERT_TRUE(full.contains(QStringLiteral("<CenaReal>")));
    ASSERT_TRUE(full.contains(QStringLiteral("<CenaSumReal>")));
    // The limit itself still sees the prices: level 30 keeps them and level 40 loses them.
    for (int level : {30, 40}) {
        User_Sets().security.accessLevel = level;
        TModelViewText text(&editor->Model(), level);
        const QString shown = text.DecodedText();
        // The names are searched without brackets, so a closing tag left behind is caught too.
        // "CenaSumReal" does not contain "CenaReal", hence the separate check.
        EXPECT_EQ(shown.contains(QStringLiteral("CenaReal")), level == 30) << level;
        EXPECT_EQ(shown.contains(QStringLiteral("CenaSumReal")), level == 30) << level;
        EXPECT_TRUE(shown.contains(QStringLiteral("<Vsego>"))) << level;
        // The stored text goes through the same rule; it is encoded back to Windows-1251 because
        // StoredText takes bytes.
        EXPECT_EQ(text.StoredText(QString(), win1251::encode(full)).contains(QStringLiteral("CenaReal")), level == 30) << level;
    }
}

}  // namespace
