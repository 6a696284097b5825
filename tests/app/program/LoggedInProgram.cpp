// The program dedar with a user at the keyboard, for tests that start it as a child process
// over a copy of the demo set (DEDAR_HOME) and send it signals. The user logs in as the demo
// administrator; "logged in" on standard output says the main window is the user's. With the
// argument "--stay-at-login" the user leaves the login dialog open and says "login shown".
// Either line ends with whether the program's own handlers of SIGINT and SIGTERM are in place.
// With "--open-sketch" the logged-in user opens the first demo sketch in the editor and says
// "script running" once a script of its drawing runs (the test made them loop).
#include "app/EndSignals.h"
#include "app/MainDedar.h"
#include "app/PasswDedar.h"
#include "app/Program.h"
#include "editor/DrawDedar.h"
#include "lib/UserProg.h"
#include "platform/base/GuardedApplication.h"
#include "script/host/ScriptRunWatch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kLookEveryMs = 10;

void Say(const char* what) {
    std::printf("%s, %s\n", what, TEndSignals::InPlace() ? "end signals handled" : "end signals lost");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    const bool stayAtLogin = argc > 1 && std::strcmp(argv[1], "--stay-at-login") == 0;
    const bool openSketch = argc > 1 && std::strcmp(argv[1], "--open-sketch") == 0;
    bool typed = false;
    QTimer running;  // looks from inside the script's time slice
    QObject::connect(&running, &QTimer::timeout, [&] {
        if (!TScriptRunWatch::AnyRunning()) return;
        Say("script running");
        running.stop();
    });
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* login = qobject_cast<TfmDedarPassw*>(QApplication::activeModalWidget());
        if (login && stayAtLogin) {
            Say("login shown");
            user.stop();
        } else if (login && !typed) {
            typed = true;
            login->edUserName->setText(QStringLiteral("admin"));
            login->edPassword->setText(QStringLiteral("admin"));
            login->bbOkBtn->click();
        } else if (typed && !login && UserProg.UserName == QStringLiteral("admin")) {
            user.stop();
            if (!openSketch) {
                Say("logged in");
                return;
            }
            TfmMainDedar* main = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<TfmMainDedar*>(w)) main = m;
            running.start(kLookEveryMs);
            auto* editor = TMDIChildBase::Create<TfmDrawDedar>(main);
            editor->SelDedarProj(false, 1, QDateTime(QDate(2024, 1, 25), QTime(11, 0)));
        }
    });
    user.start(kLookEveryMs);
    return RunDedar(app);
}
