// The installation script reader: snippets of scripts and the tables they give, and the
// scripts it refuses with their section and line.
#include "setup/InstallScript.h"
#include "tests/setup/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

// One table of a data module as a line of text, rows separated by " | ".
QString Describe(const TdmSetupClient& dm, const QString& table) {
    // An unknown table name gives the same empty text as a table without rows, so a case that
    // expects "" relies on its table name matching one of the spellings compared here.
    QStringList rows;
    if (table == u"Moduls") rows = dm.mtModuls;
    // The chained arg() calls fill the lowest place markers still left: the two paths first, then
    // the group number, then the type and the keep mark. An empty IsFile leaves its separating
    // space behind, which is why an expected text can end as in "a>d/ g0 ".
    if (table == u"Files")
        for (const auto& r : dm.mtFiles)
            rows << QStringLiteral("%1>%2 g%3 %4%5").arg(r.Source, r.Dest).arg(r.GroupID).arg(r.IsFile, QLatin1String(r.KeepExisting ? " keep" : ""));
    // A flag shows up only as a suffix, and an empty name leaves nothing after the colon: group 2
    // without a name and with only MinimalSetup set becomes "2: M".
    if (table == u"Groups")
        for (const auto& r : dm.mtGroups)
            rows << QStringLiteral("%1:%2%3%4").arg(r.GroupSetupID).arg(r.GroupSetupName, r.TypycalSetup ? " T" : "",
                                                                         r.MinimalSetup ? " M" : "");
    if (table == u"Dialogs")
        for (int id : dm.mtDialogs) rows << QString::number(id);
    if (table == u"Menus")
        for (const auto& r : dm.mtFoldersMenu) rows << QStringLiteral("%1 %2=%3").arg(r.GroupID).arg(r.ValueName, r.FolderName);
    if (table == u"Shortcuts")
        for (const auto& r : dm.mtShutCut) rows << QStringLiteral("%1 %2>%3").arg(r.GroupID).arg(r.ShutCutName, r.ShutCutRunFile);
    // All five texts go through one arg() call, so a percent sign inside a folder name is not
    // taken for a place marker by a later call.
    if (table == u"Dirs")
        for (const auto& r : dm.mtDirInst)
            rows << QStringLiteral("%1 %2 %3 %4 %5").arg(r.ValueName, r.LabelNameDir, r.DirectoryName, r.Ext, r.IsFile);
    // The target stands before "<" and the template after it; a record without FileName therefore
    // reads "1 <a.ini keep".
    if (table == u"Ini")
        for (const auto& r : dm.mtGen_IniFiles)
            rows << QStringLiteral("%1 %2<%3%4").arg(r.GroupID).arg(r.IniFileName, r.LocationScript, QLatin1String(r.KeepExisting ? " keep" : ""));
    return rows.join(QStringLiteral(" | "));
}

// The texts are UTF-8 literals, converted when the test runs. The expected text must follow the
// row format of Describe exactly, spaces included.
struct ReadCase {
    const char* name;
    const char* script;
    const char* table;
    const char* expected;
};

// The first key of a record opens it and the last closes it, for files Source and TypeFile; a
// record still open when its section ends is kept with the defaults for what was not given. In the
// [unknown] case Source and DestDir are read, then the section line stops the reading, so the
// group stays 0 and the type empty. In the a[x] case the value itself counts as a section line, so
// even the complete record for b behind it is not read and the table is empty.
const ReadCase kReadCases[] = {
    {"comment behind a value", "[Moduls]\nSource=a.so ; модуль\n  ; a whole comment line\n", "Moduls", "a.so"},
    {"';' inside a value cuts the rest", "[Moduls]\nSource=a;b.so\n", "Moduls", "a"},
    {"backslashes become slashes", "[Files]\nSource=bin\\dedar\nDestDir={INSTALLDIR}\\bin\\\nGroupID=1\nTypeFile=Y\n",
     "Files", "bin/dedar>{INSTALLDIR}/bin/ g1 Y"},
    {"a value holding [x] ends its section",
     "[Files]\nSource=a[x]\nDestDir=d/\nGroupID=1\nTypeFile=Y\nSource=b\nTypeFile=Y\n", "Files", ""},
    {"a section line ends the section before its keys are read",
     "[Files]\nSource=a\nDestDir=d/\n[unknown]\nGroupID=7\nTypeFile=N\n", "Files", "a>d/ g0 "},
    {"[files] in other letter case is no header", "[files]\nSource=a\nDestDir=d/\nGroupID=1\nTypeFile=Y\n", "Files", ""},
    {"keys are case-sensitive, lines without '=' ignored", "[Moduls]\nsource=x.so\njust text\nSource=y.so\n", "Moduls", "y.so"},
    {"TypeFile keeps its first character", "[Files]\nSource=a\nTypeFile=Nope\nSource=b\nTypeFile=Y\nSource=c\n",
     "Files", "a> g0 N | b> g0 Y | c> g0 "},
    {"keys of a record in any order, an open record kept",
     "[Groups]\nGroupID=2\nMinimalSetup=Y\nGroupID=3\nTypecalSetup=Y\nGrouName=Доп = ещё\n", "Groups",
     "2: M | 3:Доп = ещё T"},
    {"Y only when exactly Y", "[Groups]\nGroupID=1\nTypecalSetup=y\nMinimalSetup= Y \n", "Groups", "1: M"},
    {"integers: decimal, signed, $ hexadecimal", "[Dialogs]\nDialogsID=1\nDialogsID=+6\nDialogsID=$9\nDialogsID=-2\n",
     "Dialogs", "1 | 6 | 9 | -2"},
    {"a section read twice keeps its last occurrence", "[Dialogs]\nDialogsID=1\n[Dialogs]\nDialogsID=9\n", "Dialogs", "9"},
    {"menu folders and shortcuts",
     "[FoldersMenu]\nFolderGroupID=1\nFolderValueName={M}\nFolderName={Program menu}\\Дедар\n"
     "[ShutCutsMenu]\nShutCutsGroupID=2\nShutCutName={M}\\Дедар\nShutCutRunFile={INSTALLDIR}\\dedar\n",
     "Shortcuts", "2 {M}/Дедар>{INSTALLDIR}/dedar"},
    {"folder rows; IsFile keeps its first character",
     "[DirectoryInst]\nValueName={DB}\nLabelNameDir=База\nDirectoryName={INSTALLDIR}\\db\nExt=fdb\nIsFile=Yes\n", "Dirs",
     "{DB} База {INSTALLDIR}/db fdb Y"},
    {"ini files", "[IniFiles]\nGroupID=1\nFileName={INSTALLDIR}\\a.ini\nScriptFileName=t\\a.ini\n", "Ini",
     "1 {INSTALLDIR}/a.ini<t/a.ini"},
    {"lines ended by CR alone", "[Moduls]\rSource=a.so\rSource=b.so\r", "Moduls", "a.so | b.so"},
    {"files kept where they exist", "[Files]\nSource=db\\a.fdb\nKeepExisting=Y\nTypeFile=Y\nSource=b\nKeepExisting=N\nTypeFile=N\n",
     "Files", "db/a.fdb> g0 Y keep | b> g0 N"},
    {"an ini file kept where it exists", "[IniFiles]\nGroupID=1\nKeepExisting=Y\nScriptFileName=a.ini\n", "Ini", "1 <a.ini keep"},
    {"a source may climb within the package", "[Moduls]\nSource=a\\..\\b.so\n", "Moduls", "a/../b.so"},
};

// GoogleTest finds this overload through the parameter's type and prints the case name in failure
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ScriptReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ScriptReadTest, GivesTheTable) {
    TGeneralInfo info;
    TdmSetupClient dm;
    // A TScriptError thrown here is not caught, so GoogleTest reports a script refused by mistake
    // as a failure of its case.
    ReadInstallScript(ScriptBytes(QString::fromUtf8(GetParam().script)), info, dm);
    EXPECT_EQ(Describe(dm, QLatin1String(GetParam().table)), QString::fromUtf8(GetParam().expected));
}

// Test names may hold only letters, digits and underscores and must be unique, which the
// descriptive case names are not fit for. The index counts from 0, so inserting a row renumbers
// the cases behind it.
INSTANTIATE_TEST_SUITE_P(Snippets, ScriptReadTest, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct RefusedCase {
    const char* name;
    const char* script;
    const char* section;
    int line;
    const char* words;  // what the message must say
};

// One character over the limit of 150. The string must be defined before kRefusedCases and outlive
// it, because the table stores the pointer from c_str() and objects in one source file are
// initialized in order of definition.
const std::string kLongGroupName = "[Groups]\nGroupID=1\nGrouName=" + std::string(151, 'x') + "\n";

// For paths it is the depth along the way that counts: lib\..\..\x.so goes down one level and up
// two, so it is refused, while a\..\b.so among the readable cases comes back to the package folder
// and passes. A leading backslash adds no level. The message quotes the path with its backslashes,
// before they become slashes.
const RefusedCase kRefusedCases[] = {
    {"a filling key before the opening key", "[Files]\nDestDir=d\\\nSource=a\n", "[Files]", 2, "«DestDir» стоит вне записи"},
    {"a filling key after the closing key", "[Groups]\nGroupID=1\nMinimalSetup=Y\nGrouName=x\n", "[Groups]", 4,
     "«GrouName» стоит вне записи: запись начинает ключ «GroupID»"},
    {"a closing key with no record", "; comment\n\n[IniFiles]\nScriptFileName=x\n", "[IniFiles]", 4, "«ScriptFileName»"},
    {"a value that is no integer", "[Dialogs]\nDialogsID=6a\n", "[Dialogs]", 2, "«DialogsID» не целое число: «6a»"},
    {"an integer beyond 32 bits", "[Groups]\nGroupID=2147483648\n", "[Groups]", 2, "не целое число"},
    {"a value longer than its field", kLongGroupName.c_str(), "[Groups]", 3, "«GrouName» длиннее 150 знаков (в нём 151)"},
    {"a drive letter", "[Files]\nSource=a\nDestDir=c:\\Program Files\\\n", "[Files]", 3, "«DestDir»: путь с буквой диска"},
    {"a source that leads out of the package", "[Files]\nSource=..\\..\\..\\..\\etc\\hostname\n", "[Files]", 2,
     "«Source»: путь «..\\..\\..\\..\\etc\\hostname» выходит за папку пакета"},
    {"a module that leads out of the package", "[Moduls]\nSource=lib\\..\\..\\x.so\n", "[Moduls]", 2, "выходит за папку пакета"},
    {"a root before the dots does not help", "[Moduls]\nSource=\\..\\x.so\n", "[Moduls]", 2, "выходит за папку пакета"},
    {"an ini template that leads out of the package", "[IniFiles]\nGroupID=1\nScriptFileName=..\\..\\secret.ini\n",
     "[IniFiles]", 3, "«ScriptFileName»: путь"},
    {"a drive letter in the package name", "[General Information]\nDefaultCatalogName=d:\\x\n", "[General Information]", 2,
     "буквой диска"},
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ScriptRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(ScriptRefusedTest, NamesSectionAndLine) {
    TGeneralInfo info;
    TdmSetupClient dm;
    // The exception is caught by hand because its section, line and text are all checked; FAIL()
    // ends the test if the script is accepted.
    try {
        ReadInstallScript(ScriptBytes(QString::fromUtf8(GetParam().script)), info, dm);
        FAIL() << "read";
    } catch (const TScriptError& e) {
        EXPECT_EQ(e.section, QLatin1String(GetParam().section));
        EXPECT_EQ(e.line, GetParam().line);
        // Only a fragment of the message is compared, so the wording around it may change without
        // touching the table.
        EXPECT_TRUE(e.Text().contains(QString::fromUtf8(GetParam().words))) << e.Text().toStdString();
        // The line has to appear in the readable text as well as in the field.
        EXPECT_TRUE(e.Text().contains(QStringLiteral("строка %1").arg(GetParam().line))) << e.Text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Snippets, ScriptRefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ScriptRead, RefusesAScriptWithoutATableSection) {
    TGeneralInfo info;
    TdmSetupClient dm;
    QByteArray bytes = ScriptBytes(QStringLiteral("[Moduls]\n"));
    // ScriptBytes supplies the table sections a snippet leaves out, so the [Groups] header has to
    // be spoiled in the finished bytes; [Group] is then just an unknown section.
    bytes.replace("[Groups]", "[Group]");
    try {
        ReadInstallScript(bytes, info, dm);
        FAIL() << "read";
    } catch (const TScriptError& e) {
        EXPECT_EQ(e.section, QStringLiteral("[Groups]"));
        EXPECT_TRUE(e.Text().contains(QStringLiteral("раздела нет"))) << e.Text().toStdString();
    }
}

TEST(ScriptRead, GeneralInformationInWindows1251AndClearedBySecondSection) {
    TGeneralInfo info;
    TdmSetupClient dm;
    // Only the first '=' separates key and value, so "a=b@c" survives whole, and the spaces around
    // the application name are trimmed.
    ReadInstallScript(ScriptBytes(QStringLiteral("[General Information]\nAppName = Дедар \nAppVersion=1.0\n"
                                                 "SupportEMail=a=b@c\nDefaultCatalogName=Мебель\\Дедар\n")),
                      info, dm);
    EXPECT_EQ(info.AppName, QStringLiteral("Дедар"));
    EXPECT_EQ(info.SupportEMail, QStringLiteral("a=b@c"));
    EXPECT_EQ(info.DefaultCatalogName, QStringLiteral("Мебель/Дедар"));
    // The second header empties the whole record before its keys are read: AppName=A from the
    // first section is gone and only Subject remains.
    ReadInstallScript(ScriptBytes(QStringLiteral("[General Information]\nAppName=A\n[General Information]\nSubject=S\n")),
                      info, dm);
    EXPECT_EQ(info.AppName, QString());
    EXPECT_EQ(info.Subject, QStringLiteral("S"));
}

TEST(ScriptRead, StrippedLinesKeepTheirNumbers) {
    const auto lines = StripScriptComments(QStringLiteral("; c\r\n\r\n[Moduls]\r\nSource=a ; x\r\n  \r\nSource=b"));
    // Must stop the test on a mismatch, since the elements are indexed below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[1].number, 4);
    // Cutting the comment leaves the space before ';' in place; values are trimmed later, when the
    // keys are read.
    EXPECT_EQ(lines[1].text, QStringLiteral("Source=a "));
    EXPECT_EQ(lines[2].number, 6);
}

TEST(ScriptRead, TheDemoScriptReads) {
    TGeneralInfo info;
    TdmSetupClient dm;
    // The file's bytes go in directly, without ScriptBytes, so the demo script must contain every
    // required section itself.
    ReadInstallScript(ReadAll(DemoSourceFolder() + QStringLiteral("/dedar.isv")), info, dm);
    EXPECT_EQ(info.AppName, QStringLiteral("Дедар"));
    EXPECT_EQ(info.DefaultCatalogName, QStringLiteral("Dedar"));
    // These counts are tied to the demo script and have to change together with its records.
    EXPECT_EQ(dm.mtFiles.size(), 12u);
    EXPECT_EQ(dm.mtGroups.size(), 3u);
    EXPECT_EQ(Describe(dm, QStringLiteral("Dialogs")), QStringLiteral("1 | 6 | 7 | 9"));
    // The reader stores tags such as {Program menu} unresolved and only turns the backslash into a
    // slash.
    EXPECT_EQ(Describe(dm, QStringLiteral("Menus")), QStringLiteral("1 {DEDARMENU}={Program menu}/Дедар"));
    EXPECT_EQ(dm.mtShutCut.size(), 3u);
    EXPECT_EQ(dm.mtDirInst.size(), 2u);
    EXPECT_EQ(dm.mtGen_IniFiles.size(), 1u);
}

}  // namespace
