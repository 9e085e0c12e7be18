/*
 * Feeds texts to importedDecimal and checks both answers it gives, the optional number and the
 * problem text, then calls importedNumberProblem directly for values that a text would not
 * deliver.
 */
#include "common/text/imported_number.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// What a decimal of a file reads as, or why it is refused.
TEST(ImportedNumber, ReadsAmountsAndRefusesWhatNoAmountCanBe)
{
    struct Case {
        const char* text;
        Sign sign;
        double value;         // when taken
        const char* problem;  // when refused
    };
    // An empty text is taken as 0, and blanks inside a number are dropped. The limit itself, 1e12,
    // is accepted; 1e308 is finite but beyond it, while 1e400 overflows and gets the other
    // message.
    const Case cases[] = {
        {"", Sign::NotNegative, 0, ""},
        {" 1 250.5 ", Sign::NotNegative, 1250.5, ""},
        {"12,50", Sign::NotNegative, 12, ""},   // a comma ends the number, as the rule has it
        {"15/A", Sign::NotNegative, 15, ""},
        {"-.5", Sign::Any, -0.5, ""},
        {"1e12", Sign::NotNegative, 1e12, ""},
        {"abc", Sign::Any, 0, "is no number"},
        {"nan", Sign::Any, 0, "is no number"},
        {"inf", Sign::Any, 0, "is no number"},
        {"-", Sign::Any, 0, "is no number"},
        {".e5", Sign::Any, 0, "is no number"},
        {"1e308", Sign::Any, 0, "is beyond 1000000000000"},
        {"-1.1e12", Sign::Any, 0, "is beyond 1000000000000"},
        {"1e400", Sign::Any, 0, "is not a finite number"},
        {"-3", Sign::NotNegative, 0, "is below zero"},
        {"-3", Sign::Any, -3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts non-empty so that a successful read has to clear it.
        QString problem = QStringLiteral("left over");
        const std::optional<double> v = importedDecimal(QString::fromLatin1(c.text), c.sign, problem);
        EXPECT_EQ(problem, QString::fromLatin1(c.problem));
        EXPECT_EQ(v.has_value(), !*c.problem);
        EXPECT_EQ(v.value_or(0), c.value);
    }
    EXPECT_EQ(importedNumberProblem(std::nan("")), QStringLiteral("is not a finite number"));
    // Negative zero does not compare below zero, so it passes even where negatives are refused.
    EXPECT_EQ(importedNumberProblem(-0.0, Sign::NotNegative), QString());
}

} // namespace
