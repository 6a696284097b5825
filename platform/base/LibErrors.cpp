/*
 * Keeps an exception's message in two forms and ends the lookup of classes by name.
 */
#include "platform/base/LibErrors.h"

EClassLibError::EClassLibError(QString message, int helpContext) : helpContext_(helpContext) {
    setMessage(std::move(message));
}

void EClassLibError::setMessage(QString message) {
    message_ = std::move(message);
    // what() points into these bytes, so they must change together with the message.
    utf8_ = message_.toUtf8();
}

// The derived classes' overrides try their own name, then their parent's, and end here.
bool EClassLibError::inheritsFrom(QStringView name) const {
    return name.compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0;
}

EListError ListIndexError(int index) {
    return EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
