/*
 * Catches whatever an event handler throws, hands it to ShowCaughtError and answers false for that
 * event.
 */
#include "platform/base/GuardedApplication.h"

#include "platform/base/Abort.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCaughtError(std::current_exception());
        return false;
    }
}
