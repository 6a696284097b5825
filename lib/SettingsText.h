#pragma once
// Texts of key = value lines that hold a user's settings and rights. Administrators may
// annotate them with "//" line comments and "/* */", "{ }" and "(* *)" blocks.
#include <QString>

// The text without comments. An unpaired block marker shows "Не найдено начало комментария"
// or "Не найдено завершение комментария" in the error box and gives the empty text, so that
// every key keeps its default. A "//" inside a value cuts the rest of its line.
QString StripComments(const QString& text);

// The part before the first "=", trimmed and upper-cased; empty when the line has no "=".
QString KeyOf(const QString& line);
// The part after the first "=", trimmed; the whole line trimmed when it has no "=".
QString ValueOf(const QString& line);

// True only for "да" in any letter case.
bool SettingsBool(const QString& value);
