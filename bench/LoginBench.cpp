// The login as the user waits for it: from "&Готово" (Enter) in the login dialog to the main
// window enabled for the user and painted, on a copy of the demo database set whose
// administrator's password is hashed with the program's own iteration count; beside one
// PBKDF2-HMAC-SHA256 computation with the same parameters in OpenSSL, measured in the same
// run. Target: login / hash <= 1.5 (the hash is the work the login cannot avoid).
// Where the rest goes: connecting the database set, and the firm's script with the firm row.
#include "app/LoginSession.h"
#include "app/MainDedar.h"
#include "app/PasswDedar.h"
#include "app/PasswordHash.h"
#include "app/dmApp.h"
#include "app/dmDedarConnect.h"
#include "app/dmSecur.h"
#include "bench/WallTimes.h"
#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"
#include "model/FirmDedarSets.h"
#include "model/db/TdmDedar.h"
#include "platform/base/DialogService.h"
#include "script/host/DedarCompilers.h"
#include "tests/fixtures/db/DemoSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const QString kAdmin = QStringLiteral("admin");
const QString kPassword = QStringLiteral("admin");

// A demo set whose administrator logs in with a hash of the program's iteration count, and the
// program's main window over it.
class Program {
public:
    Program() {
        qputenv("DEDAR_HOME", demo_.folder().toUtf8());
        qputenv("XDG_CONFIG_HOME", demo_.folder().toUtf8());
        ResetProgramFolder();
        {
            auto users = demo_.open(QStringLiteral("users.fdb"));
            QSqlQuery q(users->database());
            q.prepare(QStringLiteral("UPDATE USERS SET DBPASSWORD = ? WHERE USER_NAME = 'ADMIN'"));
            q.addBindValue(HashPassword(kPassword, kPasswordHashIterations));
            if (!q.exec()) std::fprintf(stderr, "the administrator's password was not set\n");
        }
        CreateDmApps(&owner_);
        main_ = new TfmMainDedar(nullptr, &owner_);
        main_->rteBoot->stop();
        main_->show();
    }
    ~Program() { delete main_; }

    // One login through the dialog; the milliseconds from "&Готово" to the painted main window.
    double Login() {
        QElapsedTimer clock;
        QTimer poll;  // the dialog is modal: it is answered from inside its own loop
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TfmDedarPassw*>(QApplication::activeModalWidget());
            if (!dialog || clock.isValid()) return;
            dialog->edUserName->setText(kAdmin);
            dialog->edPassword->setText(kPassword);
            clock.start();
            dialog->bbOkBtn->click();
        });
        poll.start(1);
        if (!RunSessionLogin(*main_, &owner_)) std::fprintf(stderr, "the login failed\n");
        main_->repaint();
        QCoreApplication::processEvents();
        return double(clock.nsecsElapsed()) / 1e6;
    }
    TfmMainDedar& main() { return *main_; }

private:
    DemoSet demo_;
    QObject owner_;
    TfmMainDedar* main_ = nullptr;
};

// Made at first use, gone before the application object.
std::unique_ptr<Program> g_program;
Program& program() {
    if (!g_program) g_program = std::make_unique<Program>();
    return *g_program;
}

void BM_Pbkdf2OpenSsl(benchmark::State& state) {
    const QByteArray salt = QByteArrayLiteral("123456789");
    for (auto _ : state) benchmark::DoNotOptimize(DerivePbkdf2Sha256(kPassword, salt, kPasswordHashIterations, 12));
}

void BM_LoginToMainWindow(benchmark::State& state) {
    program().Login();  // the first login makes the modules; later ones are what users wait for
    for (auto _ : state) state.SetIterationTime(program().Login() / 1000.0);
}

// The parts of a login besides the hash.
void BM_ConnectDataBases(benchmark::State& state) {
    program();
    for (auto _ : state) dmDedarConn()->ConnectDataBases();
}

void BM_FirmRowAndScript(benchmark::State& state) {
    program();
    for (auto _ : state) {
        dmDedar().ReopenFirm();
        TFirm_Dedar_Sets sets;
        sets.RunFirmScript(dmDedar().FirmScript());
    }
}

}  // namespace

BENCHMARK(BM_Pbkdf2OpenSsl)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoginToMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ConnectDataBases)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirmRowAndScript)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallDialogs(MakeWidgetDialogs());
    RegisterDedarScriptNames();
    InstallDedarScriptHost();
    WallTimeReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf("\nThe login from Enter to the main window against one PBKDF2 (%d iterations, OpenSSL), same run\n",
                kPasswordHashIterations);
    reporter.PrintRatio("login", "Enter to window", "BM_LoginToMainWindow", "PBKDF2", "BM_Pbkdf2OpenSsl",
                        "   (target <= 1.5)");
    reporter.PrintCpuRatio("login (CPU)", "Enter to window", "BM_LoginToMainWindow", "PBKDF2", "BM_Pbkdf2OpenSsl",
                           "   (the same, in CPU time)");
    reporter.PrintRatio("connecting", "the set", "BM_ConnectDataBases", "PBKDF2", "BM_Pbkdf2OpenSsl");
    reporter.PrintRatio("firm", "row and script", "BM_FirmRowAndScript", "PBKDF2", "BM_Pbkdf2OpenSsl");
    benchmark::Shutdown();
    g_program.reset();
    return 0;
}
