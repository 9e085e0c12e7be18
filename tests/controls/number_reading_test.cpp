/*
 * Checks how a number is read from the start of a text that may carry trailing letters, blanks, a
 * percent sign, an exponent or a radix prefix. The table runs with the default decimal point, and
 * a separate test passes a comma as a second one. The result is an optional, so an unusable number
 * can be told apart from zero.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "orvfield/number_reading.h"

namespace {

struct ReadCase
{
    const char* text;
    std::optional<double> expected; // empty: the reading reports an error
};
inline void PrintTo(const ReadCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }


class ReadValueTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadValueTest, ReadsTheLeadingNumber)
{
    const ReadCase& c = GetParam();
    const auto result = number_reading::readValue(QString::fromUtf8(c.text));
    // Stops the test when just one side has a value, so the dereference below cannot touch an
    // empty optional.
    ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.text;
    if (c.expected) {
        EXPECT_DOUBLE_EQ(*result, *c.expected) << c.text;
    }
}

// Text without a leading number reads as 0, and only overflow is an error: 1e999 has no result
// while 1e-999 gives 0. Blanks between digits are skipped, D works as an exponent mark, and a
// percent sign divides by 100, so 1500% gives 15.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadValueTest,
    ::testing::Values(ReadCase{"12.5kg", 12.5}, ReadCase{"1,5", 1.0}, ReadCase{"abc", 0.0}, ReadCase{"15%", 0.15},
                      ReadCase{"", 0.0}, ReadCase{"   ", 0.0}, ReadCase{"-", 0.0}, ReadCase{"  -7.25  ", -7.25},
                      ReadCase{"+3", 3.0}, ReadCase{"1 2\t3", 123.0}, ReadCase{".5", 0.5}, ReadCase{"-.5", -0.5},
                      ReadCase{"5.", 5.0}, ReadCase{"12.5.3", 12.5}, ReadCase{"1e3", 1000.0}, ReadCase{"2D2", 200.0},
                      ReadCase{"1e", 1.0}, ReadCase{"1e+", 1.0}, ReadCase{"1.5e-2x", 0.015}, ReadCase{"&HFF", 255.0},
                      ReadCase{"&o17", 15.0}, ReadCase{"&H", 0.0}, ReadCase{"--5", 0.0}, ReadCase{"%", 0.0},
                      ReadCase{"1e999", std::nullopt}, ReadCase{"-1e999%", std::nullopt}, ReadCase{"1e-999", 0.0},
                      ReadCase{"12abc", 12.0}, ReadCase{"1500%", 15.0}));

TEST(ReadValue, TakesTheLocalesDecimalPointBesidesThePoint)
{
    EXPECT_DOUBLE_EQ(*number_reading::readValue(QStringLiteral("1,5"), QLatin1Char(',')), 1.5);
    EXPECT_DOUBLE_EQ(*number_reading::readValue(QStringLiteral("1.5"), QLatin1Char(',')), 1.5);
    // The second separator ends the number, so the last 5 is ignored.
    EXPECT_DOUBLE_EQ(*number_reading::readValue(QStringLiteral("1,5,5"), QLatin1Char(',')), 1.5);
}

} // namespace
