#pragma once
// Colours as stored in settings files: a colour's name when it has one ("clBlue",
// "clBtnFace"), otherwise "$" and eight hexadecimal digits of its 0x00BBGGRR value.
#include "lib/Xbase.h"

#include <QString>

QString ColorToString(TColor color);
// A colour name (letter case ignored), "$" and hexadecimal digits, or a decimal number.
// Throws EConvertError for anything else.
TColor StringToColor(const QString& text);
