/*
 * Saves launchers and application menu folders as text files, building each text in memory first.
 * A folder's path below the program menu is split into names, and these form an id that ties the
 * directory files, the merge file and the category of the shortcuts together, so MenuId and
 * RegisterMenuFolder must derive it the same way. A shortcut's command passes through two layers
 * of escaping, first the target as an argument, then the whole line as a value.
 */
#include "setup/DesktopEntries.h"

#include "lib/Translit.h"
#include "setup/SetupError.h"
#include "setup/SetupFiles.h"
#include "setup/SetupPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kDirectoriesFolder = QStringLiteral("/desktop-directories/");
const QString kMergeFolder = QStringLiteral("/menus/%1applications-merged/");
// Characters that make an Exec argument need quotes, and those escaped inside the quotes.
const QString kReservedInExec = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
const QString kEscapedInQuotes = QStringLiteral("\"`$\\");

// The names of the folders from the program menu down to `folder`; empty when it is not below.
QStringList MenuPath(const QString& folder, const QString& programsDir) {
    if (programsDir.isEmpty()) return {};
    const QString root = QDir::cleanPath(programsDir), path = QDir::cleanPath(folder);
    // The added slash keeps siblings out: with the menu at /m/apps, neither /m/apps2/X nor /m/apps
    // itself is below it.
    if (!path.startsWith(root + u'/')) return {};
    return path.mid(root.size() + 1).split(u'/', Qt::SkipEmptyParts);
}

// The id goes into file names and, unescaped, into XML, so other characters become underscores. A
// hyphen in a name is replaced too, which leaves it free to separate the levels.
QString IdPart(const QString& name) {
    QString id = Translit(name);
    for (QChar& c : id)
        if (!(c.isDigit() || c == u'_' || (c.unicode() < 128 && c.isLetter()))) c = u'_';
    return id;
}

QString XmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// The merge file of a menu path: each level a submenu with its directory file, the last one
// holding the shortcuts of its category.
QString MergeFileText(const QStringList& names) {
    QString xml = QStringLiteral(
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
        "<Menu>\n  <Name>Applications</Name>\n");
    QString indent = QStringLiteral("  ");
    QStringList ids;
    for (const QString& name : names) {
        // The list grows with the depth, so each level refers to the file of its whole path:
        // Dedar.directory, then Dedar-Otchety.directory.
        ids << IdPart(name);
        xml += indent + QStringLiteral("<Menu>\n");
        indent += QStringLiteral("  ");
        xml += indent + QStringLiteral("<Name>") + XmlEscaped(name) + QStringLiteral("</Name>\n");
        xml += indent + QStringLiteral("<Directory>") + ids.join(u'-') + QStringLiteral(".directory</Directory>\n");
    }
    // By now the ids cover the full path, so only the innermost menu takes shortcuts, and only
    // those whose category is "X-" plus the MenuId of this folder.
    xml += indent + QStringLiteral("<Include>\n") + indent + QStringLiteral("  <Category>X-") + ids.join(u'-')
           + QStringLiteral("</Category>\n") + indent + QStringLiteral("</Include>\n");
    for (qsizetype i = 0; i < names.size(); ++i) {
        indent.chop(2);
        xml += indent + QStringLiteral("</Menu>\n");
    }
    return xml + QStringLiteral("</Menu>\n");
}

QString DataFolder(QStandardPaths::StandardLocation where) {
    return QDir::cleanPath(QStandardPaths::writableLocation(where));
}

// The name is appended directly, so the folder must end in a slash, as both folder constants do.
void WriteText(const QString& folder, const QString& name, const QString& text) {
    if (!ForceDirectories(folder))
        throw TSetupError(QStringLiteral("EInOutError"), QStringLiteral("Cannot create directory ") + folder);
    WriteFileReplacing(folder + name, text.toUtf8());
}

}  // namespace

QString MenuId(const QString& folder, const QString& programsDir) {
    QStringList ids;
    for (const QString& name : MenuPath(folder, programsDir)) ids << IdPart(name);
    return ids.join(u'-');
}

void RegisterMenuFolder(const QString& folder, const QString& programsDir) {
    const QStringList names = MenuPath(folder, programsDir);
    if (names.isEmpty()) return;
    const QString directories = DataFolder(QStandardPaths::GenericDataLocation) + kDirectoriesFolder;
    QStringList ids;
    // The merge file refers to one directory file per level, so each level is written. Folders
    // with a common parent write the parent's file again with the same text.
    for (const QString& name : names) {
        ids << IdPart(name);
        WriteText(directories, ids.join(u'-') + QStringLiteral(".directory"),
                  QStringLiteral("[Desktop Entry]\nType=Directory\nName=") + EscapeValue(name) + u'\n');
    }
    // Menus read "applications-merged", and the desktop's own prefixed menu its own folder.
    QStringList prefixes{QString()};
    const QString prefix = qEnvironmentVariable("XDG_MENU_PREFIX");
    // The prefix becomes part of a folder name, and a slash in it would lead to a different
    // folder. "gnome-" gives /menus/gnome-applications-merged/.
    if (!prefix.isEmpty() && !prefix.contains(u'/')) prefixes << prefix;
    const QString config = DataFolder(QStandardPaths::GenericConfigLocation);
    for (const QString& p : prefixes)
        WriteText(config + kMergeFolder.arg(p), ids.join(u'-') + QStringLiteral(".menu"), MergeFileText(names));
}

QString ExecArgument(const QString& argument) {
    QString text;
    // Without quotes an empty argument would vanish from the command. The characters escaped below
    // are all in the reserved list too, so any of them turns quoting on.
    const bool quoted = argument.isEmpty() || std::any_of(argument.begin(), argument.end(),
                                                          [](QChar c) { return kReservedInExec.contains(c); });
    // For example, a $b becomes "a \$b" with the quotes, while 100% becomes 100%% without them.
    for (QChar c : argument) {
        if (quoted && kEscapedInQuotes.contains(c)) text += u'\\';
        text += c;
        if (c == u'%') text += u'%';  // a percent sign would start a field code
    }
    return quoted ? u'"' + text + u'"' : text;
}

QString EscapeValue(const QString& value) {
    QString text;
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\': text += QStringLiteral("\\\\"); break;
        case '\n': text += QStringLiteral("\\n"); break;
        case '\t': text += QStringLiteral("\\t"); break;
        case '\r': text += QStringLiteral("\\r"); break;
        default: text += c;
        }
    }
    return text;
}

QString ShellLinkText(const QString& target, const QString& name, const QString& description,
                      const QString& workingFolder, const QString& arguments, const QString& category) {
    const QFileInfo file(target);
    // A folder or a file without execute permission counts as a document. A target that does not
    // exist is taken for a program, so a document must be in place before its shortcut is made.
    const bool document = file.exists() && !(file.isFile() && file.isExecutable());
    QString exec = (document ? QStringLiteral("xdg-open ") : QString()) + ExecArgument(target);
    // The arguments go in as given; quoting them and doubling percent signs is up to the caller.
    if (!arguments.isEmpty()) exec += u' ' + arguments;
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + EscapeValue(name) + u'\n';
    if (!description.isEmpty()) text += QStringLiteral("Comment=") + EscapeValue(description) + u'\n';
    // A reader undoes the value's escapes before it splits the command, so this layer comes last:
    // a dollar sign quoted as \$ is stored as \\$.
    text += QStringLiteral("Exec=") + EscapeValue(exec) + u'\n';
    if (!workingFolder.isEmpty()) text += QStringLiteral("Path=") + EscapeValue(workingFolder) + u'\n';
    if (!category.isEmpty()) text += QStringLiteral("Categories=") + category + QStringLiteral(";\n");
    return text;
}

void CreateShellLink(const QString& target, const QString& linkFile, const QString& description,
                     const QString& workingFolder, const QString& arguments, const QString& category) {
    QString name = FileNamePart(linkFile);
    if (name.endsWith(QStringLiteral(".desktop"))) name.chop(8);
    WriteFileReplacing(linkFile, ShellLinkText(target, name, description, workingFolder, arguments, category).toUtf8());
    // Desktops start a launcher on the desktop only when it is executable.
    QFile::setPermissions(linkFile, QFile::permissions(linkFile) | QFile::ExeOwner | QFile::ExeUser);
}
