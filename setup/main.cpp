// The program dedar-setup: installs the program from the installation script beside it, for
// the user, into the user's folders and the desktop's menus. There is no main window: the
// installer leads through its pages and the program ends with it.
#include "platform/base/DialogService.h"
#include "platform/base/GuardedApplication.h"
#include "setup/InstallCliClass.h"
#include "setup/WidgetPresenter.h"

#include <QApplication>

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dedar-setup"));
    InstallDialogs(MakeWidgetDialogs());
    TWidgetPresenter presenter;
    TSetupServices services{MakeFirebirdProbe(), FindSessionManager()};
    TInstall_Cli_Class installer(QApplication::applicationDirPath(), presenter, std::move(services));
    installer.StartInstall();
    return 0;
}
