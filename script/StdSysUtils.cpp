/*
 * Supplies the SysUtils routines for system messages, regional settings and exceptions, and holds
 * the tables from which the unit is registered. A wrapper reads its arguments from Args and leaves
 * its result in the value it is handed. RegisterSysUtilsAdapter enters Exception with its members,
 * then the other exception classes, the routines, the constants and last the search record.
 * Exception objects made here are handed to the current run, so the wrappers that make them need a
 * run in progress.
 */
#include "script/StdSysUtils.h"

#include "lib/VMess.h"
#include "platform/base/Abort.h"
#include "platform/base/FormatSettings.h"
#include "script/ScriptError.h"
#include "script/ScriptExceptionObject.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptRun.h"
#include "script/StdArgs.h"
#include "script/StdSystem.h"
#include "script/StdSysUtilsWrappers.h"

#include <QApplication>
#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace sysutils {

namespace {

using V = ScriptValue;
using Args = TScriptInterpArgs;

// The text comes from strerror, so a code is an errno number. It is copied into the QString at
// once, because a later strerror call may overwrite the same buffer.
QString SystemMessage(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// A date format of the platform's notation in the system's own (M for months, ' for quotes).
QString SystemDateFormat(QString f) {
    // The format came in by value, so changing its characters in place leaves the settings' own
    // text alone. For example, dd.mm.yyyy becomes dd.MM.yyyy.
    for (QChar& c : f) {
        if (c == QLatin1Char('m')) c = QLatin1Char('M');
        else if (c == QLatin1Char('"')) c = QLatin1Char('\'');
    }
    return f;
}

// The items of the workstation's regional settings that scripts may ask for, by the system's
// item numbers; nothing for others. They are the program's settings, not the run's own copy
// (whose decimal separator is "." and which GetFormatSettings replaces).
std::optional<QString> LocaleItem(int item) {
    const FormatSettings& fs = ProgramFormatSettings();
    // The items run from Monday while the settings keep Sunday at index 0, which the remainder
    // evens out: 0x2A gives (0 + 1) % 7 = 1 for Monday, and 0x30 gives (6 + 1) % 7 = 0 for Sunday.
    if (item >= 0x2A && item <= 0x30) return fs.longDayNames[size_t((item - 0x2A + 1) % 7)];   // Monday first
    if (item >= 0x31 && item <= 0x37) return fs.shortDayNames[size_t((item - 0x31 + 1) % 7)];
    // Twelve items in a row map straight to indexes 0 to 11: 0x43 - 0x38 = 11 is the last month.
    if (item >= 0x38 && item <= 0x43) return fs.longMonthNames[size_t(item - 0x38)];
    if (item >= 0x44 && item <= 0x4F) return fs.shortMonthNames[size_t(item - 0x44)];
    // The language, country, code page and ";" items are fixed texts that no setting changes; the
    // others come from the settings. Two item numbers lead to the same decimal separator, and two
    // to the same thousand separator.
    switch (item) {
    case 0x0002: return QStringLiteral("Русский");
    case 0x0003: return QStringLiteral("RUS");
    case 0x0006: return QStringLiteral("Россия");
    case 0x0007: return QStringLiteral("Russia");
    case 0x1001: return QStringLiteral("Russian");
    case 0x000B: return QStringLiteral("866");
    case 0x1004: return QStringLiteral("1251");
    case 0x000C: return QStringLiteral(";");
    case 0x000E: case 0x0016: return QString(fs.decimalSeparator);
    case 0x000F: case 0x0017: return QString(fs.thousandSeparator);
    case 0x0014: return fs.currencyString;
    case 0x0019: return QString::number(fs.currencyDecimals);
    case 0x001B: return QString::number(fs.currencyFormat);
    case 0x001C: return QString::number(fs.negCurrFormat);
    case 0x001D: return QString(fs.dateSeparator);
    case 0x001E: return QString(fs.timeSeparator);
    case 0x001F: return SystemDateFormat(fs.shortDateFormat);
    case 0x0020: return SystemDateFormat(fs.longDateFormat);
    // The time format goes out unconverted: SystemDateFormat would turn the m of its minutes into
    // the M that stands for months.
    case 0x1003: return fs.longTimeFormat;
    case 0x0028: return fs.timeAMString;
    case 0x0029: return fs.timePMString;
    // Having no value is different from having an empty one: GetLocaleStr replaces only the former
    // with the caller's default, GetLocaleChar both.
    default: return std::nullopt;
    }
}

// The exception object of a value: an exception a script holds, or none.
TScriptExceptionObject* ExceptionOf(const V& v) { return qobject_cast<TScriptExceptionObject*>(v.asObject()); }

// A new exception object of the run (it frees it at its end unless the script does).
V Adopted(TScriptExceptionObject* object) {
    ScriptRunContext::current().adopt(object);
    return ObjectToValue(object);
}

[[noreturn]] void RaiseLastOSError() {
    // errno is read before anything else, since building the texts below may call library
    // functions that change it.
    const int code = errno;
    if (code == 0) throw EOSError(QStringLiteral("A call to an OS function failed"));
    // Code 2, for instance, gives "System Error.  Code: 2." and the system's own text for 2 on the
    // next line.
    throw EOSError(QStringLiteral("System Error.  Code: %1.\r\n%2").arg(code).arg(SystemMessage(code)));
}

}  // namespace

void SysErrorMessage(V& value, Args& args) { value = TextValue(SystemMessage(LibInt(args.arg(0)))); }

// Argument 0 is not read: the item number is argument 1 and the default argument 2. The parameter
// of value_or is evaluated before the call, so the default is converted to text even when the item
// is known.
void GetLocaleStr(V& value, Args& args) {
    value = TextValue(LocaleItem(LibInt(args.arg(1))).value_or(LibText(args.arg(2))));
}

void GetLocaleChar(V& value, Args& args) {
    const auto item = LocaleItem(LibInt(args.arg(1)));
    // The emptiness test must come before at(0), which needs at least one character. A setting
    // that is known but empty, such as a blank currency text, therefore gives the default
    // character too.
    value = TextValue(QString(item && !item->isEmpty() ? item->at(0) : FirstChar(args.arg(2))));
}

// Reads the workstation's settings again: within a run this also drops the run's decimal
// separator, so later number texts of the run follow the workstation.
void GetFormatSettings(V&, Args&) { AppFormatSettings() = FormatSettings(); }

// The exception being handled (a handler's body runs while it is caught), nil outside one.
void ExceptObject(V& value, Args&) {
    // current_exception shares ownership of the exception, so the pointer stays valid after the
    // handler has ended. Each call makes a new object, so two calls in one handler give two
    // objects for the same exception.
    std::exception_ptr current = std::current_exception();
    value = current ? Adopted(new TScriptExceptionObject(current)) : ObjectToValue(nullptr);
}

// Scripts have no code addresses: the address of an exception is always nil.
void ExceptAddr(V& value, Args&) { value = PointerToValue(0); }

// ExceptionErrorMessage(exception, address, buffer, size): the length of the message the
// buffer can take (no more than its own storage); the message itself is not handed back, as
// the buffer is passed by value.
void ExceptionErrorMessage(V& value, Args& args) {
    // Nil or an object of another class gives a null pointer here; the message then stays empty
    // and the result is 0.
    const TScriptExceptionObject* e = ExceptionOf(args.arg(0));
    // All four texts go in with one arg call, so a "%1" inside the exception's message is not
    // taken for a place to fill. The address is padded to eight hexadecimal digits in capitals:
    // 255 becomes 000000FF.
    QString message = e ? QStringLiteral("Exception %1 in module %2 at %3.\n%4")
                              .arg(e->ClassName(), QCoreApplication::applicationName(),
                                   QStringLiteral("%1").arg(ValueToPointer(args.arg(1)), 8, 16, QLatin1Char('0')).toUpper(),
                                   e->Message())
                        : QString();
    // The closing full stop is added before the length is measured, so it counts in the result.
    if (!message.isEmpty() && !message.endsWith(QLatin1Char('.'))) message += QLatin1Char('.');
    // A negative size counts as 0. With a message of 60 characters, storage for 40 and a size of
    // 256, the room is 40 and so is the result.
    const qsizetype room = std::min<qsizetype>(StorageOf(args.arg(2)).size(), std::max(0, LibInt(args.arg(3))));
    value = V::fromInt(int32_t(std::min(message.size(), room)));
}

// Nil or a value that is no exception object shows nothing, and raises no error here. The second
// argument, the address, is not read.
void ShowException(V&, Args& args) {
    if (const TScriptExceptionObject* e = ExceptionOf(args.arg(0))) ShowError(e->Message());
}

// The :: is needed: inside this namespace a plain Abort finds this wrapper, which hides the global
// function.
void Abort(V&, Args&) { ::Abort(); }
void OutOfMemoryError(V&, Args&) { throw EOutOfMemory(QStringLiteral("Out of memory")); }
// Beeping needs a QApplication. In a program with only a QCoreApplication, or with no application
// object at all, the cast gives null and the call does nothing.
void Beep(V&, Args&) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}
void RaiseLastWin32Error(V&, Args&) { RaiseLastOSError(); }
// A false argument leaves by the exception, with errno as it stands at that moment. The result is
// therefore true whenever there is one.
void Win32Check(V& value, Args& args) {
    if (!LibBool(args.arg(0))) RaiseLastOSError();
    value = V::fromBool(true);
}

namespace {

// Members of Exception ----------------------------------------------------------------------

void Create(V& value, Args& args) {
    // The four constructors on offer all make an exception object for an EClassLibError. They
    // differ in where the message comes from, the argument itself or ResourceString, and in
    // whether a help number follows it.
    value = Adopted(TScriptExceptionObject::make<EClassLibError>(ArgText(args, 0)));
}
void CreateHelp(V& value, Args& args) {
    value = Adopted(TScriptExceptionObject::make<EClassLibError>(ArgText(args, 0), LibInt(args.arg(1))));
}

// The program has no string table: every resource number names a string that does not
// exist, which the class library reads as the empty text.
QString ResourceString(const V& number) {
    (void)LibInt(number);  // still a number, as the routines take
    return {};
}
// The message starts empty whatever the number, and stays so until a script writes Message.
void CreateRes(V& value, Args& args) {
    value = Adopted(TScriptExceptionObject::make<EClassLibError>(ResourceString(args.arg(0))));
}
void CreateResHelp(V& value, Args& args) {
    value = Adopted(TScriptExceptionObject::make<EClassLibError>(ResourceString(args.arg(0)), LibInt(args.arg(1))));
}
// Follows ResourceString: the argument is still converted to a number, and the answer is the empty
// text.
void LoadStr(V& value, Args& args) { value = TextValue(ResourceString(args.arg(0))); }

// Gives null for a missing object or one of another class, unlike the Self template of
// StdObjects.h, which throws. The readers below then answer 0 or an empty text, and the writers do
// nothing.
TScriptExceptionObject* Self(const Args& args) { return qobject_cast<TScriptExceptionObject*>(args.object()); }

void GetHelpContext(V& value, Args& args) { value = V::fromInt(Self(args) ? Self(args)->HelpContext() : 0); }
// In a property writer, value carries the new content in, not a result out; SetMessage works the
// same way.
void SetHelpContext(V& value, Args& args) {
    if (auto* e = Self(args)) e->SetHelpContext(LibInt(value));
}
void GetMessage(V& value, Args& args) { value = TextValue(Self(args) ? Self(args)->Message() : QString()); }
void SetMessage(V& value, Args& args) {
    if (auto* e = Self(args)) e->SetMessage(LibText(value));
}

// The exception classes scripts name, in the unit's order, with Exception first.
const QMetaObject* const kExceptionClasses[] = {
    &ScriptClass::Exception::staticMetaObject, &ScriptClass::EAbort::staticMetaObject,
    &ScriptClass::EOutOfMemory::staticMetaObject, &ScriptClass::EInOutError::staticMetaObject,
    &ScriptClass::EIntError::staticMetaObject, &ScriptClass::EDivByZero::staticMetaObject,
    &ScriptClass::ERangeError::staticMetaObject, &ScriptClass::EIntOverflow::staticMetaObject,
    &ScriptClass::EMathError::staticMetaObject, &ScriptClass::EInvalidOp::staticMetaObject,
    &ScriptClass::EZeroDivide::staticMetaObject, &ScriptClass::EOverflow::staticMetaObject,
    &ScriptClass::EUnderflow::staticMetaObject, &ScriptClass::EInvalidPointer::staticMetaObject,
    &ScriptClass::EInvalidCast::staticMetaObject, &ScriptClass::EConvertError::staticMetaObject,
    &ScriptClass::EAccessViolation::staticMetaObject, &ScriptClass::EPrivilege::staticMetaObject,
    &ScriptClass::EControlC::staticMetaObject, &ScriptClass::EVariantError::staticMetaObject,
    &ScriptClass::EPropReadOnly::staticMetaObject, &ScriptClass::EPropWriteOnly::staticMetaObject,
    &ScriptClass::EExternalException::staticMetaObject, &ScriptClass::EAssertionFailed::staticMetaObject,
    &ScriptClass::EAbstractError::staticMetaObject, &ScriptClass::EIntfCastError::staticMetaObject,
    &ScriptClass::EInvalidContainer::staticMetaObject, &ScriptClass::EInvalidInsert::staticMetaObject,
    &ScriptClass::EPackageError::staticMetaObject, &ScriptClass::EOSError::staticMetaObject,
};

// One registered function; `fullName` marks a name registered but not offered.
struct Function {
    // The rows of kFunctions fill these fields by position, so a change in their order must be
    // carried through the whole table.
    const char* name;
    TScriptInterpFunc func;
    // The number of parameters. Where a row spells out its own types, that list has exactly this
    // many entries.
    int count;
    // An initializer_list only points at its elements. The lists written inside the static table
    // live as long as the table does; a Function kept longer than a list it was built from would
    // point at dead storage.
    std::initializer_list<uint16_t> types;
    // Null unless a row gives it, so the row of an offered routine can stop after its types. The
    // registration passes 0 as data for null.
    const char* fullName = nullptr;
};

// Marks a parameter through which the routine answers: its wrapper writes to args.Values at the
// same position. DecodeDate has {0, R, R, R} and fills Values[1] to Values[3]. The mark and the
// wrapper must be changed together.
constexpr uint16_t R = sk::ByRef;
// Stands for parameters without types of their own, whatever their number, so rows with different
// counts can share it.
constexpr std::initializer_list<uint16_t> N = TScriptInterpAdapter::kNoTypes;

// The unit's 152 routines in its order; string resources, packages and raw memory beyond an
// argument's own storage do not exist for scripts here.
const Function kFunctions[] = {
    {"AllocMem", NotImplemented, 1, N, "SysUtils.AllocMem"},
    {"UpperCase", sysutils::UpperCase, 1, N},
    {"LowerCase", sysutils::LowerCase, 1, N},
    {"CompareStr", sysutils::CompareStr, 2, N},
    {"CompareMem", NotImplemented, 3, N, "SysUtils.CompareMem"},
    {"CompareText", sysutils::CompareText, 2, N},
    {"AnsiUpperCase", sysutils::AnsiUpperCase, 1, N},
    {"AnsiLowerCase", sysutils::AnsiLowerCase, 1, N},
    {"AnsiCompareStr", sysutils::AnsiCompareStr, 2, N},
    {"AnsiCompareText", sysutils::AnsiCompareText, 2, N},
    {"AnsiStrComp", sysutils::AnsiStrComp, 2, N},
    {"AnsiStrIComp", sysutils::AnsiStrIComp, 2, N},
    {"AnsiStrLComp", sysutils::AnsiStrLComp, 3, N},
    {"AnsiStrLIComp", sysutils::AnsiStrLIComp, 3, N},
    {"AnsiStrLower", sysutils::AnsiStrLower, 1, N},
    {"AnsiStrUpper", sysutils::AnsiStrUpper, 1, N},
    {"AnsiLastChar", sysutils::AnsiLastChar, 1, N},
    {"AnsiStrLastChar", sysutils::AnsiStrLastChar, 1, N},
    {"Trim", sysutils::Trim, 1, N},
    {"TrimLeft", sysutils::TrimLeft, 1, N},
    {"TrimRight", sysutils::TrimRight, 1, N},
    {"QuotedStr", sysutils::QuotedStr, 1, N},
    {"AnsiQuotedStr", sysutils::AnsiQuotedStr, 2, N},
    {"AnsiExtractQuotedStr", sysutils::AnsiExtractQuotedStr, 2, {R, 0}},
    {"AdjustLineBreaks", sysutils::AdjustLineBreaks, 1, N},
    {"IsValidIdent", sysutils::IsValidIdent, 1, N},
    {"IntToStr", sysutils::IntToStr, 1, N},
    {"IntToHex", sysutils::IntToHex, 2, N},
    {"StrToInt", sysutils::StrToInt, 1, N},
    {"StrToIntDef", sysutils::StrToIntDef, 2, N},
    {"LoadStr", sysutils::LoadStr, 1, N},
    {"FileOpen", sysutils::FileOpen, 2, N},
    {"FileCreate", sysutils::FileCreate, 1, N},
    {"FileRead", sysutils::FileRead, 3, {0, R, 0}},
    {"FileWrite", sysutils::FileWrite, 3, N},
    {"FileSeek", sysutils::FileSeek, 3, N},
    {"FileClose", sysutils::FileClose, 1, N},
    {"FileAge", sysutils::FileAge, 1, N},
    {"FileExists", sysutils::FileExists, 1, N},
    {"FindFirst", sysutils::FindFirst, 3, {0, 0, R}},
    {"FindNext", sysutils::FindNext, 1, {R}},
    {"FindClose", sysutils::FindClose, 1, {R}},
    {"FileGetDate", sysutils::FileGetDate, 1, N},
    {"FileSetDate", sysutils::FileSetDate, 2, N},
    {"FileGetAttr", sysutils::FileGetAttr, 1, N},
    {"FileSetAttr", sysutils::FileSetAttr, 2, N},
    {"DeleteFile", sysutils::DeleteFile, 1, N},
    {"RenameFile", sysutils::RenameFile, 2, N},
    {"ChangeFileExt", sysutils::ChangeFileExt, 2, N},
    {"ExtractFilePath", sysutils::ExtractFilePath, 1, N},
    {"ExtractFileDir", sysutils::ExtractFileDir, 1, N},
    {"ExtractFileDrive", sysutils::ExtractFileDrive, 1, N},
    {"ExtractFileName", sysutils::ExtractFileName, 1, N},
    {"ExtractFileExt", sysutils::ExtractFileExt, 1, N},
    {"ExpandFileName", sysutils::ExpandFileName, 1, N},
    {"ExpandUNCFileName", sysutils::ExpandUNCFileName, 1, N},
    {"ExtractRelativePath", sysutils::ExtractRelativePath, 2, N},
    {"FileSearch", sysutils::FileSearch, 2, N},
    {"DiskFree", sysutils::DiskFree, 1, N},
    {"DiskSize", sysutils::DiskSize, 1, N},
    {"FileDateToDateTime", sysutils::FileDateToDateTime, 1, N},
    {"DateTimeToFileDate", sysutils::DateTimeToFileDate, 1, N},
    {"GetCurrentDir", sysutils::GetCurrentDir, 0, N},
    {"SetCurrentDir", sysutils::SetCurrentDir, 1, N},
    {"CreateDir", sysutils::CreateDir, 1, N},
    {"RemoveDir", sysutils::RemoveDir, 1, N},
    {"StrLen", sysutils::StrLen, 1, N},
    {"StrEnd", sysutils::StrEnd, 1, N},
    {"StrMove", sysutils::StrMove, 3, N},
    {"StrCopy", sysutils::StrCopy, 2, N},
    {"StrECopy", sysutils::StrECopy, 2, N},
    {"StrLCopy", sysutils::StrLCopy, 3, N},
    {"StrPCopy", sysutils::StrPCopy, 2, N},
    {"StrPLCopy", sysutils::StrPLCopy, 3, N},
    {"StrCat", sysutils::StrCat, 2, N},
    {"StrLCat", sysutils::StrLCat, 3, N},
    {"StrComp", sysutils::StrComp, 2, N},
    {"StrIComp", sysutils::StrIComp, 2, N},
    {"StrLComp", sysutils::StrLComp, 3, N},
    {"StrLIComp", sysutils::StrLIComp, 3, N},
    {"StrScan", sysutils::StrScan, 2, N},
    {"StrRScan", sysutils::StrRScan, 2, N},
    {"StrPos", sysutils::StrPos, 2, N},
    {"StrUpper", sysutils::StrUpper, 1, N},
    {"StrLower", sysutils::StrLower, 1, N},
    {"StrPas", sysutils::StrPas, 1, N},
    {"StrAlloc", sysutils::StrAlloc, 1, N},
    {"StrBufSize", sysutils::StrBufSize, 1, N},
    {"StrNew", sysutils::StrNew, 1, N},
    {"StrDispose", sysutils::StrDispose, 1, N},
    {"Format", sysutils::Format, 2, N},
    {"FmtStr", sysutils::FmtStr, 3, {R, 0, 0}},
    {"StrFmt", sysutils::StrFmt, 3, N},
    {"StrLFmt", sysutils::StrLFmt, 4, N},
    {"FormatBuf", sysutils::FormatBuf, 5, {R, 0, 0, 0, 0}},
    {"FloatToStr", sysutils::FloatToStr, 1, N},
    {"CurrToStr", sysutils::CurrToStr, 1, N},
    {"FloatToStrF", sysutils::FloatToStrF, 4, N},
    {"CurrToStrF", sysutils::CurrToStrF, 3, N},
    {"FormatFloat", sysutils::FormatFloat, 2, N},
    {"FormatCurr", sysutils::FormatCurr, 2, N},
    {"StrToFloat", sysutils::StrToFloat, 1, N},
    {"StrToCurr", sysutils::StrToCurr, 1, N},
    {"EncodeDate", sysutils::EncodeDate, 3, N},
    {"EncodeTime", sysutils::EncodeTime, 4, N},
    {"DecodeDate", sysutils::DecodeDate, 4, {0, R, R, R}},
    {"DecodeTime", sysutils::DecodeTime, 5, {0, R, R, R, R}},
    {"DayOfWeek", sysutils::DayOfWeek, 1, N},
    {"Date", sysutils::Date, 0, N},
    {"Time", sysutils::Time, 0, N},
    {"Now", sysutils::Now, 0, N},
    {"IncMonth", sysutils::IncMonth, 2, N},
    {"IsLeapYear", sysutils::IsLeapYear, 1, N},
    {"DateToStr", sysutils::DateToStr, 1, N},
    {"TimeToStr", sysutils::TimeToStr, 1, N},
    {"DateTimeToStr", sysutils::DateTimeToStr, 1, N},
    {"StrToDate", sysutils::StrToDate, 1, N},
    {"StrToTime", sysutils::StrToTime, 1, N},
    {"StrToDateTime", sysutils::StrToDateTime, 1, N},
    {"FormatDateTime", sysutils::FormatDateTime, 2, N},
    {"DateTimeToString", sysutils::DateTimeToString, 3, {R, 0, 0}},
    {"SysErrorMessage", sysutils::SysErrorMessage, 1, N},
    {"GetLocaleStr", sysutils::GetLocaleStr, 3, N},
    {"GetLocaleChar", sysutils::GetLocaleChar, 3, N},
    {"GetFormatSettings", sysutils::GetFormatSettings, 0, N},
    {"ExceptObject", sysutils::ExceptObject, 0, N},
    {"ExceptAddr", sysutils::ExceptAddr, 0, N},
    {"ExceptionErrorMessage", sysutils::ExceptionErrorMessage, 4, N},
    {"ShowException", sysutils::ShowException, 2, N},
    {"Abort", sysutils::Abort, 0, N},
    {"OutOfMemoryError", sysutils::OutOfMemoryError, 0, N},
    {"Beep", sysutils::Beep, 0, N},
    {"ByteType", sysutils::ByteType, 2, N},
    {"StrByteType", sysutils::StrByteType, 2, N},
    {"ByteToCharLen", sysutils::ByteToCharLen, 2, N},
    {"CharToByteLen", sysutils::CharToByteLen, 2, N},
    {"ByteToCharIndex", sysutils::ByteToCharIndex, 2, N},
    {"CharToByteIndex", sysutils::CharToByteIndex, 2, N},
    {"IsPathDelimiter", sysutils::IsPathDelimiter, 2, N},
    {"IsDelimiter", sysutils::IsDelimiter, 3, N},
    {"LastDelimiter", sysutils::LastDelimiter, 2, N},
    {"AnsiCompareFileName", sysutils::AnsiCompareFileName, 2, N},
    {"AnsiLowerCaseFileName", sysutils::AnsiLowerCaseFileName, 1, N},
    {"AnsiUpperCaseFileName", sysutils::AnsiUpperCaseFileName, 1, N},
    {"AnsiPos", sysutils::AnsiPos, 2, N},
    {"AnsiStrPos", sysutils::AnsiStrPos, 2, N},
    {"AnsiStrRScan", sysutils::AnsiStrRScan, 2, N},
    {"AnsiStrScan", sysutils::AnsiStrScan, 2, N},
    {"LoadPackage", NotImplemented, 1, N, "SysUtils.LoadPackage"},
    {"UnloadPackage", NotImplemented, 1, N, "SysUtils.UnloadPackage"},
    {"RaiseLastWin32Error", sysutils::RaiseLastWin32Error, 0, N},
    {"Win32Check", sysutils::Win32Check, 1, N},
};

// A name with an explicit number, since the values below have gaps and repeats that
// AddCountedConstants could not produce.
struct Constant {
    const char* name;
    int32_t value;
};

// An open mode and a share mode are combined by adding: fmOpenReadWrite with fmShareDenyNone is 2
// + 64 = 66. The share modes are not separate bits, as 48 is 16 + 32, so they have to be compared
// as a whole. The attributes are single bits, and faAnyFile is their sum: 1 + 2 + 4 + 8 + 16 + 32
// = 63.
const Constant kConstants[] = {
    {"fmOpenRead", 0}, {"fmOpenWrite", 1}, {"fmOpenReadWrite", 2}, {"fmShareCompat", 0},
    {"fmShareExclusive", 16}, {"fmShareDenyWrite", 32}, {"fmShareDenyRead", 48},
    {"fmShareDenyNone", 64}, {"faReadOnly", 1}, {"faHidden", 2}, {"faSysFile", 4},
    {"faVolumeID", 8}, {"faDirectory", 16}, {"faArchive", 32}, {"faAnyFile", 63},
};

}  // namespace
}  // namespace sysutils

// Fills the registry from the tables above; nothing is computed from a script here, so it needs no
// run. The unit name given to each class, routine and constant is the same string, which is also
// passed on for the search record.
void RegisterSysUtilsAdapter(TScriptInterpAdapter& r) {
    using namespace sysutils;
    const QString unit = QStringLiteral("SysUtils");
    // Serves both as the key under which the members are entered and as the mark by which the loop
    // over the classes recognises Exception.
    const QMetaObject* exception = &ScriptClass::Exception::staticMetaObject;
    r.AddClass(unit, exception, QStringLiteral("Exception"));
    // Constructors go in through AddGet, just like readable properties; what sets them apart here
    // is only their function and parameter count.
    r.AddGet(exception, QStringLiteral("Create"), Create, 1, N, 0);
    // The variants that take a format are entered with their parameter count but lead to
    // NotImplemented, which finds the name to report in the data.
    r.AddGet(exception, QStringLiteral("CreateFmt"), NotImplemented, 2, N, 0, NameData("Exception.CreateFmt"));
    r.AddGet(exception, QStringLiteral("CreateRes"), CreateRes, 1, N, 0);
    r.AddGet(exception, QStringLiteral("CreateResFmt"), NotImplemented, 2, N, 0, NameData("Exception.CreateResFmt"));
    r.AddGet(exception, QStringLiteral("CreateHelp"), CreateHelp, 2, N, 0);
    r.AddGet(exception, QStringLiteral("CreateFmtHelp"), NotImplemented, 3, N, 0, NameData("Exception.CreateFmtHelp"));
    r.AddGet(exception, QStringLiteral("CreateResHelp"), CreateResHelp, 2, N, 0);
    r.AddGet(exception, QStringLiteral("CreateResFmtHelp"), NotImplemented, 3, N, 0,
             NameData("Exception.CreateResFmtHelp"));
    // A property that can be read and written takes two entries under one name, a reader without
    // parameters and a writer. Leaving out the AddSet would leave only the reader registered.
    r.AddGet(exception, QStringLiteral("HelpContext"), GetHelpContext, 0, N, 0);
    r.AddSet(exception, QStringLiteral("HelpContext"), SetHelpContext, 0, N);
    r.AddGet(exception, QStringLiteral("Message"), GetMessage, 0, N, 0);
    r.AddSet(exception, QStringLiteral("Message"), SetMessage, 0, N);
    // Exception was entered above under its fixed name, so it is skipped to keep it from being
    // added twice. The other classes take their names from ScriptClassName and get no members of
    // their own here.
    for (const QMetaObject* cls : kExceptionClasses)
        if (cls != exception) r.AddClass(unit, cls, ScriptClassName(cls));

    // The table rows are passed on in order. The 0 before the data is the same for each routine,
    // so nothing in a row can set it.
    for (const Function& f : kFunctions)
        r.AddFun(unit, QLatin1String(f.name), f.func, f.count, f.types, 0, f.fullName ? NameData(f.fullName) : 0);
    for (const Constant& c : kConstants) r.AddConst(unit, QLatin1String(c.name), ScriptValue::fromInt(c.value));
    // The search record used by FindFirst, FindNext and FindClose joins the same unit, so the name
    // must be the one used above.
    sysutils::RegisterSearchRecord(r, unit);
}
