#pragma once
// The installation engine: chooses the script, reads it, leads the user through the wizard
// pages with Next and Back, finds the folders, then installs in a fixed order: copying with
// backups, menu folders and shortcuts, ini files, the log file, the uninstall list, the end
// page. Nothing on disk changes before the copy-list page is left with Next.
//
// The wizard is a sequence of steps; a step whose page the script does not list passes the
// last result on, so the wizard goes through it in the direction it was going:
//
//   welcome (1) -> folders (6) -> setup type (7) -> user groups (type 4) -> copy list (9)
//
// Back from a step runs the step before it again; Back from the first step, or "Прервать
// установку" anywhere, ends the program without installing.
#include "setup/SessionManager.h"
#include "setup/ServerCheck.h"
#include "setup/SetupLog.h"
#include "setup/SetupPaths.h"
#include "setup/SetupPresenter.h"
#include "setup/SetupTables.h"

#include <QObject>
#include <QString>
#include <memory>

// The system's services that the engine uses; tests put fakes in.
struct TSetupServices {
    std::unique_ptr<TServerProbe> server;
    std::unique_ptr<TSessionManager> session;  // null: the desktop has none, no restart offered
};

class TInstall_Cli_Class : public QObject {
    Q_OBJECT
    Q_PROPERTY(int TypeSetup MEMBER TypeSetup)

public:
    // `programFolder` holds the scripts and their packages (the setup program's own folder).
    TInstall_Cli_Class(QString programFolder, TSetupPresenter& presenter, TSetupServices services,
                       QObject* owner = nullptr);
    ~TInstall_Cli_Class() override;

    TGeneralInfo Info;
    QString ScriptFile;
    TSetupFolders Folders;
    int TypeSetup = kSetupNone;
    int LastResult = prNext;
    QString BackupDir;

    // The whole run.
    void StartInstall();
    // 1 when a script was chosen (ScriptFile set).
    int ChooseScriptFile();
    // Reads ScriptFile into a fresh data module; a script that cannot be read is refused with
    // a message and false.
    bool LoadScript();
    void RunWizard();

    void ReadSystemFolders();
    void BuildCopyList();
    // The installation phase with the log window; returns 1.
    int CopyAll();
    void WriteUninstallList();

    TdmSetupClient& Dm() { return *dm_; }
    const TSetupLog& Log() const { return *log_; }
    int ErrorCount() const { return log_->ErrorCount(); }
    QString PackageDir() const;

private:
    enum Step { kHelloStep, kFoldersStep, kTypesStep, kUserGroupsStep, kCopyListStep };

    int RunStep(Step step);
    int ShowDirectoryPage();
    QString CopyListPageText() const;
    void ShowEndPage();
    void SaveLogFile();

    QString programFolder_;
    TSetupPresenter& presenter_;
    TSetupServices services_;
    std::unique_ptr<TdmSetupClient> dm_;
    std::unique_ptr<TSetupLog> log_;
};
