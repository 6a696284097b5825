// The program dedar with a user at the keyboard, for tests that start it as a child process
// over a copy of the demo set (DEDAR_HOME) and send it signals. The user logs in as the demo
// administrator; "logged in" on standard output says the main window is the user's. With the
// argument "--stay-at-login" the user leaves the login dialog open and says "login shown".
// Either line ends with whether the program's own handlers of SIGINT and SIGTERM are in place.
#include "app/EndSignals.h"
#include "app/PasswDedar.h"
#include "app/Program.h"
#include "platform/base/GuardedApplication.h"
#include "lib/UserProg.h"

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
    bool typed = false;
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
            Say("logged in");
            user.stop();
        }
    });
    user.start(kLookEveryMs);
    return RunDedar(app);
}
