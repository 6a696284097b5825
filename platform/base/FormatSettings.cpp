/*
 * Turns numbers, dates and times into text and back, and maps date-times to day numbers. The
 * formatting functions and the date and time parsers work from a settings object, by default the
 * one AppFormatSettings() returns at the call. That choice hangs on one shared pointer, which the
 * two scope classes redirect and put back, so scopes must end in the reverse order of their
 * creation. Format strings pass through ToQtDateTimeFormat before Qt sees them.
 */
#include "platform/base/FormatSettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
constexpr int kGeneralPrecision = 15;     // significant digits of the general float form
constexpr int kScientificBelow = -4;      // decimal exponent below which scientific form is used
const QDate kDateEpoch(1899, 12, 30);     // day 0 of the platform's date-time numbers
constexpr double kMsPerDay = 86400000.0;
// The platform's date-time numbers lie strictly between these: the days of 01.01.0001
// (-693593, its time counted away from zero) to 31.12.9999 (2958465).
constexpr double kBeforeFirstDateTime = -693594.0;
constexpr double kEndDateTime = 2958466.0;
FormatSettings* g_inEffect = nullptr;  // the settings in effect; null: the program's
}  // namespace

FormatSettings& ProgramFormatSettings() {
    static FormatSettings settings;
    return settings;
}

FormatSettings& AppFormatSettings() { return g_inEffect ? *g_inEffect : ProgramFormatSettings(); }

// The copy is taken before the pointer moves, so a nested scope starts from the outer scope's
// settings. The pointer then refers to a member of this object, which must stay in place until the
// destructor runs.
ScopedDecimalSeparator::ScopedDecimalSeparator(QChar separator)
    : own_(AppFormatSettings()), previous_(g_inEffect) {
    own_.decimalSeparator = separator;
    g_inEffect = &own_;
}

ScopedDecimalSeparator::~ScopedDecimalSeparator() { g_inEffect = previous_; }

// Null selects the program's settings even inside a ScopedDecimalSeparator; the destructor brings
// that scope's copy back.
ScopedProgramFormatSettings::ScopedProgramFormatSettings() : previous_(g_inEffect) { g_inEffect = nullptr; }

ScopedProgramFormatSettings::~ScopedProgramFormatSettings() { g_inEffect = previous_; }

QString FloatToStrGeneral(double value, const FormatSettings& fs) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    // Rounding to 15 digits happens here, so a carry is already in the exponent. 1234.5 gives
    // "1.23450000000000e+03", hence digits "12345" after trimming and exponent 3.
    std::snprintf(buf, sizeof buf, "%.*e", kGeneralPrecision - 1, std::fabs(value));
    std::string s(buf);
    auto ePos = s.find('e');
    int exponent = std::stoi(s.substr(ePos + 1));
    std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (exponent < kScientificBelow || exponent >= kGeneralPrecision) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1) out += fs.decimalSeparator + QString::fromLatin1(digits.substr(1));
        out += QLatin1Char('E') + QString::number(exponent);
        return out;
    }
    if (exponent >= 0) {
        std::string whole = digits.substr(0, std::min<size_t>(digits.size(), exponent + 1));
        // Puts back zeros trimmed from the whole part: 1500 has digits "15" and exponent 3, so two
        // are added.
        whole.append(exponent + 1 - whole.size(), '0');
        out += QString::fromLatin1(whole);
        if (digits.size() > size_t(exponent + 1))
            out += fs.decimalSeparator + QString::fromLatin1(digits.substr(exponent + 1));
        return out;
    }
    // For 0.00015 the exponent is -4, so three zeros go between the separator and "15".
    out += QLatin1Char('0') + fs.decimalSeparator + QString(-exponent - 1, QLatin1Char('0'))
           + QString::fromLatin1(digits);
    return out;
}

std::optional<double> ParseFloat(QStringView text) {
    QString t = text.trimmed().toString();
    if (t.isEmpty()) return std::nullopt;
    std::string s = t.toStdString();
    for (char& c : s) {
        if (c == ',') c = '.';
    }
    // std::from_chars takes no leading plus.
    if (s[0] == '+') s.erase(0, 1);
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "1,234.5" becomes "1.234.5", stops at the second point and
    // is refused.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// The letter m depends on what came before it: "dd.mm.yyyy" becomes "dd.MM.yyyy", while "h:mm"
// becomes "H:mm".
QString ToQtDateTimeFormat(const QString& f) {
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        QChar c = f[i];
        switch (c.toLower().unicode()) {
        case 'm': out += afterHour ? QLatin1Char('m') : QLatin1Char('M'); break;
        case 'n': out += QLatin1Char('m'); break;
        case 'h': out += QLatin1Char('H'); afterHour = true; break;
        case 'd': case 'y': case 's': case 'z': out += c.toLower(); break;
        default: out += c;
        }
        // A day or year letter ends the time part, so a later m is a month again.
        if (c.toLower() == u'd' || c.toLower() == u'y') afterHour = false;
    }
    return out;
}

QString FormatDate(const QDate& d, const FormatSettings& fs) {
    return d.toString(ToQtDateTimeFormat(fs.shortDateFormat));
}

QString FormatTime(const QTime& t, const FormatSettings& fs) {
    return t.toString(ToQtDateTimeFormat(fs.longTimeFormat));
}

QString FormatDateTime(const QDateTime& dt, const FormatSettings& fs) {
    if (!dt.isValid()) return {};
    QString s = FormatDate(dt.date(), fs);
    // Compared to the millisecond: half a second past midnight still prints a time, "0:00:00" in
    // the default format.
    if (dt.time() != QTime(0, 0)) s += QLatin1Char(' ') + FormatTime(dt.time(), fs);
    return s;
}

std::optional<QDate> ParseDate(QStringView text, const FormatSettings& fs) {
    QDate d = QDate::fromString(text.trimmed().toString(), ToQtDateTimeFormat(fs.shortDateFormat));
    // Second try, for a day and month written without leading zeros, whatever the settings say.
    if (!d.isValid()) d = QDate::fromString(text.trimmed().toString(), QStringLiteral("d.M.yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<QTime> ParseTime(QStringView text, const FormatSettings& fs) {
    QString t = text.trimmed().toString();
    QTime v = QTime::fromString(t, ToQtDateTimeFormat(fs.longTimeFormat));
    if (!v.isValid()) v = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!v.isValid()) return std::nullopt;
    return v;
}

// Splits at the first blank. A date alone means midnight, but an unreadable time fails the whole
// text.
std::optional<QDateTime> ParseDateTime(QStringView text, const FormatSettings& fs) {
    QString t = text.trimmed().toString();
    qsizetype blank = t.indexOf(QLatin1Char(' '));
    auto date = ParseDate(blank < 0 ? QStringView(t) : QStringView(t).left(blank), fs);
    if (!date) return std::nullopt;
    QTime time(0, 0);
    if (blank >= 0) {
        auto parsed = ParseTime(QStringView(t).mid(blank + 1), fs);
        if (!parsed) return std::nullopt;
        time = *parsed;
    }
    return QDateTime(*date, time);
}

double DateTimeToDouble(const QDateTime& dt) {
    double days = double(kDateEpoch.daysTo(dt.date()));
    double frac = dt.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before day 0 the time is subtracted, so 29.12.1899 06:00 is -1.25; DoubleToDateTime undoes
    // this by taking the fraction's magnitude.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime DoubleToDateTime(double value) {
    if (!(value > kBeforeFirstDateTime && value < kEndDateTime)) return QDateTime();  // NaN too
    double days = std::trunc(value);
    double frac = std::fabs(value - days);
    qint64 ms = qint64(std::llround(frac * kMsPerDay));
    QDate d = kDateEpoch.addDays(qint64(days));
    // Rounding can fill the day: a fraction of 0.9999999999 gives 86400000 ms, which QTime cannot
    // hold, so it becomes the next midnight.
    if (ms >= qint64(kMsPerDay)) { d = d.addDays(1); ms = 0; }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}
