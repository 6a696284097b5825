/*
 * Checks number formatting by fixed layouts and by picture patterns, for doubles and for
 * fixed-point money. Most tests are tables run through one loop, so a new case is one more row,
 * and a failure prints the value with its layout or pattern. Settings are passed to each call
 * explicitly, which keeps the results independent of the program's own settings.
 */
#include "platform/base/NumberFormat.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// A run's settings with readable separators; money keeps the workstation's sign and layouts.
FormatSettings Plain() {
    FormatSettings fs;
    fs.decimalSeparator = QLatin1Char('.');
    fs.thousandSeparator = QLatin1Char(',');
    return fs;
}

// The meaning of digits depends on the layout: decimals for Fixed and Number, the least number of
// exponent digits for Exponent. Precision counts significant digits, so 1234.5 as Exponent with 4
// and 2 gives 1.235E+03.
struct LayoutCase {
    double value;
    FloatLayout layout;
    int precision, digits;
    const char* text;
};

TEST(NumberFormat, FloatToStrFLayouts) {
    const double inf = std::numeric_limits<double>::infinity();
    // A value that rounds to zero loses its sign, as -0.001 with two decimals does. General turns
    // to an exponent once the integer digits outnumber the precision: 123456 at precision 4
    // becomes 1.235E5.
    const LayoutCase cases[] = {
        {1234.5678, FloatLayout::Fixed, 15, 2, "1234.57"},
        {1234.5678, FloatLayout::Number, 15, 2, "1,234.57"},
        {-1234567.5, FloatLayout::Number, 15, 0, "-1,234,568"},
        {1234.5, FloatLayout::Exponent, 4, 2, "1.235E+03"},
        {-0.000123, FloatLayout::Exponent, 3, 0, "-1.23E-4"},
        {0, FloatLayout::Exponent, 4, 2, "0.000E+00"},
        {1234.5, FloatLayout::General, 15, 0, "1234.5"},
        {1e20, FloatLayout::General, 15, 0, "1E20"},
        {0.0001, FloatLayout::General, 15, 0, "0.0001"},
        {0.00001, FloatLayout::General, 15, 0, "1E-5"},
        {123456, FloatLayout::General, 4, 0, "1.235E5"},
        {0.1 + 0.2, FloatLayout::General, 15, 0, "0.3"},
        // Halves of the decimal digits round away from zero: 1.005 is 1.005 to 15 digits.
        {1.005, FloatLayout::Fixed, 15, 2, "1.01"},
        {0.125, FloatLayout::Fixed, 15, 2, "0.13"},
        {-2.5, FloatLayout::Fixed, 15, 0, "-3"},
        {9.999, FloatLayout::Fixed, 15, 2, "10.00"},
        {-0.001, FloatLayout::Fixed, 15, 2, "0.00"},
        {0.05, FloatLayout::Fixed, 15, 1, "0.1"},
        {1e20, FloatLayout::Fixed, 15, 2, "1E20"},  // more integer digits than the precision
        {std::nan(""), FloatLayout::Fixed, 15, 2, "NAN"},
        {-inf, FloatLayout::General, 15, 0, "-INF"},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.layout, c.precision, c.digits, Plain()), QString::fromUtf8(c.text))
            << c.value << " layout " << int(c.layout);
}

TEST(NumberFormat, MoneyFollowsTheWorkstation) {
    const FormatSettings fs;  // "1 234,50 р.", negative "-1 234,50 р."
    // The thousands are parted by a no-break space, which looks like a plain space in a failure
    // message but does not compare equal to one.
    const QString nbsp(QChar(0x00A0));
    EXPECT_EQ(FloatToStrF(1234.5, FloatLayout::Currency, 15, 2, fs), "1" + nbsp + "234,50 р.");
    EXPECT_EQ(FloatToStrF(-1234.5, FloatLayout::Currency, 15, 2, fs), "-1" + nbsp + "234,50 р.");
    FormatSettings dollars = Plain();
    dollars.currencyString = QStringLiteral("$");
    dollars.currencyFormat = 0;
    // Format 0 puts the sign directly before the amount, and negative format 0 replaces the minus
    // with parentheses.
    dollars.negCurrFormat = 0;
    EXPECT_EQ(FloatToStrF(-5, FloatLayout::Currency, 15, 2, dollars), "($5.00)");
    // The raw number counts ten-thousandths: 12345 is 1.2345 and shows as $1.23.
    EXPECT_EQ(CurrToStrF(Fixed::fromRaw(12345), FloatLayout::Currency, 2, dollars), "$1.23");
    // Fixed-point money keeps every digit: no float in between.
    EXPECT_EQ(CurrToStrF(Fixed::fromRaw(922337203685477LL * 10000 + 5807), FloatLayout::General, 0, dollars),
              "922337203685477.5807");
    // 1.0050 is an exact half at two decimals and rounds away from zero.
    EXPECT_EQ(CurrToStrF(Fixed::fromRaw(10050), FloatLayout::Fixed, 2, dollars), "1.01");
}

TEST(NumberFormat, FormatFloatPatterns) {
    // Sections parted by semicolons serve positive, negative and zero values. A negative section
    // brings its own sign, so -5.5 gives (5.50), while a single section gets a minus. Extra
    // integer digits are kept even when the pattern has fewer places. Two integer places before an
    // exponent shift it: 1234 becomes 12.3E+2.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"0.00", 1234.567, "1234.57"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999.5, "1,000"},
        {"#.##", 0.5, ".5"},
        {"0.###", 1.5, "1.5"},
        {"0.0#", 2, "2.0"},
        {"000", 7, "007"},
        {"0", 2.5, "3"},
        {"00-00", 1234, "12-34"},
        {"0", 12345, "12345"},
        {"\"$\"0.00", 5, "$5.00"},
        {"'x'#", 42, "x42"},
        {"0.00;(0.00)", -5.5, "(5.50)"},
        {"0.00;(0.00)", 5.5, "5.50"},
        {"0.00", -5.5, "-5.50"},
        {"0.00;;zero", 0, "zero"},
        {"0.00;;zero", 0.001, "zero"},  // zero after rounding
        {"0.00E+00", 1234.5, "1.23E+03"},
        {"0.0E-0", 0.00123, "1.2E-3"},
        {"00.0E+0", 1234, "12.3E+2"},
        {"", 1.5, "1.5"},
    };
    for (auto [format, value, text] : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(format), value, Plain()), QString::fromUtf8(text))
            << format << " of " << value;
    EXPECT_EQ(FormatCurr(QStringLiteral("0.00"), Fixed::fromRaw(10050), Plain()), "1.01");
}

}  // namespace
