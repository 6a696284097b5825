#pragma once
// The exception classes as class values of scripts: one class per member of the class
// library's exception family, with the same parents, so that a script can name a class in an
// `on` handler, compare classes and ask an exception object for its class and ancestry. These
// classes only describe; the exception objects scripts hold are TScriptExceptionObject, whose
// class is looked up here by the native exception's class name (ScriptExceptionClass).
#include <QObject>
#include <QStringView>

namespace ScriptClass {

class Exception : public QObject {
    Q_OBJECT
};
class EAbort : public Exception {
    Q_OBJECT
};
class EHeapException : public Exception {
    Q_OBJECT
};
class EOutOfMemory : public EHeapException {
    Q_OBJECT
};
class EInvalidPointer : public EHeapException {
    Q_OBJECT
};
class EInOutError : public Exception {
    Q_OBJECT
};
class EExternal : public Exception {
    Q_OBJECT
};
class EIntError : public EExternal {
    Q_OBJECT
};
class EDivByZero : public EIntError {
    Q_OBJECT
};
class ERangeError : public EIntError {
    Q_OBJECT
};
class EIntOverflow : public EIntError {
    Q_OBJECT
};
class EMathError : public EExternal {
    Q_OBJECT
};
class EInvalidOp : public EMathError {
    Q_OBJECT
};
class EZeroDivide : public EMathError {
    Q_OBJECT
};
class EOverflow : public EMathError {
    Q_OBJECT
};
class EUnderflow : public EMathError {
    Q_OBJECT
};
class EAccessViolation : public EExternal {
    Q_OBJECT
};
class EPrivilege : public EExternal {
    Q_OBJECT
};
class EControlC : public EExternal {
    Q_OBJECT
};
class EExternalException : public EExternal {
    Q_OBJECT
};
class EInvalidCast : public Exception {
    Q_OBJECT
};
class EConvertError : public Exception {
    Q_OBJECT
};
class EVariantError : public Exception {
    Q_OBJECT
};
class EPropReadOnly : public Exception {
    Q_OBJECT
};
class EPropWriteOnly : public Exception {
    Q_OBJECT
};
class EAssertionFailed : public Exception {
    Q_OBJECT
};
class EAbstractError : public Exception {
    Q_OBJECT
};
class EIntfCastError : public Exception {
    Q_OBJECT
};
class EInvalidContainer : public Exception {
    Q_OBJECT
};
class EInvalidInsert : public Exception {
    Q_OBJECT
};
class EPackageError : public Exception {
    Q_OBJECT
};
class EOSError : public Exception {
    Q_OBJECT
};

}  // namespace ScriptClass

// The class value of an exception class name (letter case ignored); null for a name that is
// neither one of the family above nor registered with RegisterScriptExceptionClass.
const QMetaObject* ScriptExceptionClass(QStringView name);
// Adds an exception class of another unit (its class name without namespace is the script
// name), so that exception objects of that class report it.
void RegisterScriptExceptionClass(const QMetaObject* cls);
