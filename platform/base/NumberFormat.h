#pragma once
// The platform's number texts: the five layouts of FloatToStrF (general, exponent, fixed,
// number, money) and the patterns of FormatFloat ("#,##0.00;(0.00);zero"), for floats and for
// fixed-point money, with the separators, money sign and layouts of a FormatSettings.
//
// A float is laid out from its 15 significant decimal digits (what a double holds reliably),
// so 1.005 shows as 1.01 with two decimals; a fixed-point value from its exact digits. Digits
// that a layout cuts off round half away from zero.
#include "platform/base/Fixed.h"
#include "platform/base/FormatSettings.h"

#include <QString>
#include <string>

enum class FloatLayout { General = 0, Exponent = 1, Fixed = 2, Number = 3, Currency = 4 };

// A number as decimal digits: value = 0.d1d2d3... x 10^exponent.
struct DecimalDigits {
    enum class Kind { Finite, NaN, PlusInf, MinusInf };
    Kind kind = Kind::Finite;
    bool negative = false;
    int exponent = 0;
    std::string digits;  // significant digits, no trailing zeros; empty for zero

    bool isZero() const { return kind == Kind::Finite && digits.empty(); }
    // Keeps `count` significant digits (none when count <= 0), rounding half away from zero.
    void roundTo(int count);
};

// Significant digits a double holds reliably, and the most a layout can ask for.
constexpr int kFloatDigits = 15;
constexpr int kMaxPrecision = 18;
// Digits of a fixed-point money value (the platform lays money out with 19).
constexpr int kCurrencyPrecision = 19;

DecimalDigits DecimalOf(double value);
DecimalDigits DecimalOf(Fixed value);

// One of the layouts. precision: significant digits (1..18); digits: decimals for Fixed,
// Number and Currency (0..18), the least exponent digits for General and Exponent (0..4).
QString FloatToText(DecimalDigits value, FloatLayout layout, int precision, int digits,
                    const FormatSettings& fs = AppFormatSettings());
QString FloatToStrF(double value, FloatLayout layout, int precision, int digits,
                    const FormatSettings& fs = AppFormatSettings());
QString CurrToStrF(Fixed value, FloatLayout layout, int digits,
                   const FormatSettings& fs = AppFormatSettings());

// A number laid out by a pattern: up to three sections (positive; negative; zero) of digit
// placeholders 0 and #, one decimal point, "," for thousands, E+0 / E-0 exponents, quoted
// literals and any other character as it stands. An empty pattern gives the general layout.
QString FormatFloat(const QString& format, double value, const FormatSettings& fs = AppFormatSettings());
QString FormatCurr(const QString& format, Fixed value, const FormatSettings& fs = AppFormatSettings());
