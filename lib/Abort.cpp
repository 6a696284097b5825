/*
 * Abort leaves an operation by throwing EAbort, which GuardEvent turns into a silent false; other
 * exceptions are shown before it returns false.
 */
#include "lib/Abort.h"

#include "lib/VMess.h"

#include <QString>

void Abort() { throw EAbort(); }

bool GuardEvent(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
    return false;
}
