// The program dedar: the script host, the shared modules, the main window and the message
// loop. The main window's boot timer opens the login as soon as the loop runs; the firm
// script the login runs goes through the script host installed here.
#include "app/MainDedar.h"
#include "app/QtRussian.h"
#include "app/dmApp.h"
#include "platform/base/DialogService.h"
#include "script/host/DedarCompilers.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dedar"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    InstallQtRussian(&app);
    InstallDialogs(MakeWidgetDialogs());
    RegisterDedarScriptNames();  // before any script runs
    InstallDedarScriptHost();
    CreateDmApps(&app);  // the shared actions first: the main window links them
    auto* main = new TfmMainDedar;  // frees itself when closed
    main->show();
    return app.exec();
}
