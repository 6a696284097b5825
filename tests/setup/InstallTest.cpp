// Installing for real into a temporary home: the demo package three times (files, backups,
// log, uninstall list, menu folder, shortcuts checked by desktop-file-validate, the database
// list), and the failures a package can meet, each logged and counted.
#include "platform/base/Win1251.h"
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

    // Installs with every page answered Next and the typical set.
    void RunSetup() {
        ScriptedPresenter presenter;
        presenter.typeChoice = kSetupTypical;
        installer = MakeInstaller(package.path(), presenter);
        installer->StartInstall();
        pages = presenter.pages;
        log = presenter.logLines;
    }
    QString Installed(const QString& name = {}) const { return home.path(QStringLiteral(".local/share/Dedar/")) + name; }
    QString Package(const QString& name) const { return package.filePath(QStringLiteral("Install/Dedar/")) + name; }
    QStringList SavedLog() const {
        return QString::fromUtf8(ReadAll(Installed(QStringLiteral("LogSetupView.txt")))).split(u'\n', Qt::SkipEmptyParts);
    }

    TempHome home;
    QTemporaryDir package;
    ScopedRecordingDialogs dialogs;
    std::unique_ptr<TInstall_Cli_Class> installer;
    QStringList pages, log;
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

TEST_F(Install, TheDemoPackageInstallsAndBacksUpOnEachRepeat) {
    RunSetup();
    ASSERT_EQ(pages.join(u' '), QStringLiteral("hello folders types copylist end"));
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();

    // The files, with the program still executable and every file's modification time kept.
    const QStringList files = {"dedar", "demo-db/dedar.fdb", "demo-db/reports.fdb", "demo-db/settings.fdb",
                               "demo-db/users.fdb", "Report/Eskiz.frf", "Doc/readme.txt"};
    for (const QString& f : files) {
        ASSERT_TRUE(QFileInfo(Installed(f)).isFile()) << f.toStdString();
        const QString source = Package(f);
        EXPECT_EQ(ReadAll(Installed(f)), ReadAll(source)) << f.toStdString();
        EXPECT_EQ(QFileInfo(Installed(f)).lastModified(), QFileInfo(source).lastModified()) << f.toStdString();
    }
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("dedar"))).isExecutable());
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("Tmp"))).isDir());  // an empty folder too

    // The database list: the template's tags replaced, in Windows-1251 with CR LF.
    const QString db = Installed(QStringLiteral("demo-db"));
    EXPECT_EQ(win1251::decode(ReadAll(Installed(QStringLiteral("ShDataBases.ini")))),
              QStringLiteral("Демонстрационная база|%1/dedar.fdb|Да|%2|%1/users.fdb|%1/settings.fdb|||||%1/reports.fdb||"
                             "%1/dedar.fdb\r\n\r\n")
                  .arg(db, Installed().chopped(1)));

    // The log: on the screen and in the file, ending with the error count.
    const QStringList saved = SavedLog();
    EXPECT_EQ(saved.last(), QStringLiteral("Количество ошибок: 0"));
    EXPECT_EQ(log.last(), QStringLiteral("Количество ошибок: 0"));
    EXPECT_TRUE(saved.contains(QStringLiteral("Создан каталог ") + db));
    EXPECT_TRUE(saved.contains(QStringLiteral("Скопирован файл: ") + Installed(QStringLiteral("Doc/readme.txt"))));
    EXPECT_TRUE(saved.contains(QStringLiteral("Создана группа меню: {Program menu}/Дедар")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Сознан Ini-файл: ") + Installed(QStringLiteral("ShDataBases.ini"))));

    // The uninstall list: what was copied, in the order of copying.
    QStringList listed;
    for (const QString& f : {"dedar", "demo-db/dedar.fdb", "demo-db/reports.fdb", "demo-db/settings.fdb",
                             "demo-db/users.fdb", "Report", "Tmp", "Doc"})
        listed << QStringLiteral("FilesName=") + Installed(f);
    EXPECT_EQ(ReadAll(Installed(QStringLiteral("dedar.iu"))), (QStringLiteral("[Files]\r\n") + listed.join(QStringLiteral("\r\n"))
                                                               + QStringLiteral("\r\n")).toLatin1());

    // The menu folder and the shortcuts, valid for the desktop.
    const QString menu = home.path(QStringLiteral(".local/share/applications/Дедар/"));
    const QStringList entries = {menu + QStringLiteral("Дедар.desktop"), menu + QStringLiteral("Описание.desktop"),
                                 home.path(QStringLiteral("Desktop/Дедар.desktop")),
                                 home.path(QStringLiteral(".local/share/desktop-directories/Dedar.directory"))};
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

    // Again: every old file moves into Bak (the folder tree is replaced in place), keeping its
    // place below the installation folder; a third time into Bak0.
    WriteAll(Package(QStringLiteral("dedar")), "#!/bin/sh\necho new\n");
    RunSetup();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
    EXPECT_EQ(ReadAll(Installed(QStringLiteral("Bak/dedar"))), QByteArray("#!/bin/sh\necho dedar\n"));
    EXPECT_EQ(ReadAll(Installed(QStringLiteral("dedar"))), QByteArray("#!/bin/sh\necho new\n"));
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("Bak/demo-db/users.fdb"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("Bak/Doc"))));
    EXPECT_TRUE(SavedLog().contains(QStringLiteral("Старая версия файла %1 перенесена в %2")
                                        .arg(Installed(QStringLiteral("demo-db/dedar.fdb")), Installed(QStringLiteral("Bak/demo-db")))));
    EXPECT_EQ(SavedLog().last(), QStringLiteral("Количество ошибок: 0"));
    // Every folder exists now: no line says one was made.
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.startsWith(QStringLiteral("Создан каталог")); }));
    RunSetup();
    EXPECT_EQ(ReadAll(Installed(QStringLiteral("Bak0/dedar"))), QByteArray("#!/bin/sh\necho new\n"));
    EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("Bak1"))));
    EXPECT_TRUE(dialogs->errors.isEmpty());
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
                       "[ShutCutsMenu]\nShutCutsGroupID=1\nShutCutName={INSTALLDIR}\\nowhere\\x\nShutCutRunFile={INSTALLDIR}\\dedar\n"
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
    EXPECT_TRUE(saved.contains(QStringLiteral("Не могу создать пункт меню: {INSTALLDIR}/dedar")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Не загрузил файл ") + Package(QStringLiteral("no-template.ini"))
                               + QStringLiteral(" для генерации ini-файла")));
    EXPECT_TRUE(QFileInfo::exists(Installed(QStringLiteral("b.ini"))));
    // missing file, missing folder, outside target, the file inside the tree, shortcut, template.
    EXPECT_EQ(saved.last(), QStringLiteral("Количество ошибок: 6"));
    // Only what was copied is in the uninstall list.
    EXPECT_EQ(ReadAll(Installed(QStringLiteral("setup.iu"))),
              QByteArray("[Files]\r\nFilesName=") + Installed(QStringLiteral("Doc")).toUtf8() + "\r\n");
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
