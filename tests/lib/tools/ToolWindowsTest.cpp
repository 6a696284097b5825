/*
 * Drives the record actions, the window actions and the field list, calendar and clipboard windows
 * through real widgets, focus and key presses. An action takes its dataset from SetDataSet() or,
 * without one, from the focus and the active child window, and Update() refreshes whether it is
 * enabled. The tests therefore arrange focus and state, call Update() and then trigger. Questions
 * and errors are recorded by rec instead of being shown. A modal window is worked from a zero
 * timer queued before it opens, because the call that opens it returns only once it is closed.
 */
#include "lib/AppConsts.h"
#include "lib/ProgramFolder.h"
#include "lib/UserSets.h"
#include "lib/MDIChildBase.h"
#include "lib/tools/ActTal.h"
#include "lib/tools/ContextHelp.h"
#include "lib/tools/TfmCalendar.h"
#include "lib/tools/TfmClipBoard.h"
#include "lib/tools/TfmSpisFields.h"
#include "platform/data/FieldBinder.h"
#include "platform/grid/DBGridEh.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/lib/window/WindowTestDatabase.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A book in memory: ID (hidden), NAME labelled "Название", PRICE.
class Book : public DataSet {
public:
    // The order of these calls gives the field numbers 0, 1 and 2 that the field list test
    // expects. Only NAME has a label, so that test can tell labels from names.
    Book() {
        AddField("ID", FieldType::Integer).SetVisible(false);
        AddField("NAME", FieldType::String, 20).SetDisplayLabel("Название");
        AddField("PRICE", FieldType::Float);
        Open();
    }
    void add(int id, const QString& name, double price) {
        Append();
        FieldByName("ID").SetValue(id);
        FieldByName("NAME").SetValue(name);
        FieldByName("PRICE").SetValue(price);
        Post();
    }
    // The actions see a change of readOnly at their next Update(), without the book being
    // reopened.
    bool CanModify() const override { return !readOnly; }
    bool readOnly = false;
};

class ToolWindowsTest : public WindowDatabaseTest {
protected:
    // The rights are shared by the whole process, so one test's administrator right would
    // otherwise reach the next. Closed windows are deleted later, and the flush carries that out
    // before the next test starts.
    void TearDown() override {
        User_Sets().security.ResetToDefaults();
        MdiHost::FlushDeletes();
    }
    // The open top-level window of that class; null when none.
    template <class W>
    static W* openWindow() {
        // The list of top-level widgets includes hidden ones, so a window that is closed but not
        // yet deleted has to be skipped.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
        return nullptr;
    }
};

TEST_F(ToolWindowsTest, DeleteAsksFirstAndIsOfferedOnlyWithARowToDelete) {
    Book book;
    TDataSetDelete_Quest action;
    action.SetDataSet(&book);
    action.Update();
    EXPECT_FALSE(action.isEnabled());  // empty
    book.add(1, "Alfa", 1.5);
    book.add(2, "Beta", 2);
    action.Update();
    EXPECT_TRUE(action.isEnabled());
    // The book still has rows here, so only CanModify() can turn the action off.
    book.readOnly = true;
    action.Update();
    EXPECT_FALSE(action.isEnabled());
    book.readOnly = false;
    action.Update();

    // Adding left the cursor on Beta. Moving to Alfa makes it the row to delete, which is why Beta
    // is the one that must remain.
    book.First();
    rec->answers = {false};
    action.trigger();
    EXPECT_EQ(book.RecordCount(), 2);
    ASSERT_EQ(rec->asked.size(), 1u);
    EXPECT_EQ(rec->asked[0].text, "Удалить запись?");
    EXPECT_EQ(rec->asked[0].caption, "Удаление");
    EXPECT_EQ(rec->asked[0].icon, DialogIcon::Warning);
    rec->answers = {true};
    action.trigger();
    ASSERT_EQ(book.RecordCount(), 1);
    EXPECT_EQ(book.FieldByName("NAME").AsString(), "Beta");

    book.Close();
    action.Update();
    EXPECT_FALSE(action.isEnabled());
}

TEST_F(ToolWindowsTest, AppendAddsAtTheEndAndTheFocusedGridIsTheTarget) {
    Book book;
    book.add(1, "Alfa", 1);
    book.add(2, "Beta", 2);
    book.First();
    QWidget window;
    auto* grid = new DBGridEh(&window);
    grid->SetDataSet(&book);
    window.show();
    // Focus reaches a widget only once its window is active, and that may take a few events, hence
    // the wait before the focused grid is relied on.
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }));

    TDataSetAppend append;  // no dataset of its own
    EXPECT_EQ(append.Target(), &book);
    append.trigger();
    EXPECT_EQ(book.State(), DataSetState::Insert);
    book.FieldByName("NAME").SetValue("Gamma");
    book.Post();
    // Alfa was current when the action ran. Finding Gamma at the very end shows that it was
    // appended and not inserted before the current row.
    book.Last();
    EXPECT_EQ(book.FieldByName("NAME").AsString(), "Gamma");
    grid->SetDataSet(nullptr);
}

// A card of the book: its grid, and on a second page the name as a field editor and a switch
// that shows no data.
class TfmBookCard : public TMDIChildBase {
    Q_OBJECT
public:
    // Gives the focus three kinds of place to rest: a grid tied to the book directly, an editor
    // tied to it only through the binder, and a check box tied to nothing. All three share one
    // layout, so each can take the focus without switching pages. The binder is a child of the
    // card and is deleted with it.
    TfmBookCard(QWidget* owner, Book& book) : TMDIChildBase(owner) {
        grid = new DBGridEh(this);
        grid->SetDataSet(&book);
        name = new QLineEdit(this);
        auto* binder = new FieldBinder(book, this);
        binder->bind(name, "NAME");
        alone = new QCheckBox(QStringLiteral("Все поля"), this);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(name), static_cast<QWidget*>(alone)})
            layout->addWidget(w);
    }
    // Child widgets are deleted only after this body has run, so the grid still exists here and
    // lets go of a book that the card does not own.
    ~TfmBookCard() override { grid->SetDataSet(nullptr); }
    DBGridEh* grid;
    QLineEdit* name;
    QCheckBox* alone;
};

TEST_F(ToolWindowsTest, RecordActionsFollowTheWindowsCurrentDatasetAndItsState) {
    Book book, other;  // they outlive the windows over them
    book.add(1, "Alfa", 1);
    MdiHost host;
    auto* outside = new QLineEdit(&host.window);  // a control of the main window, not of a child
    outside->show();
    QApplication::setActiveWindow(&host.window);
    auto* card = TMDIChildBase::Create<TfmBookCard>(&host.window, book);
    TDataSetStepAction post(TDataSetStep::Post), edit(TDataSetStep::Edit), cancel(TDataSetStep::Cancel);
    // Moves the focus, waits for it to arrive and only then updates the three actions, so the
    // checks that follow see states worked out for that control.
    auto focusOn = [&](QWidget* w) {
        w->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w; }));
        for (TTalAction* a : {static_cast<TTalAction*>(&post), static_cast<TTalAction*>(&edit),
                              static_cast<TTalAction*>(&cancel)})
            a->Update();
    };

    // One record in browse state: there is something to edit and nothing to save.
    focusOn(card->grid);
    EXPECT_EQ(post.Target(), &book);
    EXPECT_FALSE(post.isEnabled());
    EXPECT_TRUE(edit.isEnabled());

    // Typing into the field editor puts the record into edit: saving and cancelling are offered.
    focusOn(card->name);
    QTest::keyClicks(card->name, "x");
    ASSERT_EQ(book.State(), DataSetState::Edit);
    // The focus is already here; the call is repeated for its updates, since typing has changed
    // the book's state.
    focusOn(card->name);
    EXPECT_TRUE(post.isEnabled());
    EXPECT_TRUE(cancel.isEnabled());
    EXPECT_FALSE(edit.isEnabled());
    // On a control that shows no data, and outside the child window, the window's dataset
    // still counts.
    focusOn(card->alone);
    EXPECT_TRUE(post.isEnabled());
    focusOn(outside);
    EXPECT_EQ(post.Target(), &book);
    EXPECT_TRUE(post.isEnabled());
    // The focus is on the main window's own control, so the book to save is found through the
    // active child. The typed text reaches the record too: "Alfa" has become "Alfax".
    post.trigger();
    EXPECT_EQ(book.State(), DataSetState::Browse);
    EXPECT_EQ(book.FieldByName("NAME").AsString(), "Alfax");
    post.Update();
    EXPECT_FALSE(post.isEnabled());

    // Another window with a dataset of its own: the actions follow the active one.
    auto* second = TMDIChildBase::CreateManiWin<TfmBookCard>(&host.window, false, other);
    focusOn(second->grid);
    EXPECT_EQ(post.Target(), &other);
    // The focus is outside both cards, which leaves the active child as the only thing that can
    // decide between the two books.
    host.area->setActiveSubWindow(card->SubWindow());
    focusOn(outside);
    EXPECT_EQ(post.Target(), &book);
}

TEST_F(ToolWindowsTest, TheFieldListShowsLabelsOrNamesAndTheCurrentValues) {
    Book book;
    book.add(7, "Alfa", 2.5);
    auto* w = TMDIChildBase::CreateManiWin<TfmSpisFields>(nullptr, true);
    EXPECT_EQ(w->windowTitle(), "Список полей");
    // Queued before ShowFields() and run by that call's own event loop. The click on bbCancel at
    // the end is what lets ShowFields() return, with mrCancel.
    QTimer::singleShot(0, w, [&] {
        // Walks the list from its first row and writes each as number, name and value, so the row
        // for ID reads "0:ID=7". The cursor is left at the end.
        auto rows = [&] {
            QStringList out;
            for (w->mtFields.First(); !w->mtFields.Eof(); w->mtFields.Next())
                out << w->mtFields.FieldByName("N").AsString() + ":" + w->mtFields.FieldByName("FieldName").AsString()
                           + "=" + w->mtFields.FieldByName("Value").AsString();
            return out;
        };
        // The hidden ID is listed as well, fields without a label appear under their names, and
        // 2.5 is written with a decimal comma.
        EXPECT_EQ(rows(), (QStringList{"0:ID=7", "1:Название=Alfa", "2:PRICE=2,5"}));
        w->cbPhysNames->click();
        EXPECT_EQ(rows(), (QStringList{"0:ID=7", "1:NAME=Alfa", "2:PRICE=2,5"}));
        // Starting from the last row makes the check below meaningful: row 0 can be current only
        // if the fill moved the cursor there.
        w->mtFields.Last();
        w->FillFields();
        EXPECT_EQ(w->mtFields.RecNo(), 0);  // the first row is current after a fill
        EXPECT_FALSE(w->dgeWins->Column(0).Visible());
        w->bbCancel->click();
    });
    EXPECT_EQ(w->ShowFields(book), mrCancel);
}

TEST_F(ToolWindowsTest, TheFieldListActionIsForAdministratorsOnly) {
    Book book;
    book.add(1, "Alfa", 1);
    TDataSetViewField action;
    action.SetDataSet(&book);
    action.Update();
    ASSERT_TRUE(action.isEnabled());
    // The action is enabled for every user, and the right is looked at only when it is triggered.
    action.trigger();  // no right: nothing, and nothing said
    EXPECT_EQ(openWindow<TfmSpisFields>(), nullptr);
    EXPECT_TRUE(rec->errors.isEmpty());

    User_Sets().security.adminSklad = true;
    // Stays -1 if the window is never found, which differs from an empty list. The 3 expected
    // below counts the hidden ID too.
    int fields = -1;
    QTimer::singleShot(0, [&] {
        if (auto* w = openWindow<TfmSpisFields>()) {
            fields = w->mtFields.RecordCount();
            w->bbCancel->click();
        }
    });
    action.trigger();
    EXPECT_EQ(fields, 3);

    for (TDataSetAction* placeholder :
         std::initializer_list<TDataSetAction*>{new TDataSetFind, new TDataSetFilter, new TDataSetImportWord}) {
        placeholder->SetDataSet(&book);
        placeholder->Update();
        EXPECT_FALSE(placeholder->isEnabled());  // they would do nothing: never offered
        delete placeholder;
    }
    EXPECT_EQ(openWindow<TfmSpisFields>(), nullptr);
}

TEST_F(ToolWindowsTest, WindowActionsWorkOnTheActiveChildAndCloseAllLastFirst) {
    MdiHost host;
    // UpdateTalActions() is later given the application object, so the actions are created as its
    // children. They would then outlive the test, which is why it deletes them itself at the end.
    auto& maximize = *new TWindowMaximize(QCoreApplication::instance());
    auto& minimize = *new TWindowMinimize(QCoreApplication::instance());
    auto& normal = *new TWindowNormal(QCoreApplication::instance());
    auto& closeAll = *new TWindowCloseAll(QCoreApplication::instance());
    for (TTalAction* a : std::initializer_list<TTalAction*>{&maximize, &minimize, &normal, &closeAll}) {
        a->Update();
        EXPECT_FALSE(a->isEnabled());
    }
    auto* calendar = TMDIChildBase::Create<TfmCalendar>(&host.window);
    auto* clip = TMDIChildBase::Create<TfmClipBoard>(&host.window);
    // The window actions work on the active child, so the clipboard window is made active
    // explicitly and does not depend on having been opened last.
    host.area->setActiveSubWindow(clip->SubWindow());
    UpdateTalActions(QCoreApplication::instance());  // as the main window's status timer does
    maximize.trigger();
    EXPECT_TRUE(clip->SubWindow()->isMaximized());
    normal.trigger();
    EXPECT_FALSE(clip->SubWindow()->isMaximized());
    minimize.trigger();
    EXPECT_TRUE(clip->SubWindow()->isMinimized());

    // The handler keeps the class name and not the window. The name is static data of the class,
    // so it stays valid after the window is deleted. The calendar was opened first and must
    // therefore be reported last.
    std::vector<QString> closed;
    for (TMDIChildBase* w : std::initializer_list<TMDIChildBase*>{calendar, clip})
        QObject::connect(w, &TMDIChildBase::Closed, [&closed, name = w->metaObject()->className()] {
            closed.push_back(name);
        });
    closeAll.trigger();
    MdiHost::FlushDeletes();
    EXPECT_EQ(closed, (std::vector<QString>{"TfmClipBoard", "TfmCalendar"}));
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
    closeAll.Update();
    EXPECT_FALSE(closeAll.isEnabled());
    for (TTalAction* a : std::initializer_list<TTalAction*>{&maximize, &minimize, &normal, &closeAll}) delete a;
}

TEST_F(ToolWindowsTest, TheCalendarShowsTodayAndItsHelpKeysOpenPages) {
    MdiHost host;
    std::vector<QString> pages;
    // Keeps only what follows the last slash, so ".../Help/HTML/calendar.htm" is noted as
    // "calendar.htm". The function writes to a local list and is cleared before the test ends.
    SetHelpLauncher([&](const QString&, const QString& page) { pages.push_back(page.section('/', -1)); });
    auto* calendar = TMDIChildBase::Create<TfmCalendar>(&host.window);
    EXPECT_EQ(calendar->windowTitle(), "Календарь");
    EXPECT_EQ(calendar->Calendar->selectedDate(), QDate::currentDate());
    EXPECT_EQ(calendar->size(), QSize(TfmCalendar::kWidth, TfmCalendar::kHeight));
    EXPECT_EQ(TMDIChildBase::Create<TfmCalendar>(&host.window), calendar);  // one at a time
    host.area->setActiveSubWindow(calendar->SubWindow());
    calendar->Calendar->setFocus();
    // QCalendarWidget passes the focus to a view inside it, so the test accepts any focused
    // descendant and sends the keys to that widget.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isAncestorOf(QApplication::focusWidget()); }));
    // Ctrl+F1 opens the page for the focused control's context, while F1 alone opens the index
    // whatever has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(pages, (std::vector<QString>{"calendar.htm", "index_sklad.htm"}));
    EXPECT_TRUE(rec->errors.isEmpty());  // a main window: no database-set list read
    SetHelpLauncher({});

    calendar->miExit->trigger();
    MdiHost::FlushDeletes();
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
}

TEST_F(ToolWindowsTest, TheClipboardWindowFollowsTheClipboard) {
    MdiHost host;
    // Set before the window exists, to show that it reads the current clipboard when created and
    // not only later changes.
    QApplication::clipboard()->setText("первая строка");
    auto* clip = TMDIChildBase::Create<TfmClipBoard>(&host.window);
    EXPECT_EQ(clip->windowTitle(), "Буфер обмена");
    EXPECT_EQ(HelpContextOf(clip->TextView), kHelpClipBoard);
    EXPECT_EQ(clip->TextView->toPlainText(), "первая строка");
    // A picture brings up page 1 of the viewer and a text page 0. The page is read straight after
    // each change, without running the event loop in between.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QApplication::clipboard()->setImage(picture);
    EXPECT_EQ(clip->ClipboardViewer->currentIndex(), 1);
    QApplication::clipboard()->setText("вторая");
    EXPECT_EQ(clip->ClipboardViewer->currentIndex(), 0);
    EXPECT_EQ(clip->TextView->toPlainText(), "вторая");
}

TEST_F(ToolWindowsTest, WithoutAMainWindowTheToolWindowsReadTheDatabaseSetList) {
    QTemporaryDir home;
    // The empty temporary folder must be in force before the calendar is created, because creating
    // it without a main window is what reads the list. The variable and the folder are put back
    // afterwards for the tests that follow.
    qputenv("DEDAR_HOME", home.path().toUtf8());
    ResetProgramFolder();
    auto* calendar = TMDIChildBase::Create<TfmCalendar>(nullptr);
    EXPECT_EQ(rec->errors.size(), 1);  // no "Velm.ini" in the program's folder
    calendar->close();
    qunsetenv("DEDAR_HOME");
    ResetProgramFolder();
}

}  // namespace

#include "ToolWindowsTest.moc"
