#pragma once
// Runs small scripts against the standard names, as the program does: the global registry
// filled once by RegisterStandardNames, a run context of its own per script, and the host
// function Log(...) that collects what the script writes.
#include "script/ScriptValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

struct StdScriptOutcome {
    QStringList log;   // one line per Log call, arguments separated by blanks
    QString error;     // "<code>: <message>" of a script error, "<class>: <message>" otherwise
    int code = 0;      // the script error's code, 0 when none
};

// Objects a script reaches by name, as the host hands its own objects to scripts.
using StdScriptObjects = QList<std::pair<QString, QObject*>>;

// Runs `source` (a plain script, a unit or a program) with the standard names registered.
StdScriptOutcome RunStdScript(const QString& source, const StdScriptObjects& objects = {});
// Runs "var <vars> begin <body> end;" and gives its Log lines joined by "|", followed by
// "error <code or class>: <message>" when it ends in an error.
QString RunLogged(const QString& body, const QString& vars = {});
// A value as Log shows it: texts as they are, True/False, (nil), (object TClass), set:N.
QString ShowValue(const ScriptValue& value);

#include <ostream>
// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
