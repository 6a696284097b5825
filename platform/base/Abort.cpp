/*
 * Turns what an event handler threw into silence or a message: GuardEvent hands its body's
 * exception to ShowCaughtError, which drops EAbort and logs and shows the rest.
 */
#include "platform/base/Abort.h"

#include "platform/base/DialogService.h"

#include <QString>

void Abort() { throw EAbort(); }

bool GuardEvent(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (...) {
        ShowCaughtError(std::current_exception());
    }
    return false;
}

void ShowCaughtError(const std::exception_ptr& error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    qWarning("error: %s", qUtf8Printable(text));
    Dialogs().showError(text);
}
