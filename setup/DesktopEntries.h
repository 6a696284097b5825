#pragma once
// Shortcuts and menu folders as the freedesktop desktop understands them. A shortcut is a
// desktop entry (".desktop") in the applications, autostart or desktop folder. A menu folder
// is a folder below the applications folder whose shortcuts carry its category "X-<id>"; a
// ".directory" file names it and a merge file in the menus' "applications-merged" folder puts
// it into the desktop's application menu.
#include <QString>

// The id of a folder below the program menu: its path below it, each name in Latin letters,
// digits and "_", joined by "-" ("Дедар/Отчёты" -> "Dedar-Otchety"). Empty for a folder
// that is not below it.
QString MenuId(const QString& folder, const QString& programsDir);

// Writes the ".directory" files and the merge file that make the folder a menu folder. Throws
// TSetupError.
void RegisterMenuFolder(const QString& folder, const QString& programsDir);

// One command-line argument of a desktop entry's Exec key, quoted where it must be.
QString ExecArgument(const QString& argument);
// A value of a desktop entry with the escapes of its string type.
QString EscapeValue(const QString& value);

// The text of a shortcut to `target`: an executable starts itself, any other file opens with
// the desktop's program for it. The name is the link file's name; the category puts it into a
// menu folder (none when empty).
QString ShellLinkText(const QString& target, const QString& name, const QString& description,
                      const QString& workingFolder, const QString& arguments, const QString& category);

// Saves a shortcut; its folder must exist. Throws TSetupError.
void CreateShellLink(const QString& target, const QString& linkFile, const QString& description,
                     const QString& workingFolder, const QString& arguments, const QString& category);
