#pragma once
// The current login: the user who is logged in and the database set in use. Both are empty
// at start, filled by the login and the database-set list, and only read everywhere else.
#include <QString>

struct TUserProg {
    QString UserName;    // as typed at login
    QString Password;    // as typed at login
    QString DBUserName;  // server account: the user name transliterated, upper case
    QString DBPassword;  // server password: the typed password
    QString RoleName;    // upper case
};

struct TDBInfo {
    QString Name;             // display name of the set (its messages name it)
    QString ProgDir;          // root folder of the set: base of "Report", "Help/HTML/", temporary files
    QString MainDB;           // orders, sketches, currencies, staff
    QString SecurityDB;       // the users table
    QString ServerName;       // server used by the user administration
    QString MetaDataDB;       // report metadata
    QString IniDB;            // settings database
    QString MusicDir;         // background music files
    QString Spare;            // a further column of the list line, read and kept
    QString HelpFile;         // start page of the help
    QString SkinDir;          // skin files
    QString DedarMetaDataDB;  // catalogue: element types, sizes, colours, prices, firm, scripts
};

extern TUserProg UserProg;
extern TDBInfo DBInfo;
// The settings database of the grid-layout and window-placement keepers: IniDB of DBInfo,
// set by the login; empty before it.
extern QString IniDBFileName;
