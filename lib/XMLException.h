#pragma once
// Errors of the XML serializer. Messages are kept as text so that the chain of element
// names ("(...)Error Processing XML - Name") can be built by wrapping the inner message.
#include "platform/base/LibErrors.h"

#include <QByteArray>
#include <QString>
#include <exception>

class EXMLException : public std::exception {
public:
    explicit EXMLException(QString message);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Stream and file errors of the text routines.
class EXMLIOException : public EXMLException {
public:
    using EXMLException::EXMLException;
};

// A value text that does not convert (number, date, enumeration name, character reference)
// raises the class library's EConvertError.

// The message of any caught error, as the user should read it.
QString ErrorMessage(const std::exception& e);
