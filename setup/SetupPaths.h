#pragma once
// The folders of an installation and the rules for its paths. The program installs for the
// user, without root: the shell folders of the original system are the user's XDG folders,
// and nothing is ever written outside the user's home, data and configuration folders.
#include <QString>
#include <QStringList>

// The folders that the folders step finds (the server's root, the shell folders).
struct TSetupFolders {
    QString DefaultInstallDir;
    QString InterBaseDir;  // the database server's root; empty when there is none
    QString WindowsDir;    // kept, used by nothing
    QString SystemDir;     // where modules go
    QString ProgramsDir;   // the program menu: menu folders and their shortcuts
    QString StartupDir;    // started at login
    QString DesktopDir;
    QString StartMenuDir;
};

// The shell folders of this user: the applications folder for the program menu and the start
// menu, the autostart folder, the desktop, ~/.local/lib for modules and the configuration
// folder for per-machine ini files. Missing folders are not created here.
struct TShellFolders {
    QString Programs, Startup, Desktop, StartMenu, Windows, System;
};
TShellFolders ReadShellFolders();

// The default installation folder of a package: the user's data folder + the package name.
QString DefaultInstallFolder(const QString& catalogName);

// The folders below which the program may write: home, XDG data, XDG configuration, desktop.
QStringList UserWriteRoots();
// True when the absolute path lies within one of them.
bool IsUserPath(const QString& absolutePath);
// Throws TSetupError when the path lies outside them.
void CheckUserPath(const QString& absolutePath);

// The file name of a path with every occurrence of its extension removed ("x.isv.isv" -> "x").
QString FileNameWithoutExt(const QString& path);
// The text after the last "/" or ":".
QString FileNamePart(const QString& path);
// The folder of a path, without a trailing "/".
QString FolderPart(const QString& path);
QString WithSlash(const QString& folder);
// A path made absolute: a relative one is taken in `base`; "." and ".." are resolved.
QString AbsoluteIn(const QString& base, const QString& path);
