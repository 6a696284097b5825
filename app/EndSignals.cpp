/*
 * Carries the first end signal out of the handler into the Qt main loop through a socket pair. The
 * state is global because a signal handler has no object to work on, which is why one TEndSignals
 * may exist at a time.
 */
#include "app/EndSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array kEndSignals{SIGINT, SIGTERM};

// The pipe from the handler to the main loop, and whether a signal came already. Only these
// are touched in the handler (async-signal-safe).
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_received = 0;
bool g_installed = false;

extern "C" void OnEndSignal(int signalNumber) {
    // For SIGINT, number 2, the exit status is 130.
    if (g_received) _exit(128 + signalNumber);  // the second one: at once, as the signal would
    g_received = 1;
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char number = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
    errno = saved;
}

void Install(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be restarted go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int s : kEndSignals) sigaction(s, &action, nullptr);
}

}  // namespace

TEndSignals::TEndSignals(QObject* parent) : QObject(parent) {
    if (g_installed) throw std::logic_error("the end signals are handled by one object at a time");
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        throw std::runtime_error("no pipe for the end signals");
    g_received = 0;
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TEndSignals::ReadSignal);
    // Last, so that the handler finds an open pipe to write to.
    Install(OnEndSignal);
    g_installed = true;
}

TEndSignals::~TEndSignals() {
    // The handler goes first, then the notifier, and the descriptors both use are closed last.
    Install(SIG_DFL);
    g_installed = false;
    delete notifier_;
    for (int& fd : g_pipe) {
        ::close(fd);
        fd = -1;
    }
}

void TEndSignals::Reinstall() {
    if (g_installed) Install(OnEndSignal);
}

bool TEndSignals::InPlace() {
    for (int s : kEndSignals) {
        struct sigaction current {};
        // With SA_SIGINFO the other handler member is the valid one, so sa_handler must not be
        // compared.
        if (sigaction(s, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) || current.sa_handler != OnEndSignal)
            return false;
    }
    return true;
}

void TEndSignals::ReadSignal() {
    char number = 0;
    if (::read(g_pipe[0], &number, 1) == 1) emit endRequested(int(number));
}
