#pragma once
// The settings store: grid layouts, window placements and other per-user settings in named
// sections of the settings database, one set of sections per program and user; or single
// values in the default ini file. A section is used either as one whole text (a grid layout)
// or as a small table of "ident=value" lines read, changed and written back whole.
//
// Reads fall back to the default-settings user's section when the user has none of that
// name; writes always go to the user's own section, which the first write creates.
//
//   TIni_SaveLoad_DB& store = Ini_SaveLoad_DB();
//   store.IniType = TIniType::DataBaseType;
//   store.DataBaseName = IniDBFileName;
//   store.OpenStore();
//   store.SetProgram("dedar");
//   store.SetSection("TfmZakazShkafs.Form");
//   store.LoadValues();
//   QString left = store.ReadValue("fmZakazShkafs(1280x1024).Left", "");
#include "platform/data/SqlConnection.h"

#include <QObject>
#include <QString>
#include <utility>
#include <vector>

enum class TIniType {
    DataBaseType,  // the settings database
    IniFileType,   // the default ini file
    RegType,       // kept for stored settings; the store does nothing in this mode
};

// Column sizes of the value table: longer idents and values are cut to them.
constexpr int kIniIdentSize = 75;
constexpr int kIniValueSize = 255;
// SECTIONS.SECTIONNAME; a longer section name is cut alike when read and written.
constexpr int kIniSectionNameSize = 75;

// The store's data module: the connection to the settings database. One per program run,
// owned by the application, made by the store's first use in database mode.
class TdmIni_DBs : public QObject {
    Q_OBJECT
public:
    explicit TdmIni_DBs(QObject* owner = nullptr);

    SqlConnection cnIni_DB;

    // Connects the settings database as the logged-in user's database account
    // (DBUserName, DBPassword of UserProg).
    void ConnectStore(const QString& databaseFile);
    // The database file of the last ConnectStore.
    const QString& StoreFile() const { return storeFile_; }

private:
    QString storeFile_;
};

// The data module; null until the store made it.
TdmIni_DBs* dmIni_DBs();
// Closes the settings database and forgets the data module: the next use connects afresh
// (the reconnect action; tests that drop their database).
void ReleaseIni_DBs();

class TIni_SaveLoad_DB {
public:
    // Set by each user of the store before it opens the store.
    TIniType IniType = TIniType::DataBaseType;
    QString DataBaseName;

    // In database mode: makes the data module and connects it (once; again only when the
    // database name changed). A blank name is reported, then the connection is tried.
    void OpenStore();
    // Finds or creates the PROJECTS row of the program and the store's user.
    void SetProgram(const QString& programName);
    // Finds the section (the user's own, else the default-settings user's) and empties the
    // value table.
    void SetSection(const QString& sectionName);

    // The text of the section that SetSection found; empty for a new section.
    QString ReadSectionText() const;
    // Replaces the text of the user's own section, creating it when missing.
    void WriteSectionText(const QString& text);
    // Fills the value table from the found section's "ident=value" lines.
    void LoadValues();
    // The value of the first pair with exactly this ident, else `defaultValue`.
    QString ReadValue(const QString& ident, const QString& defaultValue) const;
    // Changes or appends a pair of the value table (in ini-file mode: writes the value).
    void WriteValue(const QString& ident, const QString& value);
    // Stores the value table as the whole text of the user's own section.
    void SaveValues();
    // Removes the user's section of this name (DEL_INI_INFO).
    void DeleteSection();

    // Login name, else the workstation's user name, else " ".
    static QString StoreUserName();
    // The default ini file: <program>.INI in the folder of per-machine ini files.
    static QString DefaultIniFile();

    int ProjectId() const { return projectId_; }
    int SectionId() const { return sectionId_; }
    const QString& ProgramName() const { return programName_; }
    const QString& SectionName() const { return sectionName_; }

private:
    bool usesDatabase() const { return IniType == TIniType::DataBaseType; }
    // The data module with an open connection, or null after "not initialised".
    TdmIni_DBs* module(bool complain) const;
    // The section row of `user` (in the caller's own projects when `own`): true when found,
    // with its id and text.
    bool findSection(SqlConnection& connection, const QString& user, bool own, int& id, QString& text) const;
    // Writes the text into the user's own section in one transaction; a refusal is shown
    // once and ends in the silent abort, the store's state unchanged.
    void storeOwnSection(const QString& text);

    QString programName_;
    QString sectionName_;
    int projectId_ = 0;
    QString projectUser_;           // the user and attachment projectId_ was found for
    quint64 projectAttachment_ = 0;
    int sectionId_ = 0;
    bool sectionFound_ = false;
    QString sectionText_;  // INIINFO of the found section
    bool valuesOpen_ = false;
    std::vector<std::pair<QString, QString>> values_;  // ident, value
};

// The program's one store, made on first use.
TIni_SaveLoad_DB& Ini_SaveLoad_DB();
