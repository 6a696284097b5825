/*
 * Checks string, colour, date, SQL and desktop-opening helpers, mostly through tables of inputs
 * and expected results that one loop walks, so a new case is a new row. The opening tests put a
 * shell script in place of the desktop's opener; it logs its argument to a file that the test
 * polls, because openings finish later than the call that starts them. Error messages go to a
 * recording fixture, where their number and wording can be checked. Tests that change the program
 * folder or the opener undo the change before they end.
 */
#include "lib/Xbase.h"
#include "lib/DesktopOpen.h"

#include "lib/ProgramFolder.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The text is changed in place: the token goes to head and the remainder stays in text. Cutting "
// one | two |  three " at the first "|" gives "one" and "two |  three": outer spaces go, the
// double space inside the remainder stays. With keep set, the separator stays on the head, as in
// "one |".
TEST(Xbase, CutFirstToken) {
    struct Case {
        const char* text;
        const char* sep;
        bool keep;
        const char* head;
        const char* rest;
    };
    const Case cases[] = {
        {"  one | two |  three ", "|", false, "one", "two |  three"},
        {"  one | two |  three ", "|", true, "one |", "two |  three"},
        {"  alone  ", "|", false, "alone", ""},
        {"   ", "|", false, "", ""},
        {"|tail", "|", false, "", "tail"},
        {"a::b", "::", true, "a::", "b"},
    };
    for (const auto& c : cases) {
        QString text = U(c.text);
        // A non-empty start value proves that head is overwritten even when the token is empty, as
        // for "   " and "|tail".
        QString head = QStringLiteral("stale");
        CutFirstToken(text, U(c.sep), c.keep, head);
        EXPECT_EQ(head, U(c.head)) << c.text;
        EXPECT_EQ(text, U(c.rest)) << c.text;
    }
}

TEST(Xbase, ReplaceSubStr) {
    struct Case {
        const char* text;
        const char* oldText;
        const char* newText;
        const char* result;
    };
    // Removal repeats until no copy is left: "WheWhe__" loses the "Whe_" at index 3, and the
    // remaining "Whe" and "_" join into another one, which goes too. When the new text contains
    // the old one, repeating would never end, so "aa" becomes "aaaa" in a single pass.
    const Case cases[] = {
        {"line one\r\nline two", "\r\n", " ", "line one line two"},
        {"Whe_NAME", "Whe_", "", "NAME"},
        {"WheWhe__", "Whe_", "", ""},  // a copy formed by the first removal goes too
        {"abc", "", "x", "abc"},        // empty old: unchanged
        {"aa", "a", "aa", "aaaa"},      // new contains old: one pass, no endless loop
        {"a-b-c", "-", "--", "a--b--c"},
        {"xyz", "q", "w", "xyz"},
        {"aXbX", "X", "YY", "aYYbYY"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceSubStr(U(c.text), U(c.oldText), U(c.newText)), U(c.result)) << c.text;
    EXPECT_EQ(ReplaceChar(QStringLiteral("a.b.c"), QLatin1Char('.'), QLatin1Char(',')), "a,b,c");
}

// Positions are 1-based and count from the start of the whole text, with 0 for not found; skip is
// the number of leading characters passed over. "ab" in "abab" with skip 1 is therefore 3, and "d"
// in "abcd" is 4 with skip 3 but 0 with skip 4. A negative skip acts as 0, and an empty substring
// is never found.
TEST(Xbase, PosFrom) {
    struct Case {
        const char* sub;
        const char* text;
        int skip;
        int pos;
    };
    const Case cases[] = {
        {"d", "abcd", 1, 4}, {"a", "abcd", 1, 0}, {"a", "abcd", 0, 1}, {"ab", "abab", 1, 3},
        {"x", "abcd", 0, 0}, {"", "abcd", 0, 0},  {"d", "abcd", 4, 0}, {"d", "abcd", 3, 4},
        {"a", "abcd", -5, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(PosFrom(U(c.sub), U(c.text), c.skip), c.pos) << c.sub << c.skip;
}

// The result is the 1-based place of the first "=" in the untrimmed text, so the leading space in
// " Key = a=b " counts and gives 6. Both halves are trimmed, and a later "=" belongs to the value.
TEST(Xbase, SplitNameValue) {
    struct Case {
        const char* text;
        int pos;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {" Key = a=b ", 6, "Key", "a=b"},
        {"=v", 1, "", "v"},
        {"k=", 2, "k", ""},
        {"no separator", 0, "old name", "old value"},
    };
    for (const auto& c : cases) {
        // Without a separator the call returns 0 and leaves both outputs as they were, which these
        // start values make visible.
        QString name = QStringLiteral("old name"), value = QStringLiteral("old value");
        EXPECT_EQ(SplitNameValue(U(c.text), name, value), c.pos) << c.text;
        EXPECT_EQ(name, U(c.name)) << c.text;
        EXPECT_EQ(value, U(c.value)) << c.text;
    }
}

TEST(Xbase, YesNoTexts) {
    const std::pair<const char*, bool> yn[] = {
        {"Y", true}, {"  Y \t", true}, {"y", false}, {"N", false}, {"", false}, {"YES", false},
    };
    for (auto [text, expected] : yn) EXPECT_EQ(YNToBool(U(text)), expected) << text;
    // This comparison ignores case but does not trim, so " Да" is false, whereas YNToBool above
    // trims and insists on a capital Y.
    const std::pair<const char*, bool> da[] = {
        {"Да", true}, {"да", true}, {"ДА", true}, {"дА", true}, {" Да", false}, {"Нет", false}, {"", false},
    };
    for (auto [text, expected] : da) EXPECT_EQ(DaToBool(U(text)), expected) << text;
    EXPECT_EQ(BoolToDaNet(true), U("Да"));
    EXPECT_EQ(BoolToDaNet(false), U("Нет"));
    EXPECT_EQ(BoolToYN(true), "Y");
    EXPECT_EQ(BoolToYN(false), "N");
    EXPECT_EQ(ToggleYN("Y"), QLatin1Char('N'));
    // The leading space is not trimmed here, so " Y" does not count as a yes and toggles to Y.
    EXPECT_EQ(ToggleYN(" Y"), QLatin1Char('Y'));
    EXPECT_EQ(ToggleYN("N"), QLatin1Char('Y'));
}

TEST(Xbase, ColourTable) {
    EXPECT_EQ(IndexOfColor(0x000000), 0);
    // A TColor holds its bytes as blue, green, red from the high end, so 0xFF0000 is blue and
    // 0x000080 is maroon.
    EXPECT_EQ(IndexOfColor(0xFF0000), 12);  // clBlue
    EXPECT_EQ(IndexOfColor(TColor(0xFF00000F)), 24);  // clBtnFace
    EXPECT_EQ(IndexOfColor(0x123456), -1);
    // A colour outside the table has index -1 and is followed by black, entry 0, just as the last
    // entry is.
    const std::pair<TColor, TColor> next[] = {
        {0x000000, 0x000080},            // black -> maroon
        {0xA4A0A0, TColor(0xFF00000A)},  // medium grey -> active border
        {TColor(0xFF000014), 0x363636},  // button highlight -> the dark grey
        {0x363636, 0x000000},            // the last entry wraps to black
        {0x123456, 0x000000},            // not in the table
    };
    for (auto [color, expected] : next) EXPECT_EQ(NextColor(color), expected) << std::hex << color;
    // Walking the table from black visits all 27 entries and comes back.
    TColor c = 0;
    for (int i = 0; i < kStandardColorCount; ++i) c = NextColor(c);
    EXPECT_EQ(c, 0);
}

// The name comes back in upper case, with one trailing space when more text follows it and none
// when it ends the statement: "ZAKAZ " against "ZAKAZ". A caller comparing names must allow for
// that space. Without a FROM, or with nothing after it, the result is empty.
TEST(Xbase, GetFromTableName) {
    const std::pair<const char*, const char*> cases[] = {
        {"select * from zakaz where id = 1", "ZAKAZ "},
        {"SELECT * FROM ZAKAZ", "ZAKAZ"},
        {"SELECT * FROM\n  ZAKAZ\nWHERE ID = 1", "ZAKAZ "},
        {"SELECT FROMDATE FROM PERIODS P", "PERIODS "},            // FROM inside a word
        {"SELECT 'a from b' AS X FROM KLIENT", "KLIENT"},          // FROM inside a literal
        {"SELECT \"FROM\", 'it''s from' FROM SHOPS ORDER BY 1", "SHOPS "},
        {"SELECT 1", ""},
        {"SELECT * FROM", ""},
    };
    for (auto [sql, table] : cases) EXPECT_EQ(GetFromTableName(U(sql)), U(table)) << sql;
}

TEST(Xbase, NormalizeSpaces) {
    // Tab, line breaks and backspace turn into spaces, with "\r\n" counting as one. The "\x01"
    // literal is split because b is a hex digit and would otherwise be read as part of the escape.
    const std::pair<const char*, const char*> cases[] = {
        {"  a\tb\nc\r\nd\be  ", "a b c d e"},
        {"\r\n x \r\n", "x"},
        {"a\x01" "b", "a\x01" "b"},  // other control characters stay
        {"", ""},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(NormalizeSpaces(U(text)), U(expected)) << text;
    EXPECT_TRUE(SameTextNormalized(U(" Шкаф\tКупе "), U("шкаф купе")));
    // Runs of ordinary spaces are not collapsed, so two spaces differ from one, while case and
    // outer blanks are ignored.
    EXPECT_FALSE(SameTextNormalized(U("шкаф  купе"), U("шкаф купе")));
}

TEST(Xbase, DateParts) {
    EXPECT_EQ(GetYear(QDate(2024, 2, 29)), 2024);
    EXPECT_EQ(GetYear(QDate(999, 1, 1)), 999);
    EXPECT_EQ(GetMonth(QDate(2024, 12, 1)), 12);
    // A null date must throw, since QDate itself would answer 0 and that could pass for a real
    // value.
    EXPECT_THROW(GetYear(QDate()), std::invalid_argument);
    EXPECT_THROW(GetMonth(QDate()), std::invalid_argument);
}

TEST(Xbase, ChoosersAndLimits) {
    EXPECT_EQ(iifStr(true, "a", "b"), "a");
    EXPECT_EQ(iifInt(false, 1, 2), 2);
    EXPECT_EQ(iif(false, QVariant(1), QVariant(QStringLiteral("x"))), QVariant(QStringLiteral("x")));
    int64_t v = 5;
    SetMaxInt64(v, 3);
    EXPECT_EQ(v, 5);
    // The 64-bit extremes would expose a comparison done by subtraction, because INT64_MIN minus
    // INT64_MAX overflows.
    SetMaxInt64(v, INT64_MAX);
    EXPECT_EQ(v, INT64_MAX);
    SetMinInt64(v, INT64_MIN);
    EXPECT_EQ(v, INT64_MIN);
}

TEST(Xbase, FilesBesideTheProgram) {
    QTemporaryDir home;
    qputenv("DEDAR_HOME", home.path().toUtf8());
    ResetProgramFolder();
    EXPECT_EQ(GetDeskFileName(), home.path() + "/" + ProgramBaseName() + ".dsk");
    EXPECT_EQ(GetPswFileName(), home.path() + "/" + ProgramBaseName() + ".psw");
    // The temporary folder is deleted when the test returns, so later tests must not keep
    // resolving paths into it.
    qunsetenv("DEDAR_HOME");
    ResetProgramFolder();
}

TEST(Xbase, WorkstationServices) {
    EXPECT_FALSE(GetNetUserName().isEmpty());
    SoundCardPresent();  // answers from the device list, with or without a sound server
    ScopedRecordingDialogs rec;
    SetKeyboardRus();
    SetKeyboardEng();
    SetKeyboardUkr();
    EXPECT_EQ(rec->errors.size(), 3);
    // value(0) yields an empty string on an empty list, so a missing message fails the comparison
    // instead of stopping the run.
    EXPECT_EQ(rec->errors.value(0), U("В этой версии эта функция не поддерживается!"));
}

// A desktop opener of the test's own: it notes what it was given in a file and answers as
// told (0: opened, 3: no program for it), so no test starts a real program.
class FakeOpener {
public:
    explicit FakeOpener(int answer) {
        QFile script(dir.filePath("opener"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // Appending with >> keeps the lines of several openings, and the answer becomes the
        // script's exit code.
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n").arg(log(), QString::number(answer)).toUtf8());
        script.close();
        // A newly written file is not executable, and without this bit the script could not be
        // started.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        SetDesktopOpener(script.fileName());
    }
    ~FakeOpener() { SetDesktopOpener({}); }
    QString log() const { return dir.filePath("opened.txt"); }
    // What the opener was given, once `count` openings arrived.
    QStringList opened(int count) const {
        QStringList lines;
        (void)QTest::qWaitFor([&] {
            QFile file(log());
            lines = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
            return lines.size() >= count;
        }, 5000);
        return lines;
    }
    // Removed only after the destructor body has run, so the opener is reset before its script
    // disappears.
    QTemporaryDir dir;
};

TEST(Xbase, ExecFileOpensOnlyCheckedTargets) {
    FakeOpener opener(0);
    QTemporaryDir dir;
    QFile page(dir.filePath("index.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    // Of the five calls, the page found in the given folder and the https address are opened; the
    // missing file, the mailto address and the empty name each give an error.
    ScopedRecordingDialogs rec;
    ExecFile("index.html", "-x", dir.path(), 1);
    ExecFile("https://example.org/help", "", "", 1);
    ExecFile("missing.html", "", dir.path(), 1);
    ExecFile("mailto:someone@example.org", "", "", 1);
    ExecFile("", "", "", 1);
    QStringList opened = opener.opened(2);
    opened.sort();  // the openers run side by side
    EXPECT_EQ(opened.join(u'\n').toStdString(),
              QStringList({QUrl::fromLocalFile(dir.filePath("index.html")).toString(), "https://example.org/help"})
                  .join(u'\n')
                  .toStdString());
    ASSERT_EQ(rec->errors.size(), 3);
    EXPECT_TRUE(rec->errors[0].endsWith("missing.html"));
}

// A desktop without a program for an address says so, rather than nothing happening.
TEST(Xbase, AnAddressThatNothingOpensIsSaid) {
    FakeOpener opener(3);
    ScopedRecordingDialogs rec;
    // Called directly, this accepts a mailto address, which ExecFile refuses. The error arrives
    // only after the script has exited with 3, hence the wait.
    OpenWithDesktop(QUrl("mailto:support@dedar.example"), "mailto:support@dedar.example");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rec->errors.isEmpty(); }, 5000));
    EXPECT_EQ(rec->errors, QStringList{NothingOpensText("mailto:support@dedar.example")});
    EXPECT_EQ(rec->errors.value(0),
              "Не удалось открыть «mailto:support@dedar.example»: на этом компьютере нет программы, которая его открывает.");

    // An opener that cannot even be started must be reported as well, giving the second error.
    SetDesktopOpener("/nonexistent/opener");
    OpenWithDesktop(QUrl("https://dedar.example/"), "https://dedar.example/");
    EXPECT_TRUE(QTest::qWaitFor([&] { return rec->errors.size() == 2; }, 5000));
}

}  // namespace

