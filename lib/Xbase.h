#pragma once
// Small stateless helpers every part of both programs uses: choosers, cutting and replacing
// text, date parts, yes/no texts, the name = value splitter, the standard colour table, text
// normalisation, and the few services the workstation's system gives (user name, keyboard
// layouts, opening a file, sound device). Positions in texts are 1-based, 0 meaning none.
// The byte-string codings of the unit live in Base64.h and LegacyCodecs.h.
#include "lib/Base64.h"
#include "lib/LegacyCodecs.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

// --- choosers ---
inline bool iifBool(bool condition, bool a, bool b) { return condition ? a : b; }
inline QString iifStr(bool condition, const QString& a, const QString& b) { return condition ? a : b; }
inline int iifInt(bool condition, int a, int b) { return condition ? a : b; }
// Offered to scripts as "iif" of the unit "XBase".
inline QVariant iif(bool condition, const QVariant& a, const QVariant& b) { return condition ? a : b; }

// --- text ---
// Removes the characters with codes 0..32 at both ends (blanks and control characters).
QString TrimBlanks(const QString& text);
// Cuts the first field off a separated line ("a | b | c" with "|": head "a", text "b | c").
// Both are trimmed; with keepSeparator the head ends with the separator. Without a separator
// the whole trimmed text becomes the head and the text becomes empty.
void CutFirstToken(QString& text, const QString& separator, bool keepSeparator, QString& head);
QString ReplaceChar(const QString& text, QChar oldChar, QChar newChar);
// Replaces old by new. When the replacement shortens the text the search starts again before
// the replaced place, so an occurrence that a replacement forms with the text around it is
// replaced too (removing "Whe_" from "WheWhe__" leaves nothing). Otherwise one left-to-right
// pass: a repeated search could never end when new contains old. An empty old changes nothing.
QString ReplaceSubStr(const QString& text, const QString& oldText, const QString& newText);
// Position of the first occurrence of sub that starts after the first skip characters; 0 when none.
int PosFrom(const QString& sub, const QString& text, int skip);
// Splits at the first "=": trimmed name before it, trimmed value after it; returns the position
// of the "=", or 0 (name and value left as they were) when there is none.
int SplitNameValue(const QString& text, QString& name, QString& value);
QString UpperStr(const QString& text);
// Table name of a query: what follows the first FROM keyword (a whole word outside quotes),
// upper-cased and trimmed, up to the first blank, with one blank kept after it ("ZAKAZ ").
// Empty when the text has no FROM.
QString GetFromTableName(const QString& sql);
// Trims, then turns backspace, tab and line feed into blanks and drops carriage returns.
QString NormalizeSpaces(const QString& text);
bool SameTextNormalized(const QString& a, const QString& b);

// --- dates (throw std::invalid_argument for an invalid date) ---
uint16_t GetYear(const QDate& date);
int GetMonth(const QDate& date);

// --- yes/no ---
bool DaToBool(const QString& text);  // "Да" in any letter case
QString BoolToDaNet(bool flag);      // "Да" / "Нет"
QString BoolToYN(bool flag);         // "Y" / "N"
bool YNToBool(const QString& text);  // trimmed text equals "Y" exactly
QChar ToggleYN(const QString& text); // 'N' for exactly "Y", else 'Y'

// --- 64-bit limits ---
inline void SetMaxInt64(int64_t& target, int64_t value) { if (target < value) target = value; }
inline void SetMinInt64(int64_t& target, int64_t value) { if (target > value) target = value; }

// --- colours (0x00BBGGRR; system colours are 0xFF000000 plus the system colour index) ---
using TColor = int32_t;
inline constexpr int kStandardColorCount = 27;
extern const std::array<TColor, kStandardColorCount> kStandardColors;
// Index in the table, -1 when absent (the last index when a value occurs twice).
int IndexOfColor(TColor color);
// The colour after the given one; the first (black) after the last entry or for any other colour.
TColor NextColor(TColor color);

// --- files beside the program ---
QString GetDeskFileName();  // <program folder>/<program>.dsk
QString GetPswFileName();   // <program folder>/<program>.psw

// --- workstation services ---
// Login name of the user the process runs as; empty when it cannot be read.
QString GetNetUserName();
// Keyboard layouts cannot be switched by a program here: each shows ShowNotInVersion.
void SetKeyboardRus();
void SetKeyboardEng();
void SetKeyboardUkr();
// Opens an http/https address, or an existing file (relative names are taken in folder), with
// the desktop's default program (OpenWithDesktop). Anything else, or a failure to open, shows
// an error.
// Parameters and the show command have no meaning for the desktop and are ignored.
void ExecFile(const QString& file, const QString& parameters, const QString& folder, int showCommand);
// True when the system lists at least one audio output device.
bool SoundCardPresent();
