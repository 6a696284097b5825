#pragma once
// The runs of the script host in progress, so that they can be stopped from outside: by the
// user ("Прервать" of the wait window that a run longer than about two seconds shows), by a
// window whose scripts run when it closes, by the program when it ends. A stopped run ends at
// its next time slice with error 3, which no handler of the script catches; stopping a run
// stops the runs nested in it as well (they are what it waits for).
//
//   TScriptRunWatch watch(kind, &host, editorWindow);   // one run
//   interp.OnStatement = [&](auto*) { watch.Slice(); };   // events, the wait window, the stop
//   TScriptRunWatch::StopAllForGood();                   // the program ends
#include "script/host/ScriptRunReport.h"
#include "script/host/ScriptWaitWindow.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QObject;
class QWidget;

class TScriptRunWatch {
public:
    // How long a run goes before its wait window shows, in milliseconds: long enough that
    // ordinary scripts never show it, short enough that a hanging one is seen at once.
    static constexpr int kWaitWindowDelayMs = 2000;

    // `kind` is the script, named for the user when the run is long; `owner` is what the run
    // belongs to (its host), `window` the window it works for (its wait window stays over it).
    TScriptRunWatch(const TScriptRunKind& kind, const QObject* owner, QWidget* window);
    ~TScriptRunWatch();
    TScriptRunWatch(const TScriptRunWatch&) = delete;
    TScriptRunWatch& operator=(const TScriptRunWatch&) = delete;

    // The run's time slice: window events are handled (as the program formats its numbers),
    // the wait window shows once the run is long; error 3 when the run was stopped, before or
    // while the events were handled.
    void Slice();
    // Stops this run and the runs nested in it.
    void Stop();

    static bool AnyRunning();
    // Stops every run in progress.
    static void StopAll();
    // The program ends: every run in progress stops, and no later run starts (the host asks
    // StoppedForGood first).
    static void StopAllForGood();
    static bool StoppedForGood();
    // Stops the runs of `owner` (the first of them and whatever runs nested in it).
    static void StopRuns(const QObject* owner);
    // The wait window on top (of the innermost run that shows one); null when none shows.
    static TScriptWaitWindow* WaitWindow();
    // For tests: the delay before the wait window; a negative value restores kWaitWindowDelayMs.
    static void SetWaitWindowDelay(int milliseconds);

private:
    void showWaitWindow();

    TScriptRunKind kind_;
    const QObject* owner_;
    QPointer<QWidget> window_;
    QElapsedTimer clock_;
    qint64 lastSliceMs_ = 0;
    qint64 busyMs_ = 0;  // the time spent in statements
    bool stopped_ = false;
    bool waitAsked_ = false;
    QPointer<TScriptWaitWindow> waitWindow_;
};
