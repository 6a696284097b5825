/*
 * Starts the program in a fixed order: translations and dialogs, script names and host, shared
 * actions, then the main window and the event loop.
 */
#include "app/Program.h"

#include "app/EndSignals.h"
#include "app/MainDedar.h"
#include "app/QtRussian.h"
#include "app/UnattendedEnd.h"
#include "app/dmApp.h"
#include "platform/base/DialogService.h"
#include "script/host/DedarCompilers.h"

#include <QApplication>
#include <QPointer>

int RunDedar(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("dedar"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    InstallQtRussian(&app);
    InstallDialogs(MakeWidgetDialogs());
    RegisterDedarScriptNames();  // before any script runs
    InstallDedarScriptHost();
    CreateDmApps(&app);  // the shared actions first: the main window links them
    QPointer<TfmMainDedar> main = new TfmMainDedar;  // frees itself when closed
    TEndSignals endSignals;
    // Passing `main` as the context drops the connection once the window is deleted, and the
    // QPointer is null from then on.
    QObject::connect(&endSignals, &TEndSignals::endRequested, main, [main] {
        if (main) EndUnattended(*main);
    });
    main->show();
    const int status = app.exec();
    // A non-zero status from the event loop wins; otherwise the unattended end decides the exit
    // code.
    return status != 0 ? status : UnattendedEndStatus();
}
