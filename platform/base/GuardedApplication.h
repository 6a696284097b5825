#pragma once
// The application object of the programs: no exception leaves Qt's event dispatch. Whatever an
// event handler, slot, timer or queued call throws ends that handler alone, as GuardEvent
// ends a body: a silent abort quietly, any other error in the error box (and the log); the
// program goes on with its windows and their unsaved work.
#include <QApplication>

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
