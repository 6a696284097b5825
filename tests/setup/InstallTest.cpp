// Installing for real into a temporary home: the demo package as scripts/setup-package makes
// it (files, the folders the program reads, log, uninstall list, menu folder and shortcuts
// checked by desktop-file-validate, the database list), installing it again over a workstation
// in use, targets reached through links, and the failures a package can meet, each logged and
// counted.
#include "app/SetDesktop.h"
#include "app/TipDay.h"
#include "lib/DataBaseList.h"
#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"
#include "platform/base/Win1251.h"
#include "setup/FolderTags.h"
#include "setup/InstallCliClass.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/setup/SetupFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class Install : public testing::Test {
protected:
    void SetUp() override { MakeDemoPackage(package.path()); }

    // Installs with every page answered Next and the setup type given.
    void RunSetup(int type = kSetupTypical) {
        ScriptedPresenter presenter;
        presenter.typeChoice = type;
        installer = MakeInstaller(package.path(), presenter);
        installer->StartInstall();
        pages = presenter.pages;
        log = presenter.logLines;
        copyList = presenter.copyListText;
        folderFaults = presenter.folderFaults;
    }
    QString Installed(const QString& name = {}) const { return home.path(QStringLiteral(".local/share/Dedar/")) + name; }
    QString Package(const QString& name) const { return package.filePath(QStringLiteral("Install/Dedar/")) + name; }
    QString MenuFolder() const { return home.path(QStringLiteral(".local/share/applications/Дедар")); }
    QString DesktopEntry() const { return home.path(QStringLiteral("Desktop/Дедар.desktop")); }
    QStringList SavedLog() const {
        return QString::fromUtf8(ReadAll(Installed(QStringLiteral("LogSetupView.txt")))).split(u'\n', Qt::SkipEmptyParts);
    }
    bool Logged(const QString& line) const { return SavedLog().contains(line); }

    TempHome home;
    QTemporaryDir package;
    ScopedRecordingDialogs dialogs;
    std::unique_ptr<TInstall_Cli_Class> installer;
    QStringList pages, log, folderFaults;
    QString copyList;
};

// Runs desktop-file-validate on a file; its complaints, empty when the file is valid.
QString Validate(const QString& file) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty()) return QStringLiteral("desktop-file-validate is missing (desktop-file-utils)");
    QProcess p;
    p.start(tool, {file});
    p.waitForFinished();
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QStringList errors;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
        if (!line.contains(QStringLiteral(": hint: "))) errors << line;  // hints are advice
    if (p.exitCode() != 0 && errors.isEmpty()) errors << QStringLiteral("exit code %1").arg(p.exitCode());
    return errors.join(u'\n');
}

// The files below a folder, relative to it.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The program's own start on the installed folder: the default set of its list, as the login
// reads it, in place of whatever the tests had.
class InstalledProgram {
public:
    explicit InstalledProgram(const QString& folder) : saved_(DBInfo), savedHome_(qgetenv("DEDAR_HOME")) {
        qputenv("DEDAR_HOME", QFile::encodeName(folder));
        ResetProgramFolder();
        read = ReadDefaultDataBase(QStringLiteral("ShDataBases.ini"));
    }
    ~InstalledProgram() {
        if (savedHome_.isEmpty())
            qunsetenv("DEDAR_HOME");
        else
            qputenv("DEDAR_HOME", savedHome_);
        ResetProgramFolder();
        DBInfo = saved_;
    }
    bool read = false;

private:
    TDBInfo saved_;
    QByteArray savedHome_;
};

TEST_F(Install, TheDemoPackageInstallsAWorkstationWithWhatTheProgramReads) {
    RunSetup();
    ASSERT_EQ(pages.join(u' '), QStringLiteral("hello folders types copylist end"));
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();

    // The program, the databases and every folder the program reads from its set's root, each
    // file as in the package with its modification time.
    std::vector<std::pair<QString, QString>> files = {{"dedar", "dedar"}, {"Doc/readme.txt", "Doc/readme.txt"}};
    for (const char* db : {"dedar.fdb", "reports.fdb", "settings.fdb", "users.fdb"})
        files.push_back({QStringLiteral("demo-db/") + QLatin1String(db), QStringLiteral("demo-db/") + QLatin1String(db)});
    for (const char* folder : {"Report", "Help", "History", "Skins"}) {
        const QStringList below = FilesBelow(Package(QStringLiteral("demo-db/") + QLatin1String(folder)));
        EXPECT_FALSE(below.isEmpty()) << folder;
        for (const QString& f : below)
            files.push_back({QLatin1String(folder) + u'/' + f, QStringLiteral("demo-db/") + QLatin1String(folder) + u'/' + f});
    }
    for (const auto& [installed, source] : files) {
        ASSERT_TRUE(QFileInfo(Installed(installed)).isFile()) << installed.toStdString();
        EXPECT_EQ(ReadAll(Installed(installed)), ReadAll(Package(source))) << installed.toStdString();
        EXPECT_EQ(QFileInfo(Installed(installed)).lastModified(), QFileInfo(Package(source)).lastModified());
    }
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("dedar"))).isExecutable());
    for (const char* empty : {"Tmp", "Music"}) EXPECT_TRUE(QFileInfo(Installed(QLatin1String(empty))).isDir()) << empty;

    // The database list: the template's tags replaced, in Windows-1251 with CR LF.
    const QString db = Installed(QStringLiteral("demo-db")), root = Installed().chopped(1);
    EXPECT_EQ(win1251::decode(ReadAll(Installed(QStringLiteral("ShDataBases.ini")))),
              QStringLiteral("Демонстрационная база|%1/dedar.fdb|Да|%2|%1/users.fdb|%1/settings.fdb|%2/Music|||%2/Skins|"
                             "%1/reports.fdb||%1/dedar.fdb\r\n\r\n")
                  .arg(db, root));

    // The installed program finds its tips of the day, skins and music folder there.
    {
        InstalledProgram program(root);
        ASSERT_TRUE(program.read);
        TTip_Day tips;
        tips.LoadTips(TipsFileName());
        EXPECT_FALSE(tips.GetNextTip().isEmpty()) << TipsFileName().toStdString();
        EXPECT_EQ(SkinFileList(DBInfo.SkinDir).size(), 2);
        EXPECT_TRUE(QFileInfo(DBInfo.MusicDir).isDir());
    }

    // The log: on the screen and in the file, every tag resolved, ending with the error count.
    const QStringList saved = SavedLog();
    EXPECT_EQ(saved.last(), QStringLiteral("Количество ошибок: 0"));
    EXPECT_EQ(log.last(), QStringLiteral("Количество ошибок: 0"));
    for (const QString& line : saved) EXPECT_FALSE(line.contains(u'{')) << line.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("Создан каталог ") + db));
    EXPECT_TRUE(saved.contains(QStringLiteral("Скопирован файл: ") + Installed(QStringLiteral("Doc/readme.txt"))));
    EXPECT_TRUE(saved.contains(QStringLiteral("Создана группа меню: ") + MenuFolder()));
    EXPECT_TRUE(saved.contains(QStringLiteral("Создан пункт меню: ") + DesktopEntry() + QStringLiteral(" → ")
                               + Installed(QStringLiteral("dedar"))));
    EXPECT_TRUE(saved.contains(QStringLiteral("Сознан Ini-файл: ") + Installed(QStringLiteral("ShDataBases.ini"))));

    // The uninstall list: what was copied, in the order of copying.
    QStringList listed;
    for (const char* f : {"dedar", "demo-db/dedar.fdb", "demo-db/reports.fdb", "demo-db/settings.fdb", "demo-db/users.fdb",
                          "Report", "Tmp", "Help", "History", "Skins", "Music", "Doc"})
        listed << QStringLiteral("FilesName=") + Installed(QLatin1String(f));
    EXPECT_EQ(ReadAll(Installed(QStringLiteral("dedar.iu"))),
              (QStringLiteral("[Files]\r\n") + listed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());

    // The menu folder and the shortcuts, valid for the desktop.
    const QStringList entries = {MenuFolder() + QStringLiteral("/Дедар.desktop"), MenuFolder() + QStringLiteral("/Описание.desktop"),
                                 DesktopEntry(), home.path(QStringLiteral(".local/share/desktop-directories/Dedar.directory"))};
    for (const QString& entry : entries) {
        ASSERT_TRUE(QFileInfo::exists(entry)) << entry.toStdString();
        EXPECT_EQ(Validate(entry), QString()) << entry.toStdString();
    }
    const QString program = QString::fromUtf8(ReadAll(entries[0]));
    EXPECT_TRUE(program.contains(QStringLiteral("Exec=") + Installed(QStringLiteral("dedar")) + u'\n')) << program.toStdString();
    EXPECT_TRUE(program.contains(QStringLiteral("Categories=X-Dedar;\n")));
    EXPECT_TRUE(QString::fromUtf8(ReadAll(entries[1])).contains(QStringLiteral("Exec=xdg-open ")));
    EXPECT_TRUE(QString::fromUtf8(ReadAll(home.path(QStringLiteral(".config/menus/applications-merged/Dedar.menu"))))
                    .contains(QStringLiteral("<Category>X-Dedar</Category>")));
}

TEST_F(Install, InstallingAgainKeepsTheDatabasesAndTheirListAndBacksUpWhatItReplaces) {
    RunSetup();
    // A workstation in use: orders in the database, a set added to the list, a template edited.
    const QString database = Installed(QStringLiteral("demo-db/dedar.fdb")), list = Installed(QStringLiteral("ShDataBases.ini"));
    const QString tip = Installed(QStringLiteral("Help/Tip/dedar.txt"));
    const QString template_ = Installed(QStringLiteral("Report/Eskiz.frf"));
    WriteAll(database, ReadAll(database) + "orders of the workshop");
    WriteAll(list, ReadAll(list) + "Вторая база|/h/2.fdb|Нет\r\n");
    WriteAll(template_, "<report>edited by the workshop</report>");
    const QByteArray database1 = ReadAll(database), list1 = ReadAll(list);

    for (const int type : {kSetupTypical, kSetupMaximal}) {
        SCOPED_TRACE(type);
        RunSetup(type);
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
        EXPECT_EQ(ReadAll(database), database1);
        EXPECT_EQ(ReadAll(list), list1);
        EXPECT_TRUE(Logged(QStringLiteral("Файл ") + database + QStringLiteral(" уже есть и оставлен как был")));
        EXPECT_EQ(SavedLog().last(), QStringLiteral("Количество ошибок: 0"));
        // The copy-list page said what would be replaced and what kept.
        const qsizetype replaced = copyList.indexOf(QStringLiteral("Уже есть и будут заменены (старые версии переносятся в "));
        const qsizetype kept = copyList.indexOf(QStringLiteral("Уже есть и останутся как были:"));
        ASSERT_GT(replaced, 0) << copyList.toStdString();
        ASSERT_GT(kept, replaced) << copyList.toStdString();
        EXPECT_GT(copyList.indexOf(QStringLiteral("\n  ") + template_ + u'\n'), replaced);
        EXPECT_GT(copyList.indexOf(QStringLiteral("\n  ") + database + u'\n'), kept);
        EXPECT_TRUE(copyList.endsWith(QStringLiteral("\n  ") + list)) << copyList.toStdString();
    }
    // The first repeat moved the edited template into Bak, keeping its place below the
    // installation folder, and replaced it; the second moved that one into Bak0.
    EXPECT_EQ(ReadAll(Installed(QStringLiteral("Bak/Report/Eskiz.frf"))), QByteArray("<report>edited by the workshop</report>"));
    EXPECT_EQ(ReadAll(Installed(QStringLiteral("Bak0/Report/Eskiz.frf"))), ReadAll(Package(QStringLiteral("demo-db/Report/Eskiz.frf"))));
    EXPECT_EQ(ReadAll(template_), ReadAll(Package(QStringLiteral("demo-db/Report/Eskiz.frf"))));
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("Bak/dedar"))).isFile());
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("Bak/Help/Tip/dedar.txt"))).isFile());
    EXPECT_EQ(ReadAll(tip), ReadAll(Package(QStringLiteral("demo-db/Help/Tip/dedar.txt"))));
    EXPECT_TRUE(Logged(QStringLiteral("Старая версия файла %1 перенесена в %2").arg(template_, Installed(QStringLiteral("Bak0/Report")))));
    // Nothing of the databases went into a backup, and no folder line was written again.
    EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("Bak/demo-db"))));
    EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("Bak/ShDataBases.ini"))));
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.startsWith(QStringLiteral("Создан каталог")); }));
    EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("Bak1"))));

    // A list deleted by the user is made again.
    QFile::remove(list);
    RunSetup();
    EXPECT_TRUE(win1251::decode(ReadAll(list)).startsWith(QStringLiteral("Демонстрационная база|")));
}

TEST_F(Install, TargetsReachedThroughLinksOutOfTheHomeAreRefused) {
    QTemporaryDir outside;  // not below the home
    const QString outsideFile = outside.filePath(QStringLiteral("hostname")), nowhere = outside.filePath(QStringLiteral("nowhere"));
    WriteAll(outsideFile, "outside");
    QDir().mkpath(Installed());
    // A folder of the installation that leads out, the program's own name leading to a file
    // outside, and a link that leads to a folder not made yet.
    ASSERT_TRUE(QFile::link(outside.path(), Installed(QStringLiteral("Report"))));
    ASSERT_TRUE(QFile::link(outsideFile, Installed(QStringLiteral("dedar"))));
    ASSERT_TRUE(QFile::link(nowhere, Installed(QStringLiteral("Tmp"))));
    RunSetup();

    EXPECT_EQ(ReadAll(outsideFile), QByteArray("outside"));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("hostname")});
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    const QStringList saved = SavedLog();
    for (const char* row : {"dedar", "demo-db/Report", "demo-db/Tmp"})
        EXPECT_TRUE(saved.contains(QStringLiteral("Файл ") + Package(QLatin1String(row)) + QStringLiteral(" не скопирован"))) << row;
    EXPECT_TRUE(saved.contains(QStringLiteral("EUserFolderError: Программа установки пишет только в папки пользователя, а «%1» "
                                              "(по ссылке это «%2») лежит вне их.")
                                   .arg(Installed(QStringLiteral("dedar")), outsideFile)));
    EXPECT_TRUE(saved.contains(QStringLiteral("EUserFolderError: Программа установки пишет только в папки пользователя, а «%1» "
                                              "(ссылка, которая никуда не ведёт) лежит вне их.")
                                   .arg(Installed(QStringLiteral("Tmp")))));
    // The program was not installed: nothing starts it.
    EXPECT_FALSE(QFileInfo::exists(DesktopEntry()));
    EXPECT_TRUE(saved.contains(QStringLiteral("Пункт меню %1 не создан: %2 не установлен")
                                   .arg(DesktopEntry(), Installed(QStringLiteral("dedar")))));
}

TEST_F(Install, AFolderOutsideTheUsersFoldersIsRefusedOnTheFoldersPage) {
    QTemporaryDir outside;
    ScriptedPresenter presenter;
    presenter.onFolders = [&](TdmSetupClient& dm) {
        dm.mtDirInst[0].RealPath = outside.path();
        ApplyFolderChange(dm, 0);
    };
    installer = MakeInstaller(package.path(), presenter);
    installer->StartInstall();
    ASSERT_EQ(presenter.folderFaults.size(), 1);
    const QString& fault = presenter.folderFaults[0];
    EXPECT_TRUE(fault.contains(QStringLiteral("«Каталог программы»: ") + outside.path())) << fault.toStdString();
    EXPECT_TRUE(fault.contains(QStringLiteral("«Каталог баз данных»: ") + outside.path() + QStringLiteral("/demo-db")));
    EXPECT_EQ(presenter.pages.join(u' '), QStringLiteral("hello folders"));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(MenuFolder()));
    EXPECT_FALSE(QFileInfo::exists(DesktopEntry()));
}

TEST_F(Install, ShortcutsAreMadeOnlyForWhatWasInstalled) {
    // The minimal set leaves the description out: its shortcut is not made, the program's are.
    RunSetup(kSetupMinimal);
    EXPECT_TRUE(QFileInfo::exists(MenuFolder() + QStringLiteral("/Дедар.desktop")));
    EXPECT_TRUE(QFileInfo::exists(DesktopEntry()));
    EXPECT_FALSE(QFileInfo::exists(MenuFolder() + QStringLiteral("/Описание.desktop")));
    EXPECT_TRUE(Logged(QStringLiteral("Пункт меню %1/Описание.desktop не создан: %2 не установлен")
                           .arg(MenuFolder(), Installed(QStringLiteral("Doc/readme.txt")))));
    EXPECT_EQ(SavedLog().last(), QStringLiteral("Количество ошибок: 0"));
}

TEST(InstallMenus, WithoutTheProgramNeitherItsShortcutsNorItsMenuFolderAreMade) {
    TempHome home;
    QTemporaryDir package;
    MakeDemoPackage(package.path());
    QFile::remove(package.filePath(QStringLiteral("Install/Dedar/dedar")));
    ScopedRecordingDialogs dialogs;
    ScriptedPresenter presenter;
    presenter.typeChoice = kSetupMinimal;
    MakeInstaller(package.path(), presenter)->StartInstall();
    EXPECT_EQ(dialogs->errors.size(), 1);  // the file missing from the package
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Desktop/Дедар.desktop"))));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral(".local/share/applications/Дедар"))));
    EXPECT_TRUE(presenter.logLines.contains(QStringLiteral("Группа меню %1 не создана: в ней нет установленных файлов")
                                                .arg(home.path(QStringLiteral(".local/share/applications/Дедар")))));
}

// A script of its own in the package folder.
class InstallScript : public Install {
protected:
    void Use(const QString& script) {
        QFile::remove(package.filePath(QStringLiteral("dedar.isv")));
        WriteAll(package.filePath(QStringLiteral("setup.isv")),
                 ScriptBytes(QStringLiteral("[General Information]\nDefaultCatalogName=Dedar\n"
                                            "[Groups]\nGroupID=1\nTypecalSetup=Y\n"
                                            "[DirectoryInst]\nValueName={INSTALLDIR}\nDirectoryName={INSTALLDIR}\n"
                                            "[Dialogs]\nDialogsID=6\n")
                             + script));
    }
};

TEST_F(InstallScript, FailuresAreLoggedCountedAndTheInstallationGoesOn) {
    QTemporaryDir outside;  // not below the home
    Use(QStringLiteral("[Files]\n"
                       "Source=missing.txt\nDestDir={INSTALLDIR}\\\nGroupID=1\nTypeFile=Y\n"
                       "Source=no-such-folder\nDestDir={INSTALLDIR}\\\nGroupID=1\nTypeFile=N\n"
                       "Source=dedar\nDestDir=%1\\\nGroupID=1\nTypeFile=Y\n"
                       "Source=Doc\nDestDir={INSTALLDIR}\\\nGroupID=1\nTypeFile=N\n"
                       "Source=dedar\nDestDir={INSTALLDIR}\\bin\\\nGroupID=1\nTypeFile=Y\n"
                       "[ShutCutsMenu]\nShutCutsGroupID=1\nShutCutName={INSTALLDIR}\\nowhere\\x\nShutCutRunFile={INSTALLDIR}\\bin\\dedar\n"
                       "[IniFiles]\nGroupID=1\nFileName={INSTALLDIR}\\a.ini\nScriptFileName=no-template.ini\n"
                       "GroupID=1\nFileName={INSTALLDIR}\\b.ini\nScriptFileName=ShDataBases.ini\n")
            .arg(outside.path()));
    // A folder where the tree has a file makes that one file fail.
    QDir().mkpath(Installed(QStringLiteral("Doc/readme.txt")));
    RunSetup();

    const QString missing = Package(QStringLiteral("missing.txt"));
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("Файла в инсталляции не найдено: ") + missing});
    const QStringList saved = SavedLog();
    EXPECT_TRUE(saved.contains(QStringLiteral("Файл ") + missing + QStringLiteral(" не скопирован")));
    const qsizetype folderFailure = saved.indexOf(QStringLiteral("Файл ") + Package(QStringLiteral("no-such-folder"))
                                                  + QStringLiteral(" не скопирован"));
    ASSERT_GT(folderFailure, 0);
    EXPECT_TRUE(saved[folderFailure - 1].startsWith(QStringLiteral("EInOutError: Cannot open directory ")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Ошибка! Не скопирован файл: ") + Installed(QStringLiteral("Doc/readme.txt"))));
    // Nothing is written outside the user's folders.
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("dedar"))));
    EXPECT_TRUE(std::any_of(saved.begin(), saved.end(), [](const QString& l) { return l.startsWith(QStringLiteral("EUserFolderError: ")); }));
    // A shortcut's name takes menu and shell folder tags only: this one lands beside the package.
    EXPECT_TRUE(saved.contains(QStringLiteral("Не могу создать пункт меню: %1 → %2")
                                   .arg(package.filePath(QStringLiteral("{INSTALLDIR}/nowhere/x.desktop")),
                                        Installed(QStringLiteral("bin/dedar")))));
    EXPECT_TRUE(saved.contains(QStringLiteral("Не загрузил файл ") + Package(QStringLiteral("no-template.ini"))
                               + QStringLiteral(" для генерации ini-файла")));
    EXPECT_TRUE(QFileInfo::exists(Installed(QStringLiteral("b.ini"))));
    // missing file, missing folder, outside target, the file inside the tree, shortcut, template.
    EXPECT_EQ(saved.last(), QStringLiteral("Количество ошибок: 6"));
    // Only what was copied is in the uninstall list.
    EXPECT_EQ(ReadAll(Installed(QStringLiteral("setup.iu"))), QByteArray("[Files]\r\nFilesName=") + Installed(QStringLiteral("Doc")).toUtf8()
                                                              + "\r\nFilesName=" + Installed(QStringLiteral("bin/dedar")).toUtf8() + "\r\n");
}

TEST_F(InstallScript, ASourceThatLeadsOutOfThePackageRefusesTheScript) {
    WriteAll(package.filePath(QStringLiteral("secret.txt")), "the user's own file");  // beside Install/Dedar
    Use(QStringLiteral("[Files]\nSource=..\\..\\secret.txt\nDestDir={INSTALLDIR}\\\nGroupID=1\nTypeFile=Y\n"));
    RunSetup();
    EXPECT_TRUE(pages.isEmpty());
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("путь «..\\..\\secret.txt» выходит за папку пакета")))
        << dialogs->errors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(Installed()));
}

TEST_F(InstallScript, OldVersionsOutsideTheInstallationFolderAreBackedUp) {
    Use(QStringLiteral("[Moduls]\nSource=Doc\\readme.txt\n"));
    RunSetup();
    const QString module = home.path(QStringLiteral(".local/lib/readme.txt"));
    ASSERT_TRUE(QFileInfo(module).isFile());
    WriteAll(module, "changed by the user");
    RunSetup();
    EXPECT_EQ(ReadAll(Installed(QStringLiteral("Bak/outside")) + QDir::cleanPath(module)), QByteArray("changed by the user"));
    EXPECT_EQ(ReadAll(module), ReadAll(Package(QStringLiteral("Doc/readme.txt"))));
    EXPECT_EQ(SavedLog().last(), QStringLiteral("Количество ошибок: 0"));
}

TEST_F(InstallScript, WhenNothingCouldBeCopiedTheLogAndListFailuresAreShownAndTheEndPageComes) {
    Use(QStringLiteral("[Files]\nSource=missing.txt\nDestDir=%1\\\nGroupID=1\nTypeFile=Y\n").arg(home.path(QStringLiteral("x"))));
    QDir(home.path(QStringLiteral(".local/share"))).removeRecursively();
    WriteAll(Installed().chopped(1), "a file where the installation folder should be");
    RunSetup();
    ASSERT_EQ(dialogs->errors.size(), 3);
    EXPECT_TRUE(dialogs->errors[1].startsWith(QStringLiteral("Протокол установки не сохранён в файл ")));
    EXPECT_TRUE(dialogs->errors[2].startsWith(QStringLiteral("Список удаления не сохранён в файл ")));
    EXPECT_EQ(pages.last(), QStringLiteral("end"));
    EXPECT_EQ(log.last(), QStringLiteral("Количество ошибок: 1"));
}

}  // namespace
