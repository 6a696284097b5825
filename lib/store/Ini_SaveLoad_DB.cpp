/*
 * Keeps settings as named sections per program and user, in database tables or in an ini file. In
 * database mode the calls build on each other: OpenStore connects the shared module, SetProgram
 * finds or makes the project row, and SetSection reads the section's text into memory. That text
 * is then used whole, or LoadValues splits it into name=value pairs, which WriteValue changes in
 * memory and SaveValues joins and stores again. Writes go to the user's own section and are
 * repeated when another workstation gets in the way. In ini mode each read or write opens the file
 * directly.
 */
#include "lib/store/Ini_SaveLoad_DB.h"

#include "lib/AppConsts.h"
#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "lib/Xbase.h"
#include "platform/base/Abort.h"
#include "platform/data/DbError.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlParams.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <functional>
#include <thread>

namespace {

const char* const kNoDatabase = "Не указана база данных хранилища настроек!";
const char* const kNotInitialised = "Не инициализировано хранилище настроек!";
const char* const kValuesNotOpen = "Не открыта таблица переменных!";
// The key under which a whole-text section is kept in the ini file.
const char* const kIniTextKey = "INIINFO";

// An account reaches only the projects it made and reads sections through READSECTIONS (its
// own and the default-settings users'); it writes through OWNSECTIONS (its own).
const QString kIsProject = QStringLiteral(
    "SELECT PROJID FROM PROJECTS WHERE PROGNAME = :PROGNAME AND USERNAME = :USERNAME "
    "AND OWNERNAME = CURRENT_USER ORDER BY PROJID");
// No OWNERNAME is given, though kIsProject selects by it: the lookup finds the new row only if the
// database fills that column with the current user.
const QString kInsProg = QStringLiteral(
    "INSERT INTO PROJECTS (PROJID, PROGNAME, USERNAME) VALUES (:PROJID, :PROGNAME, :USERNAME)");
// The next section id is counted over the projects of this program and user: with ids 1, 2 and 5
// it is 6. Without rows MAX is null, COALESCE makes it 0, and the first id is 1.
const QString kMaxSections = QStringLiteral(
    "SELECT COALESCE(MAX(S.SECTIONID), 0) + 1 FROM OWNSECTIONS S "
    "JOIN PROJECTS P ON P.PROJID = S.PROJID "
    "WHERE P.PROGNAME = :PROGNAME AND P.USERNAME = :USERNAME");
// The section of a user; `own` keeps to the caller's own projects.
QString SectionQuery(bool own) {
    // Without `own` the rows of other owners that READSECTIONS shows are found too, which the
    // fallback to the default user's layout needs. The fixed order makes the choice among several
    // matching rows repeatable.
    return QStringLiteral(
               "SELECT SECTIONID, PROJID, INIINFO FROM READSECTIONS "
               "WHERE PROGNAME = :PROGNAME AND USERNAME = :USERNAME AND SECTIONNAME = :SECTIONNAME%1 "
               "ORDER BY PROJID, SECTIONID")
        .arg(own ? QStringLiteral(" AND OWNERNAME = CURRENT_USER") : QString());
}
// Needs both keys: section ids are counted per program and user, so the same SECTIONID can occur
// under another project.
const QString kUpdateSection = QStringLiteral(
    "UPDATE OWNSECTIONS SET INIINFO = :INIINFO WHERE PROJID = :PROJID AND SECTIONID = :SECTIONID");
const QString kInsertSection = QStringLiteral(
    "INSERT INTO OWNSECTIONS (SECTIONID, PROJID, SECTIONNAME, INIINFO) "
    "VALUES (:SECTIONID, :PROJID, :SECTIONNAME, :INIINFO)");
const QString kDelIniInfo =
    QStringLiteral("EXECUTE PROCEDURE DEL_INI_INFO(:USERNAME, :PROGNAME, :SECTIONNAME)");

// The one data module of the process. The QPointer turns null when the module is deleted, by
// ReleaseIni_DBs or with its owner, so a test for null tells whether the store is there.
QPointer<TdmIni_DBs>& Module() {
    static QPointer<TdmIni_DBs> module;
    return module;
}

Params MakeParams(std::initializer_list<std::pair<const char*, QVariant>> values) {
    Params params;
    for (const auto& [name, value] : values) params.Add(QString::fromLatin1(name)).value = value;
    return params;
}

const QString kStoreName = QStringLiteral("settings store");

QSqlQuery Run(SqlConnection& connection, const QString& sql, const Params& params) {
    return RunSql(connection, sql, params, kStoreName);
}

// Text that the driver delivers as bytes is read as UTF-8; any other type goes through QVariant's
// own conversion.
QString TextOf(const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                   : value.toString();
}

// Runs a write of the store in transactions of its own. One user on two workstations may write
// the same section at once; the later write meets an update conflict and is tried again after
// a short random pause, as a collision of new keys is: the last writer wins, nothing is shown.
void RetryOnUpdateConflict(const std::function<void()>& attempt) {
    for (int i = 1;; ++i) {
        try {
            attempt();
            return;
        } catch (const DbError& e) {
            // Other errors pass at once, and so does the conflict of the last attempt. With a
            // limit of 3, the first and second conflicts each lead to a pause and a new try, and
            // the third reaches the caller.
            if (e.kind() != DbError::Kind::UpdateConflict || i >= kNewIdAttempts) throw;
        }
        std::this_thread::sleep_for(NewIdRetryPause(i + 1));
    }
}

// Runs a write of the store; a refusal of the database is shown once and stops the operation
// silently, so the caller's state stays as it was.
template <class Body>
void Write(Body&& body) {
    try {
        body();
    } catch (const DbError& e) {
        ShowError(e.message());
        Abort();
    }
}

}  // namespace

// ---- the data module

TdmIni_DBs::TdmIni_DBs(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("dmIni_DBs")); }

void TdmIni_DBs::ConnectStore(const QString& databaseFile) {
    cnIni_DB.close();
    storeFile_ = databaseFile;
    ConnectionParams params;
    params.database = databaseFile;
    params.user = UserProg.DBUserName;
    params.password = UserProg.DBPassword;
    cnIni_DB.setParams(params);
    cnIni_DB.open();
}

TdmIni_DBs* dmIni_DBs() { return Module(); }

void ReleaseIni_DBs() { delete Module().data(); }

// One object for the whole process, made at the first call. Program, section and values are its
// state, so a caller works with whatever section was set last and must set its own before reading
// or writing.
TIni_SaveLoad_DB& Ini_SaveLoad_DB() {
    static TIni_SaveLoad_DB store;
    return store;
}

// ---- the store

QString TIni_SaveLoad_DB::StoreUserName() {
    if (!UserProg.UserName.isEmpty()) return UserProg.UserName;
    QString net = GetNetUserName();
    // A single space stands in when neither name is known, so the user name bound in the queries
    // is never empty.
    return net.isEmpty() ? QStringLiteral(" ") : net;
}

QString TIni_SaveLoad_DB::DefaultIniFile() {
    return SystemIniFolder() + QLatin1Char('/') + ProgramBaseName() + QStringLiteral(".INI");
}

TdmIni_DBs* TIni_SaveLoad_DB::module(bool complain) const {
    TdmIni_DBs* dm = Module();
    if (!dm && complain) ShowError(QString::fromUtf8(kNotInitialised));
    return dm;
}

void TIni_SaveLoad_DB::OpenStore() {
    if (!usesDatabase()) return;
    TdmIni_DBs* dm = Module();
    // Already connected to this database: nothing to do. With another name the same module is kept
    // and its connection is closed and opened anew.
    if (dm && dm->StoreFile() == DataBaseName) return;
    if (!dm) {
        dm = new TdmIni_DBs(QCoreApplication::instance());
        Module() = dm;
    }
    if (DataBaseName.trimmed().isEmpty()) ShowError(QString::fromUtf8(kNoDatabase));
    dm->ConnectStore(DataBaseName);
}

void TIni_SaveLoad_DB::SetProgram(const QString& programName) {
    const bool sameProgram = programName == programName_;
    programName_ = programName;
    if (!usesDatabase()) return;
    TdmIni_DBs* dm = module(true);
    if (!dm) return;
    SqlConnection& connection = dm->cnIni_DB;
    const QString user = StoreUserName();
    // Every window and grid asks for its section through here. A project row is never removed
    // (the database refuses it to users), so one lookup per attachment, program and user does.
    if (sameProgram && projectId_ > 0 && user == projectUser_ && connection.attachment() == projectAttachment_)
        return;
    // Forgotten before the lookup: if that fails, no id of an earlier program or user stays
    // behind, and the shortcut above, which wants an id above 0, does not skip the next try.
    projectId_ = 0;
    projectUser_ = user;
    projectAttachment_ = connection.attachment();
    // Takes the first row, which is the lowest PROJID when several match, and leaves projectId_
    // alone when there is none.
    auto lookUp = [&]() -> bool {
        QSqlQuery q = Run(connection, kIsProject, MakeParams({{"PROGNAME", programName_}, {"USERNAME", user}}));
        if (!FetchNext(connection, q, kStoreName)) return false;
        projectId_ = q.value(0).toInt();
        return true;
    };
    if (lookUp()) return;
    // A new project: maximum plus one, tried again when another workstation took the id.
    Write([&] {
        RetryOnKeyCollision(connection, QStringLiteral("PROJECTS"), QStringLiteral("PROJID"), [&] {
            if (lookUp()) return;  // made meanwhile by another workstation of this user
            // Computed inside the retried body, so each new try sees the ids taken meanwhile
            // instead of repeating the one that collided.
            const int id = int(MaxPlusOne(connection, QStringLiteral("PROJECTS"), QStringLiteral("PROJID")));
            Run(connection, kInsProg,
                MakeParams({{"PROJID", id}, {"PROGNAME", programName_}, {"USERNAME", user}}));
            projectId_ = id;
        });
    });
}

// Reads the first matching row of the current program and section for `user`. Without a row it
// returns false and leaves `id` and `text` untouched.
bool TIni_SaveLoad_DB::findSection(SqlConnection& connection, const QString& user, bool own, int& id,
                                   QString& text) const {
    QSqlQuery q = Run(connection, SectionQuery(own),
                      MakeParams({{"PROGNAME", programName_}, {"USERNAME", user}, {"SECTIONNAME", sectionName_}}));
    if (!FetchNext(connection, q, kStoreName)) return false;
    id = q.value(0).toInt();
    text = TextOf(q.value(2));
    return true;
}

void TIni_SaveLoad_DB::SetSection(const QString& sectionName) {
    // Cut once here, so that lookup, insert and delete use the same name. Names that differ only
    // beyond the limit share one section.
    sectionName_ = sectionName.left(kIniSectionNameSize);
    if (!usesDatabase()) return;
    TdmIni_DBs* dm = module(true);
    if (!dm) return;
    int id = 0;
    QString text;
    // The user's own section wins; the default user's is read when there is none. Saving later
    // does not touch the default one: storeOwnSection looks for an own row again and appends one
    // if needed.
    bool found = findSection(dm->cnIni_DB, StoreUserName(), true, id, text);
    const QString defaultUser = User_Sets().security.defaultGridUser.trimmed();
    if (!found && !defaultUser.isEmpty()) found = findSection(dm->cnIni_DB, defaultUser, false, id, text);
    sectionFound_ = found;
    sectionId_ = found ? id : 0;
    sectionText_ = found ? text : QString();
    // The pairs of the previous section must not leak into this one. They stay empty until
    // LoadValues, so saving without loading first replaces the section with just the values
    // written since.
    values_.clear();
    valuesOpen_ = true;
}

QString TIni_SaveLoad_DB::ReadSectionText() const {
    if (IniType == TIniType::IniFileType) {
        QSettings ini(DefaultIniFile(), QSettings::IniFormat);
        ini.beginGroup(sectionName_);
        return ini.value(QLatin1String(kIniTextKey)).toString();
    }
    if (!usesDatabase() || !Module()) return QString();
    // The text as SetSection read it or the last write left it; no query is run here.
    return sectionText_;
}

void TIni_SaveLoad_DB::storeOwnSection(const QString& text) {
    TdmIni_DBs* dm = module(false);
    if (!dm) return;
    SqlConnection& connection = dm->cnIni_DB;
    const QString user = StoreUserName();
    int id = 0;
    // One attempt in a transaction of its own: the row rewritten, else appended with the
    // user's next section id.
    auto attempt = [&] {
        QSqlQuery q = Run(connection, SectionQuery(true),
                          MakeParams({{"PROGNAME", programName_}, {"USERNAME", user}, {"SECTIONNAME", sectionName_}}));
        if (FetchNext(connection, q, kStoreName)) {
            id = q.value(0).toInt();
            // The project comes from the row found, not from projectId_, as the lookup goes by
            // program and user name and may meet a row of another project.
            const int project = q.value(1).toInt();
            q.finish();
            Run(connection, kUpdateSection, MakeParams({{"INIINFO", text}, {"PROJID", project}, {"SECTIONID", id}}));
            return;
        }
        q.finish();
        QSqlQuery max = Run(connection, kMaxSections, MakeParams({{"PROGNAME", programName_}, {"USERNAME", user}}));
        id = FetchNext(connection, max, kStoreName) ? max.value(0).toInt() : 1;
        max.finish();
        Run(connection, kInsertSection,
            MakeParams({{"SECTIONID", id}, {"PROJID", projectId_}, {"SECTIONNAME", sectionName_}, {"INIINFO", text}}));
    };
    Write([&] {
        // The key collision is handled inside, the update conflict outside: after a conflict the
        // whole sequence starts again with a fresh lookup, so a section appended meanwhile by
        // another workstation is updated, not doubled.
        RetryOnUpdateConflict(
            [&] { RetryOnKeyCollision(connection, QStringLiteral("SECTIONS"), QStringLiteral("SECTIONID"), attempt); });
    });
    // Written: the store now reads the user's own section.
    sectionFound_ = true;
    sectionId_ = id;
    sectionText_ = text;
}

void TIni_SaveLoad_DB::WriteSectionText(const QString& text) {
    if (IniType == TIniType::IniFileType) {
        QSettings ini(DefaultIniFile(), QSettings::IniFormat);
        ini.beginGroup(sectionName_);
        ini.setValue(QLatin1String(kIniTextKey), text);
        return;
    }
    if (usesDatabase()) storeOwnSection(text);
}

void TIni_SaveLoad_DB::LoadValues() {
    if (!usesDatabase() || !Module()) return;
    values_.clear();
    // The pair "\r\n" stands first so that it counts as one break; files with single line feeds or
    // carriage returns are split as well.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    for (const QString& line : sectionText_.split(lineBreak)) {
        QString ident, value;
        if (SplitNameValue(line, ident, value) > 0)
            values_.emplace_back(ident.left(kIniIdentSize), value.left(kIniValueSize));
    }
}

QString TIni_SaveLoad_DB::ReadValue(const QString& ident, const QString& defaultValue) const {
    switch (IniType) {
    case TIniType::DataBaseType:
        // Names are stored cut to the limit, so the one asked for is cut before comparing. The
        // comparison heeds case, and the first match wins.
        for (const auto& [name, value] : values_)
            if (name == ident.left(kIniIdentSize)) return value;
        return defaultValue;
    case TIniType::IniFileType: {
        QSettings ini(DefaultIniFile(), QSettings::IniFormat);
        ini.beginGroup(sectionName_);
        return ini.value(ident, defaultValue).toString();
    }
    case TIniType::RegType: break;
    }
    return defaultValue;
}

void TIni_SaveLoad_DB::WriteValue(const QString& ident, const QString& value) {
    if (IniType == TIniType::IniFileType) {
        QSettings ini(DefaultIniFile(), QSettings::IniFormat);
        ini.beginGroup(sectionName_);
        ini.setValue(ident, value);
        return;
    }
    if (!usesDatabase() || !module(true)) return;
    // Set by SetSection once it has reached the module; before that there is no section the value
    // could belong to.
    if (!valuesOpen_) {
        ShowError(QString::fromUtf8(kValuesNotOpen));
        return;
    }
    const QString name = ident.left(kIniIdentSize);
    const QString cut = value.left(kIniValueSize);
    for (auto& pair : values_) {
        if (pair.first != name) continue;
        if (pair.second != cut) pair.second = cut;
        return;
    }
    // Kept in memory until SaveValues. A new name goes to the end, while a known one keeps its
    // place, so the order of the lines stays stable.
    values_.emplace_back(name, cut);
}

void TIni_SaveLoad_DB::SaveValues() {
    if (!usesDatabase() || !Module()) return;
    QString text;
    // Pairs "Left"/"10" and "Top"/"20" become the lines "Left=10" and "Top=20", each ended by a
    // line break, which LoadValues splits again. Blanks around names and values are lost, and the
    // text replaces the whole section.
    for (const auto& [ident, value] : values_)
        text += ident.trimmed() + QLatin1Char('=') + value.trimmed() + QStringLiteral("\r\n");
    storeOwnSection(text);
}

void TIni_SaveLoad_DB::DeleteSection() {
    if (IniType == TIniType::IniFileType) {
        QSettings ini(DefaultIniFile(), QSettings::IniFormat);
        // Removes the group with all its keys, the whole-text entry and the single values alike.
        ini.remove(sectionName_);
        return;
    }
    TdmIni_DBs* dm = usesDatabase() ? module(false) : nullptr;
    if (!dm) return;
    Write([&] {
        SqlTransaction transaction(dm->cnIni_DB);
        Run(dm->cnIni_DB, kDelIniInfo,
            MakeParams({{"USERNAME", StoreUserName()}, {"PROGNAME", programName_}, {"SECTIONNAME", sectionName_}}));
        // Reached only when the procedure ran without an error; a refusal by the database leaves
        // through Write, which shows it.
        transaction.commit();
    });
}
