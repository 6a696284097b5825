#pragma once
// The class library's Format for scripts: "%[index:][-][width][.precision]type" with the types
// d u x (integers), e f g n m (floats and money), p (pointers) and s (texts), "*" taking a
// width or precision from the arguments, and "%%" for the percent sign. Numbers follow the
// run's format settings. A specifier without an argument, or with an argument of a kind it
// cannot show, raises EConvertError naming the format.
#include "script/ScriptValue.h"

#include <QList>
#include <QString>

QString FormatText(const QString& format, const QList<ScriptValue>& args);
