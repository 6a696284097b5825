// The database-set list editor, the window list and the text viewer.
#include "app/DataBases.h"
#include "app/ViewHistoryVer.h"
#include "app/fmWinChilds.h"
#include "lib/ProgramFolder.h"
#include "platform/base/Win1251.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Tests three windows that need no database. For the set list, a test writes a file into a
// temporary folder, builds TfmDataBases, which loads it, changes sets through controls or
// SetField, and compares the file after SaveSpisok. The program folder has to point at the
// temporary one before the editor is built, so the fixture's constructor sets it and its
// destructor undoes it. The other two tests build their own MDI host and check which child is in
// front or what a viewer shows.
class DataBasesEditor : public ::testing::Test {
protected:
    DataBasesEditor() {
        qputenv("DEDAR_HOME", home_.path().toUtf8());
        ResetProgramFolder();
    }
    ~DataBasesEditor() override {
        qunsetenv("DEDAR_HOME");
        ResetProgramFolder();
    }
    QString ListPath() const { return home_.filePath("ShDataBases.ini"); }
    // Encodes to Windows-1251 and opens without text mode, so the bytes and the \r\n endings land
    // exactly as given.
    void WriteList(const QString& text) {
        QFile f(ListPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(win1251::encode(text));
    }
    // A file that cannot be opened gives an empty string, just like an empty one; tests that care
    // about absence ask QFile::exists.
    QString ReadList() {
        QFile f(ListPath());
        return f.open(QIODevice::ReadOnly) ? win1251::decode(f.readAll()) : QString();
    }
    // Answers the editor's questions from a prepared list and records its errors, so a test can
    // check both without a real message box.
    ScopedRecordingDialogs rec;

private:
    QTemporaryDir home_;
};

}  // namespace

// Two marked lines show both marked until one is marked again; "да" is not a mark; short
// lines load with empty fields and are saved with all 13.
TEST_F(DataBasesEditor, MarksAndFieldsAsTheFileHasThem) {
    // The lines carry 3, 4 and 14 fields. The short ones are filled up on saving, and the
    // fourteenth, "extra", is dropped, because a set has 13.
    WriteList("Первая|/a.fdb|Да\r\nВторая|/b.fdb|да|/root\r\nТретья|/c.fdb|Да|r|u|s|m|h|f|k|md|srv|cat|extra\r\n");
    TfmDataBases d("ShDataBases.ini");
    ASSERT_EQ(d.Sets.size(), 3u);
    EXPECT_TRUE(d.Sets[0].DefaultDB);
    EXPECT_FALSE(d.Sets[1].DefaultDB);
    EXPECT_TRUE(d.Sets[2].DefaultDB);
    EXPECT_EQ(d.Sets[1].RootPath, "/root");
    EXPECT_EQ(d.Sets[2].MetaDataSys, "cat");
    EXPECT_TRUE(d.cbDefault->isChecked());

    d.SetCurrent(1);
    EXPECT_FALSE(d.cbDefault->isChecked());
    // click() works like the user's click and emits clicked, which setChecked would not. Marking
    // this set clears both other marks, so one default is left.
    d.cbDefault->click();
    EXPECT_FALSE(d.Sets[0].DefaultDB);
    EXPECT_TRUE(d.Sets[1].DefaultDB);
    EXPECT_FALSE(d.Sets[2].DefaultDB);

    EXPECT_TRUE(d.SaveSpisok());
    EXPECT_EQ(d.Current(), 1);
    // Each line has 12 separators for its 13 fields, and a blank line ends the file.
    EXPECT_EQ(ReadList(),
              "Первая|/a.fdb|Нет||||||||||\r\n"
              "Вторая|/b.fdb|Да|/root|||||||||\r\n"
              "Третья|/c.fdb|Нет|r|u|s|m|h|f|k|md|srv|cat\r\n\r\n");
}

// Edits change the current set; a copy is not the default; a set with a name and no path is
// kept, one with neither is dropped; the file reads back as the same sets.
TEST_F(DataBasesEditor, EditCopyDeleteAndSave) {
    WriteList("Рабочая|/w.fdb|Да\r\n");
    TfmDataBases d("ShDataBases.ini");
    d.edits[3]->setText("/корень");
    // Index 3 is the fourth field, RootPath. Setting the text of a line edit from code does not
    // emit textEdited, so the change is passed on by hand.
    d.SetField(3, "/корень");
    d.sbCopyClick();
    ASSERT_EQ(d.Sets.size(), 2u);
    EXPECT_EQ(d.Current(), 1);
    EXPECT_FALSE(d.Sets[1].DefaultDB);
    EXPECT_EQ(d.Sets[1].RootPath, "/корень");
    d.SetField(1, "");  // the copy keeps its name, loses its path
    d.AppendSet();      // neither name nor path
    // Saving leaves the nameless set out of the file but not out of the editor: two sets are read
    // back, while Sets still holds three in the delete checks below.
    EXPECT_TRUE(d.SaveSpisok());
    const auto back = ParseDataBaseList(win1251::encode(ReadList()));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], d.Sets[0]);
    EXPECT_EQ(back[1].NameDB, "Рабочая");
    EXPECT_EQ(back[1].PathDB, "");

    d.SetCurrent(0);
    // The refused question must leave all three sets; the same click answered with yes removes the
    // current one.
    rec->answers = {false};
    d.sbDeleteClick();
    EXPECT_EQ(d.Sets.size(), 3u);
    EXPECT_EQ(rec->asked.back().text, "Удалить из списка эту базу данных?");
    rec->answers = {true};
    d.sbDeleteClick();
    EXPECT_EQ(d.Sets.size(), 2u);
}

TEST_F(DataBasesEditor, MissingFileAndUnwritableText) {
    TfmDataBases d("ShDataBases.ini");
    EXPECT_EQ(rec->errors, QStringList{"Не найден файл с списком баз данных"});
    EXPECT_TRUE(d.Sets.empty());
    d.AppendSet();
    d.SetField(0, "Новая");
    rec->answers = {false};
    // Declining to create the file counts as success: true means that nothing failed, not that a
    // file was written.
    EXPECT_TRUE(d.SaveSpisok());
    EXPECT_EQ(rec->asked.back().text, "Файла со списком путей не найдено!\rСоздать новый ?");
    EXPECT_FALSE(QFile::exists(ListPath()));

    d.SetField(1, "/база/日本.fdb");  // no such letters in the file's code page
    rec->answers = {true};
    // The user agreed to a new file, but the path has no form in Windows-1251. Saving fails with a
    // second error, after the one for the missing list, and must not leave an empty or partial
    // file behind.
    EXPECT_FALSE(d.SaveSpisok());
    EXPECT_EQ(rec->errors.size(), 2);
    EXPECT_FALSE(QFile::exists(ListPath()));
    d.SetField(1, "/база/новая.fdb");
    rec->answers = {true};
    EXPECT_TRUE(d.SaveSpisok());
    EXPECT_EQ(ReadList(), "Новая|/база/новая.fdb|Нет||||||||||\r\n\r\n");
}

// The window list: the children in their order; choosing a row brings exactly that one to
// the front.
TEST(WindowList, ChoosingARowBringsThatWindowToTheFront) {
    ScopedRecordingDialogs rec;
    MdiHost host;
    QList<QMdiSubWindow*> subs;
    for (const char* title : {"Заказы", "Клиенты", "Эскиз"}) {
        auto* edit = new QTextEdit;
        // The name goes on the inner widget and the title on its subwindow, because the list takes
        // FormName from one and FormCaption from the other.
        edit->setObjectName(QString::fromUtf8(title) + "Name");
        subs << host.area->addSubWindow(edit);
        subs.back()->setWindowTitle(QString::fromUtf8(title));
        subs.back()->show();
    }
    // Puts the third window in front, so that bringing up the second is a visible change.
    host.area->setActiveSubWindow(subs[2]);
    auto* list = TMDIChildBase::CreateManiWin<TfmWinChild>(&host.window, true);
    ASSERT_EQ(list->mtWins.RecordCount(), 3);
    // Rows are counted from zero: record 1 is the second window, "Клиенты".
    list->mtWins.SetRecNo(1);
    EXPECT_EQ(list->mtWins.FieldByName("N").AsInteger(), 1);
    EXPECT_EQ(list->mtWins.FieldByName("FormCaption").AsString(), "Клиенты");
    EXPECT_EQ(list->mtWins.FieldByName("FormName").AsString(), "КлиентыName");
    list->acOkExecute();
    EXPECT_EQ(host.area->activeSubWindow(), subs[1]);
    MdiHost::FlushDeletes();
}

TEST(HistoryViewer, OneViewerLoadedAgainAndAMissingFile) {
    ScopedRecordingDialogs rec;
    MdiHost host;
    QTemporaryDir dir;
    const QString file = dir.filePath("HistryDedar.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Three lines, each ended by a newline; the last newline must not count as a fourth line.
        f.write("1.0 первая\n1.1 вторая\n1.2 третья\n");
    }
    TfmViewHistoryVer* v = ShowHistoryFile(&host.window, file);
    EXPECT_EQ(v->sbViewHistory->currentMessage(), "Всего строк: 3");
    EXPECT_TRUE(v->Editor->isReadOnly());
    EXPECT_EQ(ShowHistoryFile(&host.window, file), v);
    EXPECT_EQ(host.area->subWindowList().size(), 1);

    // The open viewer is used again even though the file is missing: it must be emptied, not left
    // showing the earlier text beside an error.
    ShowHistoryFile(&host.window, dir.filePath("missing.txt"));
    ASSERT_FALSE(rec->errors.isEmpty());
    EXPECT_TRUE(rec->errors.last().startsWith("Не удаётся открыть файл")) << rec->errors.last().toStdString();
    EXPECT_TRUE(v->Editor->toPlainText().isEmpty());
    EXPECT_EQ(v->sbViewHistory->currentMessage(), "Всего строк: 0");
}
