/*
 * Converts between date-time numbers and calendar parts, writes them by a pattern and reads them
 * back from text. Numbers are taken apart by SplitValue and joined by Compose, which agree on how
 * a time is kept before 1899. FormatDateTimeText starts AppendPattern, which walks the pattern run
 * by run and calls itself for patterns held in the settings. For reading, ScanDatePart and
 * ScanTimePart move one Scanner along the text and leave the range checks to the Encode routines;
 * the public Scan routines then refuse text with anything left over.
 */
#include "platform/base/DateTimeFormat.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstdint>

namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr int kMaxPatternNesting = 2;  // c, ddddd, t... name formats that are patterns themselves
constexpr int kCenturyWindow = 50;     // two-digit years lie within this many years of now
// Day zero of the date-time numbers; adding or subtracting it converts to and from Qt's Julian
// days.
const qint64 kEpochJulianDay = QDate(1899, 12, 30).toJulianDay();
constexpr double kFirstDay = -693593.0;  // 01.01.0001
constexpr double kEndDay = 2958466.0;    // the day after 31.12.9999

// Whole days and milliseconds of the day; the time counts from midnight also before 1899.
struct Split {
    int64_t days = 0;
    int64_t ms = 0;
};

Split SplitValue(double value) {
    Split s;
    s.days = int64_t(std::trunc(value));
    s.ms = std::llround(std::fabs(value - double(s.days)) * double(kMsPerDay));
    // Rounding to whole milliseconds can reach a full day, which no time of day may hold:
    // 1.9999999999 becomes day 2 with 0 ms.
    if (s.ms >= kMsPerDay) {
        s.ms = 0;
        s.days += value < 0 ? -1 : 1;
    }
    return s;
}

// Before day zero the time is subtracted, as SplitValue expects: day -1 at 6:00 is -1.25, while
// -0.75 would be read as day 0 at 18:00.
double Compose(double date, double time) { return date < 0 ? date - time : date + time; }

QString Padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

bool SameLetter(QChar a, char b) { return a.toLower() == QLatin1Char(b); }

bool StartsWithNoCase(QStringView s, qsizetype i, const char* word) {
    return s.mid(i).startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// The whole pattern is searched beforehand, because the mark usually stands after the hour it
// changes. Only this pattern counts: one reached through c or t is searched on its own.
bool UsesTwelveHours(QStringView f) {
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i] == QLatin1Char('"') || f[i] == QLatin1Char('\'')) {
            const QChar q = f[i];
            // Skips quoted text, so that letters in a literal cannot switch the hours; an unclosed
            // quote runs to the end.
            while (++i < f.size() && f[i] != q) {}
        } else if (StartsWithNoCase(f, i, "am/pm") || StartsWithNoCase(f, i, "a/p") ||
                   StartsWithNoCase(f, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// Keeps the letter case of the pattern's mark: "AM/PM" gives "PM", "am/pm" gives "pm".
QString Mark(QStringView written, bool pm) {
    const QStringView half = pm ? written.mid(written.indexOf(QLatin1Char('/')) + 1)
                                : written.left(written.indexOf(QLatin1Char('/')));
    return half.toString();
}

void AppendPattern(QString& out, QStringView f, double value, const FormatSettings& fs, int depth) {
    // The depth limit ends the recursion when a format in the settings refers to itself, such as a
    // short date format containing "ddddd". The caller's pattern has depth 0, and two further
    // levels are written.
    if (depth > kMaxPatternNesting || !IsValidDateTime(value)) return;
    const DateParts d = DecodeDateParts(value);
    const TimeParts t = DecodeTimeParts(value);
    const bool twelve = UsesTwelveHours(f);
    bool afterHour = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        qsizetype count = 1;
        while (i + count < f.size() && f[i + count].toLower() == c.toLower()) ++count;
        // Characters outside ASCII become 0, match no case and are copied by the code after the
        // switch.
        const char letter = char(c.toLower().unicode() < 128 ? c.toLower().unicode() : 0);
        const bool isLetter = letter >= 'a' && letter <= 'z';
        // The flag is read before this letter changes it. Separators and quoted text leave it
        // alone and any letter but h clears it, so in "hh:mm dd/mm" the first mm is minutes and
        // the second the month.
        bool minute = letter == 'm' && afterHour;
        if (isLetter) afterHour = letter == 'h';
        switch (minute ? 'n' : letter) {
        case 'c':
            AppendPattern(out, fs.shortDateFormat, value, fs, depth + 1);
            if (SplitValue(value).ms != 0) {
                out += QLatin1Char(' ');
                AppendPattern(out, fs.longTimeFormat, value, fs, depth + 1);
            }
            i += 1;
            continue;
        // One or two letters give the number, three or four the name, five or six a date format
        // from the settings. DayOfWeekOf counts from 1 and the name arrays from 0, hence the
        // subtraction.
        case 'd':
            if (count == 1) out += QString::number(d.day);
            else if (count == 2) out += Padded(d.day, 2);
            else if (count == 3) out += fs.shortDayNames[size_t(DayOfWeekOf(value) - 1)];
            else if (count == 4) out += fs.longDayNames[size_t(DayOfWeekOf(value) - 1)];
            else if (count == 5) AppendPattern(out, fs.shortDateFormat, value, fs, depth + 1);
            else AppendPattern(out, fs.longDateFormat, value, fs, depth + 1);
            // A run longer than the longest form is cut there and its rest starts a new field:
            // seven d's write the long date and then the day number.
            i += std::min<qsizetype>(count, 6);
            continue;
        case 'm':
            if (count == 1) out += QString::number(d.month);
            else if (count == 2) out += Padded(d.month, 2);
            else if (count == 3) out += fs.shortMonthNames[size_t(d.month - 1)];
            else out += fs.longMonthNames[size_t(d.month - 1)];
            i += std::min<qsizetype>(count, 4);
            continue;
        case 'y':
            out += count <= 2 ? Padded(d.year % 100, 2) : Padded(d.year, 4);
            i += std::min<qsizetype>(count, 4);
            continue;
        case 'h': {
            int hour = t.hour;
            // On the twelve-hour clock 0 and 12 are both written as 12, and 13 becomes 1.
            if (twelve) hour = hour % 12 == 0 ? 12 : hour % 12;
            out += count == 1 ? QString::number(hour) : Padded(hour, 2);
            i += std::min<qsizetype>(count, 2);
            continue;
        }
        case 'n':
            out += count == 1 ? QString::number(t.minute) : Padded(t.minute, 2);
            i += std::min<qsizetype>(count, 2);
            continue;
        case 's':
            out += count == 1 ? QString::number(t.second) : Padded(t.second, 2);
            i += std::min<qsizetype>(count, 2);
            continue;
        case 'z':
            // Only three letters pad: 7 ms is "7" with z or zz and "007" with zzz.
            out += count < 3 ? QString::number(t.msec) : Padded(t.msec, 3);
            i += std::min<qsizetype>(count, 3);
            continue;
        case 't':
            AppendPattern(out, count == 1 ? fs.shortTimeFormat : fs.longTimeFormat, value, fs, depth + 1);
            i += std::min<qsizetype>(count, 2);
            continue;
        // The marks are recognised by their text, not by the run length. The first two forms copy
        // their letters from the pattern, "ampm" takes the strings of the settings, and any other
        // a is written as it stands.
        case 'a':
            if (StartsWithNoCase(f, i, "am/pm")) {
                out += Mark(f.mid(i, 5), t.hour >= 12);
                i += 5;
            } else if (StartsWithNoCase(f, i, "a/p")) {
                out += Mark(f.mid(i, 3), t.hour >= 12);
                i += 3;
            } else if (StartsWithNoCase(f, i, "ampm")) {
                out += t.hour >= 12 ? fs.timePMString : fs.timeAMString;
                i += 4;
            } else {
                out += c;
                i += 1;
            }
            continue;
        default:
            break;
        }
        // Quoted text is copied without its quotes, up to the same quote character or the end of
        // the pattern, so one kind of quote can enclose the other.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            while (++i < f.size() && f[i] != c) out += f[i];
            ++i;
        } else {
            if (c == QLatin1Char('/')) out += fs.dateSeparator;
            else if (c == QLatin1Char(':')) out += fs.timeSeparator;
            else out += c;
            ++i;
        }
    }
}

// Reading ---------------------------------------------------------------------------------

class Scanner {
public:
    // The scanner only views the text, which must outlive it. A read that fails uses up no more
    // than the blanks before it, so callers can try one alternative after another.
    explicit Scanner(QStringView text) : s_(text) {}
    void skipBlanks() {
        while (i_ < s_.size() && s_[i_] == QLatin1Char(' ')) ++i_;
    }
    bool atEnd() {
        skipBlanks();
        return i_ >= s_.size();
    }
    // Up to four digits; `digits` tells how many were read.
    bool number(int& value, int& digits) {
        skipBlanks();
        value = 0;
        digits = 0;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value; hence the ASCII test. A fifth digit stays unread for the next step.
        while (i_ < s_.size() && digits < 4 && s_[i_].isDigit() && s_[i_].unicode() < 128) {
            value = value * 10 + (s_[i_].unicode() - '0');
            ++i_;
            ++digits;
        }
        return digits > 0;
    }
    bool character(QChar c) {
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool word(const QString& w) {
        skipBlanks();
        // Every text starts with an empty word. Without this test, settings with an empty morning
        // string would mark each time as AM, and 13:00 would be refused.
        if (w.isEmpty() || !s_.mid(i_).startsWith(w, Qt::CaseInsensitive)) return false;
        i_ += w.size();
        return true;
    }
    qsizetype position() const { return i_; }
    void setPosition(qsizetype p) { i_ = p; }

private:
    QStringView s_;
    qsizetype i_ = 0;
};

enum class DateOrder { DMY, MDY, YMD };

// The first d, m or y in the format decides: "yyyy-mm-dd" gives YMD. A format with none of them
// counts as day first.
DateOrder OrderOf(const QString& shortDateFormat) {
    for (QChar c : shortDateFormat) {
        if (SameLetter(c, 'd')) return DateOrder::DMY;
        if (SameLetter(c, 'm')) return DateOrder::MDY;
        if (SameLetter(c, 'y')) return DateOrder::YMD;
    }
    return DateOrder::DMY;
}

// Moves a year of one or two digits into the hundred years that start 50 years ago. If this year
// is 2030, the base is 1980: 80 becomes 1980, while 79 first becomes 1979, lies below the base and
// ends as 2079.
int FullYear(int year, int digits) {
    if (digits > 2) return year;
    const int base = QDate::currentDate().year() - kCenturyWindow;
    year += base / 100 * 100;
    return year < base ? year + 100 : year;
}

std::optional<double> ScanDatePart(Scanner& sc, const FormatSettings& fs) {
    int n[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    if (!sc.number(n[0], digits[0]) || !sc.character(fs.dateSeparator) || !sc.number(n[1], digits[1]))
        return std::nullopt;
    int count = 2;
    // A second separator counts only with a number after it. Otherwise the scanner goes back
    // before it, and ScanDate refuses "01.02." for the separator left over.
    const qsizetype afterTwo = sc.position();
    if (sc.character(fs.dateSeparator)) {
        if (sc.number(n[2], digits[2])) count = 3;
        else sc.setPosition(afterTwo);
    }
    const DateOrder order = OrderOf(fs.shortDateFormat);
    // The current year stands in for a missing one; its digit count of 4 makes FullYear leave it
    // unchanged.
    int y = QDate::currentDate().year(), m = 0, d = 0, yearDigits = 4;
    // With two numbers the year is the one missing, so a year-first format reads them as month and
    // day.
    if (count == 2) {
        if (order == DateOrder::MDY) { m = n[0]; d = n[1]; }
        else if (order == DateOrder::DMY) { d = n[0]; m = n[1]; }
        else { m = n[0]; d = n[1]; }
    } else if (order == DateOrder::DMY) {
        d = n[0]; m = n[1]; y = n[2]; yearDigits = digits[2];
    } else if (order == DateOrder::MDY) {
        m = n[0]; d = n[1]; y = n[2]; yearDigits = digits[2];
    } else {
        y = n[0]; m = n[1]; d = n[2]; yearDigits = digits[0];
    }
    return EncodeDateParts(FullYear(y, yearDigits), m, d);
}

// Hours alone are enough, but each separator that is read must be followed by a number, or there
// is no time at all.
std::optional<double> ScanTimePart(Scanner& sc, const FormatSettings& fs) {
    int h = 0, m = 0, s = 0, z = 0, digits = 0;
    if (!sc.number(h, digits)) return std::nullopt;
    if (sc.character(fs.timeSeparator)) {
        if (!sc.number(m, digits)) return std::nullopt;
        if (sc.character(fs.timeSeparator)) {
            if (!sc.number(s, digits)) return std::nullopt;
            // The digits after the decimal separator are a count of milliseconds, not a fraction:
            // "10:20:30.5" ends in 5 ms.
            if (sc.character(fs.decimalSeparator) && !sc.number(z, digits)) return std::nullopt;
        }
    }
    const bool am = sc.word(fs.timeAMString) || sc.word(QStringLiteral("AM"));
    const bool pm = !am && (sc.word(fs.timePMString) || sc.word(QStringLiteral("PM")));
    if (am || pm) {
        // With a mark only hours 1 to 12 are accepted. The remainder turns 12 into 0 before the
        // afternoon is added: 12 AM is 0, 12 PM is 12 and 1 PM is 13.
        if (h < 1 || h > 12) return std::nullopt;
        h = h % 12 + (pm ? 12 : 0);
    }
    return EncodeTimeParts(h, m, s, z);
}

}  // namespace

// The end is exclusive, so every time on 31.12.9999 still belongs to the range. Not-a-number fails
// both comparisons.
bool IsValidDateTime(double value) { return value >= kFirstDay && value < kEndDay; }

std::optional<double> EncodeDateParts(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // The first of the month gives the month's length, so the day is checked before the real date
    // is built.
    const QDate date(year, month, 1);
    if (day < 1 || day > date.daysInMonth()) return std::nullopt;
    return double(QDate(year, month, day).toJulianDay() - kEpochJulianDay);
}

std::optional<double> EncodeTimeParts(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return std::nullopt;
    // The sum is made in whole milliseconds and divided once, so rounding enters only there: 6:00
    // is 21600000 / 86400000 = 0.25.
    return double(((int64_t(hour) * 60 + minute) * 60 + second) * 1000 + msec) / double(kMsPerDay);
}

DateParts DecodeDateParts(double value) {
    if (!IsValidDateTime(value)) return {};
    const QDate d = QDate::fromJulianDay(kEpochJulianDay + SplitValue(value).days);
    return {d.year(), d.month(), d.day()};
}

TimeParts DecodeTimeParts(double value) {
    if (!IsValidDateTime(value)) return {};
    // The parts are split off from the smallest up: 45296789 ms leaves 789, then 56, then 34, and
    // 12 remains as the hour.
    int64_t ms = SplitValue(value).ms;
    TimeParts t;
    t.msec = int(ms % 1000);
    ms /= 1000;
    t.second = int(ms % 60);
    ms /= 60;
    t.minute = int(ms % 60);
    t.hour = int(ms / 60);
    return t;
}

int DayOfWeekOf(double value) {
    if (!IsValidDateTime(value)) return 1;
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns this into Sunday 1 and Saturday
    // 7. Day zero, a Saturday, gives 6 % 7 + 1 = 7.
    return QDate::fromJulianDay(kEpochJulianDay + SplitValue(value).days).dayOfWeek() % 7 + 1;
}

bool IsLeapYearNumber(int year) { return QDate::isLeapYear(year); }

double IncMonths(double value, int months) {
    if (!IsValidDateTime(value)) return value;
    const DateParts d = DecodeDateParts(value);
    // Months are counted from zero so that division gives year and month: 31.01.2023 plus one is
    // 24277, that is 2023 with remainder 1, February, and the day is cut to 28.
    const int64_t total = int64_t(d.year) * 12 + (d.month - 1) + months;
    const int year = int(total / 12), month = int(total % 12) + 1;
    // This test must come before the month is used, since a negative total can leave a month below
    // 1.
    if (year < 1 || year > 9999) return value;
    const int day = std::min(d.day, QDate(year, month, 1).daysInMonth());
    const Split s = SplitValue(value);
    return Compose(*EncodeDateParts(year, month, day), double(s.ms) / double(kMsPerDay));
}

QString FormatDateTimeText(const QString& format, double value, const FormatSettings& fs) {
    QString out;
    AppendPattern(out, format.isEmpty() ? QStringView(u"c") : QStringView(format), value, fs, 0);
    return out;
}

std::optional<double> ScanDate(QStringView text, const FormatSettings& fs) {
    Scanner sc(text);
    auto date = ScanDatePart(sc, fs);
    // Blanks may follow the date, but anything else makes the whole text invalid.
    if (!date || !sc.atEnd()) return std::nullopt;
    return date;
}

std::optional<double> ScanTime(QStringView text, const FormatSettings& fs) {
    Scanner sc(text);
    auto time = ScanTimePart(sc, fs);
    if (!time || !sc.atEnd()) return std::nullopt;
    return time;
}

std::optional<double> ScanDateTime(QStringView text, const FormatSettings& fs) {
    Scanner sc(text);
    if (auto date = ScanDatePart(sc, fs)) {
        if (sc.atEnd()) return date;
        if (auto time = ScanTimePart(sc, fs); time && sc.atEnd()) return Compose(*date, *time);
        return std::nullopt;
    }
    // Without a date at the start, the text is read again from its beginning as a time alone,
    // because the failed attempt has already moved the scanner: "10:30" loses its 10 there.
    return ScanTime(text, fs);
}

double NowDateTime() {
    // The clock is read once, so that date and time belong to the same moment even around
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    return double(now.date().toJulianDay() - kEpochJulianDay) +
           double(now.time().msecsSinceStartOfDay()) / double(kMsPerDay);
}
