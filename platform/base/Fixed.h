#pragma once
// Fixed-point number with four decimals: lengths (mm), quantities, norms, rates and
// coefficients. Held as a 64-bit count of ten-thousandths and read from text without
// passing through double, so "0,15" is exactly 1500 units.
#include <QChar>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

class FixedOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class Fixed {
public:
    static constexpr int64_t kScale = 10000;  // four decimals
    static constexpr int kDecimals = 4;

    constexpr Fixed() = default;
    constexpr Fixed(int value) : raw_(int64_t(value) * kScale) {}  // NOLINT: lengths are written as ints
    static constexpr Fixed fromRaw(int64_t raw) { Fixed f; f.raw_ = raw; return f; }
    static Fixed fromInt64(int64_t value);  // throws FixedOverflow
    // Rounds to four decimals, halves to even (the platform's float-to-fixed rule).
    static Fixed fromDouble(double value);  // throws FixedOverflow (NaN and infinities too)
    static constexpr Fixed max() { return fromRaw(INT64_MAX); }
    static constexpr Fixed min() { return fromRaw(INT64_MIN); }

    // Decimal text with an optional sign, "," or "." as the separator, and an optional
    // exponent; more than four decimals round half away from zero. Blanks around are allowed.
    static std::optional<Fixed> parse(QStringView text);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / kScale; }
    // Integer part towards zero, and rounded to the nearest integer, halves to even.
    int64_t trunc() const { return raw_ / kScale; }
    int64_t round() const;
    bool isZero() const { return raw_ == 0; }

    // Shortest decimal text: no trailing zeros, the separator only when needed ("0,15", "30").
    QString toString(QChar decimalSeparator = QLatin1Char(',')) const;

    Fixed operator-() const;
    Fixed& operator+=(Fixed o);
    Fixed& operator-=(Fixed o);
    friend Fixed operator+(Fixed a, Fixed b) { return a += b; }
    friend Fixed operator-(Fixed a, Fixed b) { return a -= b; }
    // Product rounded to four decimals, halves to even.
    friend Fixed operator*(Fixed a, Fixed b);
    // Quotient as a float, as the platform gives for fixed / fixed.
    friend double operator/(Fixed a, Fixed b) { return a.toDouble() / b.toDouble(); }
    friend constexpr auto operator<=>(Fixed a, Fixed b) = default;
    friend constexpr bool operator==(Fixed a, Fixed b) = default;

private:
    int64_t raw_ = 0;
};

// Rounds a value to `digits` decimals (0 to kRoundMaxDigits), halves away from zero, by its
// exact decimal value, as the fixed format "%<width>.<digits>f" writes it, and reads that text
// back (more than four decimals round once more, halves away from zero). FixedOverflow when
// the result is beyond the fixed-point range.
inline constexpr int kRoundMaxDigits = 18;
Fixed RoundDigits(int width, int digits, double value);
// A price to two decimals: RoundDigits(15, 2, value) (0.125 gives 0.13; 1.005, stored a little
// below, gives 1.00).
Fixed RoundTo2(double value);

// Money to the cent, in fixed point: two decimals, halves away from zero, rounded once. A float
// amount is rounded as it reads (its shortest decimal text), so an amount that a float holds a
// hair below a half cent (19761.955 as 19761.95499...) gives 19761.96, and 455.40495 gives
// 455.40.
Fixed RoundMoney(Fixed value);
Fixed RoundMoney(double value);
// A percentage of an amount, to the cent: amount × percent / 100 rounded once, halves away
// from zero (5 % of 12.30 is 0.62).
Fixed MoneyPercent(Fixed amount, Fixed percent);

// Usable in Q_PROPERTY and QVariant: published lengths and quantities are Fixed.
Q_DECLARE_METATYPE(Fixed)
