// Installation scripts: read into the tables (or refused with a section and line), then the
// folders page prepared and changed, the copy list built for every setup type, the shortcut
// and uninstall paths resolved. No value is longer than its field, no path keeps a "\", and
// no source or template leads out of the package folder.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Win1251.h"
#include "setup/CopyList.h"
#include "setup/FolderCheck.h"
#include "setup/FolderTags.h"
#include "setup/InstallScript.h"
#include "setup/MenuItems.h"

#include <QDir>

namespace {

// Folder-page changes tried per input: each one resolves every row again.
constexpr int kChangesTried = 4;

// The length is counted in UTF-16 units, as QString::size() gives it, and a value exactly `width`
// long still passes. The message carries the length found, not the value.
void CheckField(const QString& value, int width, const char* field) {
    FUZZ_CHECK(value.size() <= width, QStringLiteral("%1 longer than %2: %3").arg(QLatin1String(field)).arg(width).arg(value.size()));
}

void CheckPath(const QString& value, int width, const char* field) {
    CheckField(value, width, field);
    FUZZ_CHECK(!value.contains(u'\\'), QStringLiteral("%1 keeps a backslash: %2").arg(QLatin1String(field), value));
}

// A path taken in the package folder, which may not lead out of it.
void CheckPackagePath(const QString& value, int width, const char* field) {
    // Width and backslashes are checked first, so the path test below sees only "/" as a
    // separator.
    CheckPath(value, width, field);
    const QString package = QStringLiteral("/pkg/Install/Dedar");
    // cleanPath works on the text alone and folds "..": "db/../a.fdb" becomes
    // /pkg/Install/Dedar/a.fdb and passes, while "../x" becomes /pkg/Install/x and fails.
    const QString path = QDir::cleanPath(package + u'/' + value);
    // An empty value folds to the package folder itself, hence the equality test. The slash in the
    // prefix matters: without it "../Dedar2/a" would pass, as /pkg/Install/Dedar2/a begins with
    // the same letters.
    FUZZ_CHECK(path == package || path.startsWith(package + u'/'),
               QStringLiteral("%1 leads out of the package: %2").arg(QLatin1String(field), value));
}

// Holds every row to the limits of its field. Sources and script templates are taken from the
// package and must stay inside it; destinations, folders and shortcuts may lead elsewhere, so only
// their width and separators are checked.
void CheckTables(const TdmSetupClient& dm) {
    namespace w = field_width;
    for (const QString& s : dm.mtModuls) CheckPackagePath(s, w::kPath, "Moduls.Source");
    for (const auto& r : dm.mtFiles) {
        CheckPackagePath(r.Source, w::kPath, "Files.Source");
        CheckPath(r.Dest, w::kPath, "Files.Dest");
        CheckField(r.IsFile, 1, "Files.IsFile");
    }
    for (const auto& r : dm.mtGroups) CheckField(r.GroupSetupName, w::kGroupName, "Groups.GroupSetupName");
    for (const auto& r : dm.mtFoldersMenu) {
        CheckField(r.ValueName, w::kTag, "FoldersMenu.ValueName");
        CheckPath(r.FolderName, w::kPath, "FoldersMenu.FolderName");
    }
    for (const auto& r : dm.mtShutCut) {
        CheckPath(r.ShutCutName, w::kPath, "ShutCut.ShutCutName");
        CheckPath(r.ShutCutRunFile, w::kPath, "ShutCut.ShutCutRunFile");
    }
    for (const auto& r : dm.mtDirInst) {
        CheckField(r.ValueName, w::kTag, "DirInst.ValueName");
        CheckField(r.LabelNameDir, w::kPath, "DirInst.LabelNameDir");
        CheckPath(r.DirectoryName, w::kPath, "DirInst.DirectoryName");
        CheckField(r.Ext, w::kExt, "DirInst.Ext");
        CheckField(r.IsFile, 1, "DirInst.IsFile");
    }
    for (const auto& r : dm.mtGen_IniFiles) {
        CheckPath(r.IniFileName, w::kPath, "IniFiles.IniFileName");
        CheckPackagePath(r.LocationScript, w::kLongPath, "IniFiles.LocationScript");
    }
}

}  // namespace

// An accepted script is taken through the later installation steps on the same tables. Most
// results are dropped: what counts there is that no step crashes or throws, since only the reading
// is inside a try.
void FuzzOne(QByteArrayView data) {
    TGeneralInfo info;
    TdmSetupClient dm;
    try {
        ReadInstallScript(data, info, dm);
    } catch (const TScriptError& e) {
        // A refusal must say what is wrong and where: a fault text, and either a line above 0 or a
        // section name.
        FUZZ_CHECK(!e.fault.isEmpty() && (e.line > 0 || !e.section.isEmpty()), QStringLiteral("a refusal without its place"));
        // A refused script may leave the tables partly filled, so they are neither checked nor
        // used further.
        return;
    }
    // Runs before the steps below, so the limits are tested on the values as they were read.
    CheckTables(dm);
    ResolveDirectoryPaths(dm);
    // The catalog name comes from the input, so the default folder itself can hold odd text.
    FillDefaultFolders(dm, QStringLiteral("/home/u/.local/share/") + info.DefaultCatalogName, QStringLiteral("/usr/lib/fb"));
    CopyDefaultFolders(dm);
    // The smaller of the two bounds is used, so a script with two folder rows gets two changes and
    // one with none gets none. The changes add up: each starts from the tables the one before
    // left.
    for (int row = 0; row < std::min<int>(kChangesTried, int(dm.mtDirInst.size())); ++row) {
        dm.mtDirInst[size_t(row)].RealPath = QStringLiteral("/home/u/changed");
        ApplyFolderChange(dm, row);
    }
    FoldersOutsideUser(dm, QStringLiteral("/pkg"));
    const QString package = PackageFolder(QStringLiteral("/pkg"), info.DefaultCatalogName);
    // Counts through the setup types, both ends included, and so relies on their constants being
    // consecutive. The same tables serve every type, so each build starts from what the previous
    // one left.
    for (int type = kSetupNone; type <= kSetupUser; ++type) {
        BuildCopyList(dm, package, QStringLiteral("/home/u/.local/lib"), type);
        CopyListText(dm, QStringLiteral("/pkg"));
    }
    TSetupFolders folders{.ProgramsDir = QStringLiteral("/home/u/.local/share/applications")};
    // Menu folders are filled in before the shortcuts, whose names can begin with a menu's tag: in
    // the seed below {M} is a menu folder and {M}\Дедар a shortcut.
    for (TFolderMenuRow& menu : dm.mtFoldersMenu) menu.RealFolderName = ResolveProgramMenu(menu.FolderName, folders);
    for (const TShortcutRow& shortcut : dm.mtShutCut) {
        ResolveShortcutPath(dm, folders, shortcut.ShutCutName);
        Resolved(dm, shortcut.ShutCutRunFile);
    }
    UninstallListPath(dm, QStringLiteral("/pkg/setup.isv"));
}

void FuzzSeeds(FuzzSeedWriter& out) {
    out.addFiles(QStringLiteral("setup/demo"), QStringLiteral("*.isv"));
    // One script with records in every table that CheckTables walks. Tags refer to other tags, and
    // the line ends change between CR LF, CR alone and LF alone, so mutations start from all
    // three. The text is encoded as Windows-1251 because the reader is given raw bytes.
    out.add(QStringLiteral("records-and-tags"),
            win1251::encode(QStringLiteral(
                "[General Information]\r\nAppName=Дедар ; имя\r\nDefaultCatalogName=Мебель\\Дедар\r\n"
                "[Groups]\r\nGroupID=$1\r\nGrouName=Программа\r\nTypecalSetup=Y\r\nMinimalSetup=N\r\n"
                "[Files]\r\nSource=bin\\dedar\r\nDestDir={B}\\\r\nGroupID=1\r\nTypeFile=Y\r\n"
                "Source=Doc\r\nDestDir={INSTALLDIR}\\\r\nGroupID=2\r\nTypeFile=N\r\n"
                "[DirectoryInst]\r\nValueName={INSTALLDIR}\r\nDirectoryName={INSTALLDIR}\r\nIsFile=N\r\n"
                "ValueName={B}\r\nDirectoryName={INSTALLDIR}\\{INTERBASEDIR}\\b\r\nExt=fdb\r\nIsFile=Y\r\n"
                "[Moduls]\rSource=a.so\r[Dialogs]\nDialogsID=6\nDialogsID=9\n"
                "[FoldersMenu]\nFolderGroupID=1\nFolderValueName={M}\nFolderName={Program menu}\\Дедар\n"
                "[ShutCutsMenu]\nShutCutsGroupID=1\nShutCutName={M}\\Дедар\nShutCutRunFile={B}\\dedar\n"
                "[IniFiles]\nGroupID=1\nFileName={INSTALLDIR}\\a.ini\nKeepExisting=Y\nScriptFileName=a.ini\n")));
    // DestDir comes with no Source before it to begin a record; the seed is meant for the refusal
    // branch of FuzzOne.
    out.add(QStringLiteral("refused-filling-key"), QByteArrayLiteral("[Files]\nDestDir=x\\\n"));
    // The first source goes up and comes back, so it stays in the package. The second climbs two
    // levels: joined to the folder in CheckPackagePath it would be /pkg/etc/hostname, outside it.
    out.add(QStringLiteral("kept-and-climbing"),
            QByteArrayLiteral("[Files]\nSource=db\\..\\a.fdb\nDestDir={INSTALLDIR}\\..\\x\\\nGroupID=1\nKeepExisting=Y\n"
                              "TypeFile=Y\nSource=..\\..\\etc\\hostname\nTypeFile=Y\n"));
}
