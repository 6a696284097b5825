#pragma once
// A failure during installation that the run logs and counts: the class of the error and its
// message, shown in the log as "class: message.".
#include <QString>
#include <stdexcept>

class TSetupError : public std::runtime_error {
public:
    TSetupError(QString className_, QString message_)
        : std::runtime_error(message_.toStdString()), className(std::move(className_)), message(std::move(message_)) {}
    QString className;
    QString message;

    // The error line of the log.
    QString ErrorLine() const {
        QString text = message;
        while (text.endsWith(u'.')) text.chop(1);
        return className + QStringLiteral(": ") + text + u'.';
    }
};
