/*
 * Checks how numbers become text, with a picture pattern through formatValue and without one
 * through plainText. Each FormatCase runs through a single parameterized test that formats in US
 * English and compares the whole string. A separate test uses the Russian locale to show that the
 * separator follows the locale argument. The cases share no state.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "locale_scope.h"
#include "orvfield/number_format.h"

namespace {

struct FormatCase
{
    double value;
    const char* pattern;
    const char* expected;
};
// GoogleTest finds this by argument lookup, so a failing case is named by its value and pattern
// instead of a dump of raw bytes.
inline void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.value << " as \"" << c.pattern << '"'; }


class FormatValueTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueTest, ShowsThePattern)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(number_format::formatValue(c.value, QString::fromUtf8(c.pattern), LocaleScope::usEnglish()),
              QString::fromUtf8(c.expected))
        << c.value << " " << c.pattern;
}

// The double nearest 2.675 lies slightly below it, so the expected 2.68 needs rounding by decimal
// digits, with halves going away from zero. A second section formats the absolute value: -3 under
// 0.00;(0.00) gives (3.00) with no minus sign added.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatValueTest,
    ::testing::Values(FormatCase{5, "0.00", "5.00"}, FormatCase{7.5, "0.00", "7.50"}, FormatCase{2.675, "0.00", "2.68"},
                      FormatCase{-2.675, "0.00", "-2.68"}, FormatCase{-0.001, "0.00", "0.00"},
                      FormatCase{1.0005, "0.000", "1.001"}, FormatCase{0.1234, "0.00%", "12.34%"},
                      FormatCase{15, "0.00%", "1500.00%"}, FormatCase{0.5, "0", "1"}, FormatCase{0.4, "0", "0"},
                      FormatCase{9.996, "0.00", "10.00"}, FormatCase{1234567.891, "#,##0.00", "1,234,567.89"},
                      FormatCase{0.5, "#.##", ".5"}, FormatCase{3, "0.##", "3"}, FormatCase{12, "\"No. \"0", "No. 12"},
                      FormatCase{1e20, "0", "100000000000000000000"}, FormatCase{5, "", "5"},
                      FormatCase{0.1 + 0.2, "", "0.3"}, FormatCase{1234567.5, "", "1234567.5"},
                      // The program's own money pattern: a section for positive values, one for negative.
                      FormatCase{40, "#,##0.00;-#,##0.00", "40.00"}, FormatCase{-1234.5, "#,##0.00;-#,##0.00", "-1,234.50"},
                      FormatCase{-3, "0.00;(0.00)", "(3.00)"}, FormatCase{0, "0.00;-0.00;\"none\"", "none"},
                      FormatCase{-3, "0.00;", "-3.00"}));

TEST(PlainText, UsesTheLocalesSeparatorWithoutGrouping)
{
    EXPECT_EQ(number_format::plainText(1234.5, LocaleScope::russian()), QStringLiteral("1234,5"));
    EXPECT_EQ(number_format::plainText(1234.5, LocaleScope::usEnglish()), QStringLiteral("1234.5"));
    // The expected text stops at fifteen digits; more would start to show the binary error of the
    // double.
    EXPECT_EQ(number_format::plainText(1.0 / 3, LocaleScope::usEnglish()), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(number_format::formatValue(0.5, QStringLiteral("0.00"), LocaleScope::russian()), QStringLiteral("0,50"));
}

} // namespace
