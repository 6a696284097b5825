/*
 * Exercises a settings store that keeps named sections, either as ident=value pairs or as one
 * whole text, per user and program. The calls build on each other: OpenStore connects, SetProgram
 * picks or creates the user's project, SetSection picks the section, and only then do reads and
 * writes have a target. In a database, reads fall back to the default user's section while writes
 * go to the user's own project. UserProg and the module behind dmIni_DBs() are global, so tests
 * that set them also clear them for the next one.
 */
#include "lib/store/Ini_SaveLoad_DB.h"

#include "lib/AppConsts.h"
#include "lib/UserProg.h"
#include "lib/Xbase.h"
#include "platform/base/Abort.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlParams.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Matches the program name in the seeded PROJECTS rows; with another name SetProgram would not
// find project 2.
const QString kProgram = QStringLiteral("dedar");

// A settings database with the default-settings user (SYSDBA) holding sections 1 to 3 and the
// user "Иванов" holding sections 1 and 2 of another name; the store connects as IVANOV, an
// account that owns nothing in the database but the project made for it.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before OpenStore and SetProgram, which take the database account and the user name
        // from this global.
        UserProg = {QStringLiteral("Иванов"), QStringLiteral("пароль"), QStringLiteral("IVANOV"),
                    QStringLiteral("secret"), QString()};
        User_Sets().security.ResetToDefaults();
        db.exec("INSERT INTO PROJECTS VALUES (1, 'dedar', 'SYSDBA', 'SYSDBA')");
        db.exec("INSERT INTO PROJECTS VALUES (2, 'dedar', 'Иванов', 'IVANOV')");
        // SECTIONS rows start with the section number, then the project number. Section numbers
        // repeat across projects (1 and 2 occur in both), so it takes both numbers to identify a
        // row.
        db.exec("INSERT INTO SECTIONS VALUES (1, 1, 'TfmZakaz.Form', ?)", {QStringLiteral("a=1\r\nb=2\r\n")});
        db.exec("INSERT INTO SECTIONS VALUES (2, 1, 'TfmZakaz.deBrows', '<xml/>')");
        db.exec("INSERT INTO SECTIONS VALUES (3, 1, 'TfmOther.Form', 'x=1')");
        db.exec("INSERT INTO SECTIONS VALUES (1, 2, 'TfmMine.Form', 'm=1')");
        db.exec("INSERT INTO SECTIONS VALUES (2, 2, 'TfmMine.deBrows', '<mine/>')");
        store.IniType = TIniType::DataBaseType;
        store.DataBaseName = db.path();
        store.OpenStore();
        store.SetProgram(kProgram);
    }
    void TearDown() override {
        // The module still has the database open, so it is released here, before the db member is
        // destroyed.
        ReleaseIni_DBs();
        UserProg = {};
    }
    // The stored text of a user's section; invalid when there is none.
    QVariant stored(const QString& user, const QString& section) {
        // The program name is not part of the condition; that is enough here because a user has
        // one project in these tests.
        return db.scalar("SELECT S.INIINFO FROM SECTIONS S JOIN PROJECTS P ON P.PROJID = S.PROJID "
                         "WHERE P.USERNAME = ? AND S.SECTIONNAME = ?",
                         {user, section});
    }
    // The section's number within its project; invalid when the user has no such row.
    QVariant storedId(const QString& user, const QString& section) {
        return db.scalar("SELECT S.SECTIONID FROM SECTIONS S JOIN PROJECTS P ON P.PROJID = S.PROJID "
                         "WHERE P.USERNAME = ? AND S.SECTIONNAME = ?",
                         {user, section});
    }

    // Members are destroyed in reverse order, so the database outlives the store that was opened
    // on it.
    SchemaDatabase db{"settings"};
    TIni_SaveLoad_DB store;
    ScopedRecordingDialogs rec;
};

TEST_F(SettingsStoreTest, AUserWithoutTheSectionReadsTheDefaultUsersAndHisFirstWriteMakesHisOwn) {
    EXPECT_EQ(store.ProjectId(), 2);
    store.SetSection("TfmZakaz.Form");
    store.LoadValues();
    EXPECT_EQ(store.ReadValue("a", "?"), "1");
    EXPECT_EQ(store.ReadValue("A", "?"), "?");  // idents are compared exactly

    store.SetSection("TfmZakaz.deBrows");
    EXPECT_EQ(store.ReadSectionText(), "<xml/>");
    // The text just read came from project 1, but the write inserts a row into project 2 and
    // leaves the default one alone.
    store.WriteSectionText("<changed/>");
    EXPECT_EQ(stored("Иванов", "TfmZakaz.deBrows").toString(), "<changed/>");
    EXPECT_EQ(storedId("Иванов", "TfmZakaz.deBrows").toInt(), 3);  // one above his own largest
    EXPECT_EQ(stored("SYSDBA", "TfmZakaz.deBrows").toString(), "<xml/>");

    // Read back afresh: his own row now, rewritten in place.
    store.SetSection("TfmZakaz.deBrows");
    EXPECT_EQ(store.ReadSectionText(), "<changed/>");
    store.WriteSectionText("<again/>");
    // Two seeded rows plus the one made by the first write: the second write updated that row and
    // added none.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SECTIONS WHERE PROJID = 2").toInt(), 3);
    EXPECT_EQ(stored("Иванов", "TfmZakaz.deBrows").toString(), "<again/>");
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join('\n').toStdString();
}

TEST_F(SettingsStoreTest, ANewUserGetsTheNextProjectAndASectionNumberingOfHisOwn) {
    UserProg.UserName = "Петров";
    // The project is chosen inside SetProgram, so a changed user name takes effect only after this
    // call. No project exists for the new name, so one is made with number 2 + 1 = 3.
    store.SetProgram(kProgram);
    EXPECT_EQ(store.ProjectId(), 3);
    EXPECT_EQ(db.scalar("SELECT USERNAME FROM PROJECTS WHERE PROJID = 3").toString(), "Петров");
    store.SetProgram(kProgram);  // found now, not made again
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM PROJECTS").toInt(), 3);

    store.SetSection("TfmOther.Form");
    store.WriteSectionText("y=2");
    EXPECT_EQ(storedId("Петров", "TfmOther.Form").toInt(), 1);  // his own numbering
    EXPECT_EQ(storedId("SYSDBA", "TfmOther.Form").toInt(), 3);
}

TEST_F(SettingsStoreTest, SavedValuesAreExactlyThePairsWrittenInThisRun) {
    // LoadValues is deliberately not called: m=1 stays out of memory, and since SaveValues
    // replaces the whole text, it is gone from the row afterwards.
    store.SetSection("TfmMine.Form");  // holds m=1
    store.WriteValue("Left", "10");
    store.WriteValue("Top", "20");
    store.WriteValue("Left", "11");  // changed in place, not appended
    store.SaveValues();
    EXPECT_EQ(stored("Иванов", "TfmMine.Form").toString(), "Left=11\r\nTop=20\r\n");
}

TEST_F(SettingsStoreTest, LoadingTakesOnlyLinesWithAnEqualsSignSplitAtTheFirstOne) {
    // The text mixes CRLF, LF and CR line ends, blank lines and spaces around a pair. "  a = 1 "
    // becomes a and 1, b=x=y becomes b and x=y, c= gives an empty value, and the line without a
    // sign is dropped.
    db.exec("UPDATE SECTIONS SET INIINFO = ? WHERE PROJID = 2 AND SECTIONID = 1",
            {QStringLiteral("\r\n  a = 1 \r\nno pair here\n\nb=x=y\rc=\r\na=2")});
    store.SetSection("TfmMine.Form");
    store.LoadValues();
    // Reading stops at the first a, yet the second pair is kept too, which is why a=2 appears
    // again in the saved text.
    EXPECT_EQ(store.ReadValue("a", "?"), "1");  // the first of two
    EXPECT_EQ(store.ReadValue("b", "?"), "x=y");
    EXPECT_EQ(store.ReadValue("c", "?"), "");
    EXPECT_EQ(store.ReadValue("no pair here", "?"), "?");
    store.SaveValues();  // the loaded pairs written back, trimmed
    EXPECT_EQ(stored("Иванов", "TfmMine.Form").toString(), "a=1\r\nb=x=y\r\nc=\r\na=2\r\n");
}

TEST_F(SettingsStoreTest, LongIdentsValuesAndSectionNamesAreCutToTheirColumns) {
    // The lengths here have to exceed the column limits, or nothing would be cut and the test
    // would prove nothing.
    const QString section = QString(80, 'S');
    store.SetSection(section);
    store.WriteValue(QString(80, 'i'), QString(300, 'v'));
    store.SaveValues();
    EXPECT_EQ(stored("Иванов", QString(kIniSectionNameSize, 'S')).toString(),
              QString(kIniIdentSize, 'i') + '=' + QString(kIniValueSize, 'v') + "\r\n");
    store.SetSection(section);  // the same cut finds it again
    store.LoadValues();
    // The full 80-character ident is passed, so ReadValue has to cut it as WriteValue did; idents
    // are compared exactly and the long one would not match.
    EXPECT_EQ(store.ReadValue(QString(80, 'i'), "?"), QString(kIniValueSize, 'v'));
}

TEST_F(SettingsStoreTest, ARefusedWriteIsShownOnceAndTheValuesInMemoryStay) {
    // The trigger makes the server refuse any insert or update of a section. The grant is there
    // because the store connects as IVANOV, who does not own the exception, and SET TERM lets the
    // trigger body contain semicolons.
    db.runScript("CREATE EXCEPTION E_READ_ONLY 'settings are read-only';\n"
                 "GRANT USAGE ON EXCEPTION E_READ_ONLY TO PUBLIC;\n"
                 "SET TERM ^ ;\n"
                 "CREATE TRIGGER SECTIONS_RO FOR SECTIONS BEFORE INSERT OR UPDATE AS\n"
                 "BEGIN EXCEPTION E_READ_ONLY; END^\n"
                 "SET TERM ; ^\n");
    store.SetSection("TfmMine.Form");
    store.LoadValues();
    store.WriteValue("m", "2");
    // The message is shown first and EAbort then ends the operation, so the caller must not show
    // it again.
    EXPECT_THROW(store.SaveValues(), EAbort);
    ASSERT_EQ(rec->errors.size(), 1);
    EXPECT_TRUE(rec->errors[0].contains("read-only")) << rec->errors[0].toStdString();
    // The pairs and the section text are separate: the pair keeps the unsaved 2, while the text
    // stays at what the row still holds.
    EXPECT_EQ(store.ReadValue("m", "?"), "2");
    EXPECT_EQ(store.ReadSectionText(), "m=1");
    EXPECT_EQ(stored("Иванов", "TfmMine.Form").toString(), "m=1");

    store.SetSection("TfmZakaz.deBrows");  // a new row refused alike
    EXPECT_THROW(store.WriteSectionText("<new/>"), EAbort);
    // The recorder accumulates: one error from SaveValues and one from this write.
    EXPECT_EQ(rec->errors.size(), 2);
    EXPECT_EQ(store.ReadSectionText(), "<xml/>");
    EXPECT_FALSE(storedId("Иванов", "TfmZakaz.deBrows").isValid());
}

TEST_F(SettingsStoreTest, DeletingASectionRemovesOnlyTheUsersOwn) {
    store.SetSection("TfmZakaz.deBrows");
    store.WriteSectionText("<mine/>");
    store.DeleteSection();
    EXPECT_FALSE(stored("Иванов", "TfmZakaz.deBrows").isValid());
    // The section is selected again after the deletion; with his own row gone, the read falls back
    // to the default user's text.
    store.SetSection("TfmZakaz.deBrows");
    EXPECT_EQ(store.ReadSectionText(), "<xml/>");
}

TEST_F(SettingsStoreTest, WithoutALoginNameTheWorkstationsUserKeepsTheSections) {
    UserProg.UserName.clear();
    // Mirrors the rule for an empty login name: the workstation's user name, or a single space
    // when that is empty too.
    const QString net = GetNetUserName().isEmpty() ? QStringLiteral(" ") : GetNetUserName();
    EXPECT_EQ(TIni_SaveLoad_DB::StoreUserName(), net);
    store.SetProgram(kProgram);
    EXPECT_EQ(db.scalar("SELECT USERNAME FROM PROJECTS WHERE PROJID = ?", {store.ProjectId()}).toString(), net);
}

TEST_F(SettingsStoreTest, ANewDatabaseNameConnectsTheNewDatabase) {
    SchemaDatabase other{"settings"};
    store.DataBaseName = other.path();
    // SetUp has already connected the first database, so this call has to replace a live
    // connection and not just keep it.
    store.OpenStore();
    ASSERT_TRUE(dmIni_DBs());
    EXPECT_EQ(dmIni_DBs()->StoreFile(), other.path());
    store.SetProgram(kProgram);
    // The new database has no projects yet, so numbering starts at 1; a 2 here would mean the old
    // database was still in use.
    EXPECT_EQ(store.ProjectId(), 1);
    store.SetSection("TfmZakaz.Form");
    store.WriteSectionText("z=1");
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM SECTIONS").toInt(), 1);
    EXPECT_FALSE(stored("Иванов", "TfmZakaz.Form").isValid());
    ReleaseIni_DBs();  // before `other` is dropped
}

// A second account, PETROV, on the same database: it reads its own sections and the default
// user's, never Иванов's, and changes nothing but its own, whichever way it writes.
TEST_F(SettingsStoreTest, AnAccountWritesOnlyItsOwnSectionsAndReadsItsOwnAndTheDefaultUsers) {
    ConnectionParams params = db.params();
    params.user = "PETROV";
    SqlConnection petrov(params);
    petrov.open();
    // The first value of a query, else the rows a statement changed.
    auto run = [&](const QString& sql) {
        QSqlQuery q = RunSql(petrov, sql, Params(), "test");
        if (sql.startsWith("SELECT")) return q.next() ? q.value(0) : QVariant();
        return sql.startsWith("EXECUTE") ? QVariant() : QVariant(q.numRowsAffected());
    };
    // The statement names IVANOV as owner, but the stored row says PETROV: the owner follows the
    // connected account, so nobody can create a project in another's name.
    run("INSERT INTO PROJECTS (PROJID, PROGNAME, USERNAME, OWNERNAME) VALUES (3, 'dedar', 'Петров', 'IVANOV')");
    EXPECT_EQ(db.scalar("SELECT OWNERNAME FROM PROJECTS WHERE PROJID = 3").toString(), "PETROV");
    run("INSERT INTO OWNSECTIONS VALUES (1, 3, 'TfmPetrov.Form', 'p=1')");
    // The inner query fixes the order in which LIST joins the names. Project 1's three sections
    // come first, then his own, and none of project 2.
    EXPECT_EQ(run("SELECT LIST(SECTIONNAME, ',') FROM (SELECT SECTIONNAME FROM READSECTIONS ORDER BY PROJID, SECTIONID)")
                  .toString(),
              "TfmZakaz.Form,TfmZakaz.deBrows,TfmOther.Form,TfmPetrov.Form");

    // Statements the server must reject with an error: direct use of SECTIONS, and any attempt to
    // write to, take over or delete a project of another account.
    const char* refused[] = {
        "SELECT COUNT(*) FROM SECTIONS",
        "UPDATE SECTIONS SET INIINFO = 'x' WHERE PROJID = 1",
        "INSERT INTO OWNSECTIONS VALUES (9, 1, 'TfmZakaz.Form', 'x=1')",
        "UPDATE PROJECTS SET USERNAME = 'Петров' WHERE PROJID = 1",
        "DELETE FROM PROJECTS WHERE PROJID = 2",
        "UPDATE OWNSECTIONS SET PROJID = 2 WHERE PROJID = 3",
    };
    for (const char* sql : refused) EXPECT_THROW(run(sql), DbError) << sql;
    // Unlike the statements above, these raise no error: the rows of projects 1 and 2 are out of
    // reach through OWNSECTIONS, so zero rows change.
    EXPECT_EQ(run("UPDATE OWNSECTIONS SET INIINFO = 'x' WHERE PROJID IN (1, 2)").toInt(), 0);
    EXPECT_EQ(run("DELETE FROM OWNSECTIONS WHERE PROJID IN (1, 2)").toInt(), 0);
    // Calling the procedure with another user's name raises nothing either; that it deleted
    // nothing is shown by the full listing below.
    run("EXECUTE PROCEDURE DEL_INI_INFO('SYSDBA', 'dedar', 'TfmZakaz.Form')");
    run("EXECUTE PROCEDURE DEL_INI_INFO('Иванов', 'dedar', 'TfmMine.Form')");
    // Read through the fixture's connection, because the second account may not select from
    // SECTIONS.
    EXPECT_EQ(db.scalar("SELECT LIST(PROJID || ':' || SECTIONID || ':' || INIINFO, ' ') FROM "
                        "(SELECT * FROM SECTIONS ORDER BY PROJID, SECTIONID)")
                  .toString(),
              "1:1:a=1\r\nb=2\r\n 1:2:<xml/> 1:3:x=1 2:1:m=1 2:2:<mine/> 3:1:p=1");
    petrov.close();
}

TEST(SettingsStoreWithoutModule, UseBeforeOpenIsReportedAndReadsGiveNothing) {
    // An earlier test could have left a module behind, and then nothing would be reported.
    ReleaseIni_DBs();
    ScopedRecordingDialogs rec;
    TIni_SaveLoad_DB store;
    store.SetProgram(kProgram);
    store.SetSection("S");
    store.WriteValue("a", "1");
    // One message each from SetProgram, SetSection and WriteValue. The load, save and reads that
    // follow stay silent, so the count is still 3 at the end.
    EXPECT_EQ(rec->errors, QStringList(3, "Не инициализировано хранилище настроек!"));
    store.LoadValues();
    store.SaveValues();
    EXPECT_EQ(store.ReadSectionText(), "");
    EXPECT_EQ(store.ReadValue("a", "d"), "d");
    EXPECT_EQ(rec->errors.size(), 3);
}

TEST(SettingsStoreWithoutModule, WritingBeforeASectionIsOpenIsReported) {
    SchemaDatabase db{"settings"};
    UserProg.DBUserName = "SYSDBA";
    ScopedRecordingDialogs rec;
    TIni_SaveLoad_DB store;
    store.DataBaseName = db.path();
    store.OpenStore();
    // The store is open but SetProgram and SetSection were skipped, which gives a different
    // message from that of a store never opened.
    store.WriteValue("a", "1");
    EXPECT_EQ(rec->errors, QStringList{"Не открыта таблица переменных!"});
    ReleaseIni_DBs();
    UserProg = {};
}

TEST(SettingsStoreWithoutModule, ABlankDatabaseNameIsReportedThenTheConnectionFails) {
    UserProg.DBUserName = "SYSDBA";
    ScopedRecordingDialogs rec;
    TIni_SaveLoad_DB store;
    // The blank name is reported but does not stop the call: the connection is still attempted,
    // and its failure is what throws.
    EXPECT_THROW(store.OpenStore(), DbError);
    EXPECT_EQ(rec->errors, QStringList{"Не указана база данных хранилища настроек!"});
    ReleaseIni_DBs();
    UserProg = {};
}

TEST(SettingsStoreIniFile, ValuesAndTextsLiveInTheDefaultIniFileAndTheRegistryModeKeepsNothing) {
    QTemporaryDir config;
    // Redirects the default ini file into the temporary directory before the store first uses it,
    // so the real settings of whoever runs the test stay untouched.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    TIni_SaveLoad_DB store;
    store.IniType = TIniType::IniFileType;
    store.OpenStore();
    store.SetProgram(kProgram);
    store.SetSection("TfmZakaz.Form");
    store.WriteValue("fmZakaz(1280x1024).Left", "15");
    store.WriteSectionText("<layout a=\"1\">\r\n</layout>");
    EXPECT_TRUE(QFileInfo(TIni_SaveLoad_DB::DefaultIniFile()).exists());
    EXPECT_TRUE(TIni_SaveLoad_DB::DefaultIniFile().startsWith(config.path()));

    // A second object has none of the first one's memory, so what it reads must come from the
    // file. WriteValue therefore reaches the file without SaveValues, and neither OpenStore nor
    // SetProgram is needed to read in this mode.
    TIni_SaveLoad_DB later;
    later.IniType = TIniType::IniFileType;
    later.SetSection("TfmZakaz.Form");
    EXPECT_EQ(later.ReadValue("fmZakaz(1280x1024).Left", "0"), "15");
    EXPECT_EQ(later.ReadSectionText(), "<layout a=\"1\">\r\n</layout>");
    later.DeleteSection();
    EXPECT_EQ(later.ReadValue("fmZakaz(1280x1024).Left", "0"), "0");

    later.IniType = TIniType::RegType;
    // The write is dropped without an error, and the read gives the caller's default.
    later.WriteValue("k", "v");
    EXPECT_EQ(later.ReadValue("k", "none"), "none");
    // Neither the ini file nor the registry mode creates the database module.
    EXPECT_FALSE(dmIni_DBs());
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
