#include "platform/base/Fixed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int kMaxExponent = 40;  // beyond this no value fits 64 bits anyway

[[noreturn]] void overflow(const char* where) {
    throw FixedOverflow(std::string("Fixed-point overflow in ") + where);
}

// Adds a decimal digit to an accumulator with overflow detection.
bool pushDigit(__int128& acc, int digit) {
    acc = acc * 10 + digit;
    return acc <= (__int128(INT64_MAX) + 1) * 10;
}

}  // namespace

Fixed Fixed::fromInt64(int64_t value) {
    if (value > INT64_MAX / kScale || value < INT64_MIN / kScale) overflow("fromInt64");
    return fromRaw(value * kScale);
}

Fixed Fixed::fromDouble(double value) {
    double scaled = std::nearbyint(value * double(kScale));
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        overflow("fromDouble");
    return fromRaw(int64_t(scaled));
}

std::optional<Fixed> Fixed::parse(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0, n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    __int128 digits = 0;  // all digits read, as an integer
    int fraction = 0;     // digits after the separator
    int count = 0;
    bool separator = false;
    for (; i < n; ++i) {
        QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            if (!pushDigit(digits, c.unicode() - '0')) return std::nullopt;
            ++count;
            if (separator) ++fraction;
        } else if ((c == u',' || c == u'.') && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    if (count == 0) return std::nullopt;
    int exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNeg = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) expNeg = text[i++] == u'-';
        int expDigits = 0;
        for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i, ++expDigits) {
            exponent = exponent * 10 + (text[i].unicode() - '0');
            if (exponent > 1000) return std::nullopt;
        }
        if (expDigits == 0) return std::nullopt;
        if (expNeg) exponent = -exponent;
    }
    if (i != n) return std::nullopt;
    // value = digits * 10^(exponent - fraction); we want value * 10^4.
    int shift = exponent - fraction + kDecimals;
    if (shift > kMaxExponent) return digits == 0 ? std::optional<Fixed>(Fixed()) : std::nullopt;
    __int128 units = digits;
    if (shift >= 0) {
        for (int k = 0; k < shift; ++k) {
            units *= 10;
            if (units > __int128(INT64_MAX) + 1) return std::nullopt;
        }
    } else {
        __int128 divisor = 1;
        for (int k = 0; k < -shift && divisor < __int128(1) << 100; ++k) divisor *= 10;
        __int128 q = units / divisor, r = units % divisor;
        if (r * 2 >= divisor) ++q;  // halves away from zero
        units = q;
    }
    if (negative) units = -units;
    if (units > INT64_MAX || units < INT64_MIN) return std::nullopt;
    return fromRaw(int64_t(units));
}

int64_t Fixed::round() const {
    int64_t q = raw_ / kScale, r = raw_ % kScale;
    int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > kScale || (twice == kScale && (q % 2 != 0))) q += raw_ < 0 ? -1 : 1;
    return q;
}

QString Fixed::toString(QChar decimalSeparator) const {
    // Work on the magnitude as unsigned so that INT64_MIN prints too.
    uint64_t magnitude = raw_ < 0 ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    uint64_t whole = magnitude / kScale, frac = magnitude % kScale;
    QString s;
    if (raw_ < 0) s += u'-';
    s += QString::number(whole);
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(kDecimals, u'0');
        while (f.endsWith(u'0')) f.chop(1);
        s += decimalSeparator;
        s += f;
    }
    return s;
}

Fixed Fixed::operator-() const {
    if (raw_ == INT64_MIN) overflow("negation");
    return fromRaw(-raw_);
}

Fixed& Fixed::operator+=(Fixed o) {
    if (__builtin_add_overflow(raw_, o.raw_, &raw_)) overflow("addition");
    return *this;
}

Fixed& Fixed::operator-=(Fixed o) {
    if (__builtin_sub_overflow(raw_, o.raw_, &raw_)) overflow("subtraction");
    return *this;
}

Fixed operator*(Fixed a, Fixed b) {
    __int128 p = __int128(a.raw_) * b.raw_;
    __int128 q = p / Fixed::kScale, r = p % Fixed::kScale;
    __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > Fixed::kScale || (twice == Fixed::kScale && (q % 2 != 0))) q += p < 0 ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN) overflow("multiplication");
    return Fixed::fromRaw(int64_t(q));
}

namespace {

// Rounds the decimal text of a value's magnitude (digits, a point, more digits) to `digits`
// decimals, halves away from zero, and reads it with the value's sign.
Fixed RoundDecimalText(const std::string& text, int digits, bool negative, const char* where) {
    const size_t dot = text.find('.');
    std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    fraction.resize(size_t(digits) + 1, '0');
    std::string kept = whole + fraction.substr(0, size_t(digits));
    if (fraction[size_t(digits)] >= '5') {  // halves away from zero
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) kept.insert(kept.begin(), '1');
        else ++kept[i - 1];
    }
    if (digits > 0) kept.insert(kept.size() - size_t(digits), 1, '.');
    if (negative) kept.insert(kept.begin(), '-');
    const std::optional<Fixed> read = Fixed::parse(QString::fromLatin1(kept.data(), qsizetype(kept.size())));
    if (!read) throw FixedOverflow(std::string("Fixed-point overflow in ") + where);
    return *read;
}

}  // namespace

Fixed RoundDigits(int width, int digits, double value) {
    (void)width;  // the width only pads the text with blanks, which are trimmed before reading
    digits = std::clamp(digits, 0, kRoundMaxDigits);
    if (!std::isfinite(value)) throw FixedOverflow("Fixed-point overflow in RoundDigits");
    // The exact decimal expansion to 40 places decides the rounding; only the digits up to
    // the one after the last kept decimal matter.
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 40);
    if (res.ec != std::errc()) throw FixedOverflow("Fixed-point overflow in RoundDigits");
    return RoundDecimalText(std::string(buf, res.ptr), digits, value < 0, "RoundDigits");
}

Fixed RoundTo2(double value) { return RoundDigits(15, 2, value); }

namespace {

constexpr int64_t kUnitsPerCent = Fixed::kScale / 100;

// numerator / denominator rounded to an integer, halves away from zero.
__int128 DivideHalfAway(__int128 numerator, __int128 denominator) {
    __int128 quotient = numerator / denominator, remainder = numerator % denominator;
    if (2 * (remainder < 0 ? -remainder : remainder) >= denominator) quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

Fixed FromCents(__int128 cents) {
    const __int128 raw = cents * kUnitsPerCent;
    if (raw > INT64_MAX || raw < INT64_MIN) throw FixedOverflow("Fixed-point overflow in money rounding");
    return Fixed::fromRaw(int64_t(raw));
}

}  // namespace

Fixed RoundMoney(Fixed value) { return FromCents(DivideHalfAway(value.raw(), kUnitsPerCent)); }

Fixed RoundMoney(double value) {
    if (!std::isfinite(value)) throw FixedOverflow("Fixed-point overflow in money rounding");
    // The shortest text that reads back as the same float: the amount as it reads.
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    if (res.ec != std::errc()) throw FixedOverflow("Fixed-point overflow in money rounding");
    return RoundDecimalText(std::string(buf, res.ptr), 2, value < 0, "money rounding");
}

Fixed MoneyPercent(Fixed amount, Fixed percent) {
    // amount × percent counts in 10^-8; divided by 100 it counts in 10^-10, of which a cent
    // holds 10^8.
    constexpr __int128 kProductPerCent = __int128(Fixed::kScale) * Fixed::kScale;
    return FromCents(DivideHalfAway(__int128(amount.raw()) * percent.raw(), kProductPerCent));
}
