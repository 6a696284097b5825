// The program's start as the user waits for it, in fresh processes: from starting the process
// to the login dialog painted, beside a minimal Qt program that shows a dialog of the same
// kind (two fields, a label, two buttons) and stops at its first paint, measured in turns in
// the same run. Target: within 2x. Then the memory the program holds after logging in on a
// copy of the demo database set (resident, and the anonymous share of it). Target: at most
// 65 MB resident.
//
// The benchmark runs itself as the child of each turn: "--child=program" is the program's own
// start (RunDedar) watched by an event filter, "--child=dialog" the minimal program. Each child
// prints what it measured and ends at once.
#include "app/LoginSession.h"
#include "app/MainDedar.h"
#include "app/PasswDedar.h"
#include "app/PasswordHash.h"
#include "app/Program.h"
#include "lib/ProgramFolder.h"
#include "platform/base/GuardedApplication.h"
#include "tests/fixtures/db/DemoSet.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kTurns = 5;
// A child that has not ended by then has hung (a question nobody answers): it is ended.
constexpr unsigned kChildLimitSeconds = 60;
const char* kStartVariable = "DEDAR_BENCH_START_NS";

int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double OwnCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Milliseconds since the parent started this process.
double SinceStartMs() { return double(MonotonicNs() - std::atoll(std::getenv(kStartVariable))) / 1e6; }

// A line of /proc/self/status in kilobytes ("VmRSS", "RssAnon").
long StatusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(line.indexOf(':') + 1).trimmed().split(' ').front().toLong();
    return -1;
}

// Prints the first paint of the watched dialog: wall and processor milliseconds since start.
void ReportPaint() {
    std::printf("paint %.2f %.2f\n", SinceStartMs(), OwnCpuMs());
    std::fflush(stdout);
}

// The program's start: the login dialog's first paint, then the login and the main window.
class ProgramWatch : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || painted_) return false;
        auto* dialog = qobject_cast<TfmDedarPassw*>(o);
        if (!dialog) return false;
        painted_ = true;
        ReportPaint();
        QTimer::singleShot(0, dialog, [dialog] {
            dialog->edUserName->setText(QStringLiteral("admin"));
            dialog->edPassword->setText(QStringLiteral("admin"));
            dialog->bbOkBtn->click();
        });
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [] {
            if (QApplication::activeModalWidget()) return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* main = qobject_cast<TfmMainDedar*>(w);
                if (!main || !main->isEnabled()) continue;
                main->repaint();
                QCoreApplication::processEvents();
                std::printf("memory %ld %ld\n", StatusKb("VmRSS"), StatusKb("RssAnon"));
                std::fflush(stdout);
                _exit(0);
            }
        });
        poll->start(5);
        return false;
    }

private:
    bool painted_ = false;
};

int RunProgramChild(int argc, char** argv) {
    alarm(kChildLimitSeconds);
    GuardedApplication app(argc, argv);
    ProgramWatch watch;
    app.installEventFilter(&watch);
    return RunDedar(app);
}

class DialogWatch : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && qobject_cast<QDialog*>(o)) {
            ReportPaint();
            _exit(0);
        }
        return false;
    }
};

// The yardstick: a plain Qt program showing a small dialog.
int RunDialogChild(int argc, char** argv) {
    alarm(kChildLimitSeconds);
    QApplication app(argc, argv);
    DialogWatch watch;
    app.installEventFilter(&watch);
    QDialog dialog;
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("Вход")));
    form->addRow(QStringLiteral("Имя"), new QLineEdit);
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Пароль"), password);
    form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    dialog.show();
    return app.exec();
}

struct Turn {
    bool ok = false;
    double paintMs = 0, paintCpuMs = 0;
    long rssKb = 0, anonKb = 0;
};

// Runs one child to its end and reads what it printed.
Turn RunChild(const char* mode) {
    Turn turn;
    int out[2];
    if (pipe(out) != 0) return turn;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toStdString();
    const std::string modeArg = std::string("--child=") + mode;
    char* args[] = {const_cast<char*>(self.c_str()), const_cast<char*>(modeArg.c_str()), nullptr};
    qputenv(kStartVariable, QByteArray::number(qlonglong(MonotonicNs())));
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return turn;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    for (const QByteArray& line : QByteArray::fromStdString(text).split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() == 3 && w[0] == "paint") {
            turn.paintMs = w[1].toDouble();
            turn.paintCpuMs = w[2].toDouble();
            turn.ok = true;
        } else if (w.size() == 3 && w[0] == "memory") {
            turn.rssKb = w[1].toLong();
            turn.anonKb = w[2].toLong();
        }
    }
    return turn;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A demo set whose administrator's password is "admin", as the program's folder.
void PrepareDemoSet(DemoSet& demo) {
    qputenv("DEDAR_HOME", demo.folder().toUtf8());
    qputenv("XDG_CONFIG_HOME", demo.folder().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto users = demo.open(QStringLiteral("users.fdb"));
    QSqlQuery q(users->database());
    q.prepare(QStringLiteral("UPDATE USERS SET DBPASSWORD = ? WHERE USER_NAME = 'ADMIN'"));
    q.addBindValue(HashPassword(QStringLiteral("admin"), kPasswordHashIterations));
    if (!q.exec()) std::fprintf(stderr, "the administrator's password was not set\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--child=program") return RunProgramChild(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--child=dialog") return RunDialogChild(argc, argv);
    std::vector<double> program, programCpu, dialog, dialogCpu, rss, anon;
    {
        QCoreApplication app(argc, argv);
        DemoSet demo;
        PrepareDemoSet(demo);
        for (int i = 0; i < kTurns; ++i) {
            const Turn p = RunChild("program"), d = RunChild("dialog");
            if (!p.ok || !d.ok || p.rssKb <= 0) {
                std::fprintf(stderr, "turn %d: a child gave no figures\n", i + 1);
                return 1;
            }
            program.push_back(p.paintMs);
            programCpu.push_back(p.paintCpuMs);
            dialog.push_back(d.paintMs);
            dialogCpu.push_back(d.paintCpuMs);
            rss.push_back(p.rssKb / 1024.0);
            anon.push_back(p.anonKb / 1024.0);
        }
    }
    std::printf("Start to the painted login dialog against a minimal Qt dialog program, fresh processes,\n"
                "median of %d turns in the same run\n", kTurns);
    std::printf("start (wall) program %8.1f ms   minimal dialog %8.1f ms   ratio %.2f   (target <= 2)\n",
                Median(program), Median(dialog), Median(program) / Median(dialog));
    std::printf("start (CPU)  program %8.1f ms   minimal dialog %8.1f ms   ratio %.2f   (target <= 2)\n",
                Median(programCpu), Median(dialogCpu), Median(programCpu) / Median(dialogCpu));
    std::printf("memory after login: resident %.1f MB (target <= 65), anonymous %.1f MB\n", Median(rss),
                Median(anon));
    return 0;
}
