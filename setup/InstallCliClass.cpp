/*
 * Drives one installation from the choice of the script to the end page. StartInstall picks and
 * reads the script, then RunWizard moves a step index forward or back by the result of each page.
 * The real work sits between the steps: the backup folder is picked after the folders step, the
 * copy list is built after the user-groups step, and the installation runs after the copy-list
 * step. The stages hand data on through the tables in dm_, Folders, BackupDir and LastResult, so
 * their order matters.
 */
#include "setup/InstallCliClass.h"

#include "lib/VMess.h"
#include "setup/CopyList.h"
#include "setup/CopyPhase.h"
#include "setup/FolderCheck.h"
#include "setup/FolderTags.h"
#include "setup/IniFiles.h"
#include "setup/InstallContext.h"
#include "setup/InstallScript.h"
#include "setup/MenuItems.h"
#include "setup/SetupError.h"
#include "setup/SetupFiles.h"

#include <QDir>
#include <QFile>

TInstall_Cli_Class::TInstall_Cli_Class(QString programFolder, TSetupPresenter& presenter, TSetupServices services,
                                       QObject* owner)
    : QObject(owner),
      programFolder_(QDir::cleanPath(programFolder)),
      presenter_(presenter),
      services_(std::move(services)),
      dm_(std::make_unique<TdmSetupClient>()),
      log_(std::make_unique<TSetupLog>()) {}

TInstall_Cli_Class::~TInstall_Cli_Class() = default;

QString TInstall_Cli_Class::PackageDir() const { return PackageFolder(programFolder_, Info.DefaultCatalogName); }

void TInstall_Cli_Class::StartInstall() {
    // A step without a page returns LastResult unchanged. A Back or exit left from an earlier run
    // would end this one at once if the script lists no welcome page.
    LastResult = prNext;
    dm_ = std::make_unique<TdmSetupClient>();
    if (ChooseScriptFile() == prNext && LoadScript()) RunWizard();
}

int TInstall_Cli_Class::ChooseScriptFile() {
    const QStringList files = QDir(programFolder_).entryList({QStringLiteral("*.isv")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        ShowError(QStringLiteral("Файлов установки не найдено!"));
        return prBack;
    }
    // A single script is taken without asking, as index 0 of the name-sorted list. With several, a
    // result other than Next returns before ScriptFile is touched.
    int chosen = 0;
    if (files.size() > 1) {
        const int result = presenter_.ChooseScript(programFolder_, files, chosen);
        if (result != prNext) return result;
    }
    ScriptFile = QDir(programFolder_).filePath(files.value(chosen));
    return prNext;
}

bool TInstall_Cli_Class::LoadScript() {
    QFile file(ScriptFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Не могу прочитать файл установки %1: %2").arg(ScriptFile, file.errorString()));
        return false;
    }
    try {
        ReadInstallScript(file.readAll(), Info, *dm_);
    } catch (const TScriptError& e) {
        ShowError(e.Text() + QStringLiteral("\nФайл: ") + ScriptFile);
        return false;
    }
    return true;
}

void TInstall_Cli_Class::RunWizard() {
    dm_->mtUninstall.clear();
    // Without the setup-type page the typical set is installed.
    if (!dm_->HasDialog(kTypesDialog) && TypeSetup == kSetupNone) TypeSetup = kSetupTypical;
    int step = kHelloStep;
    for (;;) {
        // Example without a setup-type page: Next on the folders page (step 1) leads to step 2,
        // which passes prNext on, and to step 3, which does the same for the typical set. Back on
        // the copy list (step 4) passes through 3 and 2 and shows the folders again.
        const int result = RunStep(Step(step));
        if (result == prExit) return;
        if (result == prBack) {
            if (step == kHelloStep) return;
            --step;
            continue;
        }
        // Picked anew whenever the folders step is left with Next, since the user may have gone
        // back and changed the folders. The copy-list page already shows BackupDir, so it must be
        // set before that step.
        if (step == kFoldersStep) BackupDir = ChooseBackupDir(*dm_, programFolder_);
        // The setup type and the groups are settled only now, and the text of the copy-list page
        // is made from the tables filled here.
        if (step == kUserGroupsStep) BuildCopyList();
        if (step == kCopyListStep) {
            CopyAll();
            WriteUninstallList();
            ShowEndPage();
            return;
        }
        ++step;
    }
}

int TInstall_Cli_Class::RunStep(Step step) {
    switch (step) {
    case kHelloStep:
        if (dm_->HasDialog(kHelloDialog)) LastResult = presenter_.ShowHelloPage(Info);
        break;
    case kFoldersStep:
        if (dm_->HasDialog(kFoldersDialog)) LastResult = ShowDirectoryPage();
        break;
    case kTypesStep:
        if (dm_->HasDialog(kTypesDialog)) LastResult = presenter_.ShowTypesPage(TypeSetup);
        break;
    case kUserGroupsStep:
        // This page depends on the chosen setup type and not on the script's list of dialogs.
        if (TypeSetup == kSetupUser) LastResult = presenter_.ShowUserGroupsPage(*dm_);
        break;
    case kCopyListStep:
        if (dm_->HasDialog(kCopyListDialog)) LastResult = presenter_.ShowCopyListPage(CopyListPageText());
        break;
    }
    return LastResult;
}

// Each showing starts from the defaults again and checks for the server again.
int TInstall_Cli_Class::ShowDirectoryPage() {
    // The system folders come first because FillDefaultFolders takes the default install folder
    // and the server's root from them.
    ReadSystemFolders();
    ResolveDirectoryPaths(*dm_);
    FillDefaultFolders(*dm_, Folders.DefaultInstallDir, Folders.InterBaseDir);
    CopyDefaultFolders(*dm_);
    return presenter_.ShowDirectoryPage(*dm_, [this] { return FoldersOutsideUser(*dm_, programFolder_); });
}

QString TInstall_Cli_Class::CopyListPageText() const {
    return CopyListText(*dm_, programFolder_) + ExistingFilesText(FindExistingFiles(*dm_, programFolder_), BackupDir);
}

void TInstall_Cli_Class::ReadSystemFolders() {
    Folders.DefaultInstallDir = DefaultInstallFolder(Info.DefaultCatalogName);
    const TServerCheck server = services_.server ? services_.server->Check() : TServerCheck{};
    if (!server.missingPackages.isEmpty()) ShowError(ServerMissingMessage(server.missingPackages));
    Folders.InterBaseDir = server.rootDirectory;
    const TShellFolders shell = ReadShellFolders();
    // Without a programs menu the four menu folders keep their earlier values and the run goes on
    // after the message. The Windows and system folders are set in both cases.
    if (shell.Programs.isEmpty()) {
        ShowError(QStringLiteral("Не могу найти меню программ Windows."));
    } else {
        Folders.ProgramsDir = shell.Programs;
        Folders.StartupDir = shell.Startup;
        Folders.DesktopDir = shell.Desktop;
        Folders.StartMenuDir = shell.StartMenu;
    }
    Folders.WindowsDir = shell.Windows;
    Folders.SystemDir = shell.System;
}

// The "::" is needed: inside the class the plain name finds this member, which takes no arguments.
void TInstall_Cli_Class::BuildCopyList() { ::BuildCopyList(*dm_, PackageDir(), Folders.SystemDir, TypeSetup); }

int TInstall_Cli_Class::CopyAll() {
    std::unique_ptr<TSetupLogView> view = presenter_.CreateLogView();
    log_ = std::make_unique<TSetupLog>(view.get());
    view->ClearLog();
    view->ShowGauges(true);
    view->SetFullGauge(0, int(dm_->mtSetupInfo.size()));
    view->ShowWindow(true);
    view->ServiceMessages();

    // The context refers to dm_, Folders and log_ and does not copy them, so none of them may be
    // replaced while the phase runs.
    TInstallContext context{*dm_, Folders, programFolder_, PackageDir(), BackupDir, *log_};
    CopyRows(context);
    CreateMenuItems(context);
    GenerateIniFiles(context);

    log_->AddLine(QString());
    // Added before SaveLogFile so that the saved file holds the error count too. The file is
    // written before the window waits for the user.
    log_->AddLine(QStringLiteral("Количество ошибок: %1").arg(log_->ErrorCount()));
    view->ShowGauges(false);
    view->ShowWindow(false);
    SaveLogFile();
    view->ShowModalEnd();
    return prNext;
}

void TInstall_Cli_Class::SaveLogFile() {
    const QString path = AbsoluteIn(programFolder_, Resolved(*dm_, QStringLiteral("{INSTALLDIR}/LogSetupView.txt")));
    try {
        WriteFileReplacing(path, (log_->Lines().join(u'\n') + u'\n').toUtf8());
    } catch (const TSetupError& e) {
        // Shown as a message and not logged, because the log's lines have already been put
        // together for the file.
        ShowError(QStringLiteral("Протокол установки не сохранён в файл %1:\n%2").arg(path, e.ErrorLine()));
    }
}

void TInstall_Cli_Class::WriteUninstallList() {
    const QString path = AbsoluteIn(programFolder_, UninstallListPath(*dm_, ScriptFile));
    try {
        WriteFileReplacing(path, AnsiBytes(UninstallListText(*dm_)));
    } catch (const TSetupError& e) {
        ShowError(QStringLiteral("Список удаления не сохранён в файл %1:\n%2").arg(path, e.ErrorLine()));
    }
}

void TInstall_Cli_Class::ShowEndPage() {
    // The restart is preset to yes when there is a session manager. The second test of the pointer
    // keeps a null session from being called whatever the page answers.
    bool reboot = services_.session != nullptr;
    presenter_.ShowEndPage(services_.session != nullptr, reboot);
    if (reboot && services_.session) services_.session->RequestReboot();
}
