/*
 * Gives the setup tests a private environment, scripted answers and small packages to install.
 * TempHome redirects the environment variables while it lives, so it has to exist before the
 * installer runs. MakeInstaller puts an installer together from a package folder, a presenter and
 * fake services. When that installer asks for a page, ScriptedPresenter notes the page and returns
 * the next scripted result, running the test's hooks on the way. The file helpers build the
 * packages and read back what was installed.
 */
#include "tests/setup/SetupFixture.h"

#include "platform/base/Win1251.h"
#include "tests/fixtures/BuildPaths.h"
#include "tests/fixtures/db/DemoSet.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// XDG_MENU_PREFIX is not redirected but cleared, since a value from the developer's desktop could
// change menu file names. It is saved and restored with the others.
const char* const kHomeVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_MENU_PREFIX"};

// Copies a tree with its empty folders.
void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    // Hidden entries are copied too, and "." and ".." are skipped, as they would lead the walk out
    // of the tree.
    for (QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString entry = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(entry);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
            continue;
        }
        // The parent is created here as well, so the copy does not depend on folders being listed
        // before their files.
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so an existing target fails the test. The assertion
        // leaves only this function, and the caller goes on.
        ASSERT_TRUE(QFile::copy(entry, target)) << target.toStdString();
    }
}

}  // namespace

TempHome::TempHome() {
    // An unset variable is kept as nullopt and an empty one as an empty value, so the destructor
    // can restore each state exactly. The environment belongs to the whole process, so two of
    // these objects must be nested, not overlapped.
    for (const char* name : kHomeVariables)
        saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    qputenv("HOME", QFile::encodeName(home()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config()));
    qunsetenv("XDG_MENU_PREFIX");
}

TempHome::~TempHome() {
    for (const auto& [name, value] : saved_) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

int ScriptedPresenter::Next(const QString& page) {
    pages << page;
    // The page is recorded even when the script has run out. With results {N, B}, the third and
    // later pages get prNext.
    if (results.empty()) return prNext;
    const int r = results.front();
    results.pop_front();
    return r;
}

int ScriptedPresenter::ChooseScript(const QString&, const QStringList&, int& chosen) {
    const int r = Next(QStringLiteral("choose"));
    if (r == prNext) chosen = scriptChoice;
    return r;
}

int ScriptedPresenter::ShowDirectoryPage(TdmSetupClient& dm, const TFolderCheck& check) {
    // The hook edits the folders before the check sees them. The check runs only on Next, and a
    // fault turns the answer into prExit, which ends the run where a real page would stay open.
    if (onFolders) onFolders(dm);
    const int result = Next(QStringLiteral("folders"));
    if (result != prNext) return result;
    const QString fault = check();
    if (fault.isEmpty()) return result;
    folderFaults << fault;
    return prExit;
}

int ScriptedPresenter::ShowTypesPage(int& typeSetup) {
    const int r = Next(QStringLiteral("types"));
    // A scripted type wins, then the installer's own value, then 1. With typeChoice 0, a typeSetup
    // of 3 stays 3 and a 0 becomes 1.
    if (r == prNext) typeSetup = typeChoice ? typeChoice : (typeSetup ? typeSetup : 1);
    return r;
}

int ScriptedPresenter::ShowUserGroupsPage(TdmSetupClient& dm) {
    if (onGroups) onGroups(dm);
    return Next(QStringLiteral("groups"));
}

int ScriptedPresenter::ShowCopyListPage(const QString& text) {
    copyListText = text;
    return Next(QStringLiteral("copylist"));
}

int ScriptedPresenter::ShowEndPage(bool offerReboot, bool& reboot) {
    rebootOffered = offerReboot;
    reboot = offerReboot && rebootChoice;
    return Next(QStringLiteral("end"));
}

std::unique_ptr<TInstall_Cli_Class> MakeInstaller(const QString& folder, TSetupPresenter& presenter,
                                                  FakeServer** server, int* reboots) {
    TSetupServices services;
    auto fake = std::make_unique<FakeServer>();
    // The pointer is taken before ownership moves to the installer, and it is valid only as long
    // as that installer lives. Without a counter the session stays empty, and the installer then
    // offers no restart.
    if (server) *server = fake.get();
    services.server = std::move(fake);
    if (reboots) services.session = std::make_unique<FakeSession>(reboots);
    return std::make_unique<TInstall_Cli_Class>(folder, presenter, std::move(services));
}

QString DemoSourceFolder() { return DedarSourceDir() + QStringLiteral("/setup/demo"); }

void MakeDemoPackage(const QString& folder) {
    CopyTree(DemoSourceFolder(), folder);
    const QString package = folder + QStringLiteral("/Install/Dedar/");
    WriteAll(package + QStringLiteral("dedar"), "#!/bin/sh\necho dedar\n");
    // The execute bits are added to the existing permissions, because a newly written file has
    // none.
    QFile::setPermissions(package + QStringLiteral("dedar"), QFile::permissions(package + QStringLiteral("dedar"))
                                                                 | QFile::ExeOwner | QFile::ExeUser);
    CopyTree(DemoSet::MadeFolder(), package + QStringLiteral("demo-db"));
    QFile::remove(package + QStringLiteral("demo-db/ShDataBases.ini"));  // the installation makes its own
}

QByteArray ScriptBytes(const QString& text) {
    QString script = text;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A header counts as present only when it fills a whole line. The line break in front of an
    // appended header keeps it on its own line even when the text does not end with one.
    for (const char* header : {"[Moduls]", "[Files]", "[Groups]", "[Dialogs]", "[FoldersMenu]", "[ShutCutsMenu]",
                               "[DirectoryInst]", "[IniFiles]"})
        if (!lines.contains(QLatin1String(header))) script += u'\n' + QLatin1String(header) + u'\n';
    return win1251::encode(script);
}

// A missing file and an empty one both give an empty result, so a test that must tell them apart
// has to check existence itself.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Missing parent folders are created and an existing file is replaced, which lets a test swap its
// script between runs.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}
