// SysUtils for scripts: numbers and dates to and from text, with the run's format settings.
#include "platform/base/DateTimeFormat.h"
#include "platform/base/NumberFormat.h"
#include "script/ScriptError.h"
#include "script/StdArgs.h"
#include "script/StdFormat.h"
#include "script/StdSysUtilsWrappers.h"

#include <cmath>
#include <optional>

namespace sysutils {

namespace {

using V = ScriptValue;
using Args = TScriptInterpArgs;

// Fifteen significant digits are what a double carries faithfully for decimal text, so 0.1 is
// shown as 0.1 and not with the tail of its binary form.
constexpr int kFloatToStrPrecision = 15;

// The format arguments: a bracketed list at position i.
QString Formatted(const Args& args, int format, int list) {
    // Both numbers are argument positions, not values: Format passes 0 and 1, while StrLFmt, with
    // a buffer and a length in front, passes 2 and 3.
    return FormatText(ArgText(args, format), ArrayToConstants(args.arg(list)));
}

// A float in the run's notation: blanks around, a sign, digits with the run's decimal
// separator, an exponent.
std::optional<double> ParseFloatText(QStringView text) {
    const QChar separator = AppFormatSettings().decimalSeparator;
    const QString t = text.trimmed().toString();
    QString plain;
    qsizetype i = 0;
    bool digits = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) plain += t[i++];
    for (; i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9'; ++i, digits = true) plain += t[i];
    if (i < t.size() && t[i] == separator) {
        plain += QLatin1Char('.');
        for (++i; i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9'; ++i, digits = true) plain += t[i];
    }
    // One digit on either side of the separator is enough: with a comma, ",5" and "5," pass, while
    // a lone "," or a sign alone is refused.
    if (!digits) return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        plain += QLatin1Char('e');
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) plain += t[i++];
        bool exponent = false;
        for (; i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9'; ++i, exponent = true) plain += t[i];
        if (!exponent) return std::nullopt;
    }
    // Anything left over refuses the whole text, so "12a" fails and so does a number with thousand
    // separators.
    if (i != t.size()) return std::nullopt;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok && !std::isinf(v)) return std::nullopt;
    return v;
}

[[noreturn]] void NotAFloat(const QString& s) {
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
}

// A code outside 0 to 4 falls back to the General layout instead of raising an error.
FloatLayout LayoutOf(const V& code) {
    const int c = LibInt(code);
    return c >= 0 && c <= 4 ? FloatLayout(c) : FloatLayout::General;
}

// A date argument: a date or number as it stands, a text read by the run's date formats; a
// number outside the years 1 to 9999 is refused.
double DateArg(const V& v) {
    // The two kinds of input fail differently: unreadable text raises EVariantError, a number out
    // of range EConvertError.
    if (v.isString()) {
        if (auto d = ScanDateTime(v.asString())) return *d;
        throw EVariantError(QStringLiteral("Could not convert variant of type (String) into type (Date)"));
    }
    const double d = LibFloat(v);
    if (!IsValidDateTime(d))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time")
                                .arg(::FloatToStrF(d, FloatLayout::General, kFloatToStrPrecision, 0)));
    return d;
}

V DateValue(std::optional<double> d, const char* error, const QString& text) {
    if (!d) throw EConvertError(QString::fromLatin1(error).arg(text));
    return V::fromDate(*d);
}

}  // namespace

// Formatting ------------------------------------------------------------------------------

void Format(V& value, Args& args) { value = TextValue(Formatted(args, 0, 1)); }
// Answers through its first argument, which is registered as by reference, and leaves value
// untouched.
void FmtStr(V&, Args& args) { args.Values[0] = TextValue(Formatted(args, 1, 2)); }
// The buffer in argument 0 is neither read nor written; the text is handed back only as the
// result.
void StrFmt(V& value, Args& args) { value = TextValue(Formatted(args, 1, 2)); }
void StrLFmt(V& value, Args& args) {
    // QString::left returns the whole text for a negative count, so the clamp is what makes a
    // length of -1 give an empty text. FormatBuf limits its format the same way.
    value = TextValue(Formatted(args, 2, 3).left(std::max(0, LibInt(args.arg(1)))));
}

// FormatBuf(var buffer, length, format, format length, arguments): the formatted text goes
// into the buffer's own characters (no more than the buffer and length hold); the count
// written is the result.
void FormatBuf(V& value, Args& args) {
    const QString format = ArgText(args, 2).left(std::max(0, LibInt(args.arg(3))));
    const QString text = FormatText(format, ArrayToConstants(args.arg(4)));
    QString buffer = ArgText(args, 0);
    // The smallest of three limits wins. The text "12345" with a buffer of 10 characters and a
    // length of 3 gives n = 3: the first three characters are replaced, the other seven stay, and
    // the result is 3.
    const qsizetype n = std::min({text.size(), buffer.size(), qsizetype(std::max(0, LibInt(args.arg(1))))});
    buffer.replace(0, n, text.left(n));
    // The edit was made on a local string, so it has to be stored back for the script to see it.
    args.Values[0] = TextValue(buffer);
    value = V::fromInt(int32_t(n));
}

void FloatToStr(V& value, Args& args) {
    value = TextValue(FloatToStrF(LibFloat(args.arg(0)), FloatLayout::General, kFloatToStrPrecision, 0));
}

void CurrToStr(V& value, Args& args) {
    value = TextValue(CurrToStrF(args.arg(0).toCurrency(), FloatLayout::General, 0));
}

void FloatToStrF(V& value, Args& args) {
    // The :: picks the number formatter; without it this wrapper's own name is found first.
    value = TextValue(::FloatToStrF(LibFloat(args.arg(0)), LayoutOf(args.arg(1)), LibInt(args.arg(2)),
                                    LibInt(args.arg(3))));
}

void CurrToStrF(V& value, Args& args) {
    value = TextValue(::CurrToStrF(args.arg(0).toCurrency(), LayoutOf(args.arg(1)), LibInt(args.arg(2))));
}

void FormatFloat(V& value, Args& args) { value = TextValue(::FormatFloat(ArgText(args, 0), LibFloat(args.arg(1)))); }
void FormatCurr(V& value, Args& args) { value = TextValue(::FormatCurr(ArgText(args, 0), args.arg(1).toCurrency())); }

void StrToFloat(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    const auto v = ParseFloatText(s);
    if (!v) NotAFloat(s);
    value = V::fromDouble(*v);
}

void StrToCurr(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    // ParseFloatText serves only as a check here, so both routines accept the same notation. The
    // amount is then read from the text itself, so its digits do not pass through a double and
    // pick up binary rounding.
    if (!ParseFloatText(s)) NotAFloat(s);
    QString plain = s.trimmed();
    plain.replace(AppFormatSettings().decimalSeparator, QLatin1Char('.'));
    const auto c = Fixed::parse(plain);
    if (!c) NotAFloat(s);
    value = V::fromCurrency(*c);
}

// Dates -----------------------------------------------------------------------------------

void EncodeDate(V& value, Args& args) {
    const auto d = EncodeDateParts(LibInt(args.arg(0)), LibInt(args.arg(1)), LibInt(args.arg(2)));
    if (!d) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    value = V::fromDate(*d);
}

void EncodeTime(V& value, Args& args) {
    const auto t = EncodeTimeParts(LibInt(args.arg(0)), LibInt(args.arg(1)), LibInt(args.arg(2)), LibInt(args.arg(3)));
    if (!t) throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    value = V::fromDate(*t);
}

void DecodeDate(V&, Args& args) {
    // The date is decoded in full before anything is written, so an argument that is refused
    // leaves the script's variables as they were.
    const DateParts d = DecodeDateParts(DateArg(args.arg(0)));
    args.Values[1] = V::fromInt(d.year);
    args.Values[2] = V::fromInt(d.month);
    args.Values[3] = V::fromInt(d.day);
}

void DecodeTime(V&, Args& args) {
    const TimeParts t = DecodeTimeParts(DateArg(args.arg(0)));
    args.Values[1] = V::fromInt(t.hour);
    args.Values[2] = V::fromInt(t.minute);
    args.Values[3] = V::fromInt(t.second);
    args.Values[4] = V::fromInt(t.msec);
}

void DayOfWeek(V& value, Args& args) { value = V::fromInt(DayOfWeekOf(DateArg(args.arg(0)))); }
void Date(V& value, Args&) { value = V::fromDate(std::trunc(NowDateTime())); }
void Time(V& value, Args&) {
    // The clock is read once, so the whole days taken off belong to the same moment even around
    // midnight.
    const double now = NowDateTime();
    value = V::fromDate(now - std::trunc(now));
}
void Now(V& value, Args&) { value = V::fromDate(NowDateTime()); }
void IncMonth(V& value, Args& args) { value = V::fromDate(IncMonths(DateArg(args.arg(0)), LibInt(args.arg(1)))); }
void IsLeapYear(V& value, Args& args) { value = V::fromBool(IsLeapYearNumber(LibInt(args.arg(0)))); }

void DateToStr(V& value, Args& args) { value = TextValue(FormatDateTimeText(QStringLiteral("ddddd"), DateArg(args.arg(0)))); }
void TimeToStr(V& value, Args& args) { value = TextValue(FormatDateTimeText(QStringLiteral("tt"), DateArg(args.arg(0)))); }
void DateTimeToStr(V& value, Args& args) { value = TextValue(FormatDateTimeText(QStringLiteral("c"), DateArg(args.arg(0)))); }

void StrToDate(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    value = DateValue(ScanDate(s), "'%1' is not a valid date", s);
}
void StrToTime(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    value = DateValue(ScanTime(s), "'%1' is not a valid time", s);
}
void StrToDateTime(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    value = DateValue(ScanDateTime(s), "'%1' is not a valid date and time", s);
}

void FormatDateTime(V& value, Args& args) { value = TextValue(FormatDateTimeText(ArgText(args, 0), DateArg(args.arg(1)))); }
void DateTimeToString(V&, Args& args) {
    args.Values[0] = TextValue(FormatDateTimeText(ArgText(args, 1), DateArg(args.arg(2))));
}

// Packs a date into the upper 16 bits and a time into the lower. 15 March 2024, 10:30:44 gives 44
// << 9 | 3 << 5 | 15 = 22639 and 10 << 11 | 30 << 5 | 22 = 21462.
int32_t PackFileDate(double v) {
    const DateParts d = DecodeDateParts(v);
    const TimeParts t = DecodeTimeParts(v);
    // The year has seven bits counted from 1980, so 2107 is the last that fits; others give 0.
    if (d.year < 1980 || d.year > 2107) return 0;
    const uint32_t date = uint32_t((d.year - 1980) << 9 | d.month << 5 | d.day);
    // Seconds are kept in steps of two: 45 is stored as 22 and comes back as 44.
    const uint32_t time = uint32_t(t.hour << 11 | t.minute << 5 | t.second / 2);
    // From 2044 on the top bit is set, so the result is negative.
    return int32_t(date << 16 | time);
}

std::optional<double> UnpackFileDate(int32_t packed) {
    // The cast to unsigned comes before the shift, so a negative number brings in zeros and not
    // copies of its sign bit.
    const uint32_t date = uint32_t(packed) >> 16, time = uint32_t(packed) & 0xFFFF;
    const auto d = EncodeDateParts(int(date >> 9) + 1980, int((date >> 5) & 15), int(date & 31));
    const auto t = EncodeTimeParts(int(time >> 11), int((time >> 5) & 63), int(time & 31) * 2, 0);
    // The bit fields can hold impossible values, such as month 0 in a packed 0, so either half may
    // be missing.
    if (!d || !t) return std::nullopt;
    return *d + *t;
}

void FileDateToDateTime(V& value, Args& args) {
    const auto d = UnpackFileDate(LibInt(args.arg(0)));
    // An impossible time is reported with this date message too, as UnpackFileDate does not tell
    // which half failed.
    if (!d) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    value = V::fromDate(*d);
}

void DateTimeToFileDate(V& value, Args& args) { value = V::fromInt(PackFileDate(DateArg(args.arg(0)))); }

}  // namespace sysutils
