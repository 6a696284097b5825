#pragma once
// The setup program's data: the values of an installation script's [General Information],
// the tables its sections fill, and the tables the run fills (the folder tag values, the copy
// list, the uninstall list). Rows keep the order in which they were read.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Widths of the text fields, in characters. A script value longer than its field is refused.
namespace field_width {
inline constexpr int kGroupName = 150;
inline constexpr int kPath = 255;       // sources, targets, menu and shortcut names, labels
inline constexpr int kTag = 75;         // folder tags and menu folder tags
inline constexpr int kExt = 150;
inline constexpr int kLongPath = 1024;  // ini templates, resolved paths
}  // namespace field_width

// What [General Information] says of the program being installed.
struct TGeneralInfo {
    QString AppName, AppVersion, Subject, DefaultCatalogName, AppCopyright;
    QString PublisherURL, UpdatesURL, Contact, SupportURL, SupportTelefon, SupportICQ, SupportEMail;
};

// Wizard page numbers that [Dialogs] may list.
enum TDialogId : int { kHelloDialog = 1, kFoldersDialog = 6, kTypesDialog = 7, kCopyListDialog = 9 };

// Setup types: what the copy list takes of [Files].
enum TSetupType : int { kSetupNone = 0, kSetupMaximal = 1, kSetupTypical = 2, kSetupMinimal = 3, kSetupUser = 4 };

struct TGroupRow {
    QString GroupSetupName;
    int GroupSetupID = 0;
    bool TypycalSetup = false;
    bool MinimalSetup = false;
    bool Checked = true;  // chosen on the user-groups page
};

struct TFileRow {
    QString Source;  // relative to the package folder
    QString Dest;    // target folder with tags, ending with "/"
    int GroupID = 0;
    QString IsFile;  // "N" a folder tree, anything else one file
    bool KeepExisting = false;  // "Y": a file already at the target is kept as it is
};

struct TFolderMenuRow {
    int GroupID = 0;
    QString ValueName;   // the tag by which shortcut names refer to the folder
    QString FolderName;  // as written, may hold "{Program menu}"
    QString RealFolderName;
};

struct TShortcutRow {
    int GroupID = 0;
    QString ShutCutName;     // link path without extension, with tags
    QString ShutCutRunFile;  // the file started, with folder tags
};

// One row of the folders page.
struct TDirInstRow {
    QString ValueName;      // the tag the row defines, "{INSTALLDIR}"
    QString LabelNameDir;
    QString DirectoryName;  // default, may hold other tags
    QString Ext;
    QString IsFile;         // "Y": a file chosen with a file dialog
    QString RealPath;       // the value shown and edited
};

// The value of one folder tag.
struct TTagValue {
    QString ValueName;
    QString RealPath;
};

struct TCopyRow {
    QString FileFrom;
    QString FileTo;  // ends with "/" for modules, whose file name is added when copying
    QString IsFile;
    bool KeepExisting = false;
};

struct TIniFileRow {
    int GroupID = 0;
    QString IniFileName;     // target with tags
    QString LocationScript;  // template, relative to the package folder
    bool KeepExisting = false;  // an existing ini file is not generated again
};

class TdmSetupClient {
public:
    // Read from the script.
    std::vector<TGroupRow> mtGroups;
    QStringList mtModuls;
    std::vector<TFileRow> mtFiles;
    std::vector<int> mtDialogs;
    std::vector<TFolderMenuRow> mtFoldersMenu;
    std::vector<TShortcutRow> mtShutCut;
    std::vector<TDirInstRow> mtDirInst;
    std::vector<TIniFileRow> mtGen_IniFiles;

    // Filled by the run. The tag values are open only once the folders page was prepared:
    // until then every tag stays as written.
    std::optional<std::vector<TTagValue>> mtDefDirInst;
    std::vector<TCopyRow> mtSetupInfo;
    QStringList mtUninstall;

    bool HasDialog(int id) const;
    const TGroupRow* FindGroup(int groupId) const;
};
