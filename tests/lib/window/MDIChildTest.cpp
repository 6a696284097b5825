#include "lib/window/MDIChild.h"

#include "lib/window/ErrorFormDB.h"
#include "platform/base/Abort.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/lib/window/WindowTestDatabase.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QApplication>

namespace {

// A book window over WIN_FIRMS with the shared handlers bound.
class TfmWinFirms : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmWinFirms(QWidget* owner) : TMDIChild(owner) {
        itFirms.SetCommandText("SELECT ID, NAME, UPPER(NAME) AS SHOUT FROM WIN_FIRMS ORDER BY ID");
        itFirms.TableName = "WIN_FIRMS";
        itFirms.KeyFields = {"ID"};
        itFirms.UpdatableFields = {"NAME"};
        BindDataSetHandlers(itFirms);
    }
    void OpenData() override {
        TMDIChild::OpenData();
        itFirms.Open();
    }
    TSQLClientDataSet itFirms{&WindowDatabaseTest::Db().connection(), "itFirms"};
};

class MDIChildTest : public WindowDatabaseTest {
protected:
    void SetUp() override {
        WindowDatabaseTest::SetUp();
        window = TMDIChild::Create<TfmWinFirms>(&host.window);
    }
    // Renames the current row; false when the post did not go through.
    bool rename(const QString& name) {
        return GuardEvent([&] {
            ds().Edit();
            ds().FieldByName("NAME").SetAsString(name);
            ds().Post();
        });
    }
    TSQLClientDataSet& ds() { return window->itFirms; }
    QString stored(int id) { return Db().scalar("SELECT NAME FROM WIN_FIRMS WHERE ID = ?", {id}).toString(); }

    MdiHost host;
    TfmWinFirms* window = nullptr;
};

TEST_F(MDIChildTest, ARefusedPostGivesOneErrorBoxAndKeepsTheUsersValues) {
    ASSERT_TRUE(ds().Active());  // opened during creation
    ds().First();
    EXPECT_FALSE(rename("Beta"));
    ASSERT_EQ(rec->errors.size(), 1);
    EXPECT_TRUE(rec->errors[0].contains("UNIQUE")) << rec->errors[0].toStdString();
    EXPECT_EQ(ds().State(), DataSetState::Edit);
    EXPECT_EQ(ds().FieldByName("NAME").AsString(), "Beta");
    EXPECT_EQ(stored(1), "Alfa");

    EXPECT_TRUE(rename("Gamma"));  // corrected: applied at once
    EXPECT_EQ(stored(1), "Gamma");
    EXPECT_EQ(rec->errors.size(), 1);
}

TEST_F(MDIChildTest, WithADictionaryARefusalShowsInTheErrorWindowWithTheStoredText) {
    window->ErrorDB->SQLConnect = &Db().connection();
    ds().First();
    EXPECT_FALSE(rename("Beta"));
    EXPECT_TRUE(rec->errors.isEmpty());
    TfmErrorFormDB* form = window->ErrorDB->ErrorForm();
    ASSERT_TRUE(form && form->isVisible());
    const QString message = form->meStrErr->toPlainText();
    EXPECT_TRUE(message.contains("UNIQUE"));
    EXPECT_EQ(window->ErrorDB->MessageDB().ClassName, "EDatabaseError");

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfmEditErrorDB*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->meTranslate->setPlainText("Такое название уже есть");
        dialog->btChoose->click();
    });
    form->btEdit->click();
    form->btAccept->click();
    ds().Cancel();

    EXPECT_FALSE(rename("Beta"));  // the same refusal, now with its text
    EXPECT_EQ(form->meComment->toPlainText(), "Такое название уже есть");
    EXPECT_TRUE(rec->errors.isEmpty());
}

TEST_F(MDIChildTest, ADeleteRefusedBecauseAnotherUserRemovedTheRowBringsItBack) {
    auto other = Db().connect();
    QSqlQuery(other->database()).exec("DELETE FROM WIN_FIRMS WHERE ID = 1");
    other->close();
    ds().First();
    EXPECT_FALSE(GuardEvent([&] { ds().Delete(); }));
    EXPECT_EQ(rec->errors.size(), 1);
    EXPECT_EQ(ds().RecordCount(), 2);
    EXPECT_TRUE(ds().Locate("ID", 1));
}

TEST_F(MDIChildTest, APostThatFailsBeforeTheDatabaseGoesToTheDictionaryOnce) {
    EXPECT_FALSE(GuardEvent([&] {
        ds().Append();
        ds().FieldByName("ID").SetAsInteger(3);
        ds().Post();  // NAME is required
    }));
    EXPECT_EQ(rec->errors.size(), 1);
    EXPECT_EQ(ds().State(), DataSetState::Insert);
    EXPECT_EQ(Db().scalar("SELECT COUNT(*) FROM WIN_FIRMS").toInt(), 2);
}

// A post is applied at once and the saved row alone is read again by its key: it shows what
// the server made of it, and the other rows stay as they were read (no journal is read anew).
TEST_F(MDIChildTest, APostIsAppliedAtOnceAndTheSavedRowIsReadAgain) {
    auto other = Db().connect();
    QSqlQuery(other->database()).exec("INSERT INTO WIN_FIRMS VALUES (3, 'Gamma')");
    QSqlQuery(other->database()).exec("UPDATE WIN_FIRMS SET NAME = 'Alfa-2' WHERE ID = 1");
    other->close();
    const quint64 first = ds().Bookmark();
    ds().Last();
    EXPECT_TRUE(rename("Beta-2"));
    EXPECT_EQ(stored(2), "Beta-2");
    EXPECT_EQ(ds().FieldByName("ID").AsInteger(), 2);
    EXPECT_EQ(ds().FieldByName("SHOUT").AsString(), "BETA-2");
    EXPECT_EQ(ds().RecordCount(), 2);
    ASSERT_TRUE(ds().GotoBookmark(first));  // the same row object: not read again
    EXPECT_EQ(ds().FieldByName("NAME").AsString(), "Alfa");
    EXPECT_EQ(TMDIChild::Create<TfmWinFirms>(&host.window), window);
}

TEST_F(MDIChildTest, ThePlacementIsSavedOnCloseAndRestoredWhenTheClassOpensAgain) {
    window->Frame()->setGeometry(30, 40, 420, 260);
    window->SubWindow()->close();
    MdiHost::FlushDeletes();
    const QString text = Settings().scalar(
        "SELECT S.INIINFO FROM SECTIONS S JOIN PROJECTS P ON P.PROJID = S.PROJID "
        "WHERE P.USERNAME = ? AND S.SECTIONNAME = 'TfmWinFirms.Form'", {UserProg.UserName}).toString();
    EXPECT_TRUE(text.contains(").Left=30\r\n")) << text.toStdString();
    EXPECT_TRUE(text.startsWith("fmWinFirms(")) << text.toStdString();

    window = TMDIChild::Create<TfmWinFirms>(&host.window);
    EXPECT_EQ(window->Frame()->geometry(), QRect(30, 40, 420, 260));
    window->Frame()->move(50, 60);
    EXPECT_EQ(TMDIChild::Create<TfmWinFirms>(&host.window), window);
    EXPECT_EQ(window->Frame()->pos(), QPoint(50, 60));  // the open window is not restored again
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join('\n').toStdString();

    // Restored once, when made: a window that was closed in normal state can be maximised
    // again, also after it was minimised.
    window->SubWindow()->showMaximized();
    EXPECT_TRUE(window->SubWindow()->isMaximized());
    window->SubWindow()->showMinimized();
    window->SubWindow()->showMaximized();
    EXPECT_TRUE(window->SubWindow()->isMaximized());
    window->SubWindow()->showNormal();
    EXPECT_EQ(window->Frame()->pos(), QPoint(50, 60));
}

// A window that gives its frame the size it was designed with as it shows, as the sketch
// editor does.
class TfmSizing : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmSizing(QWidget* owner) : TMDIChild(owner) {}

protected:
    void FormShow() override {
        if (!sized_) Frame()->resize(500, 300);
        sized_ = true;
        TMDIChild::FormShow();
    }

private:
    bool sized_ = false;
};

QString StoredPlacement(const QString& section) {
    return WindowDatabaseTest::Settings()
        .scalar("SELECT S.INIINFO FROM SECTIONS S JOIN PROJECTS P ON P.PROJID = S.PROJID "
                "WHERE P.USERNAME = ? AND S.SECTIONNAME = ?",
                {UserProg.UserName, section})
        .toString();
}

TEST_F(MDIChildTest, AWindowClosedMaximisedOpensCoveringTheWorkAreaWithItsCaptionInTheMenu) {
    // Closing a maximised window maximises the one that becomes active; a window that then
    // opens and sizes its frame is maximised again rather than left with its caption above
    // the work area.
    TfmSizing* editor = TMDIChild::Create<TfmSizing>(&host.window);
    editor->SubWindow()->showMaximized();
    editor->SubWindow()->close();
    MdiHost::FlushDeletes();
    ASSERT_TRUE(StoredPlacement("TfmSizing.Form").contains("WindowState=wsMaximized"));
    ASSERT_TRUE(window->SubWindow()->isMaximized());
    editor = TMDIChild::Create<TfmSizing>(&host.window);
    EXPECT_TRUE(editor->SubWindow()->isMaximized());
    EXPECT_EQ(editor->SubWindow()->geometry(), host.area->viewport()->rect());

    // Restored to normal: the caption stays inside the work area.
    editor->SubWindow()->showNormal();
    editor->SubWindow()->move(40, -200);
    editor->SubWindow()->close();
    MdiHost::FlushDeletes();
    window->SubWindow()->showNormal();
    editor = TMDIChild::Create<TfmSizing>(&host.window);
    EXPECT_FALSE(editor->SubWindow()->isMaximized());
    EXPECT_EQ(editor->SubWindow()->pos(), QPoint(40, 0));
}

TEST_F(MDIChildTest, AChooserTakesOnlyTheSizeOfItsClassesPlacementAndLeavesIt) {
    window->SubWindow()->showMaximized();
    window->SubWindow()->close();
    MdiHost::FlushDeletes();
    const QString kept = StoredPlacement("TfmWinFirms.Form");
    ASSERT_TRUE(kept.contains("WindowState=wsMaximized")) << kept.toStdString();

    auto* owner = TMDIChild::Create<TfmSizing>(&host.window);
    QPointer<TfmWinFirms> chooser = TMDIChild::CreateManiWin<TfmWinFirms>(owner, true);
    bool maximised = true, framed = false;
    QTimer::singleShot(0, chooser, [&] {
        maximised = chooser->isMaximized();
        framed = chooser->isWindow() && !(chooser->windowFlags() & Qt::FramelessWindowHint);
        chooser->close();
    });
    chooser->ShowModal();
    EXPECT_FALSE(maximised);
    EXPECT_TRUE(framed);
    EXPECT_EQ(StoredPlacement("TfmWinFirms.Form"), kept);
}

}  // namespace

#include "MDIChildTest.moc"
