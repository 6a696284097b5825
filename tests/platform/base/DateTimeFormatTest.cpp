/*
 * Checks the conversions between calendar parts, text and a day number held as a double: whole
 * days since 30.12.1899, with the time of day as the fraction. Encoding and scanning return an
 * optional that is empty for refused input, while formatting answers an unusable number with empty
 * text. Several tests share one sample moment, added up from an encoded date and an encoded time,
 * so their results rest on the encoders too.
 */
#include "platform/base/DateTimeFormat.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// 29.02.2024 13:05:09.007, a Thursday.
double Sample() { return *EncodeDateParts(2024, 2, 29) + *EncodeTimeParts(13, 5, 9, 7); }

TEST(DateTimeFormat, EncodeAndDecode) {
    EXPECT_EQ(EncodeDateParts(2024, 2, 29), 45351.0);
    // Day 0 is a real date, so a refusal has to be an empty optional and cannot be told by the
    // value 0.
    EXPECT_EQ(EncodeDateParts(1899, 12, 30), 0.0);
    EXPECT_FALSE(EncodeDateParts(2023, 2, 29));
    EXPECT_FALSE(EncodeDateParts(2024, 13, 1));
    EXPECT_FALSE(EncodeDateParts(0, 1, 1));
    EXPECT_FALSE(EncodeTimeParts(24, 0, 0, 0));
    EXPECT_EQ(EncodeTimeParts(12, 0, 0, 0), 0.5);
    const DateParts d = DecodeDateParts(Sample());
    const TimeParts t = DecodeTimeParts(Sample());
    EXPECT_EQ(std::tuple(d.year, d.month, d.day), std::tuple(2024, 2, 29));
    EXPECT_EQ(std::tuple(t.hour, t.minute, t.second, t.msec), std::tuple(13, 5, 9, 7));
    // Before 1899 the time still counts from midnight: -1.25 is 29.12.1899 6:00.
    EXPECT_EQ(DecodeDateParts(-1.25).day, 29);
    EXPECT_EQ(DecodeTimeParts(-1.25).hour, 6);
    // The days of the week count from Sunday as 1, which makes Thursday 5.
    EXPECT_EQ(DayOfWeekOf(Sample()), 5);
    EXPECT_TRUE(IsLeapYearNumber(2000));
    EXPECT_FALSE(IsLeapYearNumber(1900));
}

TEST(DateTimeFormat, IncMonthsCutsTheDayAndKeepsTheTime) {
    // A quarter of a day is exact in binary, so the sums below can be compared with plain
    // equality.
    const double jan31 = *EncodeDateParts(2024, 1, 31) + 0.25;
    EXPECT_EQ(IncMonths(jan31, 1), *EncodeDateParts(2024, 2, 29) + 0.25);
    EXPECT_EQ(IncMonths(jan31, -2), *EncodeDateParts(2023, 11, 30) + 0.25);
    EXPECT_EQ(IncMonths(jan31, 13), *EncodeDateParts(2025, 2, 28) + 0.25);
}

TEST(DateTimeFormat, Patterns) {
    // A slash stands for the date separator and comes out as a point. An empty pattern gives the
    // same text as c.
    const std::pair<const char*, const char*> cases[] = {
        {"dd.mm.yyyy hh:nn:ss", "29.02.2024 13:05:09"},
        {"d/m/yy", "29.2.24"},
        {"hh:mm", "13:05"},                 // m after h is minutes
        {"h:mm am/pm", "1:05 pm"},
        {"h:mm AMPM", "1:05 "},             // 12 hours; the workstation has no marks
        {"ddd dddd", "Чт четверг"},
        {"d mmmm yyyy", "29 Февраль 2024"},
        {"mmm", "фев"},
        {"z zzz", "7 007"},
        {"\"day\" d 'of' m", "day 29 of 2"},
        {"c", "29.02.2024 13:05:09"},
        {"ddddd t", "29.02.2024 13:05"},
        {"dddddd", "29 Февраль 2024 г."},
        {"", "29.02.2024 13:05:09"},
    };
    for (auto [format, text] : cases)
        EXPECT_EQ(FormatDateTimeText(QString::fromUtf8(format), Sample()), QString::fromUtf8(text)) << format;
    // A number without a fraction is midnight, and c then leaves the time out.
    EXPECT_EQ(FormatDateTimeText(QStringLiteral("c"), *EncodeDateParts(2024, 2, 29)), "29.02.2024");
}

// Numbers outside the years 1 to 9999 have no parts and no text (no name table is indexed).
TEST(DateTimeFormat, NumbersOutsideTheCalendar) {
    // 2958466 would be 1.1.10000 and -693594 is the day before 1.1.0001: the first whole numbers
    // past either end.
    for (double v : {1e20, -1e20, 2958466.0, -693594.0, std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(IsValidDateTime(v)) << v;
        EXPECT_EQ(FormatDateTimeText(QStringLiteral("dddd d mmmm yyyy"), v), QString()) << v;
        EXPECT_EQ(DecodeDateParts(v).month, 0);
        // IncMonths hands such a number back unchanged; NaN needs its own check because it does
        // not equal itself.
        EXPECT_TRUE(std::isnan(v) ? std::isnan(IncMonths(v, 1)) : IncMonths(v, 1) == v) << v;
    }
    EXPECT_TRUE(IsValidDateTime(-693593.0));
    // The last day counts up to its end, so noon on 31.12.9999 still has a text.
    EXPECT_EQ(FormatDateTimeText(QStringLiteral("dd.mm.yyyy"), 2958465.5), "31.12.9999");
}

TEST(DateTimeFormat, ReadingDatesAndTimes) {
    const int year = QDate::currentDate().year();
    EXPECT_EQ(ScanDate(u"29.02.2024"), EncodeDateParts(2024, 2, 29));
    EXPECT_EQ(ScanDate(u" 1.2.2024 "), EncodeDateParts(2024, 2, 1));
    EXPECT_EQ(ScanDate(u"1.2"), EncodeDateParts(year, 2, 1));
    EXPECT_EQ(ScanDate(u"29.02.24"), EncodeDateParts(2024, 2, 29));
    EXPECT_FALSE(ScanDate(u"31.02.2024"));
    EXPECT_FALSE(ScanDate(u"29/02/2024"));
    EXPECT_FALSE(ScanDate(u"29.02.2024x"));
    EXPECT_FALSE(ScanDate(u""));
    EXPECT_EQ(ScanTime(u"13:05"), EncodeTimeParts(13, 5, 0, 0));
    // The digits after the comma are a number of milliseconds, not a decimal fraction: ",5" is 5
    // ms, not 500.
    EXPECT_EQ(ScanTime(u"13:05:09,5"), EncodeTimeParts(13, 5, 9, 5));
    EXPECT_EQ(ScanTime(u"1:05 PM"), EncodeTimeParts(13, 5, 0, 0));
    EXPECT_EQ(ScanTime(u"12:00 am"), EncodeTimeParts(0, 0, 0, 0));
    EXPECT_FALSE(ScanTime(u"25:00"));
    EXPECT_FALSE(ScanTime(u"13:"));
    EXPECT_EQ(ScanDateTime(u"29.02.2024 13:05:09"), *EncodeDateParts(2024, 2, 29) + *EncodeTimeParts(13, 5, 9, 0));
    // A time alone is accepted and gives just the fraction, on day 0.
    EXPECT_EQ(ScanDateTime(u"13:05"), EncodeTimeParts(13, 5, 0, 0));
    EXPECT_FALSE(ScanDateTime(u"29.02.2024 x"));
}

}  // namespace
