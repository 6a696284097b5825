#pragma once
// An exception as scripts hold it: the object an 'on E: Exception do' handler names, and the
// object a script raises. It keeps the native exception and shows its message, help context
// and class name as published properties (E.Message). The constructors of Exception make one
// of these with make<E>(message); 'raise' throws the kept exception again. It is an instance
// of the script class Exception; ScriptExceptionClass tells its exact class by name.
#include "script/ScriptExceptionClasses.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <exception>

class TScriptExceptionObject : public ScriptClass::Exception {
    Q_OBJECT
    Q_PROPERTY(QString Message READ Message WRITE SetMessage)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    Q_PROPERTY(QString ClassName READ ClassName)
public:
    explicit TScriptExceptionObject(std::exception_ptr exception, QObject* parent = nullptr);

    template <class E>
    static TScriptExceptionObject* make(const QString& message, int helpContext = 0,
                                        QObject* parent = nullptr) {
        return new TScriptExceptionObject(std::make_exception_ptr(E(message, helpContext)), parent);
    }

    QString Message() const { return message_; }
    void SetMessage(const QString& message) { message_ = message; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int helpContext) { helpContext_ = helpContext; }
    QString ClassName() const { return className_; }
    // Throws the kept exception, with the message and help context as the script left them.
    [[noreturn]] void raise() const;

private:
    std::exception_ptr exception_;
    QString message_;
    int helpContext_ = 0;
    QString className_;
};

// The class name scripts see for a native exception ("Exception" for any foreign one).
QString ScriptExceptionClassName(const std::exception& e);
// True when the exception's class is `className` or descends from it.
bool ScriptExceptionInheritsFrom(const std::exception& e, QStringView className);
QString ScriptExceptionMessage(const std::exception& e);
