/*
 * Stores XML error texts and extracts a readable message from any standard exception.
 */
#include "lib/XMLException.h"

// utf8_ keeps the bytes alive that what() points to.
EXMLException::EXMLException(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8()) {}

QString ErrorMessage(const std::exception& e) {
    if (auto* x = dynamic_cast<const EXMLException*>(&e)) return x->message();
    if (auto* c = dynamic_cast<const EClassLibError*>(&e)) return c->message();
    return QString::fromUtf8(e.what());
}
