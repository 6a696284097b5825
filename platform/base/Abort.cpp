#include "platform/base/Abort.h"

#include "platform/base/DialogService.h"

#include <QString>

void Abort() { throw EAbort(); }

bool GuardEvent(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        Dialogs().showError(QString::fromUtf8(e.what()));
    } catch (...) {
        Dialogs().showError(QStringLiteral("Unknown error"));
    }
    return false;
}
