#pragma once
// What the installation engine asks of its windows: the script choice, the wizard pages and
// the log window. The program shows widgets (WidgetPresenter); tests answer from a script.
// Every page returns its result: Next, Back (also its close box) or Exit ("Прервать установку").
#include "setup/SetupTables.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TSetupLogView;

enum TPageResult : int { prNext = 1, prBack = 2, prExit = 3 };

// The folders page's check when it is left with Next: the message that keeps the page open,
// empty when the folders are good.
using TFolderCheck = std::function<QString()>;

class TSetupPresenter {
public:
    virtual ~TSetupPresenter() = default;

    // Several scripts in the folder: the user picks one (its index in `files`, set on OK).
    virtual int ChooseScript(const QString& folder, const QStringList& files, int& chosen) = 0;
    virtual int ShowHelloPage(const TGeneralInfo& info) = 0;
    // The folders page edits dm.mtDirInst (through ApplyFolderChange); Next leaves it only when
    // `check` finds nothing, else its message is shown and the page stays.
    virtual int ShowDirectoryPage(TdmSetupClient& dm, const TFolderCheck& check) = 0;
    // Starts on `typeSetup` (0: the first button); on Next sets it to the chosen type.
    virtual int ShowTypesPage(int& typeSetup) = 0;
    // Edits the Checked flags of dm.mtGroups.
    virtual int ShowUserGroupsPage(TdmSetupClient& dm) = 0;
    virtual int ShowCopyListPage(const QString& text) = 0;
    // With offerReboot the user chooses whether to restart (set in `reboot`).
    virtual int ShowEndPage(bool offerReboot, bool& reboot) = 0;
    // The log window of the installation phase, shown until the run ends.
    virtual std::unique_ptr<TSetupLogView> CreateLogView() = 0;
};
