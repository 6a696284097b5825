#pragma once
// The database-set list "ShDataBases.ini" beside the program: one line per set of data (main,
// catalogue, report metadata, settings and users databases and a few folders), 13 fields
// separated by "|", in Windows-1251 with CR LF line ends. The line whose third field is "Да"
// is the default set; the login reads it into DBInfo.
//
//   name | main db | default | root folder | users db | settings db | music folder |
//   help folder | help start page | skin folder | report metadata db | server name |
//   catalogue db
//
// Database paths are a local file (the embedded engine) or "host[/port]:path" (a server).
#include "lib/UserProg.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <vector>

inline constexpr int kDataBaseFieldCount = 13;
inline const char kDataBaseListFile[] = "ShDataBases.ini";

// One line of the list.
struct TDataBaseSet {
    QString NameDB;            // display name of the set
    QString PathDB;            // main database
    bool DefaultDB = false;    // "Да" in the file
    QString RootPath;          // root folder: reports, help, tips, version history
    QString InterBaseFolder;   // users (security) database
    QString IniDataBase;       // settings database
    QString FoneMusic;         // background music folder
    QString HelpDir;           // help folder (read and kept, used nowhere)
    QString MainHelpFile;      // start page of the help
    QString SkinFolder;        // skin files
    QString MetaDataFileName;  // report metadata database
    QString IBServerName;      // server name for the user administration
    QString MetaDataSys;       // catalogue database

    // The 13 fields in file order; the third is "Да" or "Нет".
    std::array<QString, kDataBaseFieldCount> Fields() const;
    // From the fields of a line (missing ones empty); the third marks the default only when
    // it is exactly "Да".
    static TDataBaseSet FromFields(const QStringList& fields);
    // The record of the chosen set that the login fills.
    TDBInfo ToDBInfo() const;

    bool operator==(const TDataBaseSet&) const = default;
};

// The sets of a list file's bytes, in file order: blank lines are skipped, each field is
// trimmed, missing trailing fields are empty and text after a thirteenth "|" is ignored.
// Line ends may be CR LF or LF alone.
std::vector<TDataBaseSet> ParseDataBaseList(QByteArrayView bytes);

// A field that the code page of the file cannot hold.
struct TDataBaseListProblem {
    int row = -1;    // 0-based; -1 when there is none
    int field = -1;  // 0-based
};
// The first field of the sets (of the lines that would be written) with a character outside
// Windows-1251; row -1 when every one can be written.
TDataBaseListProblem FindUnwritableField(const std::vector<TDataBaseSet>& sets);

// The file's bytes: one line per set with both a name or a path (sets with neither are
// dropped), fields trimmed, then one more line end, so the file ends with an empty line.
// Characters outside the code page become "?": check FindUnwritableField first.
QByteArray FormatDataBaseList(const std::vector<TDataBaseSet>& sets);

// The default set of a list: the last line marked "Да"; null when none is marked.
const TDataBaseSet* DefaultDataBaseSet(const std::vector<TDataBaseSet>& sets);

// Reads the list file of that name in the program's folder and fills DBInfo from its default
// line (the last one marked). A missing file shows "Не найден файл с списком баз данных" and
// gives false, DBInfo unchanged; with no line marked DBInfo stays as it was and the result is
// still true.
bool ReadDefaultDataBase(const QString& listFileName);
