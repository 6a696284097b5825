#pragma once
// The class library's exception family: Exception and its descendants, thrown by the library
// code (the XML serializer, lists) and by the scripts' standard library, and matched by name
// in a script's `on E: EConvertError do`. Each class knows its script-visible name and its
// parents, so a handler for EIntError also takes EDivByZero. The silent abort (EAbort) stays
// the platform's own class.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <exception>

// Base of the family ("Exception"): a message and a help context number.
class EClassLibError : public std::exception {
public:
    explicit EClassLibError(QString message, int helpContext = 0);
    const QString& message() const { return message_; }
    void setMessage(QString message);
    int helpContext() const { return helpContext_; }
    void setHelpContext(int helpContext) { helpContext_ = helpContext; }
    const char* what() const noexcept override { return utf8_.constData(); }
    // The script-visible class name ("Exception" here).
    virtual const char* className() const { return "Exception"; }
    // True when the exception's class is `name` or descends from it (letter case ignored).
    virtual bool inheritsFrom(QStringView name) const;

private:
    QString message_;
    QByteArray utf8_;
    int helpContext_ = 0;
};

#define DEDAR_LIB_ERROR(Name, Parent)                                              \
    class Name : public Parent {                                                   \
    public:                                                                        \
        using Parent::Parent;                                                      \
        const char* className() const override { return #Name; }                   \
        bool inheritsFrom(QStringView name) const override {                       \
            return name.compare(QLatin1String(#Name), Qt::CaseInsensitive) == 0 ||  \
                   Parent::inheritsFrom(name);                                     \
        }                                                                          \
    }

// Memory errors.
DEDAR_LIB_ERROR(EHeapException, EClassLibError);
DEDAR_LIB_ERROR(EOutOfMemory, EHeapException);
DEDAR_LIB_ERROR(EInvalidPointer, EHeapException);
// File input and output.
DEDAR_LIB_ERROR(EInOutError, EClassLibError);
// Faults the processor reports.
DEDAR_LIB_ERROR(EExternal, EClassLibError);
DEDAR_LIB_ERROR(EIntError, EExternal);
// Integer division or remainder by zero.
DEDAR_LIB_ERROR(EDivByZero, EIntError);
// An index outside its range ("range check error").
DEDAR_LIB_ERROR(ERangeError, EIntError);
// An integer result outside its type's range ("Integer overflow").
DEDAR_LIB_ERROR(EIntOverflow, EIntError);
DEDAR_LIB_ERROR(EMathError, EExternal);
DEDAR_LIB_ERROR(EInvalidOp, EMathError);
DEDAR_LIB_ERROR(EZeroDivide, EMathError);
DEDAR_LIB_ERROR(EOverflow, EMathError);
DEDAR_LIB_ERROR(EUnderflow, EMathError);
DEDAR_LIB_ERROR(EAccessViolation, EExternal);
DEDAR_LIB_ERROR(EPrivilege, EExternal);
DEDAR_LIB_ERROR(EControlC, EExternal);
DEDAR_LIB_ERROR(EExternalException, EExternal);
// A cast of a value that is no object to an object.
DEDAR_LIB_ERROR(EInvalidCast, EClassLibError);
// Conversion of a text that is no number or date ("'x' is not a valid integer value").
DEDAR_LIB_ERROR(EConvertError, EClassLibError);
// A value operation that the kinds do not support or a value conversion that fails; the
// evaluator reports it as error 53 "Type mistmatch".
DEDAR_LIB_ERROR(EVariantError, EClassLibError);
DEDAR_LIB_ERROR(EPropReadOnly, EClassLibError);
DEDAR_LIB_ERROR(EPropWriteOnly, EClassLibError);
DEDAR_LIB_ERROR(EAssertionFailed, EClassLibError);
DEDAR_LIB_ERROR(EAbstractError, EClassLibError);
DEDAR_LIB_ERROR(EIntfCastError, EClassLibError);
DEDAR_LIB_ERROR(EInvalidContainer, EClassLibError);
DEDAR_LIB_ERROR(EInvalidInsert, EClassLibError);
DEDAR_LIB_ERROR(EPackageError, EClassLibError);
// An index outside a list, a list of a wrong size.
DEDAR_LIB_ERROR(EListError, EClassLibError);
// "List index out of bounds (<index>)".
EListError ListIndexError(int index);
// Streams: files that cannot be made or opened, reads and writes that fall short.
DEDAR_LIB_ERROR(EStreamError, EClassLibError);
DEDAR_LIB_ERROR(EFCreateError, EStreamError);
DEDAR_LIB_ERROR(EFOpenError, EStreamError);
DEDAR_LIB_ERROR(EReadError, EStreamError);
DEDAR_LIB_ERROR(EWriteError, EStreamError);
// A failed call of the operating system ("System Error.  Code: 2. ...").
DEDAR_LIB_ERROR(EOSError, EClassLibError);
