/*
 * Turns the setup tables into a flat list of copy rows and derives from it what the user is shown
 * before copying. BuildCopyList has to run first, since the page text and the search for existing
 * files read the rows it leaves in mtSetupInfo. CopyTarget gives the final path of a row, for the
 * search here and for the copying itself, so both look at the same place. The uninstall text
 * instead reads mtUninstall, which is filled as rows are copied.
 */
#include "setup/CopyList.h"

#include "lib/VMess.h"
#include "setup/FolderTags.h"
#include "setup/SetupFiles.h"
#include "setup/SetupPaths.h"

#include <QDir>
#include <QDirIterator>

QString PackageFolder(const QString& programFolder, const QString& catalogName) {
    return WithSlash(WithSlash(programFolder) + QStringLiteral("Install/") + catalogName);
}

// The first three types nest: a minimal group is also in the typical setup, and the maximal one
// takes everything. The user's own choice looks at Checked alone, so a minimal group left
// unchecked is not installed.
bool SelectedBySetupType(const TGroupRow& group, int typeSetup) {
    switch (typeSetup) {
    case kSetupMaximal: return true;
    case kSetupTypical: return group.TypycalSetup || group.MinimalSetup;
    case kSetupMinimal: return group.MinimalSetup;
    case kSetupUser: return group.Checked;
    default: return false;
    }
}

void BuildCopyList(TdmSetupClient& dm, const QString& packageFolder, const QString& systemDir, int typeSetup) {
    // Cleared first, so that building again with another setup type does not add to the earlier
    // rows.
    dm.mtSetupInfo.clear();
    // A module's target is just the folder with its closing slash, which tells CopyTarget to add
    // the file name.
    for (const QString& source : dm.mtModuls)
        dm.mtSetupInfo.push_back({packageFolder + source, WithSlash(systemDir), QString()});
    for (const TFileRow& file : dm.mtFiles) {
        const TGroupRow* group = dm.FindGroup(file.GroupID);
        if (!group) {
            ShowError(QStringLiteral("Не найдена группа! (В ссылках из файлов)"));
            continue;
        }
        if (!SelectedBySetupType(*group, typeSetup)) continue;
        // The name is joined to the resolved Dest without a separator, so Dest has to bring its
        // own slash.
        dm.mtSetupInfo.push_back({packageFolder + file.Source, Resolved(dm, file.Dest) + FileNamePart(file.Source),
                                  file.IsFile, file.KeepExisting});
    }
}

QString CopyTarget(const TCopyRow& row, const QString& programFolder) {
    // The slash is looked for in the row's own text, and WithSlash makes sure of it again after
    // the path was made absolute. A row from "Install/Demo/a.dll" to "/sys/" gives "/sys/a.dll",
    // while "/app/a.txt" stays as it is.
    const QString to = AbsoluteIn(programFolder, row.FileTo);
    return row.FileTo.endsWith(u'/') ? WithSlash(to) + FileNamePart(row.FileFrom) : to;
}

QString CopyListText(const TdmSetupClient& dm, const QString& programFolder) {
    QStringList lines{QStringLiteral("Копируемая информация:")};
    for (const TCopyRow& row : dm.mtSetupInfo) {
        lines << QStringLiteral("  Копируем ") + (row.IsFile == QStringLiteral("Y") ? QString() : QStringLiteral("каталог "))
                     + QStringLiteral("из ") + QDir::cleanPath(row.FileFrom);
        const QString to = ShownPath(AbsoluteIn(programFolder, row.FileTo));
        lines << QStringLiteral("           в ") + (row.FileTo.endsWith(u'/') ? WithSlash(to) : to);
    }
    lines << QString() << QStringLiteral("Всего %1 файлов.").arg(dm.mtSetupInfo.size());
    return lines.join(u'\n');
}

namespace {

void AddExisting(TExistingFiles& files, const QString& target, bool keep) {
    if (FileExists(target)) (keep ? files.kept : files.replaced) << ShownPath(target);
}

QStringList Indented(const QStringList& paths) {
    QStringList lines;
    for (const QString& path : paths) lines << QStringLiteral("  ") + path;
    return lines;
}

}  // namespace

TExistingFiles FindExistingFiles(const TdmSetupClient& dm, const QString& programFolder) {
    TExistingFiles files;
    for (const TCopyRow& row : dm.mtSetupInfo) {
        const QString target = CopyTarget(row, programFolder);
        // Only "N" marks a folder. Any other value counts as a single file, including the empty
        // one that modules carry.
        if (row.IsFile.trimmed() != QStringLiteral("N")) {
            AddExisting(files, target, row.KeepExisting);
            continue;
        }
        // Each file below the source folder is looked for at the same relative place below the
        // target: "sub/b.txt" with target "/app/Lib" is checked as "/app/Lib/sub/b.txt". The names
        // are sorted because QDirIterator promises no order.
        const QDir source(row.FileFrom);
        QStringList below;
        for (QDirIterator it(row.FileFrom, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            below << source.relativeFilePath(it.next());
        below.sort();
        for (const QString& file : below) AddExisting(files, target + u'/' + file, row.KeepExisting);
    }
    // The ini files are not rows of the copy list, so they are checked separately.
    for (const TIniFileRow& row : dm.mtGen_IniFiles)
        AddExisting(files, AbsoluteIn(programFolder, Resolved(dm, row.IniFileName)), row.KeepExisting);
    return files;
}

QString ExistingFilesText(const TExistingFiles& files, const QString& backupDir) {
    QStringList lines;
    if (!files.replaced.isEmpty())
        lines << QString() << QStringLiteral("Уже есть и будут заменены (старые версии переносятся в %1):").arg(ShownPath(backupDir))
              << Indented(files.replaced);
    if (!files.kept.isEmpty())
        lines << QString() << QStringLiteral("Уже есть и останутся как были:") << Indented(files.kept);
    // Each block begins with an empty line, and with the newline put in front here a blank line
    // separates it from the page's text.
    return lines.isEmpty() ? QString() : u'\n' + lines.join(u'\n');
}

QString UninstallListPath(const TdmSetupClient& dm, const QString& scriptFile) {
    return Resolved(dm, QStringLiteral("{INSTALLDIR}/") + FileNameWithoutExt(scriptFile) + QStringLiteral(".iu"));
}

QString UninstallListText(const TdmSetupClient& dm) {
    // Before anything has been copied this is the header line alone, so the text is to be taken
    // after the copy phase.
    QString text = QStringLiteral("[Files]\r\n");
    for (const QString& path : dm.mtUninstall) text += QStringLiteral("FilesName=") + path + QStringLiteral("\r\n");
    return text;
}
