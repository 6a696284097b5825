#pragma once
// The program as it stands after the administrator's login to a copy of the demo database set:
// main (which is also the catalogue) open as ADMIN, the script names and host installed, the
// firm read with its settings script started, the settings database and the user's names set.
// For the benchmarks that measure windows of the running program.
//
//   DemoSet demo;
//   auto main = StartDemoProgram(demo);
//   ...
//   main->close();
#include "lib/UserProg.h"
#include "model/FirmDedarSets.h"
#include "model/db/TdmDedar.h"
#include "script/host/DedarCompilers.h"
#include "tests/fixtures/db/DemoSet.h"

#include <memory>

// The connection to main; the caller closes it before the set goes.
inline std::unique_ptr<SqlConnection> StartDemoProgram(const DemoSet& demo) {
    auto main = demo.open(QStringLiteral("dedar.fdb"), QStringLiteral("ADMIN"));
    SetDedarConnections(main.get(), main.get());
    RegisterDedarScriptNames();
    InstallDedarScriptHost();
    dmDedar().ReopenFirm();
    StartFirmDedarSets(dmDedar().FirmScript());
    IniDBFileName = demo.file(QStringLiteral("settings.fdb"));
    UserProg.UserName = QStringLiteral("admin");
    UserProg.DBUserName = QStringLiteral("ADMIN");
    return main;
}
