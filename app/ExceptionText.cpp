/*
 * Tries DbError, then EClassLibError, then falls back to a plain exception; a lost database link
 * alone gives its bare message, without class name or closing full stop.
 */
#include "app/ExceptionText.h"

#include "platform/base/LibErrors.h"
#include "platform/data/DbError.h"

QString ExceptionText(const std::exception& error) {
    if (auto* db = dynamic_cast<const DbError*>(&error))
        return db->linkLost() ? db->message() : DbError::className() + QStringLiteral(": ") + db->message() + u'.';
    if (auto* lib = dynamic_cast<const EClassLibError*>(&error))
        return QLatin1String(lib->className()) + QStringLiteral(": ") + lib->message() + u'.';
    return QStringLiteral("Exception: ") + QString::fromUtf8(error.what()) + u'.';
}
