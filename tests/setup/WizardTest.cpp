// The engine's page sequence, driven by scripted page results: Next and Back through pages
// that the script lists or not, the ways out before installing, the script choice, the
// folders step with its server check, and the end page's restart.
#include "setup/InstallCliClass.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/setup/SetupFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A script with one file of a typical group and one of a minimal-only group, listing `dialogs`.
QString Script(const QString& dialogs) {
    // Group 1 belongs to the typical set and group 2 does not, so b.txt shows whether more than
    // the typical set was installed. The [Dialogs] section comes last because the loop below
    // appends its lines to the end of the text.
    QString text = QStringLiteral(
        "[General Information]\nAppName=Дедар\nDefaultCatalogName=Dedar\n"
        "[Files]\nSource=a.txt\nDestDir={INSTALLDIR}\\\nGroupID=1\nTypeFile=Y\n"
        "Source=b.txt\nDestDir={INSTALLDIR}\\\nGroupID=2\nTypeFile=Y\n"
        "[Groups]\nGroupID=1\nGrouName=Основное\nTypecalSetup=Y\nMinimalSetup=N\n"
        "GroupID=2\nGrouName=Дополнительное\nTypecalSetup=N\nMinimalSetup=N\n"
        "[DirectoryInst]\nValueName={INSTALLDIR}\nLabelNameDir=Каталог программы\nDirectoryName={INSTALLDIR}\nIsFile=N\n"
        "[Dialogs]\n");
    // For "6 9" this adds DialogsID=6 and DialogsID=9. In the cases below, 1 stands for the
    // welcome page, 6 for folders, 7 for types and 9 for the copy list.
    for (const QString& id : dialogs.split(u' ', Qt::SkipEmptyParts)) text += QStringLiteral("DialogsID=") + id + u'\n';
    return text;
}

class Wizard : public testing::Test {
protected:
    // The members are built before SetUp runs, so the home is already redirected here. The files
    // go under Install/Dedar, where Dedar is the script's DefaultCatalogName.
    void SetUp() override {
        WriteAll(folder.filePath(QStringLiteral("setup.isv")), ScriptBytes(Script(QStringLiteral("1 6 7 9"))));
        WriteAll(folder.filePath(QStringLiteral("Install/Dedar/a.txt")), "a");
        WriteAll(folder.filePath(QStringLiteral("Install/Dedar/b.txt")), "b");
    }
    // The script is replaced on disk, so this has to come before Run, which creates the installer
    // and starts it.
    void UseDialogs(const QString& dialogs) {
        WriteAll(folder.filePath(QStringLiteral("setup.isv")), ScriptBytes(Script(dialogs)));
    }
    // Runs the installer with the page results; the pages it showed.
    QStringList Run(std::deque<int> results, int typeChoice = 0) {
        // Results are replaced on each run, but pages and errors pile up, so a test that runs
        // twice must clear them when it compares them. The server pointer is renewed with the
        // installer, as the old fake goes away with the old installer.
        presenter.results = std::move(results);
        presenter.typeChoice = typeChoice;
        installer = MakeInstaller(folder.path(), presenter, &server, &reboots);
        installer->StartInstall();
        return presenter.pages;
    }
    QString Installed(const QString& name) const { return home.path(QStringLiteral(".local/share/Dedar/")) + name; }

    TempHome home;
    QTemporaryDir folder;
    ScopedRecordingDialogs dialogs;
    ScriptedPresenter presenter;
    FakeServer* server = nullptr;
    int reboots = 0;
    // Declared last and so destroyed first, while the presenter, the counter and the temporary
    // folders it works with still exist.
    std::unique_ptr<TInstall_Cli_Class> installer;
};

struct SequenceCase {
    const char* name;
    const char* dialogs;
    // Results for the first pages. Once they are used up, the remaining pages are answered with
    // Next.
    std::vector<int> results;
    int typeChoice;
    const char* pages;
    bool installs;
};

// Makes a failure message show the case's name instead of the bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

const int N = prNext, B = prBack, X = prExit;

// In the second case, {N, N, B} passes the welcome and folders pages and goes back from the types
// page. The folders step then comes again, and Next from there on gives "folders types copylist
// end". A Back with no earlier page to return to ends the run, whether the first page is the
// welcome page or the folders page.
const SequenceCase kSequences[] = {
    {"every page Next", "1 6 7 9", {}, kSetupMaximal, "hello folders types copylist end", true},
    {"Back on the type page runs the folders step again", "1 6 7 9", {N, N, B}, kSetupMaximal,
     "hello folders types folders types copylist end", true},
    {"Back from the copy list skips the groups page unless type 4", "1 6 7 9", {N, N, N, B}, kSetupTypical,
     "hello folders types copylist types copylist end", true},
    {"type 4 shows the groups page, also on the way back", "1 6 7 9", {N, N, N, N, B}, kSetupUser,
     "hello folders types groups copylist groups copylist end", true},
    {"Back on the welcome page ends without installing", "1 6 7 9", {B}, 0, "hello", false},
    {"Back on the first page shown ends when the welcome page is not listed", "6 9", {B}, 0, "folders", false},
    {"only the folders and copy-list pages", "6 9", {}, 0, "folders copylist end", true},
    {"Прервать установку ends without installing", "1 6 7 9", {N, N, X}, 0, "hello folders types", false},
};

class WizardSequence : public Wizard, public testing::WithParamInterface<SequenceCase> {};

TEST_P(WizardSequence, ShowsThePagesInOrder) {
    const SequenceCase& c = GetParam();
    UseDialogs(QLatin1String(c.dialogs));
    const QStringList pages = Run({c.results.begin(), c.results.end()}, c.typeChoice);
    EXPECT_EQ(pages.join(u' '), QLatin1String(c.pages));
    // a.txt is expected after every completed run, whatever the type. The log file is checked too,
    // so a run that ends early must leave neither behind.
    EXPECT_EQ(QFile::exists(Installed(QStringLiteral("a.txt"))), c.installs);
    EXPECT_EQ(QFile::exists(Installed(QStringLiteral("LogSetupView.txt"))), c.installs);
}

// Test names may hold only letters, digits and underscores, so the index is used here and the
// readable sentence is left to PrintTo.
INSTANTIATE_TEST_SUITE_P(Pages, WizardSequence, testing::ValuesIn(kSequences),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Wizard, WithoutTheTypePageTheTypicalSetIsInstalled) {
    // Page 7 is missing from the list, so nobody chooses a type and the installer has to settle on
    // one itself.
    UseDialogs(QStringLiteral("1 6 9"));
    Run({});
    EXPECT_EQ(installer->TypeSetup, kSetupTypical);
    EXPECT_TRUE(QFile::exists(Installed(QStringLiteral("a.txt"))));
    EXPECT_FALSE(QFile::exists(Installed(QStringLiteral("b.txt"))));
}

TEST_F(Wizard, TheFoldersPageStartsFromTheDefaultsAndChecksTheServerEachTime) {
    // The hook runs on both visits to the page. The first visit changes the folder, and the second
    // must find the default again, which shows that the step resets its table each time.
    // chopped(1) drops the slash that Installed leaves after an empty name.
    presenter.onFolders = [&](TdmSetupClient& dm) {
        EXPECT_EQ(dm.mtDirInst[0].RealPath, Installed(QString()).chopped(1));
        dm.mtDirInst[0].RealPath = home.path(QStringLiteral("changed"));
    };
    Run({N, B, N, N});  // hello, folders Back, hello, folders
    EXPECT_EQ(presenter.pages.mid(0, 4).join(u' '), QStringLiteral("hello folders hello folders"));
    // Two visits make two checks, although the first visit ended with Back.
    EXPECT_EQ(server->checks, 2);
    EXPECT_EQ(installer->Folders.InterBaseDir, QStringLiteral("/usr/lib/firebird"));
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

TEST_F(Wizard, AMissingServerNamesTheDebianPackagesAndGoesOn) {
    presenter.results = {};
    // Run is not used here, because the fake server exists only after MakeInstaller and its answer
    // must be set before StartInstall.
    installer = MakeInstaller(folder.path(), presenter, &server, &reboots);
    server->result = {QString(), {QStringLiteral("libfbclient2"), QStringLiteral("firebird3.0-server-core")}};
    installer->StartInstall();
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("apt-get install libfbclient2 firebird3.0-server-core")));
    EXPECT_TRUE(installer->Folders.InterBaseDir.isEmpty());
    // The missing server is reported once and does not stop the run, which still reaches the end
    // page.
    EXPECT_EQ(presenter.pages.last(), QStringLiteral("end"));
}

TEST_F(Wizard, ScriptChoice) {
    // One script: no choice.
    Run({});
    EXPECT_EQ(presenter.pages.first(), QStringLiteral("hello"));
    // Several: the user chooses; a cancelled choice ends silently.
    WriteAll(folder.filePath(QStringLiteral("other.isv")), ScriptBytes(Script(QStringLiteral("9"))));
    presenter.pages.clear();
    presenter.scriptChoice = 0;  // "other.isv" comes first
    Run({});
    EXPECT_EQ(presenter.pages.join(u' '), QStringLiteral("choose copylist end"));
    EXPECT_TRUE(installer->ScriptFile.endsWith(QStringLiteral("/other.isv")));
    // Without the folders page "{INSTALLDIR}" stays as written: a folder beside the package,
    // here outside the home, where the log and the uninstall list may not go.
    EXPECT_EQ(dialogs->errors.size(), 2);
    // Errors are emptied along with the pages, so the next check shows that a cancelled choice
    // adds none.
    dialogs->errors.clear();
    presenter.pages.clear();
    // With two scripts the choice comes first, so this Back answers it and no page follows.
    Run({B});
    EXPECT_EQ(presenter.pages.join(u' '), QStringLiteral("choose"));
    EXPECT_TRUE(dialogs->errors.isEmpty());
    // None.
    QFile::remove(folder.filePath(QStringLiteral("other.isv")));
    QFile::remove(folder.filePath(QStringLiteral("setup.isv")));
    presenter.pages.clear();
    Run({});
    EXPECT_TRUE(presenter.pages.isEmpty());
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("Файлов установки не найдено!")});
}

TEST_F(Wizard, AScriptThatCannotBeReadIsRefusedBeforeAnyPage) {
    WriteAll(folder.filePath(QStringLiteral("setup.isv")), ScriptBytes(QStringLiteral("[Dialogs]\nDialogsID=one\n")));
    Run({});
    EXPECT_TRUE(presenter.pages.isEmpty());
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("Раздел [Dialogs], строка 2"))) << dialogs->errors[0].toStdString();
    // The refusal comes before anything is installed, so not even the default folder may exist.
    EXPECT_FALSE(QDir(home.path(QStringLiteral(".local/share/Dedar"))).exists());
}

TEST_F(Wizard, TheEndPageRestartsOnlyWhenChosen) {
    presenter.rebootChoice = true;
    Run({});
    EXPECT_TRUE(presenter.rebootOffered);
    EXPECT_EQ(reboots, 1);
    presenter.rebootChoice = false;  // "Перезагружусь позже"
    // The counter is kept across runs, so a value still at 1 means that the second run asked for
    // no restart.
    Run({});
    EXPECT_EQ(reboots, 1);
}

TEST_F(Wizard, WithoutASessionManagerNoRestartIsOffered) {
    presenter.rebootChoice = true;
    presenter.results = {};
    // A null counter makes an installer without a session manager. The presenter is still set to
    // choose a restart, so the missing offer is the installer's own decision.
    installer = MakeInstaller(folder.path(), presenter, &server, nullptr);
    installer->StartInstall();
    EXPECT_EQ(presenter.pages.last(), QStringLiteral("end"));
    EXPECT_FALSE(presenter.rebootOffered);
}

}  // namespace
