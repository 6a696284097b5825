// The desktop: its settings and their dialog, the tip of the day, the background music, the
// news and the data update list.
#include "app/DesktopSettings.h"
#include "app/FoneMusicPlay.h"
#include "app/SetDesktop.h"
#include "app/TipDay.h"
#include "app/UpdateDataList.h"
#include "app/fmUpdateDatas.h"
#include "lib/ColorText.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Creates the missing parent folders first, so a name such as "sub/c.wav" works in an empty
// folder. The file closes when the helper returns, so the bytes are on disk before a test reads
// them. A failed ASSERT_TRUE leaves the helper alone; the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// ---- desktop settings

TEST(DesktopSettingsFile, NoFileGivesTheDefaultsAndColoursRoundTripByNameOrHex) {
    QTemporaryDir dir;
    TDesktopSettings settings;
    settings.IniFileName = dir.filePath("dedar.dsk");
    settings.LoadSettings();
    TDesktopSettings defaults;
    // Both objects get the same path, so a difference can come from the loaded values alone.
    defaults.IniFileName = settings.IniFileName;
    EXPECT_EQ(settings, defaults);
    // 3223857 is 0x313131, the value the saved file shows below as "$00313131".
    EXPECT_EQ(settings.ColorWorkDesk, 3223857);
    EXPECT_TRUE(settings.Tray);
    EXPECT_TRUE(settings.AlgSluch);
    EXPECT_FALSE(settings.FoneMusic);

    settings.SaveSettings();
    // Opened after SaveSettings, so the raw text in the file is checked, not just what
    // LoadSettings makes of it: one colour is stored by its name, the other as hex digits.
    QSettings ini(settings.IniFileName, QSettings::IniFormat);
    EXPECT_EQ(ini.value("TfmSet_Desktop/BeginColor").toString(), "clBlue");
    EXPECT_EQ(ini.value("TfmSet_Desktop/Color").toString(), "$00313131");

    settings.TypeMenu = 2;
    settings.AlgPoPoradk = true;
    settings.EndColor = 0x123456;
    settings.SkinFileName = "/skins/a.skn";
    settings.SaveSettings();
    // A fresh object, so the changed values can reach it only through the file.
    TDesktopSettings read;
    read.IniFileName = settings.IniFileName;
    read.LoadSettings();
    EXPECT_EQ(read, settings);
}

// ---- the settings dialog

TEST(DesktopDialog, EditsACopyThatCancelLeavesBehind) {
    TDesktopSettings settings;
    settings.AlgSluch = true;
    settings.AlgPoPoradk = false;
    TfmSet_Desktop dialog(settings, QString());
    // One click has to change two fields: the in-order flag goes on and the random flag, on at the
    // start, goes off.
    dialog.rbPoPoradk->click();
    dialog.rbTypeMenu[1]->click();
    dialog.rbFone[2]->click();
    EXPECT_TRUE(dialog.Edited().AlgPoPoradk);
    EXPECT_FALSE(dialog.Edited().AlgSluch);
    EXPECT_EQ(dialog.Edited().TypeMenu, kMenuStandard);
    EXPECT_EQ(dialog.Edited().TypeFone, 2);

    // "Отмена": the settings are as they were; "Да": the edited ones.
    for (const bool ok : {false, true}) {
        TDesktopSettings target = settings;
        // Queued before the dialog opens, because ShowDesktopDialog does not return until the
        // dialog is closed. The shot fires in the dialog's own event loop, when it is already the
        // active modal widget.
        QTimer::singleShot(0, [ok] {
            auto* d = qobject_cast<TfmSet_Desktop*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->rbPoPoradk->click();
            ok ? d->accept() : d->reject();
        });
        EXPECT_EQ(ShowDesktopDialog(target, nullptr), ok);
        // The flag starts false and both runs click the button, so it equals ok only if accepting
        // copies the edits back and rejecting drops them.
        EXPECT_EQ(target.AlgPoPoradk, ok);
    }
}

TEST(DesktopDialog, TheBackgroundKindIsTheFirstCheckedButton) {
    // The result is the button's index: with buttons 1 and 3 checked it is 1, and with none
    // checked it is 0, the same as for the first button.
    EXPECT_EQ(TypeFoneOfButtons({false, false, false, false, true}), 4);
    EXPECT_EQ(TypeFoneOfButtons({false, true, false, true, false}), 1);
    EXPECT_EQ(TypeFoneOfButtons({false, false, false, false, false}), 0);
}

// The skin list matches names: a folder "x.skn" is listed, "y.txt" is not; no folder, no list.
TEST(DesktopDialog, SkinListAndPreviewOnTheDialogAlone) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("x.skn");
    writeFile(dir.filePath("blue.skn"), "QPushButton { color: blue; }");
    writeFile(dir.filePath("y.txt"), "");
    QStringList skins = SkinFileList(dir.path());
    // Sorted here so that the check does not depend on the order in which the folder is listed.
    skins.sort();
    EXPECT_EQ(skins, QStringList({"blue.skn", "x.skn"}));
    EXPECT_TRUE(SkinFileList(dir.filePath("missing")).isEmpty());

    TDesktopSettings settings;
    TfmSet_Desktop dialog(settings, dir.path());
    // The bare name is joined to the folder given to the constructor. The style goes to the
    // preview panel, and the dialog's own style sheet must stay empty.
    dialog.ChooseSkin("blue.skn");
    EXPECT_EQ(dialog.Edited().SkinFileName, dir.filePath("blue.skn"));
    EXPECT_TRUE(dialog.pnPreview->styleSheet().contains("color: blue"));
    EXPECT_TRUE(dialog.styleSheet().isEmpty());
    dialog.ClearSkin();
    EXPECT_TRUE(dialog.Edited().SkinFileName.isEmpty());
}

// ---- tip of the day

class TipOfTheDay : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so dir can be used although it is
    // declared further down.
    TipOfTheDay() {
        tips.IniFileName = dir.filePath("dedar.INI");
        writeFile(dir.filePath("tips.txt"), "Первый\nВторой\nТретий\n");
    }
    // Declared first and so destroyed last: the folder outlives the window host and the tips that
    // use its files.
    QTemporaryDir dir;
    MdiHost host;
    TTip_Day tips;
};

TEST_F(TipOfTheDay, TipsCycleAcrossWindowsAndAnEmptyTipDisablesNext) {
    tips.LoadTips(dir.filePath("tips.txt"));
    EXPECT_TRUE(tips.Execute(true));
    auto* window = qobject_cast<TfmTip_Windows*>(host.area->subWindowList().last()->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->meTip->toPlainText(), "Первый");
    EXPECT_EQ(window->meTip->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // With three tips the clicks show the second, the third and the first again. The position is
    // kept in tips, not in the window, which is why the next window opens on the second tip.
    window->btNext->click();
    window->btNext->click();
    window->btNext->click();
    EXPECT_EQ(window->meTip->toPlainText(), "Первый");
    tips.Execute(true);  // a second window goes on where the first stopped
    auto* second = qobject_cast<TfmTip_Windows*>(host.area->subWindowList().last()->widget());
    EXPECT_EQ(second->meTip->toPlainText(), "Второй");

    // The blank line counts as a tip of its own, so three tips are loaded and the empty one has
    // index 1.
    writeFile(dir.filePath("gap.txt"), "Один\n\nДва\n");
    tips.LoadTips(dir.filePath("gap.txt"));
    tips.LoadTips(dir.filePath("missing.txt"));  // leaves the tips as they were
    EXPECT_EQ(tips.Tips.size(), 3);
    while (tips.NextIndex() != 1) tips.GetNextTip();
    // The loop above stops when the empty tip is next, so this click reaches it and must disable
    // the button.
    second->btNext->click();
    EXPECT_FALSE(second->btNext->isEnabled());
}

// The switch "N": no window after login, the help menu's still opens one (its box cleared);
// closing it with the box cleared writes "N".
TEST_F(TipOfTheDay, TheStartUpSwitch) {
    tips.LoadTips(dir.filePath("tips.txt"));
    tips.ExecuteOnStart();
    ASSERT_EQ(host.area->subWindowList().size(), 1);
    auto* window = qobject_cast<TfmTip_Windows*>(host.area->subWindowList().last()->widget());
    window->cbShowOnStart->setChecked(false);
    window->Frame()->close();
    // Closing only schedules the deletion; without this flush the old window could still be
    // counted in the list checked below.
    MdiHost::FlushDeletes();
    EXPECT_FALSE(tips.ReadSwitch());

    tips.ExecuteOnStart();
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
    // The result reports the switch, not whether a window opened: it is false here, yet the list
    // then holds one window.
    EXPECT_FALSE(tips.Execute(true));
    EXPECT_EQ(host.area->subWindowList().size(), 1);
}

// ---- background music

namespace {

// Records what it was asked to play; files named "bad*" fail.
class FakeOutput : public TMusicOutput {
public:
    // The player takes ownership of the output, so the test sees the calls through this list,
    // which it owns and which must outlive the player.
    explicit FakeOutput(QStringList* played) : played_(played) {}
    void Play(const QString& file) override {
        *played_ << QFileInfo(file).fileName();
        current_ = file;
    }
    void Stop() override {}
    // Failure depends on the name of the last file played and is tested before ended, so a "bad"
    // file reports Failed even though ended is true.
    State CurrentState() const override {
        if (QFileInfo(current_).fileName().startsWith("bad")) return State::Failed;
        return ended ? State::Ended : State::Playing;
    }
    QString ErrorText() const override { return "не звук"; }
    bool ended = true;

private:
    QStringList* played_;
    QString current_;
};

}  // namespace

TEST(BackgroundMusic, InOrderFromTheSecondTrackOverTheFolderAndItsSubFolders) {
    QTemporaryDir dir;
    writeFile(dir.filePath("a.mp3"), "ID3");
    writeFile(dir.filePath("b.ogg"), "OggS");
    writeFile(dir.filePath("sub/c.wav"), "RIFF");
    writeFile(dir.filePath("notes.txt"), "не музыка");
    QStringList played;
    TMusicPlayer player(std::make_unique<FakeOutput>(&played), dir.path());
    player.SetSelAlgoritm(TSelFoneAlg::ContinAlg);
    player.SetActive(true);
    player.SetActive(true);  // the playlist is read again, each file once
    // Three and not six: the second activation replaces the list instead of adding to it, and
    // notes.txt is left out.
    ASSERT_EQ(player.Playlist().size(), 3);
    EXPECT_TRUE(player.Playlist().last().endsWith("sub/c.wav"));
    for (int i = 0; i < 4; ++i) player.Tick();
    // Each activation moves on before it plays; every tick finds the track ended.
    const QStringList names = [&] {
        // The expected names come from the playlist itself, so the test does not assume which of
        // a.mp3 and b.ogg is listed first.
        QStringList n;
        for (const QString& f : player.Playlist()) n << QFileInfo(f).fileName();
        return n;
    }();
    // Two activations and four ticks make six plays. By playlist index they are 1, 2, 0, 1, 2, 0.
    ASSERT_EQ(played.size(), 6);
    EXPECT_EQ(played.mid(0, 1), QStringList{names[1]});
    EXPECT_EQ(played.mid(1), QStringList({names[2], names[0], names[1], names[2], names[0]}));
    player.SetActive(false);
    player.Tick();
    EXPECT_EQ(played.size(), 6);
}

// A track that cannot be played is skipped; when none can, the music goes off with one message.
TEST(BackgroundMusic, FailingTracksAreSkippedAndAllFailingSwitchesOff) {
    QTemporaryDir dir;
    writeFile(dir.filePath("bad1.mp3"), "x");
    writeFile(dir.filePath("good.mp3"), "x");
    QStringList played;
    QStringList reasons;
    TMusicPlayer player(std::make_unique<FakeOutput>(&played), dir.path());
    player.OnGaveUp = [&](const QString& r) { reasons << r; };
    player.SetSelAlgoritm(TSelFoneAlg::ContinAlg);
    player.SetActive(true);
    // More ticks than tracks, so the good file is reached wherever it stands in the list. One
    // failing track must not raise a message while another plays.
    for (int i = 0; i < 4; ++i) player.Tick();
    EXPECT_TRUE(player.Active());
    EXPECT_TRUE(played.contains("good.mp3"));
    EXPECT_TRUE(reasons.isEmpty());

    QFile::remove(dir.filePath("good.mp3"));
    writeFile(dir.filePath("bad2.mp3"), "x");
    // Activating again rereads the folder, which now holds only bad1.mp3 and bad2.mp3.
    player.SetActive(true);
    // Five ticks for two tracks go past the point where both have failed, so a repeated message
    // would show up as a second entry in reasons.
    for (int i = 0; i < 5; ++i) player.Tick();
    EXPECT_FALSE(player.Active());
    EXPECT_EQ(reasons, QStringList{"не звук"});
}

TEST(BackgroundMusic, AMissingFolderGivesAnEmptyPlaylist) {
    QStringList played;
    TMusicPlayer player(std::make_unique<FakeOutput>(&played), "/nonexistent/music");
    player.SetActive(true);
    // With no tracks, neither activation nor a tick may ask the output to play.
    player.Tick();
    EXPECT_TRUE(player.Playlist().isEmpty());
    EXPECT_TRUE(played.isEmpty());
}

// ---- data update list

TEST(UpdateDataList, RowsRoundTripInOrderAndKeyNamesAreNotKept) {
    QTemporaryDir dir;
    const QString file = dir.filePath("tables.xml");
    writeFile(file,
              "<?xml version = \"1.0\"?>\r\n<UpdatedData_-list>"
              "<Updated_TableNames_><TableName>PRICE</TableName><RefreshTable>True</RefreshTable><KeyName>IDP</KeyName></Updated_TableNames_>"
              "</UpdatedData_-list>");
    std::vector<TUpdatedTableRow> rows = LoadUpdatedTables(file);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (TUpdatedTableRow{"PRICE", true}));

    rows.push_back({"COLORS", false});
    rows.push_back({"ЭЛЕМЕНТЫ", true});
    // A fixed time in whole minutes is passed in, so the date read back can be compared exactly.
    const QDateTime now(QDate(2026, 12, 17), QTime(10, 30));
    SaveUpdatedTables(rows, file, now);
    EXPECT_EQ(LoadUpdatedTables(file), rows);
    TUpdatedData_Collection list;
    list.LoadFromFile(file);
    EXPECT_EQ(list.DateUpdate, now);
    // The first file gave PRICE the key name IDP. The rows carry just a name and a flag, so saving
    // them drops it.
    EXPECT_TRUE(list.GetItem(0)->KeyName.isEmpty());
}

// The window: a new row is refreshed; the rows go to the file and come back in order; the
// update itself is not offered.
TEST(UpdateDataWindow, RowsThroughTheFile) {
    QTemporaryDir dir;
    MdiHost host;
    auto* w = TMDIChildBase::Create<TfmUpdate_Data>(&host.window);
    w->mdTables.Append();
    w->mdTables.FieldByName("TableName").SetValue("PRICE");
    // RefreshTable is not set for this row, yet true is expected below, so the value comes from
    // the table's default.
    w->mdTables.Post();
    w->mdTables.Append();
    w->mdTables.FieldByName("TableName").SetValue("COLORS");
    w->mdTables.FieldByName("RefreshTable").SetValue(false);
    w->mdTables.Post();
    const std::vector<TUpdatedTableRow> rows{{"PRICE", true}, {"COLORS", false}};
    EXPECT_EQ(w->Rows(), rows);
    // Stands in for the file dialog and gives the same path for saving and opening.
    w->AskFile = [&](bool, const QString&, const QString&) { return dir.filePath("t.xml"); };
    w->btSaveClick();
    // Emptied first, so the rows compared after opening can come only from the file.
    w->SetRows({});
    w->btOpenClick();
    EXPECT_EQ(w->Rows(), rows);
    // Record numbers start at 0 here: after loading, the cursor must stand on the first row, not
    // on the last one added.
    EXPECT_EQ(w->mdTables.RecNo(), 0);
    EXPECT_FALSE(w->btUpdate->isEnabled());
    EXPECT_FALSE(w->btGetList->isEnabled());
}
