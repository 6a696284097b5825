// The database-set list ShDataBases.ini: reading lines of 13 fields in Windows-1251, the
// default line, writing it back, and ReadDefaultDataBase filling DBInfo.
#include "lib/DataBaseList.h"
#include "lib/ProgramFolder.h"
#include "platform/base/Win1251.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Cp1251(const char* utf8) { return win1251::encode(QString::fromUtf8(utf8)); }

// A program folder of its own with a list file of the given bytes.
class ListFolder {
public:
    explicit ListFolder(const QByteArray* bytes) {
        qputenv("DEDAR_HOME", home_.path().toUtf8());
        ResetProgramFolder();
        if (!bytes) return;
        QFile f(home_.filePath(kDataBaseListFile));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*bytes);
    }
    ~ListFolder() {
        qunsetenv("DEDAR_HOME");
        ResetProgramFolder();
        DBInfo = {};
    }

private:
    QTemporaryDir home_;
};

}  // namespace

// The cases of the list: which line is the default and what its fields give.
TEST(DataBaseList, DefaultLineAndFields) {
    struct Case {
        const char* name;
        const char* text;  // UTF-8, written as Windows-1251
        const char* mainDb;  // of the default line; nullptr: no line is the default
        const char* catalogueDb;
    };
    const Case cases[] = {
        {"two defaults: the later wins",
         "A|/a.fdb|Да|||||||||| /a-cat.fdb\r\nB|/b.fdb|Да||||||||||/b-cat.fdb\r\n", "/b.fdb", "/b-cat.fdb"},
        {"lower-case да is no default", "A|/a.fdb|да\r\nB|/b.fdb|Нет\r\n", nullptr, nullptr},
        {"five fields: the rest empty", "A | /a.fdb | Да | /root | /users.fdb\r\n", "/a.fdb", ""},
        {"fifteen fields: past the thirteenth ignored",
         "A|/a.fdb|Да|4|5|6|7|8|9|10|11|12|/cat.fdb|14|15\r\n", "/a.fdb", "/cat.fdb"},
        {"Cyrillic paths and blank lines",
         "\r\n   \r\nДемо|/данные/дедар.fdb|Да||||||||||/данные/каталог.fdb\r\n\r\n", "/данные/дедар.fdb",
         "/данные/каталог.fdb"},
        {"LF line ends", "A|/a.fdb|Нет\nB|srv/3050:/db/b.fdb|Да\n", "srv/3050:/db/b.fdb", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sets = ParseDataBaseList(Cp1251(c.text));
        const TDataBaseSet* def = DefaultDataBaseSet(sets);
        if (!c.mainDb) {
            EXPECT_EQ(def, nullptr);
            continue;
        }
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->PathDB, QString::fromUtf8(c.mainDb));
        EXPECT_EQ(def->MetaDataSys, QString::fromUtf8(c.catalogueDb));
    }

    const auto five = ParseDataBaseList(Cp1251("A | /a.fdb | Да | /root | /users.fdb"));
    ASSERT_EQ(five.size(), 1u);
    const TDBInfo info = five[0].ToDBInfo();
    EXPECT_EQ(info.ProgDir, "/root");
    EXPECT_EQ(info.SecurityDB, "/users.fdb");
    EXPECT_EQ(info.IniDB, "");
    EXPECT_EQ(info.MetaDataDB, "");
}

// Every field reaches its place in DBInfo.
TEST(DataBaseList, FieldsFillTheRecord) {
    const auto sets = ParseDataBaseList("n|main|\xc4\xe0|root|users|ini|music|help|page|skins|meta|server|cat");
    ASSERT_EQ(sets.size(), 1u);
    const TDBInfo i = sets[0].ToDBInfo();
    EXPECT_EQ(QStringList({i.MainDB, i.ProgDir, i.SecurityDB, i.IniDB, i.MusicDir, i.Spare, i.HelpFile, i.SkinDir,
                           i.MetaDataDB, i.ServerName, i.DedarMetaDataDB}),
              QStringList({"main", "root", "users", "ini", "music", "help", "page", "skins", "meta", "server", "cat"}));
}

// Saving writes all 13 fields, "Да"/"Нет", CR LF and an empty last line; a set with a name but
// no path stays, one with neither goes; what is written reads back the same.
TEST(DataBaseList, WriteAndReadBack) {
    TDataBaseSet a;
    a.NameDB = QStringLiteral(" Главная ");
    a.PathDB = QStringLiteral("/данные/дедар.fdb");
    a.DefaultDB = true;
    a.MetaDataSys = a.PathDB;
    TDataBaseSet nameOnly;
    nameOnly.NameDB = QStringLiteral("Без пути");
    TDataBaseSet blank;
    blank.RootPath = QStringLiteral("/kept/nowhere");
    const QByteArray bytes = FormatDataBaseList({a, blank, nameOnly});
    EXPECT_EQ(bytes, Cp1251("Главная|/данные/дедар.fdb|Да||||||||||/данные/дедар.fdb\r\n"
                            "Без пути||Нет||||||||||\r\n\r\n"));
    a.NameDB = a.NameDB.trimmed();
    EXPECT_EQ(ParseDataBaseList(bytes), (std::vector<TDataBaseSet>{a, nameOnly}));
}

// A character the code page lacks is found before anything is written (it would turn into
// "?" and the path be lost).
TEST(DataBaseList, UnwritableCharacterIsFound) {
    TDataBaseSet a;
    a.NameDB = QStringLiteral("A");
    TDataBaseSet b;
    b.NameDB = QStringLiteral("B");
    b.SkinFolder = QStringLiteral("/skins/日本");
    EXPECT_EQ(FindUnwritableField({a}).row, -1);
    const TDataBaseListProblem p = FindUnwritableField({a, b});
    EXPECT_EQ(p.row, 1);
    EXPECT_EQ(p.field, 9);
}

TEST(DataBaseList, ReadDefaultDataBaseFillsDBInfo) {
    ScopedRecordingDialogs rec;
    const QByteArray list = Cp1251("A|/a.fdb|Да|/root\r\nB|/b.fdb|Нет|/other\r\n");
    {
        ListFolder folder(&list);
        DBInfo.MainDB = QStringLiteral("old");
        EXPECT_TRUE(ReadDefaultDataBase(kDataBaseListFile));
        EXPECT_EQ(DBInfo.MainDB, "/a.fdb");
        EXPECT_EQ(DBInfo.ProgDir, "/root");
    }
    const QByteArray noDefault = Cp1251("A|/a.fdb|Нет\r\n");
    {
        ListFolder folder(&noDefault);
        DBInfo.MainDB = QStringLiteral("old");
        EXPECT_TRUE(ReadDefaultDataBase(kDataBaseListFile));
        EXPECT_EQ(DBInfo.MainDB, "old");
    }
    {
        ListFolder folder(nullptr);
        DBInfo.MainDB = QStringLiteral("old");
        EXPECT_FALSE(ReadDefaultDataBase(kDataBaseListFile));
        EXPECT_EQ(DBInfo.MainDB, "old");
        EXPECT_EQ(rec->errors, QStringList{"Не найден файл с списком баз данных"});
    }
}
