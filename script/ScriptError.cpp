/*
 * Builds the interpreter's errors from a table of numbered texts and gives them their place in the
 * script. An error starts with its bare message, which Text keeps. When it leaves a unit,
 * AnnotateScriptError has positionIn compose the final message from Text and copies the result
 * into lastError; exceptions of other classes are left as they are, and only lastError describes
 * where they occurred. The Raise functions throw without adding a unit or line.
 */
#include "script/ScriptError.h"

#include "script/ScriptText.h"

#include <array>

bool EScriptInterpError::inheritsFrom(QStringView name) const {
    return name.compare(QLatin1String("EScriptInterpError"), Qt::CaseInsensitive) == 0 ||
           EClassLibError::inheritsFrom(name);
}

namespace {

struct ErrorEntry {
    int code;
    const char* text;
};

// The message table, in this order; its texts are shown to users as they stand.
constexpr std::array<ErrorEntry, 48> kMessages = {{
    {0, "Ok"},
    {1, "Unknown error"},
    {2, "Internal interpreter error: %s"},
    {3, "User break"},
    {4, "Re-raising an exception only allowed in exception handler"},
    {5, "Error in unit '%s' on line %d : %s"},
    {6, "External error in unit '%s' on line %d : %s"},
    {7, "Access denied to '%s'"},
    {31, "Record '%s' not defined"},
    {52, "Stack overflow"},
    {53, "Type mistmatch"},
    {55, "Function 'main' undefined"},
    {56, "Unit '%s' not found"},
    {57, "Event '%s' not registered"},
    {58, "Dfm '%s' not found"},
    {101, "Error in remark"},
    {103, "%s expected but %s found"},
    {104, "Undeclared identifer '%s'"},
    {105, "Type of expression must be boolean"},
    {106, "Class type required"},
    {107, " not allowed before else"},
    {108, "Type of expression must be integer"},
    {109, "Record, object or class type required"},
    {110, "Missing operator or semicolon"},
    {111, "Identifer redeclared: '%s'"},
    {171, "Array index out of bounds"},
    {172, "Too many array bounds"},
    {173, "Not enough array bounds"},
    {174, "Invalid array dimension"},
    {175, "Invalid array range"},
    {176, "Array type required"},
    {181, "Too many actual parameters"},
    {182, "Not enough parameters"},
    {183, "Incompatible types: '%s' and '%s'"},
    {184, "Error loading library '%s'"},
    {185, "Invalid type of argument in call to function '%s'"},
    {186, "Invalid type of result in call to function '%s'"},
    {187, "Can't get proc address for function '%s'"},
    {188, "Invalid type of argument in call to function '%s'"},
    {189, "Invalid type of result in call to function '%s'"},
    {190, "Invalid call convention for function '%s'"},
    {201, "Calling '%s' failed: '%s'"},
    {301, "Expression"},
    {302, "Identifer"},
    {303, "Declaration"},
    {304, "End of File"},
    {305, "Class declaration"},
    {401, "Implementation of unit not found"},
}};

// The class library's formatting for %s and %d with text arguments in order; surplus
// arguments are ignored and missing ones read as empty.
QString formatMessage(const char* pattern, std::initializer_list<QString> args) {
    // A single pass over the pattern, so a "%s" inside an argument's own text is copied as it
    // stands. Pattern 103 with ";" and "end" gives "; expected but end found".
    QString out;
    auto next = args.begin();
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && (p[1] == 's' || p[1] == 'd')) {
            if (next != args.end()) out += *next++;
            ++p;
        } else {
            out += QLatin1Char(*p);
        }
    }
    return out;
}

// Takes three arguments because code 5 needs unit, line and message; the two-argument
// ScriptErrorMessage would leave the last placeholder empty.
QString ScriptErrorMessage3(int code, const QString& a, const QString& b, const QString& c) {
    for (const ErrorEntry& e : kMessages)
        if (e.code == code) return formatMessage(e.text, {a, b, c});
    return {};
}

}  // namespace

QString ScriptErrorText(int code) {
    for (const ErrorEntry& e : kMessages)
        if (e.code == code) return QString::fromLatin1(e.text);
    return {};
}

int ScriptErrorTableSize() { return int(kMessages.size()); }

QString ScriptErrorMessage(int code, const QString& argument1, const QString& argument2) {
    for (const ErrorEntry& e : kMessages)
        if (e.code == code) return formatMessage(e.text, {argument1, argument2});
    return {};
}

// The base initializer formats the message before the arguments are moved into the members; the
// other way round it would read strings already moved from.
EScriptInterpError::EScriptInterpError(int code, int position, QString argument1,
                                       QString argument2)
    : EClassLibError(ScriptErrorMessage(code, argument1, argument2)),
      Code(code),
      Position(position),
      Argument1(std::move(argument1)),
      Argument2(std::move(argument2)) {
    Text = message();
}

const EScriptInterpError& NoScriptError() {
    static const EScriptInterpError none(se::Ok);
    return none;
}

EScriptInterpError EScriptInterpError::notImplemented(const QString& what, int position) {
    return EScriptInterpError(se::Internal, position, what + QStringLiteral(" not implemented"));
}

void EScriptInterpError::copyFrom(const std::exception& other) {
    if (auto* lib = dynamic_cast<const EClassLibError*>(&other))
        setMessage(lib->message());
    else
        setMessage(QString::fromUtf8(other.what()));
    // Other exceptions give only their message. Code, Position, Text and the rest keep what they
    // held before, which is why AnnotateScriptError fills them itself for such exceptions.
    if (auto* se = dynamic_cast<const EScriptInterpError*>(&other)) {
        Code = se->Code;
        Position = se->Position;
        Argument1 = se->Argument1;
        Argument2 = se->Argument2;
        Text = se->Text;
        UnitName = se->UnitName;
        Line = se->Line;
        Positioned = se->Positioned;
    }
}

// Positioned must go back to false, or positionIn would return at once for the next error.
void EScriptInterpError::clear() {
    Positioned = false;
    Argument1.clear();
    Argument2.clear();
    UnitName.clear();
    Position = -1;
    Line = -1;
}

void EScriptInterpError::positionIn(const QString& unitName, QStringView unitText,
                                    int readPosition, int lineOffset) {
    // The first named unit wins: outer units that the error passes later neither change the line
    // nor prefix the message again.
    if (Positioned) return;
    if (Position == -1) Position = readPosition;
    if (UnitName.isEmpty()) UnitName = unitName;
    // Without a unit name the error stays unpositioned, so a later call can still complete it,
    // using the Position already stored.
    if (UnitName.isEmpty()) return;
    Line = LineBreaksBefore(unitText, Position) + 1 + lineOffset;
    // External errors read the same way; their Code stays 6.
    setMessage(ScriptErrorMessage3(se::InUnit, UnitName, QString::number(Line), Text));
    Positioned = true;
}

void AnnotateScriptError(std::exception& error, EScriptInterpError& lastError,
                         const QString& unitName, QStringView unitText, int readPosition,
                         int lineOffset) {
    if (auto* se = dynamic_cast<EScriptInterpError*>(&error)) {
        se->positionIn(unitName, unitText, readPosition, lineOffset);
        lastError.copyFrom(*se);
        return;
    }
    // A foreign exception has no field for its place, so Positioned in lastError shows that an
    // inner unit has already recorded it. A lastError still positioned from an earlier error must
    // be cleared first, or the new one is not recorded.
    if (lastError.Positioned) return;
    QString message = dynamic_cast<EClassLibError*>(&error)
                          ? static_cast<EClassLibError&>(error).message()
                          : QString::fromUtf8(error.what());
    lastError.clear();
    lastError.Code = se::ExternalInUnit;
    lastError.Text = message;
    lastError.setMessage(message);
    lastError.positionIn(unitName, unitText, readPosition, lineOffset);
}

void RaiseScriptError(int code, int position, const QString& argument1, const QString& argument2) {
    throw EScriptInterpError(code, position, argument1, argument2);
}

// This is not a script error, so AnnotateScriptError records it in lastError under code 6.
void RaiseFreedObject() {
    throw EAccessViolation(QStringLiteral("Access violation: the object was freed before this use"));
}

void RaiseRunStop() { throw EScriptInterpError(se::UserBreak); }

// Tests the code and not the message, since positioning rewrites "User break" but leaves Code at
// 3.
bool IsRunStop(const std::exception& error) {
    auto* e = dynamic_cast<const EScriptInterpError*>(&error);
    return e && e->Code == se::UserBreak;
}

// Throws unconditionally; CheckScriptStringLength makes the comparison. 4194304 characters still
// pass, 4194305 raise.
void RaiseStringTooLong(int64_t length) {
    throw EScriptInterpError(se::Internal, -1,
                             QStringLiteral("string of %1 characters, longer than %2").arg(length).arg(kMaxScriptStringLength));
}

// The caller has to compare first. At 24 bytes an element, the limit of 4194304 elements comes to
// 96 MiB.
void RaiseArrayTooLarge(int64_t elements) {
    throw EScriptInterpError(se::Internal, -1,
                             QStringLiteral("array of %1 elements, larger than %2").arg(elements).arg(kMaxScriptArrayElements));
}
