#pragma once
// The setup program's windows behind the engine: each page is made, shown modally and read.
#include "setup/SetupPresenter.h"

class TWidgetPresenter final : public TSetupPresenter {
public:
    int ChooseScript(const QString& folder, const QStringList& files, int& chosen) override;
    int ShowHelloPage(const TGeneralInfo& info) override;
    int ShowDirectoryPage(TdmSetupClient& dm, const TFolderCheck& check) override;
    int ShowTypesPage(int& typeSetup) override;
    int ShowUserGroupsPage(TdmSetupClient& dm) override;
    int ShowCopyListPage(const QString& text) override;
    int ShowEndPage(bool offerReboot, bool& reboot) override;
    std::unique_ptr<TSetupLogView> CreateLogView() override;
};
