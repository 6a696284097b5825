/*
 * Checks how the text settings of a user are turned into typed records, and what remains when a
 * line is missing, foreign or wrong. Most tests fill a fresh record from one text and compare its
 * fields with the built-in defaults. The login test works on the global records instead, because
 * there the point is what survives from one load to the next. The last tests look up report and
 * temporary files in a scratch program folder, which the fixture puts into the global DBInfo.
 */
#include "lib/AppConsts.h"
#include "lib/UserProg.h"
#include "lib/UserSets.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// Later tests lean on these values: a field still at its default, such as access level 100000, is
// their sign that a line was not taken. A changed default therefore has to be changed there too.
TEST(UserSets, BuiltInDefaults) {
    TUser_Sets u;
    EXPECT_EQ(u.mode, kFullMode);
    EXPECT_TRUE(u.reportsInDatabase);
    EXPECT_EQ(u.reportPath, "Report");
    EXPECT_EQ(u.tmpFolder, "Tmp");
    EXPECT_EQ(u.reserveCheckTime, 10);
    EXPECT_EQ(u.infoRefreshTime, 1000);
    EXPECT_EQ(u.journalRefreshTime, 1000000000);
    EXPECT_EQ(u.language, "Ru");
    EXPECT_EQ(u.writeOffAlgorithm, 1);
    EXPECT_EQ(u.defaultFirm, 0);
    EXPECT_FALSE(u.seesUnofficial);

    const TSecurity& s = u.security;
    EXPECT_EQ(s.accessLevel, 100000);
    EXPECT_TRUE(s.saveGridState);
    EXPECT_EQ(s.defaultGridUser, "SYSDBA");
    EXPECT_FALSE(s.adminAllModules);
    EXPECT_FALSE(s.canChangeReportTemplates);

    EXPECT_EQ(u.sklads.sklads, "");
    EXPECT_FALSE(u.sklads.allSklads);
    EXPECT_EQ(u.firms.firms, "");
    EXPECT_FALSE(u.firms.allFirms);

    TFirma_Sets f;
    EXPECT_EQ(f.percent, 20.0);
    EXPECT_EQ(f.firstCurrency, u"грн"_qs);
    EXPECT_EQ(f.secondCurrency, "USD");
    EXPECT_EQ(f.invoiceDays, 3);
    EXPECT_TRUE(f.autoDeleteReserves);
    EXPECT_EQ(f.feeRate, Fixed(15));
    EXPECT_FALSE(f.incomingSetBalances);

    EXPECT_EQ(TSystem_Sets().workDate, QDate::currentDate());
    EXPECT_EQ(TSystem_Sets().projectId, 0);
}

TEST(UserSets, KeysIgnoreCaseAndTheLastLineWins) {
    // The row with a lone CR shows that it ends a line as well: otherwise the value would be "7",
    // the CR and "х=1" together, which is no integer, and the level would be 100000.
    const std::pair<const char*, int> cases[] = {
        {"ПраваДоступа = 250", 250},
        {"праваДОСТУПА=250", 250},
        {"ПраваДоступа = 250\r\nПраваДоступа = 7", 7},
        {"ПраваДоступа = 250\nПраваДоступа = 7\rх=1", 7},
        {"ПраваДоступа = -3", -3},
        {"ПраваДоступа 250", 100000},  // no "=": ignored
        {"Права = 250", 100000},
        {"ПраваДоступа = 250 // a note", 250},
        {"{ПраваДоступа = 250}", 100000},
    };
    for (auto [text, level] : cases) {
        TSecurity s;
        s.LoadFromStr(Text(text));
        EXPECT_EQ(s.accessLevel, level) << text;
    }
}

TEST(UserSets, BooleansAreTrueOnlyForDa) {
    const std::pair<const char*, bool> cases[] = {
        {"СохранятьСостояниеТаблицы = Нет", false}, {"СохранятьСостояниеТаблицы = да", true},
        {"СохранятьСостояниеТаблицы = ДА", true},   {"СохранятьСостояниеТаблицы = yes", false},
        {"СохранятьСостояниеТаблицы =", false},     {"СохранятьСостояниеТаблицы = Да", true},
    };
    for (auto [text, value] : cases) {
        TSecurity s;
        // Starting from the opposite of the expected value proves that the load wrote the field; a
        // row expecting true would otherwise pass on the default alone.
        s.saveGridState = !value;
        s.LoadFromStr(Text(text));
        EXPECT_EQ(s.saveGridState, value) << text;
    }
}

TEST(UserSets, UnclosedCommentLeavesEveryDefault) {
    ScopedRecordingDialogs rec;
    TSecurity s;
    // The access level stands before the unclosed brace and is still lost: a text with an unpaired
    // marker becomes empty as a whole, so no line of it is read.
    s.LoadFromStr(Text("ПраваДоступа = 1\r\nАдминистраторВсехМодулей = Да { no end"));
    EXPECT_EQ(rec->errors, QStringList{Text("Не найдено завершение комментария")});
    EXPECT_EQ(s.accessLevel, 100000);
    EXPECT_FALSE(s.adminAllModules);
}

TEST(UserSets, BadIntegerShowsKeyAndValueKeepsDefaultAndGoesOn) {
    ScopedRecordingDialogs rec;
    TUser_Sets u;
    // The second value ends in the letter O, not a zero, and the last one is too large for a
    // 32-bit int. Both are reported in line order, while the good lines around them still take
    // effect.
    u.LoadFromStr(Text("ФирмаПоУмолчанию = 5\r\nВремяПроверкиРезерва = 2O\r\n"
                       "ТекущийЯзык = Ua\r\nАлгоритмСписания = 99999999999"));
    ASSERT_EQ(rec->errors.size(), 2);
    EXPECT_TRUE(rec->errors[0].contains(Text("ВремяПроверкиРезерва"))) << rec->errors[0].toStdString();
    EXPECT_TRUE(rec->errors[0].contains(Text("2O")));
    EXPECT_TRUE(rec->errors[1].contains(Text("99999999999")));
    EXPECT_EQ(u.defaultFirm, 5);
    EXPECT_EQ(u.reserveCheckTime, 10);
    EXPECT_EQ(u.language, "Ua");
    EXPECT_EQ(u.writeOffAlgorithm, 1);

    // A bad value after a good one returns the key to its built-in default, not to the
    // earlier line: for the access level the default is the least privilege.
    TSecurity s;
    s.LoadFromStr(Text("ПраваДоступа = 1\r\nПраваДоступа = 1x"));
    EXPECT_EQ(s.accessLevel, 100000);
}

// Keys ignore case but this value does not: "fastmode" gives the full mode, as does a word that is
// not known. Blanks around the value are dropped.
TEST(UserSets, WorkModeFromText) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"РежимРаботы = FastMode", kFastMode, "Быстрый режим"},
        {"РежимРаботы =   FastMode  ", kFastMode, "Быстрый режим"},
        {"РежимРаботы = fastmode", kFullMode, "Полный режим"},
        {"РежимРаботы = Full", kFullMode, "Полный режим"},
    };
    for (auto [text, mode, caption] : cases) {
        TUser_Sets u;
        u.mode = 0;
        u.LoadFromStr(Text(text));
        EXPECT_EQ(u.mode, mode) << text;
        EXPECT_EQ(u.GetModeText(), Text(caption));
    }
    EXPECT_EQ(TSystem_Sets::ModeFromText(" FastMode "), kFastMode);

    ScopedRecordingDialogs rec;
    TUser_Sets u;
    u.mode = 3;
    EXPECT_EQ(u.GetModeText(), "");
    EXPECT_EQ(rec->errors, QStringList{Text("Не известный режим приложения!")});
}

TEST(UserSets, EachObjectReadsOnlyItsOwnKeys) {
    TUser_Sets u;
    // The access level belongs to the security record, so in the user text it is passed over, and
    // the nested u.security keeps its default.
    u.LoadFromStr(Text("ПраваДоступа = 1\r\nTMPкаталог = Temp\r\nПутьКОтчётам = D:\\Rep"));
    EXPECT_EQ(u.security.accessLevel, 100000);
    EXPECT_EQ(u.tmpFolder, "Temp");
    EXPECT_EQ(u.reportPath, "D:\\Rep");

    TSkladSets sk;
    // The comment and the blanks before it are gone from the value, and the list stays one text,
    // "1,2,3". The key of the firms is ignored here.
    sk.LoadFromStr(Text("Склады = 1,2,3 // main ones\r\nМожетРаботатьСоВсемиСкладами = да\r\nФирмы = 4"));
    EXPECT_EQ(sk.sklads, "1,2,3");
    EXPECT_TRUE(sk.allSklads);
    sk.Clear();
    EXPECT_EQ(sk.sklads, "");
    EXPECT_FALSE(sk.allSklads);

    TFirmSets fs;
    fs.LoadFromStr(Text("Фирмы = 4;5\r\nМожетРаботатьСоВсемиФирмами = Да\r\nСклады = 1"));
    EXPECT_EQ(fs.firms, "4;5");
    EXPECT_TRUE(fs.allFirms);
}

TEST(UserSets, ASecondLoginKeepsNothingOfTheFirstUser) {
    // Two globals are set by hand before the first load, to tell apart what a login resets (the
    // work date goes back to today) and what it leaves alone (the tips file name).
    User_Sets().tipsFileName = "dedar.txt";
    System_Sets().workDate = QDate(2001, 1, 1);
    // The four texts go in a fixed order: user, security, warehouses, firms. Each is read only for
    // its own keys, so swapped texts would be ignored without a message.
    LoadUserTexts({Text("РежимРаботы = FastMode\r\nТекущийЯзык = Ua"),
                   Text("АдминистраторВсехМодулей = Да\r\nПраваДоступа = 1\r\nСохранятьСостояниеТаблицы = нет"),
                   Text("Склады = 1\r\nМожетРаботатьСоВсемиСкладами = Да"), Text("Фирмы = 2")});
    EXPECT_EQ(System_Sets().workDate, QDate::currentDate());
    EXPECT_TRUE(User_Sets().security.adminAllModules);
    EXPECT_EQ(User_Sets().mode, kFastMode);
    EXPECT_EQ(User_Sets().firms.firms, "2");

    // Empty texts name no key, so each value checked below can only come from a reset to defaults.
    // Without that reset the second user would inherit the administrator flag and access level 1
    // of the first.
    LoadUserTexts({QString(), QString(), QString(), QString()});
    const TUser_Sets& u = User_Sets();
    EXPECT_FALSE(u.security.adminAllModules);
    EXPECT_EQ(u.security.accessLevel, 100000);
    EXPECT_TRUE(u.security.saveGridState);
    EXPECT_EQ(u.mode, kFullMode);
    EXPECT_EQ(u.language, "Ru");
    EXPECT_EQ(u.sklads.sklads, "");
    EXPECT_FALSE(u.sklads.allSklads);
    EXPECT_EQ(u.firms.firms, "");
    EXPECT_EQ(u.tipsFileName, "dedar.txt");  // set by the program, not by a user's text
}

TEST(SkladSets, DocumentPrefixes) {
    TPrefix_Docs_Collection prefixes;
    EXPECT_EQ(prefixes.GetPrefix(1), "");
    EXPECT_EQ(prefixes.GetItemByIndex(0), nullptr);
    prefixes.AddNewItem() = {1, "A"};
    prefixes.AddNewItem() = {2, "B"};
    prefixes.AddNewItem() = {1, "C"};
    // Number 1 was added twice, with "A" and "C"; the search gives the first match. An unknown
    // number gives an empty prefix, not an error.
    EXPECT_EQ(prefixes.GetPrefix(1), "A");
    EXPECT_EQ(prefixes.GetPrefix(2), "B");
    EXPECT_EQ(prefixes.GetPrefix(3), "");
    TPrefix_Docs_Collection copy;
    copy.Assign(prefixes);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetItemByIndex(2)->Prefix, "C");
    EXPECT_EQ(Sklad_Sets().prefixes.Count(), 0);
}

// Gives each test its own program folder with one report at the top and one under Report. DBInfo
// is shared by the whole test program, so the old folder is saved and put back; otherwise later
// tests would look into a folder that has been deleted.
class UserSetsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedProgDir_ = DBInfo.ProgDir;
        DBInfo.ProgDir = dir_.path();  // no trailing separator: one is added
        QDir(dir_.path()).mkpath("Report");
        Touch("top.frf");
        Touch("Report/inner.frf");
    }
    void TearDown() override { DBInfo.ProgDir = savedProgDir_; }
    // Creates an empty file; a name with a folder needs that folder to exist already, which is why
    // SetUp makes Report first.
    void Touch(const QString& name) {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString Path(const QString& name) const { return dir_.path() + "/" + name; }

    QTemporaryDir dir_;
    QString savedProgDir_;
};

TEST_F(UserSetsFiles, ReportFileInTheProgramFolderThenInReport) {
    ScopedRecordingDialogs rec;
    TUser_Sets u;
    EXPECT_EQ(u.GetReportFileName("top.frf", false), Path("top.frf"));
    EXPECT_EQ(u.GetReportFileName("inner.frf", false), Path("Report/inner.frf"));
    EXPECT_TRUE(rec->errors.isEmpty());

    // The flag decides only the result for a missing file: empty text, or the last path tried. The
    // message is shown both times, hence two equal entries in the list below.
    EXPECT_EQ(u.GetReportFileName("none.frf", false), "");
    EXPECT_EQ(u.GetReportFileName("none.frf", true), Path("Report/none.frf"));
    EXPECT_EQ(rec->errors, QStringList(2, Text("Не найден файл отчёта: ") + Path("Report/none.frf")));
}

TEST_F(UserSetsFiles, TemporaryFileNeedsTheTemporaryFolder) {
    ScopedRecordingDialogs rec;
    TUser_Sets u;
    // Starts at a value neither outcome uses, so both the 1 and the 0 must have been written by
    // the call.
    int error = -1;
    EXPECT_EQ(u.GetTmpFileName("ReportTmp.frf", error), Path("Tmp/"));
    EXPECT_EQ(error, 1);
    EXPECT_EQ(rec->errors, QStringList{Text("Не найден временный каталог: ") + Path("Tmp/")});

    QDir(dir_.path()).mkpath("Tmp");
    // Only the folder has to exist; the file itself is not there and the name is still given
    // without an error.
    EXPECT_EQ(u.GetTmpFileName("ReportTmp.frf", error), Path("Tmp/ReportTmp.frf"));
    EXPECT_EQ(error, 0);
    // An empty path stays empty, since a separator alone would mean the root folder.
    EXPECT_EQ(WithTrailingSeparator(""), "");
    EXPECT_EQ(WithTrailingSeparator("a/"), "a/");
}
