#pragma once
// SIGINT and SIGTERM (a desktop logout, a `kill`, Ctrl+C in a terminal) end the program the
// way "Выход" does, without its question; a second signal ends it at once. The handler only
// writes the signal's number into a pipe; the main loop reads it and emits endRequested.
//
// The embedded database engine puts handlers of its own for both signals in place when it
// first attaches (they shut its attachments down and leave the program running without its
// databases): Reinstall() puts this program's back after a login.
#include <QObject>

class QSocketNotifier;

class TEndSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one object at a time.
    explicit TEndSignals(QObject* parent = nullptr);
    // The default handlers again.
    ~TEndSignals() override;
    TEndSignals(const TEndSignals&) = delete;
    TEndSignals& operator=(const TEndSignals&) = delete;

    // Installs the handlers again, over any a library put in place since; nothing when no
    // object is there.
    static void Reinstall();
    // Whether this program's handlers are the ones in place for both signals.
    static bool InPlace();

signals:
    // The first SIGINT or SIGTERM, in the main loop.
    void endRequested(int signalNumber);

private:
    void ReadSignal();
    QSocketNotifier* notifier_ = nullptr;
};
