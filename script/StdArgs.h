#pragma once
// What the wrappers of the standard-library units share: reading arguments as the class
// library's routines take them, the "not implemented" wrapper, and the raw storage of a value
// for the routines that copy bytes (Move, FileRead, FileWrite, FormatBuf).
#include "script/ScriptArgs.h"
#include "script/ScriptError.h"

#include <QByteArray>
#include <QChar>
#include <QString>

// The class library's own conversions of its variant: unlike ConvertToKind, a Boolean true
// reads as -1. Texts are read with the run's decimal separator.
int32_t LibInt(const ScriptValue& v);
double LibFloat(const ScriptValue& v);
bool LibBool(const ScriptValue& v);
inline QString LibText(const ScriptValue& v) { return v.isString() ? v.asString() : v.toString(); }
// Argument i of a call read as text.
inline QString ArgText(const TScriptInterpArgs& args, int i) { return LibText(args.arg(i)); }
// Compares texts in the Russian order, as the class library's Ansi routines do: -1, 0 or 1.
int CollateTexts(const QString& a, const QString& b, Qt::CaseSensitivity cs);
// The first character of the value's text; code 0 for the empty text.
QChar FirstChar(const ScriptValue& v);

inline ScriptValue TextValue(QString s) { return ScriptValue::fromString(std::move(s)); }

// The longest text a script may ask for by length (SetLength, StrAlloc): the strings' limit
// of a run; more raises EOutOfMemory.
constexpr int32_t kMaxTextLength = kMaxScriptStringLength;
int32_t CheckedTextLength(int32_t length);

// The wrapper of a name that is registered but not offered: raises error 2 with the full name
// ("Exception.CreateFmt") that the registration passed as its Data (a const char*).
void NotImplemented(ScriptValue& value, TScriptInterpArgs& args);
inline intptr_t NameData(const char* fullName) { return reinterpret_cast<intptr_t>(fullName); }

// The bytes a value holds: smallint, word and Boolean 2, integer, set and single 4, byte 1,
// double, date and currency 8, a text its characters in the 1251 code page; nothing for other
// kinds (objects, arrays...), so no copy can reach beyond a value or forge a reference.
QByteArray StorageOf(const ScriptValue& v);
// The value with its storage replaced by `bytes` (as many as the storage holds; a text keeps
// its length, its first characters replaced).
ScriptValue WithStorage(const ScriptValue& v, const QByteArray& bytes);
