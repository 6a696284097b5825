#pragma once
// The interpreter's errors. Scripts see the class library's exception family (Exception and
// its descendants, matched by `on E: EConvertError do`); the interpreter's own error,
// EScriptInterpError, carries a code of the message table, the position in the script text,
// and after positioning the unit name and line.
#include "platform/base/LibErrors.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <exception>

// The interpreter's error with a code of the 48-entry message table.
class EScriptInterpError : public EClassLibError {
public:
    explicit EScriptInterpError(int code, int position = -1, QString argument1 = {},
                                QString argument2 = {});
    const char* className() const override { return "EScriptInterpError"; }
    bool inheritsFrom(QStringView name) const override;

    int Code = 0;
    int Position = -1;
    QString Argument1;
    QString Argument2;
    QString UnitName;
    int Line = -1;
    QString Text;  // the message as first composed, before unit and line were added
    bool Positioned = false;

    // Code 2 with "<what> not implemented" as its argument.
    static EScriptInterpError notImplemented(const QString& what, int position = -1);
    // Takes the other's message; code, position, arguments and Text only from a script error.
    void copyFrom(const std::exception& other);
    // Positioned false, arguments and UnitName empty, Position and Line -1 (Code and Text stay).
    void clear();
    // Adds unit and line once (see ScriptError.cpp); the text is the unit's whole text and
    // readPosition the reader's position, used when Position is still -1.
    void positionIn(const QString& unitName, QStringView unitText, int readPosition,
                    int lineOffset = 0);
};

// Code 0 "Ok", the error before any: made once, copied cheaply.
const EScriptInterpError& NoScriptError();

// The table's text for a code formatted with two arguments; empty for a code it lacks.
QString ScriptErrorMessage(int code, const QString& argument1 = {}, const QString& argument2 = {});
// The table's raw text for a code (with its placeholders); empty for a code it lacks.
QString ScriptErrorText(int code);
// Number of entries in the message table (48).
int ScriptErrorTableSize();

// Positions `error` when it leaves a unit: a script error positions itself; any other
// exception leaves its own object alone and positions `lastError` (code 6, its message)
// unless lastError is already positioned. Afterwards a positioned script error is copied
// into lastError. Used by the evaluator for every exception that leaves a unit's code.
void AnnotateScriptError(std::exception& error, EScriptInterpError& lastError,
                         const QString& unitName, QStringView unitText, int readPosition,
                         int lineOffset = 0);

// Throws code `code` with the arguments.
[[noreturn]] void RaiseScriptError(int code, int position = -1, const QString& argument1 = {},
                                   const QString& argument2 = {});

// The class library's access violation for a script that uses an object after it was freed
// (by the script, by its owner or by the program).
[[noreturn]] void RaiseFreedObject();

// The end of a run that was stopped from outside (the user, a window that closes, the program
// that ends): error 3 "User break", which no handler of the script catches.
[[noreturn]] void RaiseRunStop();
bool IsRunStop(const std::exception& error);

// The largest string and array a script may make: far beyond any script of the system, and
// small enough that a runaway one ends its run with a script error long before it takes the
// workstation's memory (a string's characters take 2 bytes, an array's elements up to 24).
constexpr int kMaxScriptStringLength = 1 << 22;
constexpr int64_t kMaxScriptArrayElements = 1 << 22;
[[noreturn]] void RaiseStringTooLong(int64_t length);
[[noreturn]] void RaiseArrayTooLarge(int64_t elements);
// Error 2 for a string of `length` characters past the limit; nothing below it.
inline void CheckScriptStringLength(int64_t length) {
    if (length > kMaxScriptStringLength) RaiseStringTooLong(length);
}

// Script error codes named where the engine raises them.
namespace se {
enum Code : int {
    Ok = 0, Unknown = 1, Internal = 2, UserBreak = 3, ReRaise = 4, InUnit = 5, ExternalInUnit = 6,
    AccessDenied = 7, RecordNotDefined = 31, StackOverflow = 52, TypeMismatch = 53,
    MainUndefined = 55, UnitNotFound = 56, EventNotRegistered = 57, DfmNotFound = 58,
    Remark = 101, Expected = 103, Undeclared = 104, MustBeBoolean = 105, ClassRequired = 106,
    NotBeforeElse = 107, MustBeInteger = 108, RecordRequired = 109, MissingOperator = 110,
    Redeclared = 111, IndexOutOfBounds = 171, TooManyBounds = 172, NotEnoughBounds = 173,
    InvalidDimension = 174, InvalidRange = 175, ArrayRequired = 176, TooManyParams = 181,
    NotEnoughParams = 182, Incompatible = 183, LoadLibrary = 184, ExtArgType = 185,
    ExtResultType = 186, ProcAddress = 187, ExtArgType2 = 188, ExtResultType2 = 189,
    CallConvention = 190, CallFailed = 201, WordExpression = 301, WordIdentifier = 302,
    WordDeclaration = 303, WordEndOfFile = 304, WordClassDeclaration = 305,
    NoImplementation = 401,
};
}  // namespace se
