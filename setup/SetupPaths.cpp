/*
 * Works out the folders an installation writes to and tests whether a path lies within the user's
 * own. ReadShellFolders and DefaultInstallFolder turn Qt's standard locations into target folders,
 * and AbsoluteIn makes a relative path absolute. RealLocation carries the checks: UserWriteRoots
 * passes its folders through it and IsUserPath the path under test, so both sides are compared in
 * the same resolved form. The functions that cut names and folders out of a path work on its text
 * alone and never look at the disk.
 */
#include "setup/SetupPaths.h"

#include "lib/Xbase.h"
#include "setup/SetupError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

namespace {

QString Location(QStandardPaths::StandardLocation where) {
    const QString folder = QStandardPaths::writableLocation(where);
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

// The user's own library folder (the file-system hierarchy's ~/.local/lib).
QString UserLibraryFolder() {
    const QString home = QDir::homePath();
    return home.isEmpty() ? QString() : QDir::cleanPath(home + QStringLiteral("/.local/lib"));
}

}  // namespace

TShellFolders ReadShellFolders() {
    TShellFolders f;
    f.Programs = Location(QStandardPaths::ApplicationsLocation);
    f.StartMenu = f.Programs;
    const QString config = Location(QStandardPaths::GenericConfigLocation);
    // Without a configuration folder Startup stays empty; appending regardless would give
    // "/autostart" at the file-system root.
    if (!config.isEmpty()) f.Startup = config + QStringLiteral("/autostart");
    f.Desktop = Location(QStandardPaths::DesktopLocation);
    f.Windows = config;
    f.System = UserLibraryFolder();
    return f;
}

QString DefaultInstallFolder(const QString& catalogName) {
    return QDir::cleanPath(Location(QStandardPaths::GenericDataLocation) + u'/' + catalogName);
}

QString RealLocation(const QString& absolutePath) {
    if (!QDir::isAbsolutePath(absolutePath)) return {};
    // Walks up by whole names: "a/link/.." is looked up as the system does, through the link.
    QString existing = absolutePath, rest;
    struct stat st {};
    // lstat looks at a link itself, not at its target, so a link that leads nowhere counts as
    // existing and stops the walk there. With only "/home/u" present, "/home/u/a/b" takes two
    // rounds: rest becomes "b", then "a/b", and existing ends as "/home/u".
    while (::lstat(QFile::encodeName(existing).constData(), &st) != 0) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        // The last name below the root: "/x" leaves rest "x" and existing "/". Cutting at slash 0
        // would leave an empty string instead of the root.
        if (slash <= 0) {
            rest = existing.mid(1) + (rest.isEmpty() ? QString() : u'/' + rest);
            existing = QStringLiteral("/");
            break;
        }
        rest = existing.mid(slash + 1) + (rest.isEmpty() ? QString() : u'/' + rest);
        existing = existing.left(slash);
    }
    // canonicalFilePath is empty when a link's target does not exist, which is how a dead link
    // becomes the empty result.
    const QString real = QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty()) return {};
    return QDir::cleanPath(rest.isEmpty() ? real : real + u'/' + rest);
}

QString ShownPath(const QString& absolutePath) {
    const QString real = RealLocation(absolutePath);
    return real.isEmpty() ? absolutePath : real;
}

QStringList UserWriteRoots() {
    QStringList roots;
    // Home comes first, so a data, configuration or desktop folder that resolves to the same place
    // is not listed twice. One that merely lies below home is still added as its own root.
    for (const QString& folder : {QDir::homePath(), Location(QStandardPaths::GenericDataLocation),
                                  Location(QStandardPaths::GenericConfigLocation),
                                  Location(QStandardPaths::DesktopLocation)}) {
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) continue;
        const QString root = RealLocation(QDir::cleanPath(folder));
        // A home of "/" would make the whole system the user's.
        if (!root.isEmpty() && root != QStringLiteral("/") && !roots.contains(root)) roots << root;
    }
    return roots;
}

bool IsUserPath(const QString& absolutePath, const QStringList& roots) {
    const QString path = RealLocation(absolutePath);
    if (path.isEmpty()) return false;
    // The added "/" makes the match stop at a whole name: root "/home/ann" takes "/home/ann/x" but
    // not "/home/anna/x".
    for (const QString& root : roots)
        if (path == root || path.startsWith(root + u'/')) return true;
    return false;
}

void CheckUserPath(const QString& absolutePath, const QStringList& roots) {
    if (IsUserPath(absolutePath, roots)) return;
    // Resolved again only to explain the refusal: the message says whether a link leads nowhere
    // or, when the resolved path differs from the cleaned one, where the path really lands.
    const QString real = RealLocation(absolutePath);
    QString where;
    if (real.isEmpty() && QDir::isAbsolutePath(absolutePath))
        where = QStringLiteral(" (ссылка, которая никуда не ведёт)");
    else if (!real.isEmpty() && real != QDir::cleanPath(absolutePath))
        where = QStringLiteral(" (по ссылке это «%1»)").arg(real);
    throw TSetupError(QStringLiteral("EUserFolderError"),
                      QStringLiteral("Программа установки пишет только в папки пользователя, а «%1»%2 лежит вне их")
                          .arg(absolutePath, where));
}

bool StaysInPackage(const QString& relativePath) {
    // Taken in a stand-in folder as a source is taken in the package folder (the folder, "/",
    // the path): whatever ".." climbs above it leads out of the package.
    static const QString kFolder = QStringLiteral("p");
    const QString path = QDir::cleanPath(kFolder + u'/' + relativePath);
    return path == kFolder || path.startsWith(kFolder + u'/');
}

QString FileNameWithoutExt(const QString& path) {
    const QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return name;
    // The extension starts at the last dot, and the same text is then removed wherever it occurs
    // in the name, not just at the end.
    return ReplaceSubStr(name, name.mid(dot), QString());
}

QString FileNamePart(const QString& path) {
    // With neither separator both searches give -1, so mid(0) returns the whole text.
    const qsizetype at = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u':'));
    return path.mid(at + 1);
}

QString FolderPart(const QString& path) {
    // A bare name has no slash and gives an empty folder. "/x" also cuts to nothing, but its
    // folder is the root, so the next line returns "/" for it.
    QString folder = path.left(std::max<qsizetype>(path.lastIndexOf(u'/'), 0));
    if (folder.isEmpty() && path.startsWith(u'/')) return QStringLiteral("/");
    return folder;
}

QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

QString AbsoluteIn(const QString& base, const QString& path) {
    // An empty path means the base folder itself. Otherwise base "/a/b" with "../c" gives "/a/c",
    // while an absolute path ignores the base.
    if (path.isEmpty()) return QDir::cleanPath(base);
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : base + u'/' + path);
}
