/*
 * Turns floats and fixed-point money into text by first reducing them to a sign, a decimal
 * exponent and a digit string, so rounding and layout work on characters and not on binary
 * fractions. DecimalOf makes that form; FloatToText lays it out in a named layout, while
 * FormatDecimal picks a pattern section, rounds for it and has Render fill its placeholders.
 * Rounding comes before layout on both ways, because a carry can change the exponent and a number
 * that rounds to zero loses its minus sign. NaN and the infinities leave early as plain words.
 */
#include "platform/base/NumberFormat.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Limits the zero padding of an exponent, not its length: a longer exponent is still written in
// full.
constexpr int kMaxExponentDigits = 4;

// Layouts of money amounts: "$" the money sign, "1" the amount.
constexpr const char* kPositiveMoney[] = {"$1", "1$", "$ 1", "1 $"};
// The position in the table is the format number from the settings, so the order must not change,
// and the bounds in MoneyText must match the table's length.
constexpr const char* kNegativeMoney[] = {
    "($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
    "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};

QString SpecialText(const DecimalDigits& d) {
    switch (d.kind) {
    case DecimalDigits::Kind::NaN: return QStringLiteral("NAN");
    case DecimalDigits::Kind::PlusInf: return QStringLiteral("INF");
    case DecimalDigits::Kind::MinusInf: return QStringLiteral("-INF");
    case DecimalDigits::Kind::Finite: break;
    }
    return {};
}

// Digit i of the significant digits, '0' beyond them.
char DigitAt(const DecimalDigits& d, int i) {
    return i >= 0 && i < int(d.digits.size()) ? d.digits[size_t(i)] : '0';
}

// The integer part's digits ("" below 1).
std::string IntegerDigits(const DecimalDigits& d) {
    // Positions past the stored digits read as '0': digits "15" with exponent 4 give "1500". An
    // exponent of zero or less gives an empty string.
    std::string s;
    for (int i = 0; i < d.exponent; ++i) s += DigitAt(d, i);
    return s;
}

// `count` decimals after the point.
std::string FractionDigits(const DecimalDigits& d, int count) {
    // A negative exponent starts before the first digit, which yields the leading zeros: 0.005 is
    // "5" with exponent -2, and three decimals read positions -2, -1 and 0 as "005".
    std::string s;
    for (int i = 0; i < count; ++i) s += DigitAt(d, d.exponent + i);
    return s;
}

QString Grouped(const std::string& integer, QChar separator) {
    QString out;
    const int n = int(integer.size());
    for (int i = 0; i < n; ++i) {
        out += QLatin1Char(integer[size_t(i)]);
        // A separator follows a digit when the number of digits still to come is a multiple of
        // three, so "1234567" breaks after the 1 and the 4. The last digit gets none.
        if ((n - 1 - i) % 3 == 0 && i < n - 1) out += separator;
    }
    return out;
}

QString ExponentText(int exponent, bool alwaysSign, int minDigits) {
    QString digits = QString::number(std::abs(exponent));
    // Pads on the left up to minDigits: exponent 5 with a sign and four digits becomes "+0005".
    digits = QString(std::max(0, minDigits - int(digits.size())), QLatin1Char('0')) + digits;
    if (exponent < 0) return QLatin1Char('-') + digits;
    return alwaysSign ? QLatin1Char('+') + digits : digits;
}

// Unsigned scientific text with `count` mantissa digits shown (trailing zeros cut when not fixed).
QString Scientific(const DecimalDigits& d, int count, bool padDigits, bool alwaysSign, int expDigits,
                   const FormatSettings& fs) {
    std::string mantissa = d.digits.empty() ? std::string("0") : d.digits;
    // The caller has already rounded to count digits, so this only appends zeros: "15" with a
    // count of 4 shows as 1.500.
    if (padDigits) mantissa.resize(size_t(std::max(count, 1)), '0');
    QString out{QLatin1Char(mantissa[0])};
    if (mantissa.size() > 1) out += fs.decimalSeparator + QString::fromLatin1(mantissa.substr(1));
    // The stored form has its point before the first digit and the text has it after, hence one
    // less: 150 is 0.15 x 10^3 and prints as 1.5E2.
    const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
    return out + QLatin1Char('E') + ExponentText(exponent, alwaysSign, expDigits);
}

// Unsigned text with a fixed number of decimals, thousands grouped when asked.
QString FixedText(const DecimalDigits& d, int decimals, bool thousands, const FormatSettings& fs) {
    std::string integer = IntegerDigits(d);
    if (integer.empty()) integer = "0";
    QString out = thousands ? Grouped(integer, fs.thousandSeparator) : QString::fromLatin1(integer);
    if (decimals > 0) out += fs.decimalSeparator + QString::fromLatin1(FractionDigits(d, decimals));
    return out;
}

QString Signed(const DecimalDigits& d, QString text) {
    // The sign is judged on the rounded digits, so -0.001 with two decimals shows as 0.00 without
    // a minus.
    return d.negative && !d.isZero() ? QLatin1Char('-') + text : text;
}

QString MoneyText(const DecimalDigits& d, const QString& amount, const FormatSettings& fs) {
    const bool negative = d.negative && !d.isZero();
    // A format number out of range falls back to the nearest end of its table instead of indexing
    // past it.
    const int index = negative ? std::clamp(fs.negCurrFormat, 0, 15) : std::clamp(fs.currencyFormat, 0, 3);
    const QString layout = QLatin1String(negative ? kNegativeMoney[index] : kPositiveMoney[index]);
    QString out;
    // One pass over the layout alone, so a "1" or "$" inside the amount or the money sign is never
    // substituted again.
    for (QChar c : layout) {
        if (c == QLatin1Char('$')) out += fs.currencyString;
        else if (c == QLatin1Char('1')) out += amount;
        else out += c;
    }
    return out;
}

}  // namespace

void DecimalDigits::roundTo(int count) {
    // A negative count means the rounding place lies above the first digit by more than one
    // position, so the value vanishes: 0.06 to no decimals has count -1. A count of zero goes on,
    // because the first digit can still carry: 0.6 has count 0 and becomes 1.
    if (kind != Kind::Finite || int(digits.size()) <= std::max(count, 0)) return;
    if (count < 0) {
        digits.clear();
        return;
    }
    const bool up = digits[size_t(count)] >= '5';
    digits.resize(size_t(count));
    if (up) {
        // The carry runs left through nines. 9.996 to three digits is "9996" with exponent 1: the
        // kept "999" turns to zeros, a '1' goes in front, the exponent becomes 2 and the trailing
        // zeros are dropped, leaving "1", which is 10.
        int i = count - 1;
        while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++digits[size_t(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

DecimalDigits DecimalOf(double value) {
    DecimalDigits d;
    if (std::isnan(value)) {
        d.kind = DecimalDigits::Kind::NaN;
        return d;
    }
    if (std::isinf(value)) {
        d.kind = value > 0 ? DecimalDigits::Kind::PlusInf : DecimalDigits::Kind::MinusInf;
        return d;
    }
    // Negative zero keeps its flag here; the isZero tests at layout time stop it from showing a
    // minus.
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buf[64];
    // One digit before the point and 14 after make 15 significant digits. 1.005 prints as
    // 1.00500000000000e+00, although the double lies slightly below it, so later rounding sees a
    // real 5.
    std::snprintf(buf, sizeof buf, "%.*e", kFloatDigits - 1, std::fabs(value));
    const std::string s(buf);
    const size_t e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    // The printed form has one digit before the point and the stored form none, so the exponent
    // grows by one.
    d.exponent = std::stoi(s.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

DecimalDigits DecimalOf(Fixed value) {
    DecimalDigits d;
    d.negative = value.raw() < 0;
    // Subtracting in unsigned arithmetic also handles the most negative raw value, which has no
    // positive signed counterpart.
    uint64_t magnitude = d.negative ? 0 - uint64_t(value.raw()) : uint64_t(value.raw());
    if (magnitude == 0) return d;
    std::string all = std::to_string(magnitude);  // ten-thousandths
    // Moves the point left by the fixed decimals: raw 12345 has five digits and gets exponent 1,
    // that is 1.2345; raw 5 gets exponent -3, that is 0.0005.
    d.exponent = int(all.size()) - Fixed::kDecimals;
    d.digits = all;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

QString FloatToText(DecimalDigits d, FloatLayout layout, int precision, int digits, const FormatSettings& fs) {
    if (d.kind != DecimalDigits::Kind::Finite) return SpecialText(d);
    // The upper bound grows with the digits at hand, so a money value with 19 digits keeps them
    // all, although the usual limit is 18.
    precision = std::clamp(precision, 1, std::max(kMaxPrecision, int(d.digits.size())));
    switch (layout) {
    case FloatLayout::Exponent:
        d.roundTo(precision);
        return Signed(d, Scientific(d, precision, true, true, std::clamp(digits, 0, kMaxExponentDigits), fs));
    case FloatLayout::Fixed:
    case FloatLayout::Number:
    case FloatLayout::Currency: {
        // In the general layout `digits` changes its meaning from decimals to least exponent
        // digits: 1234.5 with precision 3 and digits 2 comes out as 1.23E03.
        if (d.exponent > precision) break;  // too many integer digits: the general layout
        digits = std::clamp(digits, 0, kMaxPrecision);
        // Precision limits the significant digits even where more decimals are asked for;
        // FixedText fills up with zeros. 1234.567 with precision 5 and two decimals becomes
        // 1234.60 in the Fixed layout.
        d.roundTo(std::min(precision, d.exponent + digits));
        const QString amount = FixedText(d, digits, layout != FloatLayout::Fixed, fs);
        return layout == FloatLayout::Currency ? MoneyText(d, amount, fs) : Signed(d, amount);
    }
    case FloatLayout::General:
        break;
    }
    d.roundTo(precision);
    if (d.isZero()) return QStringLiteral("0");
    // Small numbers stay in plain notation down to exponent -3: 0.0001 prints as it is, while
    // 0.00001 has exponent -4 and prints as 1E-5 when digits is 0.
    if (d.exponent > precision || d.exponent < -3)
        return Signed(d, Scientific(d, 0, false, false, std::clamp(digits, 0, kMaxExponentDigits), fs));
    QString out = d.exponent > 0 ? QString::fromLatin1(IntegerDigits(d)) : QStringLiteral("0");
    const int decimals = int(d.digits.size()) - d.exponent;
    if (decimals > 0) out += fs.decimalSeparator + QString::fromLatin1(FractionDigits(d, decimals));
    return Signed(d, out);
}

QString FloatToStrF(double value, FloatLayout layout, int precision, int digits, const FormatSettings& fs) {
    return FloatToText(DecimalOf(value), layout, precision, digits, fs);
}

QString CurrToStrF(Fixed value, FloatLayout layout, int digits, const FormatSettings& fs) {
    return FloatToText(DecimalOf(value), layout, kCurrencyPrecision, digits, fs);
}

// Patterns ---------------------------------------------------------------------------------

namespace {

// What one section of a pattern asks for.
struct Pattern {
    int intCount = 0;    // digit placeholders before the point
    int intZeros = 0;    // of them, from the first '0' on (always shown)
    int fracCount = 0;   // digit placeholders after the point
    int fracZeros = 0;   // of them, up to the last '0' (always shown)
    bool thousands = false;
    bool scientific = false;
};

bool IsQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

bool IsExponentMark(QStringView s, qsizetype i) {
    // Without a sign right after it, an E is ordinary text, so words containing the letter can
    // stand unquoted.
    return (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) && i + 1 < s.size() &&
           (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'));
}

// Splits at semicolons outside quotes; an unclosed quote swallows the rest. The list has at least
// one entry, possibly empty, and its views point into the caller's format, which must outlive
// them.
QList<QStringView> Sections(QStringView format) {
    QList<QStringView> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (IsQuote(format[i])) {
            const QChar q = format[i];
            while (++i < format.size() && format[i] != q) {}
        } else if (format[i] == QLatin1Char(';')) {
            out << format.mid(start, i - start);
            start = i + 1;
        }
    }
    out << format.mid(start);
    return out;
}

// Counts the placeholders that Render later walks, so both must skip quotes and recognise exponent
// marks in the same way. Counting stops at the exponent, whose zeros are a width and not digit
// places.
Pattern Analyse(QStringView s) {
    Pattern p;
    bool afterPoint = false;
    int firstIntZero = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsQuote(c)) {
            while (++i < s.size() && s[i] != c) {}
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++p.fracCount;
                if (c == QLatin1Char('0')) p.fracZeros = p.fracCount;
            } else {
                if (c == QLatin1Char('0') && firstIntZero < 0) firstIntZero = p.intCount;
                ++p.intCount;
            }
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            p.thousands = true;
        } else if (IsExponentMark(s, i)) {
            p.scientific = true;
            break;
        }
    }
    // Placeholders after the first '0' count as shown even when written '#': "#,##0" gives 1 and
    // "#0#" gives 2.
    if (firstIntZero >= 0) p.intZeros = p.intCount - firstIntZero;
    return p;
}

// Lays one section out for an unsigned value already rounded as the section asks.
QString Render(QStringView s, const Pattern& p, const DecimalDigits& d, const FormatSettings& fs) {
    std::string integer, fraction;
    int exponent = 0;
    if (p.scientific) {
        // The mantissa takes as many integer digits as the pattern has places: 1234 in "0.00E+00"
        // gives "1", "23" and exponent 4 - 1 = 3, so 1.23E+03.
        exponent = d.digits.empty() ? 0 : d.exponent - p.intCount;
        for (int i = 0; i < p.intCount; ++i) integer += DigitAt(d, i);
        for (int i = 0; i < p.fracCount; ++i) fraction += DigitAt(d, p.intCount + i);
        const size_t lead = integer.find_first_not_of('0');
        // For an all-zero integer part the search yields npos, and the minimum turns that into
        // erasing the whole string.
        integer.erase(0, std::min(lead, integer.size()));
    } else {
        integer = IntegerDigits(d);
        fraction = FractionDigits(d, p.fracCount);
    }
    // Zeros are added up to the required places, so 5 in "000" becomes "005"; the next step cuts
    // optional fraction zeros, so 0.5 in "0.0##" keeps one decimal.
    if (int(integer.size()) < p.intZeros) integer.insert(0, size_t(p.intZeros) - integer.size(), '0');
    while (int(fraction.size()) > p.fracZeros && !fraction.empty() && fraction.back() == '0') fraction.pop_back();

    const int n = int(integer.size());
    QString out;
    auto emitDigit = [&](int j) {
        out += QLatin1Char(integer[size_t(j)]);
        if (p.thousands && (n - 1 - j) % 3 == 0 && j < n - 1) out += fs.thousandSeparator;
    };
    int intSeen = 0, fracSeen = 0;
    bool afterPoint = false, exponentDone = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsQuote(c)) {
            while (++i < s.size() && s[i] != c) out += s[i];
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !afterPoint) {
            // Placeholder k shows the digit that lines up with it; the first takes any surplus.
            const int k = intSeen++;
            // Digits are aligned to the right of the placeholders. 12345 in "00-00" has five
            // digits for four places, so the first place prints "12" and the result is "123-45".
            // With too few digits the left places match nothing and print nothing.
            for (int j = 0; j < n; ++j) {
                const int slot = p.intCount - n + j;
                if (slot == k || (k == 0 && slot < 0)) emitDigit(j);
            }
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && afterPoint) {
            if (fracSeen < int(fraction.size())) out += QLatin1Char(fraction[size_t(fracSeen)]);
            ++fracSeen;
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            // With no integer placeholder there is no place to print the integer digits, so they
            // go out at the point: 12.5 in ".00" gives 12.50.
            if (p.intCount == 0)
                for (int j = 0; j < n; ++j) emitDigit(j);
            // The separator disappears together with an empty fraction: 3 in "0.##" prints as 3.
            if (!fraction.empty()) out += fs.decimalSeparator;
        } else if (c == QLatin1Char(',')) {
            // only the thousands mark
        } else if (!exponentDone && IsExponentMark(s, i)) {
            exponentDone = true;
            const bool alwaysSign = s[i + 1] == QLatin1Char('+');
            int zeros = 0;
            qsizetype j = i + 2;
            for (; j < s.size() && s[j] == QLatin1Char('0'); ++j) ++zeros;
            out += s[i] + ExponentText(exponent, alwaysSign, std::min(zeros, kMaxExponentDigits));
            i = j - 1;
            // Placeholders after the exponent must not be taken for integer places.
            afterPoint = true;
        } else {
            out += c;
        }
    }
    // A pattern with a point is left out because its integer digits went out at the point. A value
    // rounded to zero has no integer digits and adds nothing.
    if (!afterPoint && p.intCount == 0 && p.fracCount == 0 && !p.scientific && n > 0) {
        // A pattern without placeholders still shows the number after its text.
        for (int j = 0; j < n; ++j) emitDigit(j);
    }
    return out;
}

void RoundForPattern(DecimalDigits& d, const Pattern& p) {
    // Scientific patterns count all their places as significant digits. Otherwise the count runs
    // up to the last decimal: 12.345 has exponent 2, so two decimals keep four digits and give
    // 12.35.
    if (p.scientific) d.roundTo(std::max(1, p.intCount + p.fracCount));
    else d.roundTo(d.exponent + p.fracCount);
}

QString FormatDecimal(const QString& format, DecimalDigits d, int precision, const FormatSettings& fs) {
    if (d.kind != DecimalDigits::Kind::Finite || format.isEmpty())
        return FloatToText(d, FloatLayout::General, precision, 0, fs);
    const QList<QStringView> sections = Sections(format);
    const bool negative = d.negative && !d.isZero();
    qsizetype section = 0;
    // An empty negative section is passed over, and the first section is then used with a minus in
    // front.
    if (negative && sections.size() > 1 && !sections[1].isEmpty()) section = 1;
    DecimalDigits r = d;
    RoundForPattern(r, Analyse(sections[section]));
    // Zero is judged after rounding for the section chosen so far, so 0.004 with "0.00;;zero"
    // prints the third section.
    if (r.isZero() && sections.size() > 2 && !sections[2].isEmpty()) {
        section = 2;
        RoundForPattern(r, Analyse(sections[section]));
    }
    const Pattern p = Analyse(sections[section]);
    QString out = Render(sections[section], p, r, fs);
    // The minus goes before the whole section, literals included: -5 in "$0" gives -$5. The
    // negative section has to bring its own marks.
    if (section == 0 && negative && !r.isZero()) out.prepend(QLatin1Char('-'));
    return out;
}

}  // namespace

QString FormatFloat(const QString& format, double value, const FormatSettings& fs) {
    // The precision matters only when FormatDecimal falls back to the general layout; a pattern
    // rounds by its own places.
    return FormatDecimal(format, DecimalOf(value), kFloatDigits, fs);
}

QString FormatCurr(const QString& format, Fixed value, const FormatSettings& fs) {
    return FormatDecimal(format, DecimalOf(value), kCurrencyPrecision, fs);
}
