#pragma once
// The platform's date-time numbers (days since 30.12.1899, the time of day as the fraction)
// taken apart, put together, laid out by a pattern and read from text, with the names and
// formats of a FormatSettings. Arithmetic on days, not on the local clock, so no time zone
// or daylight-saving change can shift a value.
#include "platform/base/FormatSettings.h"

#include <QString>
#include <QStringView>
#include <optional>

struct DateParts {
    int year = 0, month = 0, day = 0;
};
struct TimeParts {
    int hour = 0, minute = 0, second = 0, msec = 0;
};

// Date-time numbers of the years 1 to 9999; the routines below give zero parts, Sunday, the
// value unchanged or an empty text for any other number (infinities and not-a-number too).
bool IsValidDateTime(double value);

// Year 1..9999, month 1..12, day within the month; nothing for other values.
std::optional<double> EncodeDateParts(int year, int month, int day);
// Hour 0..23, minute and second 0..59, millisecond 0..999; nothing for other values.
std::optional<double> EncodeTimeParts(int hour, int minute, int second, int msec);
DateParts DecodeDateParts(double value);
TimeParts DecodeTimeParts(double value);
// 1 Sunday ... 7 Saturday.
int DayOfWeekOf(double value);
bool IsLeapYearNumber(int year);
// The date moved by whole months, the day cut to the new month's length, the time kept.
double IncMonths(double value, int months);

// A pattern in the platform's notation: d dd ddd dddd ddddd (short date) dddddd (long
// date), m mm mmm mmmm (m after h is minutes), yy yyyy, h hh, n nn, s ss, z zzz, t (short
// time) tt (long time), c (date and, unless midnight, time), am/pm a/p ampm, / and : the
// separators, quoted literals. An empty pattern is "c".
QString FormatDateTimeText(const QString& format, double value, const FormatSettings& fs = AppFormatSettings());

// Reading as the platform does: numbers separated by the date separator in the order of the
// short date format (a missing year is this year; two-digit years within 50 years of now),
// times as h[:n[:s[.z]]] with an optional am/pm mark.
std::optional<double> ScanDate(QStringView text, const FormatSettings& fs = AppFormatSettings());
std::optional<double> ScanTime(QStringView text, const FormatSettings& fs = AppFormatSettings());
std::optional<double> ScanDateTime(QStringView text, const FormatSettings& fs = AppFormatSettings());

// Now as a date-time number (local clock).
double NowDateTime();
