/*
 * Checks that numbers, dates and Windows-1251 text turn into strings and back as the program's
 * settings ask. Formatting reads the settings in force at the moment of the call, so the tests
 * change them through scoped objects and check that each block's end restores what was there
 * before. The date tests pin the day count and its limits, the byte tests the code page table in
 * both directions.
 */
#include "platform/base/FormatSettings.h"
#include "platform/base/Win1251.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(FormatSettings, GeneralFloatText) {
    // Fifteen significant digits draw the line: 123456789012345 still fits, 1e15 needs a sixteenth
    // and turns to exponent form, and 0.1 + 0.2 (0.30000000000000004) rounds to 0,3.
    const std::pair<double, const char*> cases[] = {
        {0.15, "0,15"},  {30, "30"},        {0.0001, "0,0001"}, {0.00001, "1E-5"},
        {1e20, "1E20"},  {-2.5, "-2,5"},    {1.5e-7, "1,5E-7"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},  {0.1 + 0.2, "0,3"}, {0, "0"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(FloatToStrGeneral(v), QString::fromUtf8(text)) << v;
}

TEST(FormatSettings, ParsesBothSeparatorsAndScopedSeparator) {
    EXPECT_EQ(ParseFloat(u"0,15"), 0.15);
    EXPECT_EQ(ParseFloat(u" 0.15 "), 0.15);
    EXPECT_EQ(ParseFloat(u"1E-5"), 1e-5);
    EXPECT_FALSE(ParseFloat(u"1,5x"));
    {
        // A script run's own copy: the program's settings stay as they are, and window events
        // handled meanwhile format as the program does.
        ScopedDecimalSeparator dot(QLatin1Char('.'));
        AppFormatSettings().currencyString = QStringLiteral("$");
        EXPECT_EQ(FloatToStrGeneral(0.5), "0.5");
        EXPECT_EQ(ProgramFormatSettings().decimalSeparator, QLatin1Char(','));
        {
            ScopedProgramFormatSettings program;
            EXPECT_EQ(FloatToStrGeneral(0.5), "0,5");
        }
        EXPECT_EQ(FloatToStrGeneral(0.5), "0.5");
    }
    // Leaving the block drops the whole copy, the currency sign changed inside it as well as the
    // separator.
    EXPECT_EQ(FloatToStrGeneral(0.5), "0,5");
    EXPECT_EQ(AppFormatSettings().currencyString, QStringLiteral("р."));
}

TEST(FormatSettings, DatesInShortAndLongFormats) {
    QDateTime dt(QDate(2026, 3, 7), QTime(9, 5, 3));
    EXPECT_EQ(FormatDateTime(dt), "07.03.2026 9:05:03");
    EXPECT_EQ(FormatDateTime(QDateTime(QDate(2026, 3, 7), QTime(0, 0))), "07.03.2026");
    EXPECT_EQ(ParseDateTime(u"07.03.2026 9:05:03"), dt);
    // Day 0 is 30 December 1899, so noon on the 31st is 1 + 0.5.
    EXPECT_EQ(DateTimeToDouble(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), 1.5);
    EXPECT_EQ(DoubleToDateTime(1.5), QDateTime(QDate(1899, 12, 31), QTime(12, 0)));
}

TEST(FormatSettings, DateTimeNumbersOutsideTheYearsOneTo9999AreInvalid) {
    // The fraction counts forward from midnight even below zero: -693593.5 is day -693593 plus
    // half a day, not half a day earlier.
    EXPECT_EQ(DoubleToDateTime(-693593.5), QDateTime(QDate(1, 1, 1), QTime(12, 0)));
    EXPECT_EQ(DoubleToDateTime(2958465.75), QDateTime(QDate(9999, 12, 31), QTime(18, 0)));
    // One day outside each end comes first; 9.3e18 is finite but more than a 64-bit integer holds.
    for (double v : {-693594.0, 2958466.0, 1e300, -1e300, std::nan(""), HUGE_VAL, 9.3e18}) {
        EXPECT_FALSE(DoubleToDateTime(v).isValid()) << v;
        EXPECT_EQ(FormatDateTime(DoubleToDateTime(v)), QString()) << v;
    }
}

TEST(Win1251, EveryByteRoundTrips) {
    // Windows-1251 assigns no character to byte 0x98, yet it too has to survive the round trip.
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    EXPECT_EQ(win1251::encode(win1251::decode(all)), all);
    EXPECT_EQ(win1251::toByte(QChar(0x0401)), 0xA8);  // Ё
    EXPECT_EQ(win1251::toByte(QChar(0x044F)), 0xFF);  // я
    EXPECT_EQ(win1251::toByte(QChar(0x4E00)), -1);
    EXPECT_EQ(win1251::encode(u"a\u4E00"), QByteArray("a?"));
}
