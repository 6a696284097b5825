#include "lib/MDIChildBase.h"

#include "lib/AppConsts.h"
#include "lib/AppShell.h"
#include "lib/ChildActivation.h"
#include "lib/LangConteiner.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// What the base did to the windows of a class, counted.
struct Counts {
    int made = 0, opened = 0, restored = 0, saved = 0, activated = 0;
};

template <class Self>
class Counted : public TMDIChildBase {
public:
    explicit Counted(QWidget* owner) : TMDIChildBase(owner) { ++counts.made; }
    static inline Counts counts;

protected:
    void DoOpenData() override { ++counts.opened; }
    void RestorePlacement() override { ++counts.restored; }
    void SavePlacement() override { ++counts.saved; }
    void FormActivate() override { ++counts.activated; }
};

class TfmBook : public Counted<TfmBook> {
    Q_OBJECT
public:
    using Counted::Counted;
};
// Differs from TfmBook only in letter case: another class.
class TfmBOOK : public Counted<TfmBOOK> {
    Q_OBJECT
public:
    using Counted::Counted;
};
// Always a new window.
class TfmTypes : public Counted<TfmTypes> {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    using Counted::Counted;
};
// Its data cannot be opened.
class TfmBroken : public TMDIChildBase {
    Q_OBJECT
public:
    explicit TfmBroken(QWidget* owner) : TMDIChildBase(owner) {}
    void OpenData() override { throw std::runtime_error("no data"); }
};
// Its placement cannot be saved (the settings store's server went away).
class TfmUnplaced : public TMDIChildBase {
    Q_OBJECT
public:
    explicit TfmUnplaced(QWidget* owner) : TMDIChildBase(owner) {}
    void SavePlacement() override { throw std::runtime_error("settings store: connection lost"); }
};
// A constructor argument, and a label for the translation registry.
class TfmCard : public TMDIChildBase {
    Q_OBJECT
public:
    TfmCard(QWidget* owner, const QString& title) : TMDIChildBase(owner) {
        setWindowTitle(title);
        auto* label = new QLabel(QStringLiteral("Имя"), this);
        label->setObjectName(QStringLiteral("lbName"));
    }
};

class ChildWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TfmBook::counts = {};
        TfmBOOK::counts = {};
        TfmTypes::counts = {};
    }
    int windows() const { return int(host.area->subWindowList().size()); }

    ScopedRecordingDialogs rec;
    MdiHost host;
};

TEST_F(ChildWindowTest, OpeningAnOpenClassReturnsTheOpenWindowWithoutOpeningItAgain) {
    TfmBook* first = TMDIChildBase::Create<TfmBook>(&host.window);
    ASSERT_TRUE(first->SubWindow());
    EXPECT_FALSE(first->isWindow());  // inside its frame, not a window of its own
    EXPECT_EQ(first->objectName(), "fmBook");
    EXPECT_EQ((TfmBook::counts.made), 1);
    EXPECT_EQ(TfmBook::counts.opened, 1);
    EXPECT_EQ(TfmBook::counts.restored, 1);

    TfmCard* card = TMDIChildBase::Create<TfmCard>(&host.window, QStringLiteral("Карточка"));
    EXPECT_EQ(host.area->activeSubWindow(), card->SubWindow());
    TfmBook* again = TMDIChildBase::Create<TfmBook>(&host.window);
    EXPECT_EQ(again, first);
    EXPECT_EQ(host.area->activeSubWindow(), first->SubWindow());  // brought to the front
    EXPECT_EQ(TfmBook::counts.made, 1);
    EXPECT_EQ(TfmBook::counts.opened, 1);
    EXPECT_EQ(TfmBook::counts.restored, 1);
    EXPECT_EQ(windows(), 2);
}

TEST_F(ChildWindowTest, ManiWinMakesASecondWindowAndTheLaterOneIsFound) {
    TfmBook* first = TMDIChildBase::Create<TfmBook>(&host.window);
    TfmBook* second = TMDIChildBase::CreateManiWin<TfmBook>(&host.window, false);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->ManiWin());
    TMDIChildBase::Create<TfmCard>(&host.window, QString());
    EXPECT_EQ(TMDIChildBase::Create<TfmBook>(&host.window), second);
    EXPECT_EQ(host.area->activeSubWindow(), second->SubWindow());

    // A class that asks for it always gets a new window.
    TfmTypes* a = TMDIChildBase::Create<TfmTypes>(&host.window);
    TfmTypes* b = TMDIChildBase::Create<TfmTypes>(&host.window);
    EXPECT_NE(a, b);
    EXPECT_EQ(TfmTypes::counts.opened, 2);
}

TEST_F(ChildWindowTest, ATopLevelWindowIsNotFoundAndAClassDifferingInCaseIsAnother) {
    TfmBook* top = TMDIChildBase::CreateManiWin<TfmBook>(&host.window, true);
    EXPECT_TRUE(top->NotChildWin());
    EXPECT_FALSE(top->SubWindow());
    EXPECT_TRUE(top->isWindow());
    EXPECT_FALSE(top->isVisible());  // its caller shows it
    EXPECT_EQ(windows(), 0);
    TfmBook* child = TMDIChildBase::Create<TfmBook>(&host.window);
    EXPECT_NE(child, top);
    EXPECT_EQ(windows(), 1);

    TfmBOOK* other = TMDIChildBase::Create<TfmBOOK>(&host.window);
    EXPECT_NE(static_cast<TMDIChildBase*>(other), static_cast<TMDIChildBase*>(child));
    EXPECT_EQ(TMDIChildBase::FindOpenWindow("TfmBook"), child);
    EXPECT_EQ(TMDIChildBase::FindOpenWindow("TfmBOOK"), other);
    EXPECT_EQ(TMDIChildBase::FindOpenWindow("tfmbook"), nullptr);
    delete top;
}

TEST_F(ChildWindowTest, ClosingSavesThePlacementOnceAndFreesTheWindowAndItsFrame) {
    QPointer<TfmBook> window = TMDIChildBase::Create<TfmBook>(&host.window);
    QPointer<QMdiSubWindow> frame = window->SubWindow();
    frame->close();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(TfmBook::counts.saved, 1);

    // A window that closes itself takes its frame along, and the class opens afresh.
    window = TMDIChildBase::Create<TfmBook>(&host.window);
    frame = window->SubWindow();
    window->close();
    EXPECT_EQ(TMDIChildBase::FindOpenWindow("TfmBook"), nullptr);  // closing, not found
    MdiHost::FlushDeletes();
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(TfmBook::counts.saved, 2);
    EXPECT_NE(TMDIChildBase::Create<TfmBook>(&host.window), nullptr);
    EXPECT_EQ(TfmBook::counts.opened, 3);
}

// A placement is not worth a message or keeping a window open: its failure goes to the log.
TEST_F(ChildWindowTest, APlacementThatCannotBeSavedNeitherKeepsTheWindowNorShowsAMessage) {
    QPointer<TfmUnplaced> window = TMDIChildBase::Create<TfmUnplaced>(&host.window);
    window->close();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join(u'\n').toStdString();
}

// A window asks for a size in its constructor; its frame holds that size, not the smaller one
// its contents hint at. It paints its own background in the application's colours, whatever
// the main window's work area has.
class TfmSized : public TMDIChildBase {
    Q_OBJECT
public:
    explicit TfmSized(QWidget* owner) : TMDIChildBase(owner) { resize(700, 450); }
};

class TfmFixedWidth : public TMDIChildBase {
    Q_OBJECT
public:
    explicit TfmFixedWidth(QWidget* owner) : TMDIChildBase(owner) {
        setFixedWidth(408);
        resize(408, 300);
    }
};

TEST_F(ChildWindowTest, AChildWindowGetsTheSizeItAskedForAndPaintsItsOwnBackground) {
    QPalette dark = host.area->palette();
    dark.setColor(QPalette::Window, Qt::darkGray);
    host.area->setPalette(dark);
    auto* sized = TMDIChildBase::Create<TfmSized>(&host.window);
    EXPECT_EQ(sized->size(), QSize(700, 450));
    EXPECT_TRUE(sized->autoFillBackground());
    EXPECT_EQ(sized->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));

    // One of fixed width is shown whole: its frame is wider by its borders.
    auto* fixed = TMDIChildBase::Create<TfmFixedWidth>(&host.window);
    EXPECT_EQ(fixed->width(), 408);
    EXPECT_GE(fixed->SubWindow()->width(), 408 + 2);
    EXPECT_GE(fixed->SubWindow()->height(), 300 + 2);

    // One that asks for nothing keeps the frame its contents hint at.
    TfmCard* card = TMDIChildBase::Create<TfmCard>(&host.window, QStringLiteral("Карточка"));
    EXPECT_LT(card->width(), 700);
}

TEST_F(ChildWindowTest, AWindowWhoseDataCannotOpenIsNotLeftBehind) {
    EXPECT_THROW(TMDIChildBase::Create<TfmBroken>(&host.window), std::runtime_error);
    MdiHost::FlushDeletes();
    EXPECT_EQ(windows(), 0);
    EXPECT_TRUE(host.window.findChildren<TfmBroken*>().isEmpty());
}

TEST_F(ChildWindowTest, WithoutAMainWindowAChildWindowShowsOnItsOwn) {
    SetMainMdiArea(nullptr);
    QPointer<TfmBook> window = TMDIChildBase::Create<TfmBook>(nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->SubWindow());
    EXPECT_EQ(TfmBook::counts.restored, 1);
    window->close();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(window.isNull());
    SetMainMdiArea(host.area);
}

TEST_F(ChildWindowTest, AModalWindowReturnsItsResult) {
    QPointer<TfmBook> chooser = TMDIChildBase::CreateManiWin<TfmBook>(&host.window, true);
    QTimer::singleShot(0, chooser, [&] { chooser->SetModalResult(mrOk); });
    EXPECT_EQ(chooser->ShowModal(), mrOk);
    ASSERT_FALSE(chooser.isNull());  // still there for the caller to read
    MdiHost::FlushDeletes();
    EXPECT_TRUE(chooser.isNull());

    chooser = TMDIChildBase::CreateManiWin<TfmBook>(&host.window, true);
    QTimer::singleShot(0, chooser, [&] { chooser->close(); });
    EXPECT_EQ(chooser->ShowModal(), mrCancel);
}

// ---- which window is active after one closes

TEST_F(ChildWindowTest, AClosingWindowGivesTheFocusBackToTheWindowThatOpenedIt) {
    // An editor, the news and a book opened from the menu; the editor opens its parts list.
    TfmBook* editor = TMDIChildBase::Create<TfmBook>(&host.window);
    TfmCard* news = TMDIChildBase::Create<TfmCard>(&host.window, QStringLiteral("Новости"));
    TfmBOOK* book = TMDIChildBase::Create<TfmBOOK>(&host.window);
    TfmTypes* parts = TMDIChildBase::Create<TfmTypes>(editor);
    EXPECT_EQ(host.area->activeSubWindow(), parts->SubWindow());
    // The user looks at the news and comes back: closing the list brings the editor back.
    host.area->setActiveSubWindow(news->SubWindow());
    host.area->setActiveSubWindow(parts->SubWindow());
    parts->SubWindow()->close();
    EXPECT_EQ(host.area->activeSubWindow(), editor->SubWindow());

    // A window opened from the menu gives the focus to the one active before it, not to the
    // next one in the order the windows were opened.
    host.area->setActiveSubWindow(news->SubWindow());
    host.area->setActiveSubWindow(editor->SubWindow());
    host.area->setActiveSubWindow(book->SubWindow());
    book->close();  // closing itself, as "Закрыть" does
    EXPECT_EQ(host.area->activeSubWindow(), editor->SubWindow());

    // An opener that is gone leaves the choice to the order of activation.
    TfmTypes* list = TMDIChildBase::Create<TfmTypes>(editor);
    host.area->setActiveSubWindow(news->SubWindow());
    host.area->setActiveSubWindow(list->SubWindow());
    editor->SubWindow()->close();
    MdiHost::FlushDeletes();
    list->SubWindow()->close();
    EXPECT_EQ(host.area->activeSubWindow(), news->SubWindow());
}

TEST_F(ChildWindowTest, APreviewAndAChooserGiveTheFocusBackToTheirWindow) {
    TfmBook* editor = TMDIChildBase::Create<TfmBook>(&host.window);
    TfmCard* news = TMDIChildBase::Create<TfmCard>(&host.window, QStringLiteral("Новости"));
    host.area->setActiveSubWindow(editor->SubWindow());
    // A print preview is a plain window in the work area, opened from the active one.
    QMdiSubWindow* from = host.area->activeSubWindow();
    QMdiSubWindow* preview = host.area->addSubWindow(new QLabel(QStringLiteral("Страница 1")));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    TChildActivation::Of(*host.area).SetOpener(*preview, from);
    TChildActivation::Of(*host.area).WatchClose(*preview);
    preview->show();
    host.area->setActiveSubWindow(news->SubWindow());
    host.area->setActiveSubWindow(preview);
    preview->close();
    EXPECT_EQ(host.area->activeSubWindow(), editor->SubWindow());

    // A chooser of the editor's: while it is open the user clicks the news; after it the
    // editor is active.
    QPointer<TfmTypes> chooser = TMDIChildBase::CreateManiWin<TfmTypes>(editor, true);
    QTimer::singleShot(0, chooser, [&] {
        host.area->setActiveSubWindow(news->SubWindow());
        chooser->close();
    });
    chooser->ShowModal();
    EXPECT_EQ(host.area->activeSubWindow(), editor->SubWindow());
}

TEST_F(ChildWindowTest, AModalWindowIsFramedAndCentredOnTheWindowThatOpenedIt) {
    TfmSized* journal = TMDIChildBase::Create<TfmSized>(&host.window);
    journal->Frame()->move(120, 60);
    QPointer<TfmCard> chooser = TMDIChildBase::CreateManiWin<TfmCard>(journal, true, QStringLiteral("Выбор"));
    chooser->resize(300, 200);
    QRect shown;
    Qt::WindowFlags flags;
    QTimer::singleShot(0, chooser, [&] {
        shown = chooser->frameGeometry();
        flags = chooser->windowFlags();
        chooser->close();
    });
    chooser->ShowModal();
    EXPECT_TRUE(flags & Qt::Window);
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    const QRect opener(journal->Frame()->mapToGlobal(QPoint(0, 0)), journal->Frame()->size());
    constexpr int kFrame = 6;  // the frame the platform puts around a window once it shows
    EXPECT_LE((shown.center() - opener.center()).manhattanLength(), kFrame) << shown.x() << "," << shown.y();
}

TEST_F(ChildWindowTest, TheHelpButtonSetsTheHelpModeAndTheHelpCursorWhileDown) {
    TfmBook* window = TMDIChildBase::Create<TfmBook>(&host.window);
    window->CaptionButtonMouseDown(true);
    window->CaptionButtonClick(true);
    window->CaptionButtonMouseUp(true);
    EXPECT_TRUE(window->HelpMode);
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    window->CaptionButtonMouseDown(false);
    window->CaptionButtonClick(false);
    window->CaptionButtonMouseUp(false);
    EXPECT_FALSE(window->HelpMode);
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_F(ChildWindowTest, AShownWindowRegistersItsTextsUntilItCloses) {
    TLangConteiner container;
    container.Languages = {QStringLiteral("Ru"), QStringLiteral("En")};
    LangConteiner() = &container;
    QPointer<TfmCard> card = TMDIChildBase::Create<TfmCard>(&host.window, QStringLiteral("Карточка"));
    const TConteiner_Names* names = container.Find("fmCard");
    ASSERT_TRUE(names);
    EXPECT_EQ(names->Group(1)->Find("fmCard.Caption")->Text, "Карточка");
    EXPECT_EQ(names->Group(1)->Find("lbName.Caption")->Text, "Имя");
    card->close();
    EXPECT_FALSE(container.Find("fmCard"));
    LangConteiner() = nullptr;
}

// ---- skins

class Apps : public TAppsServices {
public:
    QString skin;
    QString SkinFile() const override { return skin; }
    QMenu* GridPopupMenu() const override { return nullptr; }
};

class SkinTest : public ChildWindowTest {
protected:
    void SetUp() override {
        ChildWindowTest::SetUp();
        SetAppsServices(&apps);
        QFile file(folder.filePath("blue.qss"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("QWidget { background: #cde; }");
    }
    void TearDown() override {
        SetAppsServices(nullptr);
        User_Sets().mode = kFullMode;
    }
    Apps apps;
    QTemporaryDir folder;
};

TEST_F(SkinTest, ABlankSkinFileMakesNoSkin) {
    TfmBook* window = TMDIChildBase::Create<TfmBook>(&host.window);
    EXPECT_TRUE(window->NoSkinCreate);
    EXPECT_FALSE(window->HasSkin());
    window->RefreshSkin();
    EXPECT_FALSE(window->SkinBuilt());
    EXPECT_TRUE(window->styleSheet().isEmpty());
}

TEST_F(SkinTest, ASkinFileStylesTheWindowAndTheFastModeGrowsItAPixel) {
    apps.skin = folder.filePath("blue.qss");
    TfmBook* window = TMDIChildBase::Create<TfmBook>(&host.window);
    EXPECT_TRUE(window->SkinBuilt());
    EXPECT_EQ(window->styleSheet(), "QWidget { background: #cde; }");

    User_Sets().mode = kFastMode;
    const int height = window->Frame()->height();
    window->RefreshSkin();
    EXPECT_EQ(window->Frame()->height(), height + 1);

    TfmTypes* plain = TMDIChildBase::CreateNoSkin<TfmTypes>(&host.window, false, true);
    EXPECT_FALSE(plain->HasSkin());
    EXPECT_TRUE(plain->styleSheet().isEmpty());
}

TEST_F(SkinTest, AMissingSkinFileIsReportedOnceAndLeavesTheWindowPlain) {
    apps.skin = folder.filePath("missing.qss");
    TfmBook* window = TMDIChildBase::Create<TfmBook>(&host.window);
    TfmTypes* other = TMDIChildBase::Create<TfmTypes>(&host.window);
    EXPECT_TRUE(window->styleSheet().isEmpty());
    EXPECT_TRUE(other->styleSheet().isEmpty());
    ASSERT_EQ(rec->errors.size(), 1);
    EXPECT_TRUE(rec->errors[0].contains("missing.qss"));
}

}  // namespace

#include "MDIChildBaseTest.moc"
