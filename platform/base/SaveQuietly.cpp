/*
 * Runs a save callback and absorbs its failure: EAbort without a trace, other standard exceptions
 * with a logged warning.
 */
#include "platform/base/SaveQuietly.h"

#include "platform/base/Abort.h"

#include <QtGlobal>

void SaveQuietly(const char* what, const std::function<void()>& save) {
    try {
        save();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        qWarning("%s was not saved: %s", what, e.what());
    }
}
