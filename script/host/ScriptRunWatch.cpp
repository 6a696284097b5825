#include "script/host/ScriptRunWatch.h"

#include "platform/base/DialogService.h"
#include "platform/base/FormatSettings.h"
#include "script/ScriptError.h"
#include "script/host/ScriptWaitWindow.h"

#include <QApplication>
#include <algorithm>
#include <vector>

namespace {

// The runs in progress, outermost first: a run nested in another (started by a window event
// its time slice handled, or by the script itself) comes after it.
std::vector<TScriptRunWatch*>& Runs() {
    static std::vector<TScriptRunWatch*> runs;
    return runs;
}

int g_waitDelayMs = TScriptRunWatch::kWaitWindowDelayMs;
bool g_stoppedForGood = false;

// Slices come every few milliseconds while statements run; a longer gap is a wait.
constexpr qint64 kLongestSliceGapMs = 100;

}  // namespace

TScriptRunWatch::TScriptRunWatch(const TScriptRunKind& kind, const QObject* owner, QWidget* window)
    : kind_(kind), owner_(owner), window_(window) {
    clock_.start();
    Runs().push_back(this);
}

TScriptRunWatch::~TScriptRunWatch() {
    delete waitWindow_.data();  // unless it went with the window it stood over
    std::vector<TScriptRunWatch*>& runs = Runs();
    runs.erase(std::remove(runs.begin(), runs.end(), this), runs.end());
}

void TScriptRunWatch::Slice() {
    if (stopped_) RaiseRunStop();
    // Time the script waited for the user (a box it showed) or for one long call is no time
    // it hung in its statements: a gap between slices counts for at most kLongestSliceGapMs.
    const qint64 now = clock_.elapsed();
    busyMs_ += std::min(now - lastSliceMs_, kLongestSliceGapMs);
    lastSliceMs_ = now;
    if (!waitAsked_ && busyMs_ >= g_waitDelayMs) showWaitWindow();
    if (QCoreApplication::instance()) {
        // The events belong to other windows and commands: the program's formats and boxes.
        ScopedProgramFormatSettings program;
        ScopedEventSlice slice;
        QCoreApplication::processEvents();
    }
    if (stopped_) RaiseRunStop();
}

void TScriptRunWatch::Stop() {
    std::vector<TScriptRunWatch*>& runs = Runs();
    auto it = std::find(runs.begin(), runs.end(), this);
    for (; it != runs.end(); ++it) {
        (*it)->stopped_ = true;
        if ((*it)->waitWindow_) (*it)->waitWindow_->ShowStopping();
    }
}

void TScriptRunWatch::showWaitWindow() {
    // Only a program with windows shows one (the render command and tests without widgets
    // do not).
    waitAsked_ = true;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    waitWindow_ = new TScriptWaitWindow(ScriptRunTitle(kind_), window_ ? window_.data() : QApplication::activeWindow());
    QObject::connect(waitWindow_, &TScriptWaitWindow::StopAsked, [this] { Stop(); });
    if (stopped_) waitWindow_->ShowStopping();
    waitWindow_->show();
    waitWindow_->raise();
}

bool TScriptRunWatch::AnyRunning() { return !Runs().empty(); }

void TScriptRunWatch::StopAll() {
    if (!Runs().empty()) Runs().front()->Stop();
}

void TScriptRunWatch::StopAllForGood() {
    g_stoppedForGood = true;
    StopAll();
}

bool TScriptRunWatch::StoppedForGood() { return g_stoppedForGood; }

void TScriptRunWatch::StopRuns(const QObject* owner) {
    for (TScriptRunWatch* run : Runs()) {
        if (run->owner_ != owner) continue;
        run->Stop();
        return;
    }
}

TScriptWaitWindow* TScriptRunWatch::WaitWindow() {
    const std::vector<TScriptRunWatch*>& runs = Runs();
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if ((*it)->waitWindow_) return (*it)->waitWindow_.data();
    return nullptr;
}

void TScriptRunWatch::SetWaitWindowDelay(int milliseconds) {
    g_waitDelayMs = milliseconds < 0 ? kWaitWindowDelayMs : milliseconds;
}
