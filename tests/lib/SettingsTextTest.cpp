/*
 * Checks how settings text is cut into keys and values, in the order a reader of settings needs
 * it: comments go first, then a line is split at its sign, then a value may be read as a boolean.
 * Error messages end up in a recording dialog object, so a test can compare the exact text a user
 * would see. The tables hold input beside expected output.
 */
#include "lib/SettingsText.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <gtest/gtest.h>

namespace {

struct StripCase {
    const char* text;
    const char* stripped;
};

}  // namespace

TEST(StripComments, RemovesEachCommentStyle) {
    const StripCase cases[] = {
        {"a=1 // note\r\nb=2", "a=1 \r\nb=2"},
        {"a=1 // note", "a=1 "},
        {"a=1 // note\nb=2", "a=1 \nb=2"},  // a bare LF also ends a line comment
        {"a=1 /* x\r\n y */b=2", "a=1 b=2"},
        {"a{ x }=1{y}", "a=1"},
        {"(* a=1 *)b=2", "b=2"},
        {"x{a}{b}y", "xy"},
        {"(*)*)z", "z"},  // the closing marker is looked for after the opening one
        {"a=http://host/x\r\nb=2", "a=http:\r\nb=2"},
        {"", ""},
    };
    // One recorder serves the whole table, so the check after the loop proves that none of these
    // texts raised a message.
    ScopedRecordingDialogs rec;
    for (const StripCase& c : cases) {
        EXPECT_EQ(StripComments(QString::fromUtf8(c.text)), QString::fromUtf8(c.stripped)) << c.text;
    }
    EXPECT_TRUE(rec->errors.isEmpty());
}

TEST(StripComments, UnpairedMarkersGiveTheEmptyTextAndAMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"a=1 { b=2", "Не найдено завершение комментария"},
        {"a=1 /* b=2", "Не найдено завершение комментария"},
        {"a=1 (* b=2", "Не найдено завершение комментария"},
        {"/* // */a=1", "Не найдено завершение комментария"},  // "//" went first, with the "*/"
        {"a=1 } b=2", "Не найдено начало комментария"},
        {"a=1 */ b=2", "Не найдено начало комментария"},
        {"{a}b}", "Не найдено начало комментария"},
    };
    for (auto [text, message] : cases) {
        // A new recorder for each case keeps messages from adding up; each text must give exactly
        // one.
        ScopedRecordingDialogs rec;
        EXPECT_EQ(StripComments(QString::fromUtf8(text)), QString()) << text;
        EXPECT_EQ(rec->errors, QStringList{QString::fromUtf8(message)}) << text;
    }
}

TEST(SettingsText, KeyAndValueOfALine) {
    EXPECT_EQ(KeyOf(u" ПраваДоступа = 250 "_qs), u"ПРАВАДОСТУПА"_qs);
    EXPECT_EQ(ValueOf(u" ПраваДоступа = 250 "_qs), "250");
    // The split is at the first "=", so the rest, "b=c", stays whole as the value.
    EXPECT_EQ(KeyOf("a=b=c"), "A");
    EXPECT_EQ(ValueOf("a=b=c"), "b=c");
    EXPECT_EQ(KeyOf(" no sign "), "");
    EXPECT_EQ(ValueOf(" no sign "), "no sign");
}

TEST(SettingsText, BooleanIsTrueOnlyForDaInAnyCase) {
    for (const char* yes : {"Да", "ДА", "да", "дА"}) EXPECT_TRUE(SettingsBool(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"Нет", "", "yes", "1", "True", "Дa" /* Latin a */, "да!"})
        EXPECT_FALSE(SettingsBool(QString::fromUtf8(no))) << no;
}
