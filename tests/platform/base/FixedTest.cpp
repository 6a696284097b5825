/*
 * Checks a decimal number kept as a 64-bit count of ten-thousandths, so that 0.15 is held as 1500,
 * together with the free functions that round amounts to cents or to a chosen digit. Expected
 * values are mostly written as that raw count, which shows an error in the last decimal that a
 * comparison of doubles could hide. The rounding rules differ on purpose between the functions:
 * halves go to even in some and away from zero in others, and a double is judged either by its
 * exact value or by the decimal it reads as. Results beyond the 64-bit range throw, whereas
 * unreadable text gives an empty optional.
 */
#include "platform/base/Fixed.h"

#include <gtest/gtest.h>

namespace {

// The expected count of ten-thousandths, or nullopt where the text must be refused.
struct ParseCase {
    const char* text;
    std::optional<int64_t> raw;
};

TEST(Fixed, ParsesTextWithoutDouble) {
    // Comma and point both serve as the decimal sign, and spaces around the number are ignored. A
    // half in the fifth decimal goes away from zero, so "0,00005" gives 1 and "0,00004" gives 0.
    // The two limits have more digits than a double can hold, so a detour through double would
    // miss them.
    const ParseCase cases[] = {
        {"0,15", 1500},        {"0.15", 1500},         {"30", 300000},
        {"-0,5", -5000},       {"-0,0001", -1},        {"  12,5  ", 125000},
        {"0,00005", 1},        {"-0,00005", -1},       {"0,00004", 0},
        {"1E3", 10000000},     {"1,5e-2", 150},        {"+7", 70000},
        {"922337203685477,5807", INT64_MAX},
        {"-922337203685477,5808", INT64_MIN},
        {"922337203685477,5808", std::nullopt},
        {"", std::nullopt},    {"abc", std::nullopt},  {"1,2,3", std::nullopt},
        {"1e", std::nullopt},  {"-", std::nullopt},
    };
    for (const auto& c : cases) {
        auto v = Fixed::parse(QString::fromUtf8(c.text));
        // An assertion that stops the test, since the raw values below can be compared only when
        // both optionals are filled.
        ASSERT_EQ(v.has_value(), c.raw.has_value()) << c.text;
        if (v) {
            EXPECT_EQ(v->raw(), *c.raw) << c.text;
        }
    }
}

TEST(Fixed, WritesShortestText) {
    EXPECT_EQ(Fixed::fromRaw(1500).toString(), "0,15");
    EXPECT_EQ(Fixed(30).toString(), "30");
    EXPECT_EQ(Fixed::fromRaw(1).toString(), "0,0001");
    EXPECT_EQ(Fixed::fromRaw(-5000).toString(), "-0,5");  // negatives between -1 and 0 keep the sign
    EXPECT_EQ(Fixed::fromRaw(-1).toString(QLatin1Char('.')), "-0.0001");
    // The lowest value has no positive counterpart in 64 bits, so its digits cannot be had by
    // simply negating it.
    EXPECT_EQ(Fixed::min().toString(), "-922337203685477,5808");
    EXPECT_EQ(Fixed::max().toString(), "922337203685477,5807");
}

TEST(Fixed, RoundsHalvesToEven) {
    // 2.5 goes down to 2 and 3.5 up to 4: the even neighbour wins. Just past the half, as with
    // -0.5001, the nearer number wins.
    EXPECT_EQ(Fixed::fromRaw(25000).round(), 2);
    EXPECT_EQ(Fixed::fromRaw(35000).round(), 4);
    EXPECT_EQ(Fixed::fromRaw(-25000).round(), -2);
    EXPECT_EQ(Fixed::fromRaw(-5000).round(), 0);
    EXPECT_EQ(Fixed::fromRaw(-5001).round(), -1);
    EXPECT_EQ(Fixed::fromRaw(-5000).trunc(), 0);
    // 0.00005 is half a ten-thousandth and goes to the even 0, whereas parse turns the same
    // number, given as text, into 1.
    EXPECT_EQ(Fixed::fromDouble(0.00005).raw(), 0);
    EXPECT_EQ(Fixed::fromDouble(2.5).raw(), 25000);
}

TEST(Fixed, ArithmeticChecksTheLimits) {
    EXPECT_EQ((Fixed::fromRaw(1500) * Fixed(2)).raw(), 3000);
    EXPECT_EQ((Fixed::fromRaw(15) * Fixed::fromRaw(5000)).raw(), 8);  // 0.00075 -> 0.0008 (even)
    EXPECT_THROW(Fixed::max() + Fixed::fromRaw(1), FixedOverflow);
    EXPECT_THROW(Fixed::min() - Fixed::fromRaw(1), FixedOverflow);
    // The negative side reaches one step further than the positive, so negating the minimum
    // overflows.
    EXPECT_THROW(-Fixed::min(), FixedOverflow);
    EXPECT_THROW(Fixed::max() * Fixed(2), FixedOverflow);
    EXPECT_THROW(Fixed::fromDouble(1e300), FixedOverflow);
    // NaN has no place in the range and is reported the same way as a number that is too large.
    EXPECT_THROW(Fixed::fromDouble(std::nan("")), FixedOverflow);
    EXPECT_DOUBLE_EQ(Fixed(1) / Fixed(4), 0.25);
}

TEST(RoundTo2, HalvesAwayFromZeroByExactValue) {
    // A cent is 100 raw units. 0.125 is exact in binary and so a true half, giving 0.13; the
    // double nearest to 1.005 lies slightly below it and gives 1.00.
    const std::pair<double, int64_t> cases[] = {
        {0.125, 1300}, {-0.125, -1300}, {0.375, 3800}, {1.005, 10000}, {2.675, 26700},
        {0.0, 0},      {99.999, 1000000}, {-0.004, 0}, {1234.5649, 12345600},
    };
    for (auto [value, raw] : cases) EXPECT_EQ(RoundTo2(value).raw(), raw) << value;
}

// Money to the cent: a float rounds once as it reads, so amounts held a hair below a half cent
// round up, unlike RoundTo2, and one a hair below the half of its fifth decimal does not.
TEST(RoundMoney, HalvesAwayFromZeroAsTheAmountReads) {
    const std::pair<double, int64_t> cases[] = {
        {1.005, 10100},   {2.675, 26800},         {19761.955, 197619600}, {-0.125, -1300},
        {0.0049, 0},      {0.0075, 100},          {-0.005, -100},         {12.34449, 123400},
        {0.0, 0},         {643.5 * 0.7077, 4554000},  // 455.40495, not 455.4050 and then up
        {99.995, 1000000}, {1e6, 10000000000},
    };
    for (auto [value, raw] : cases) EXPECT_EQ(RoundMoney(value).raw(), raw) << value;
    // A Fixed holds its decimals exactly, so one raw unit decides: 19761.9550 becomes 19761.96 and
    // 19761.9549 becomes 19761.95.
    const std::pair<int64_t, int64_t> fixedCases[] = {{197619550, 197619600}, {197619549, 197619500}, {-1250, -1300}, {-49, 0}};
    for (auto [raw, rounded] : fixedCases) EXPECT_EQ(RoundMoney(Fixed::fromRaw(raw)).raw(), rounded) << raw;
}

TEST(MoneyPercent, OneRoundingOfTheExactShare) {
    struct Case {
        const char *amount, *percent, *share;
    } cases[] = {
        {"1000", "5", "50"},       {"12.30", "5", "0.62"},  // 0.615
        {"10.0049", "50", "5"},    // 5.00245: one rounding, not 5.0025 then 5.01
        {"1123.4", "5", "56.17"},  {"-12.30", "5", "-0.62"}, {"0", "7", "0"}, {"19761.96", "2.5", "494.05"},
    };
    // The amounts are parsed from text so that no binary error enters before the one rounding
    // under test.
    for (const Case& c : cases)
        EXPECT_EQ(MoneyPercent(*Fixed::parse(QString::fromLatin1(c.amount)), *Fixed::parse(QString::fromLatin1(c.percent))),
                  *Fixed::parse(QString::fromLatin1(c.share)))
            << c.amount << " × " << c.percent << " %";
    // Twice the largest amount does not fit, and the share throws instead of wrapping round.
    EXPECT_THROW(MoneyPercent(Fixed::max(), 200), FixedOverflow);
}

TEST(RoundDigits, RoundsAtAnyDigitThenReadsFourDecimals) {
    struct Case {
        int digits;
        double value;
        int64_t raw;
    } cases[] = {
        {2, 2.665, 26700},     // the double lies just above 2.665
        {0, 550.5, 5510000},   // halves away from zero, unlike the inner sizes' rounding
        {0, -0.5, -10000},     {1, 9.96, 100000},  // the carry runs into the whole part
        {6, 1.23456789, 12346},  // six decimals, then four when read back
        {3, 0.00049, 0},       {-2, 7.6, 80000},  // fewer than 0 decimals count as 0
    };
    // The value is first rounded to the given digits and then to four decimals: 1.23456789 with 6
    // digits becomes 1.234568, then 1.2346, which is raw 12346.
    for (const Case& c : cases) EXPECT_EQ(RoundDigits(15, c.digits, c.value).raw(), c.raw) << c.digits << " " << c.value;
    EXPECT_THROW(RoundDigits(15, 2, 1e18), FixedOverflow);  // beyond about 9.2e14
    EXPECT_THROW(RoundDigits(15, 2, std::nan("")), FixedOverflow);
}

}  // namespace
