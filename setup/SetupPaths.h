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

// Where an absolute path lands in the file system: its deepest existing part with every link
// resolved, followed by the rest as written. Empty when that part is a link that leads
// nowhere, so that writing there would make a file wherever the link points.
QString RealLocation(const QString& absolutePath);

// The path to show the user: where it lands, or the path itself for a link that leads nowhere.
QString ShownPath(const QString& absolutePath);

// The folders below which the program may write: home, XDG data, XDG configuration, desktop,
// each with its links resolved.
QStringList UserWriteRoots();
// True when the absolute path lands within one of them (RealLocation): a link under the home
// that leads out of it does not make its target the user's. Long loops pass the roots once.
bool IsUserPath(const QString& absolutePath, const QStringList& roots = UserWriteRoots());
// Throws TSetupError when the path lands outside them.
void CheckUserPath(const QString& absolutePath, const QStringList& roots = UserWriteRoots());

// True when a path relative to the package folder stays inside it once "." and ".." are
// resolved: a source may not name a file elsewhere on the user's disk.
bool StaysInPackage(const QString& relativePath);

// The file name of a path with every occurrence of its extension removed ("x.isv.isv" -> "x").
QString FileNameWithoutExt(const QString& path);
// The text after the last "/" or ":".
QString FileNamePart(const QString& path);
// The folder of a path, without a trailing "/".
QString FolderPart(const QString& path);
QString WithSlash(const QString& folder);
// A path made absolute: a relative one is taken in `base`; "." and ".." are resolved.
QString AbsoluteIn(const QString& base, const QString& path);
