
#include <gtest/gtest.h>

#include "db/decimal_round.h"
#include <limits>

using namespace orv;

// Money is rounded by its decimal value, halves away from zero, to the double a typed figure
// gives: the sums and products that carry binary noise round as their decimal figures do.
TEST(DecimalRound, HalvesGoAwayFromZeroByTheDecimalValueNotItsBinaryImage)
{
    struct Case {
        const char* what;
        double value;
        int decimals;
        double expected;
    };
    const Case cases[] = {
        {"1.425 (binary 1.42499...) is a half", 1.425, 2, 1.43},
        {"1.805", 1.805, 2, 1.81},
        {"1.005", 1.005, 2, 1.01},
        {"2.675", 2.675, 2, 2.68},
        {"a negative half", -1.425, 2, -1.43},
        {"a negative half to a whole", -2.5, 0, -3},
        {"a positive half to a whole", 2.5, 0, 3},
        {"below a half stays", 1.4249, 2, 1.42},
        {"a product: 1.50 less 5 %", 1.50 * 0.95, 2, 1.43},
        {"a product: 1.90 less 5 %", 1.90 * 0.95, 2, 1.81},
        {"a sum just under a cent: 10.70 + 0.10 + 0.20", 10.70 + 0.10 + 0.20, 2, 11.00},
        {"0.1 + 0.2", 0.1 + 0.2, 2, 0.30},
        {"noise above: 7.300000000000001", 7.300000000000001, 9, 7.3},
        {"noise of a negative: -15.870000000000001", -15.870000000000001, 9, -15.87},
        {"a remainder of noise is nothing", 0.3 - 0.1 - 0.2, 9, 0},
        {"a billionth half", -0.0000000006, 9, -0.000000001},
        {"a large amount keeps its cents", 123456789012.345, 2, 123456789012.35},
        {"beyond fifteen digits nothing is left to decide", 1234567890123456.0, 2, 1234567890123456.0},
        {"zero", 0.0, 2, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundTo(c.value, c.decimals), c.expected) << c.what << ": " << c.value;
    // The cent and the noise helpers are the same rounding.
    EXPECT_EQ(roundCents(10.70 + 0.10 + 0.20), 11.0);
    EXPECT_EQ(roundNoise(7.300000000000001), 7.3);
    // What is no number stays as it is.
    EXPECT_TRUE(std::isnan(roundCents(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(roundCents(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

// Scales that are no power of ten, and the price rules' halves, which go up.
TEST(DecimalRound, OtherScalesAndHalvesUp)
{
    EXPECT_EQ(roundToScale(0.125, 4), 0.25);
    EXPECT_EQ(roundToScale(1234.5678, 1000), 1234.568);
    EXPECT_EQ(roundToScale(125, 0.1), 130);
    EXPECT_EQ(roundToScale(-2.5, 1, Halves::Up), -2);
    EXPECT_EQ(roundToScale(2.5, 1, Halves::Up), 3);
    EXPECT_EQ(roundToScale(1.005, 100, Halves::Up), 1.01);
    EXPECT_EQ(roundToScale(-1.005, 100, Halves::Up), -1.0);
}
