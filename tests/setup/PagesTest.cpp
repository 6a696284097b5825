// The setup program's windows: the wizard run through its real pages on the demo package,
// driven as a user would (a screenshot of the folders page is kept in the build tree), and the
// pages' own rules.
#include "setup/DirectorySetups.h"
#include "setup/FolderCheck.h"
#include "setup/InstallCliClass.h"
#include "setup/LogWindow.h"
#include "setup/SetupPages.h"
#include "setup/UserSetups.h"
#include "setup/WidgetPresenter.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/BuildPaths.h"
#include "tests/setup/SetupFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// sendEvent delivers the event before it returns, so a test can check the effect on the next line,
// and the event may live on the stack because Qt does not take ownership of it.
void PressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Calls `act` once for every modal window that comes up, until the run ends.
class ModalDriver {
public:
    // A modal window runs its own event loop, which keeps delivering timer events while the caller
    // is blocked. The driver must therefore be created before the call that opens the windows. The
    // connection captures this object's address, so the driver has to stay where it was built.
    explicit ModalDriver(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last_) return;
            // The window is remembered before the action runs, so a timer tick that arrives during
            // the action does not handle the same window twice.
            last_ = modal;
            act_(modal);
        });
        timer_.start();
    }

private:
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    // QPointer turns null when the window is destroyed, so a later window that happens to get the
    // same address still counts as new.
    QPointer<QWidget> last_;
};

TEST(SetupPages, TheWizardRunsThroughItsPagesOnTheDemoPackage) {
    TempHome home;
    QTemporaryDir package;
    MakeDemoPackage(package.path());
    ScopedRecordingDialogs dialogs;
    TWidgetPresenter presenter;
    int reboots = 0;
    // The fake session keeps a pointer to the counter, which is declared before the installer and
    // so outlives it.
    TSetupServices services{std::make_unique<FakeServer>(), std::make_unique<FakeSession>(&reboots)};
    TInstall_Cli_Class installer(package.path(), presenter, std::move(services));
    const QString chosen = home.path(QStringLiteral("apps/Дедар"));

    QStringList captions;
    QString prompt, copyList, log;
    // The caption is taken before the window is recognised, so an unexpected window also shows up
    // in the list. Each known page is answered by its own branch, and the click on its Next button
    // lets the blocked StartInstall go on. A window without a branch gets no click.
    ModalDriver driver([&](QWidget* w) {
        captions << w->windowTitle();
        if (auto* hello = qobject_cast<TfmSetup_Hello*>(w)) {
            prompt = hello->rlPrompt->text();
            hello->btnNext->click();
        } else if (auto* folders = qobject_cast<TfmDirectorySetups*>(w)) {
            const QImage shot = folders->grab().toImage();
            shot.save(DedarBinaryDir() + QStringLiteral("/tests/setup/folders-page.png"));
            // grab() returns device pixels, so the two sizes agree at a device pixel ratio of 1.
            EXPECT_EQ(shot.size(), folders->size());
            EXPECT_EQ(folders->Editor(0)->edit->text(), home.path(QStringLiteral(".local/share/Dedar")));
            EXPECT_EQ(folders->Editor(1)->edit->text(), home.path(QStringLiteral(".local/share/Dedar/demo-db")));
            EXPECT_EQ(folders->model->index(1, 0).data().toString(), QStringLiteral("Каталог баз данных"));
            // A new installation folder and Enter: the database folder follows at once.
            folders->Editor(0)->edit->setText(chosen);
            // Enter applies row 0 and moves the selection to row 1. The database folder was not
            // edited by hand, yet it changes from ".local/share/Dedar/demo-db" to
            // "apps/Дедар/demo-db" under the home, because it is derived from the installation
            // folder.
            PressKey(folders->Editor(0)->edit, Qt::Key_Return);
            EXPECT_EQ(folders->Editor(1)->edit->text(), chosen + QStringLiteral("/demo-db"));
            EXPECT_EQ(folders->deBrows->currentIndex().row(), 1);
            folders->btnNext->click();
        } else if (auto* types = qobject_cast<TfmTypesSetups*>(w)) {
            // The maximal set is preselected here, and the test switches to the typical one, so
            // the file count in the copy list below is that of the typical set.
            EXPECT_TRUE(types->rbMaxSetup->isChecked());
            types->rbTypicalSetup->setChecked(true);
            types->btnNext->click();
        } else if (auto* list = qobject_cast<TfmViewCopyDatas*>(w)) {
            // The text is read before the click, since the click ends the page.
            copyList = list->reViewCopyData->toPlainText();
            list->btnNext->click();
        } else if (auto* logWindow = qobject_cast<TfmLog*>(w)) {
            log = logWindow->Text();
            logWindow->btnNext->click();
        } else if (auto* end = qobject_cast<TfmEnd_Setups*>(w)) {
            // isVisibleTo asks whether the button would show once its page does, so the check does
            // not depend on the page being on screen at that moment. The restart is on offer
            // because a session manager was supplied.
            EXPECT_TRUE(end->rbReboot->isVisibleTo(end));
            end->rbNoReboot->setChecked(true);  // "Перезагружусь позже"
            end->btnNext->click();
        }
    });
    installer.StartInstall();

    // The list is exact: a page shown twice, left out or added would change it.
    EXPECT_EQ(captions, (QStringList{"Начало установки программы", "Каталоги установки", "Типы установки",
                                     "Просмотр копируемых данных", "Процесс", "Завершение установки"}));
    EXPECT_EQ(prompt, QStringLiteral("Дедар\nверсия 1.0"));
    EXPECT_TRUE(copyList.endsWith(QStringLiteral("Всего 12 файлов."))) << copyList.toStdString();
    EXPECT_TRUE(copyList.contains(QStringLiteral("           в ") + chosen + QStringLiteral("/demo-db/users.fdb")));
    EXPECT_TRUE(log.endsWith(QStringLiteral("Количество ошибок: 0"))) << log.toStdString();
    // The database file must be in the folder chosen on the page, not in the default one.
    EXPECT_TRUE(QFileInfo(chosen + QStringLiteral("/demo-db/users.fdb")).isFile());
    EXPECT_EQ(reboots, 0);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

TEST(SetupPages, WelcomeWithoutAVersionShowsOnlyTheName) {
    TGeneralInfo info;
    info.AppName = QStringLiteral("Дедар");
    // A version made only of blanks counts as none, but the line break after the name stays.
    info.AppVersion = QStringLiteral("  ");
    EXPECT_EQ(TfmSetup_Hello::PromptText(info), QStringLiteral("Дедар\n"));
}

TEST(SetupPages, AFolderWithADriveLetterIsRefusedOnThePage) {
    ScopedRecordingDialogs dialogs;
    TdmSetupClient dm;
    dm.mtDirInst = {{QStringLiteral("{INSTALLDIR}"), QStringLiteral("Каталог"), QStringLiteral("{INSTALLDIR}"), {}, {},
                     QStringLiteral("/h/Dedar")}};
    // The folder is held in two tables, the page's rows and the tag values used for expansion.
    // Both start with the same path so that the checks below can see whether a change reaches
    // both.
    dm.mtDefDirInst.emplace(std::vector<TTagValue>{{QStringLiteral("{INSTALLDIR}"), QStringLiteral("/h/Dedar")}});
    auto* page = TMDIChildBase::CreateManiWin<TfmDirectorySetups>(nullptr, true, dm);
    page->Editor(0)->edit->setText(QStringLiteral("c:\\Dedar"));
    // The row is applied directly, without showing the page modally. A refused path leaves the
    // stored folder alone, puts the old text back into the editor and reports one error.
    page->ApplyRow(0, 0);
    EXPECT_EQ(dm.mtDirInst[0].RealPath, QStringLiteral("/h/Dedar"));
    EXPECT_EQ(page->Editor(0)->edit->text(), QStringLiteral("/h/Dedar"));
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("буквой диска"))) << dialogs->errors[0].toStdString();
    // Backslashes are accepted as separators and stored as slashes, so this text becomes
    // "/h/Мебель/Дедар" in both tables.
    page->Editor(0)->edit->setText(QStringLiteral("/h\\Мебель\\Дедар"));
    page->ApplyRow(0, 0);
    EXPECT_EQ(dm.mtDirInst[0].RealPath, QStringLiteral("/h/Мебель/Дедар"));
    EXPECT_EQ((*dm.mtDefDirInst)[0].RealPath, QStringLiteral("/h/Мебель/Дедар"));
    page->close();
}

TEST(SetupPages, AFolderOutsideTheUsersFoldersKeepsTheFoldersPageOpen) {
    TempHome home;
    QTemporaryDir outside;
    ScopedRecordingDialogs dialogs;
    TdmSetupClient dm;
    dm.mtDirInst = {{QStringLiteral("{INSTALLDIR}"), QStringLiteral("Каталог программы"), QStringLiteral("{INSTALLDIR}"), {}, {},
                     home.path(QStringLiteral("Dedar"))}};
    dm.mtDefDirInst.emplace(std::vector<TTagValue>{{QStringLiteral("{INSTALLDIR}"), home.path(QStringLiteral("Dedar"))}});
    // The check is passed as a function that reads dm by reference, so it judges the folders as
    // they stand when Next is pressed, not as they were when the page was created.
    auto* page = TMDIChildBase::CreateManiWin<TfmDirectorySetups>(nullptr, true, dm,
                                                                  [&] { return FoldersOutsideUser(dm, home.home()); });
    page->Editor(0)->edit->setText(outside.path());
    // The text was only typed, without Enter, so Next has to apply the editor before the check can
    // see the new folder. A result of mrNone means that the page has not ended.
    page->btnNext->click();
    EXPECT_EQ(page->ModalResult(), mrNone);
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("«Каталог программы»: ") + outside.path())) << dialogs->errors[0].toStdString();
    // A folder reached through a link under the home that leads out of it is outside too.
    ASSERT_TRUE(QFile::link(outside.path(), home.path(QStringLiteral("link"))));
    // "Dedar" does not exist behind the link yet, so the check has to resolve the existing part of
    // the path and keep the rest. The message names the resolved folder, not the typed one.
    page->Editor(0)->edit->setText(home.path(QStringLiteral("link/Dedar")));
    page->btnNext->click();
    EXPECT_EQ(page->ModalResult(), mrNone);
    ASSERT_EQ(dialogs->errors.size(), 2);
    EXPECT_TRUE(dialogs->errors[1].contains(outside.path() + QStringLiteral("/Dedar"))) << dialogs->errors[1].toStdString();
    // This folder does not exist either, but it lies in the home, so Next ends the page and the
    // error count stays at 2.
    page->Editor(0)->edit->setText(home.path(QStringLiteral("Мебель/Дедар")));
    page->btnNext->click();
    EXPECT_EQ(page->ModalResult(), prNext);
    EXPECT_EQ(dialogs->errors.size(), 2);
    page->close();
}

TEST(SetupPages, TheGroupsPageChecksGroups) {
    TdmSetupClient dm;
    dm.mtGroups = {{QStringLiteral("Программа"), 1, true, true, true}, {QStringLiteral("Описание"), 2, false, false, true}};
    auto* page = TMDIChildBase::CreateManiWin<TfmUserSetups>(nullptr, true, dm);
    EXPECT_EQ(page->model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Название группы"));
    // Column 1 holds the check mark, and the model writes it straight into dm. Clearing it in row
    // 1 must leave row 0 checked.
    EXPECT_TRUE(page->model->setData(page->model->index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(dm.mtGroups[1].Checked);
    EXPECT_TRUE(dm.mtGroups[0].Checked);
    page->close();
}

}  // namespace
