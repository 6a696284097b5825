// SIGINT and SIGTERM end the program the way "Выход" does, without its question: the program
// runs as a child process over its own demo set, as a desktop logout or a kill meets it; a
// second signal ends it at once; a handler a library put in place is replaced after a login.
#include "app/EndSignals.h"
#include "app/UnattendedEnd.h"
#include "platform/base/DialogService.h"
#include "platform/data/SqlQuery.h"
#include "tests/fixtures/db/DemoSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Generous: the machine may be busy with other builds.
constexpr int kStartMs = 60000;
constexpr int kEndMs = 30000;

// The program with a user who logs in (tests/app/program), as a child process; `prepare`
// changes its demo set before it starts.
class Program {
public:
    explicit Program(const QStringList& arguments, const std::function<void(DemoSet&)>& prepare = {}) {
        if (prepare) prepare(demo_);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DEDAR_HOME"), demo_.folder());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), demo_.folder());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(DEDAR_LOGGED_IN_PROGRAM), arguments);
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            ::kill(pid_t(process_.processId()), SIGKILL);
            process_.waitForFinished(kEndMs);
        }
    }
    // The first line the program says, once it is whole; empty when it ended or took too
    // long first.
    QByteArray FirstLine() {
        while (!said_.contains('\n')) {
            if (!process_.waitForReadyRead(kStartMs)) return {};
            said_ += process_.readAllStandardOutput();
        }
        return said_.left(said_.indexOf('\n'));
    }
    // Sends the signal and waits for the end: the exit status, or -1 when it did not end
    // normally in time.
    int EndBy(int signalNumber) {
        ::kill(pid_t(process_.processId()), signalNumber);
        if (!process_.waitForFinished(kEndMs) || process_.exitStatus() != QProcess::NormalExit) return -1;
        return process_.exitCode();
    }
    QString File(const QString& name) const { return demo_.file(name); }

private:
    DemoSet demo_;
    QProcess process_;
    QByteArray said_;
};

}  // namespace

// After a login (the embedded engine attached, with handlers of its own) and at the login
// dialog: status 0; the logged-in program writes its layout file as "Выход" does.
TEST(EndOnSignal, TheProgramEndsLikeExitWithoutTheQuestion) {
    struct Case {
        int signalNumber;
        bool logIn;
    };
    for (const Case c : {Case{SIGTERM, true}, Case{SIGINT, true}, Case{SIGTERM, false}}) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signalNumber << (c.logIn ? " logged in" : " at the login"));
        Program program(c.logIn ? QStringList() : QStringList{QStringLiteral("--stay-at-login")});
        ASSERT_EQ(program.FirstLine(), c.logIn ? "logged in, end signals handled" : "login shown, end signals handled");
        const QString layout = program.File(QStringLiteral("dedar.dfm"));
        ASSERT_FALSE(QFileInfo::exists(layout));
        EXPECT_EQ(program.EndBy(c.signalNumber), 0);
        EXPECT_EQ(QFileInfo::exists(layout), c.logIn);
    }
}

// A script that loops under an editor's drawing is stopped, and the program ends as without it.
TEST(EndOnSignal, AScriptThatLoopsIsStoppedFirst) {
    Program program({QStringLiteral("--open-sketch")}, [](DemoSet& demo) {
        std::unique_ptr<SqlConnection> db = demo.open(QStringLiteral("dedar.fdb"));
        SqlQuery loop(db.get());
        loop.SetSQL(QStringLiteral("UPDATE SCRIPTS_DEDAR SET SCRIPTDATA = 'begin while True do ; end;' WHERE ENVENTSHKAFID = 1"));
        loop.ExecSQL();
        db->close();
    });
    ASSERT_EQ(program.FirstLine(), "script running, end signals handled");
    EXPECT_EQ(program.EndBy(SIGTERM), 0);
}

// A second signal, while the first is still being handled, ends the program at once with the
// status a shell reports for the signal.
TEST(EndOnSignalDeathTest, ASecondSignalEndsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TEndSignals handlers;
            std::raise(SIGTERM);
            std::raise(SIGTERM);
        },
        testing::ExitedWithCode(128 + SIGTERM), "");
}

// What a library installed over the program's handlers is replaced by Reinstall; the first
// signal then reaches the main loop.
TEST(EndOnSignal, ReinstallTakesTheSignalsBack) {
    TEndSignals handlers;
    QSignalSpy ended(&handlers, &TEndSignals::endRequested);
    std::signal(SIGINT, SIG_IGN);  // as a library would put its own
    TEndSignals::Reinstall();
    std::raise(SIGINT);
    ASSERT_TRUE(ended.wait(kEndMs));
    EXPECT_EQ(ended.takeFirst().at(0).toInt(), SIGINT);
}

namespace {

// Nobody answers while the program ends on a signal: the answer that keeps the user's work,
// never one that writes over another workstation's.
TEST(EndOnSignal, TheEndsAnswersKeepWorkAndWriteOverNothing) {
    const std::unique_ptr<DialogService> nobody = MakeUnattendedDialogs();
    EXPECT_TRUE(nobody->unattended());
    EXPECT_TRUE(nobody->askYesNo(QStringLiteral("Сохранить данные?"), QStringLiteral("Выход"), DialogIcon::Information));
    EXPECT_FALSE(nobody->askOverwrite(QStringLiteral("Эскиз № 1 сохранён с другого рабочего места ... Записать?"),
                                      QStringLiteral("Сохранение")));
    EXPECT_FALSE(MakeWidgetDialogs()->unattended());
}

}  // namespace
