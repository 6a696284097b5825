#pragma once
// The reader of installation scripts (".isv"): Windows-1251 text with nine ini-like sections.
//
// - Lines end with CR, LF or CR LF. Everything from a line's first ";" is a comment; lines
//   blank after that are dropped.
// - A header is a trimmed line equal to one of the nine headers, case-sensitively. Any line
//   holding both "[" and "]" ends the section being read; lines outside known sections are
//   skipped.
// - Key lines are "key = value": key and value trimmed, the value may hold further "=". Keys
//   are case-sensitive; unknown keys and lines without "=" are ignored.
// - In sections of several keys per record, one key opens a record, one closes it, the keys
//   between fill it, in any order. A section read twice keeps its last occurrence.
//
// Paths are written with "\" and read with "/"; a drive letter cannot name a folder here and
// is refused. A script that cannot be read is refused whole, with the section and line of
// the fault: a value that is no integer where one is expected, a key of a record while no
// record is open, a value longer than its field, a drive letter, a source or template whose
// ".." leads out of the package folder, a missing table section.
//
// "KeepExisting=Y" in a record of [Files] or [IniFiles] (before its closing key) installs the
// file only where there is none yet, so that installing again keeps the user's databases and
// their list. Older scripts lack the key; an older reader ignores it as any unknown key.
#include "setup/SetupTables.h"

#include <QByteArrayView>
#include <QString>
#include <stdexcept>

class TScriptError : public std::runtime_error {
public:
    TScriptError(QString section, int line, QString fault);
    QString section;  // "[Files]"; empty when the fault is not in a section
    int line;         // 1-based line of the file; 0 when the fault has no line
    QString fault;    // what is wrong
    // The message for the user, with the section and line.
    QString Text() const;
};

// One line of a script as the reader sees it: without its comment, with its line number.
struct TScriptLine {
    int number;
    QString text;
};
// The file's lines without comments and blank lines (StripScriptComments).
std::vector<TScriptLine> StripScriptComments(const QString& text);
// True when the line holds both "[" and "]".
bool IsSectionLine(const QString& line);

// Reads a script's bytes into the general values and the tables, all emptied first; throws
// TScriptError.
void ReadInstallScript(QByteArrayView bytes, TGeneralInfo& info, TdmSetupClient& dm);

// A path of a script or of the user: "\" becomes "/". Throws TScriptError (without section
// and line) for a path that starts with a drive letter.
QString NormalizeScriptPath(const QString& path);
bool HasDriveLetter(const QString& path);
