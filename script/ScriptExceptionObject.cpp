/*
 * Lets scripts inspect, change and raise again a native exception. The constructor copies message,
 * class name and help context out of the kept exception; the script edits these copies, and raise
 * writes them back before it throws. The free functions supply the names and ancestry, with
 * fallbacks for exceptions outside the class library.
 */
#include "script/ScriptExceptionObject.h"

#include "platform/base/Abort.h"
#include "script/ScriptError.h"

namespace {
bool Same(QStringView a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
}  // namespace

QString ScriptExceptionClassName(const std::exception& e) {
    if (auto* c = dynamic_cast<const EClassLibError*>(&e)) return QLatin1String(c->className());
    if (dynamic_cast<const EAbort*>(&e)) return QStringLiteral("EAbort");
    return QStringLiteral("Exception");
}

bool ScriptExceptionInheritsFrom(const std::exception& e, QStringView className) {
    if (auto* c = dynamic_cast<const EClassLibError*>(&e)) return c->inheritsFrom(className);
    if (dynamic_cast<const EAbort*>(&e) && Same(className, "EAbort")) return true;
    return Same(className, "Exception");
}

QString ScriptExceptionMessage(const std::exception& e) {
    if (auto* c = dynamic_cast<const EClassLibError*>(&e)) return c->message();
    return QString::fromUtf8(e.what());
}

TScriptExceptionObject::TScriptExceptionObject(std::exception_ptr exception, QObject* parent)
    : exception_(std::move(exception)) {
    setParent(parent);
    try {
        // An exception_ptr can't be read directly, so it is thrown and caught here; it must not be
        // null.
        std::rethrow_exception(exception_);
    } catch (const std::exception& e) {
        message_ = ScriptExceptionMessage(e);
        className_ = ScriptExceptionClassName(e);
        if (auto* c = dynamic_cast<const EClassLibError*>(&e)) helpContext_ = c->helpContext();
    } catch (...) {
        className_ = QStringLiteral("Exception");
    }
}

void TScriptExceptionObject::raise() const {
    try {
        std::rethrow_exception(exception_);
    } catch (EClassLibError& e) {
        e.setMessage(message_);
        e.setHelpContext(helpContext_);
        // Rethrows the same object with its exact class; "throw e" would cut it down to
        // EClassLibError. Exceptions of other kinds pass by unchanged, without the script's edits.
        throw;
    }
}
