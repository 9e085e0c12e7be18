/*
 * Checks the spelling of amounts in English, Russian and Ukrainian against fixed expected texts,
 * first the words alone with their overrun flag, then the words joined to a currency name and
 * two-digit cents. Spelled words end in a space, which callers appending text must count on; zero
 * gives an empty text.
 */
#include <gtest/gtest.h>

#include "platform/report/amount_words.h"

namespace orv::report::test {
namespace {

TEST(AmountWords, SpellsGroupsWithGenderAndPluralForms)
{
    using L = WordsLanguage;
    struct Case {
        double amount;
        L language;
        // Reaches only the last three digits: 1 turns from "Один" to "Одна", but 2000000 stays
        // "Два миллиона" either way, and thousands are feminine even with false.
        bool feminine;
        const char* words;
    };
    const std::vector<Case> cases{
        {0, L::English, false, ""},
        {0.3, L::English, false, ""},
        {115, L::English, false, "One Hundred Fifteen "},
        {21, L::English, false, "Twenty One "},
        {1000001, L::English, false, "One Million One "},
        {999999999999, L::English, false, "Nine Hundred Ninety Nine Billion Nine Hundred Ninety Nine Million Nine Hundred Ninety Nine Thousand "
                                          "Nine Hundred Ninety Nine "},
        {1000, L::Russian, false, "Одна тысяча "},
        {22000, L::Russian, false, "Двадцать две тысячи "},
        {11000, L::Russian, false, "Одиннадцать тысяч "},
        {5000, L::Russian, false, "Пять тысяч "},
        {1, L::Russian, false, "Один "},
        {1, L::Russian, true, "Одна "},
        {2, L::Russian, false, "Два "},
        {2, L::Russian, true, "Две "},
        {2000000, L::Russian, true, "Два миллиона "},
        {2000000, L::Russian, false, "Два миллиона "},
        {1012, L::Russian, false, "Одна тысяча двенадцать "},
        {2000, L::Ukrainian, false, "Дві тисячі "},
        {3000000, L::Ukrainian, false, "Три мільйони "},
        {5000000000, L::Ukrainian, false, "П`ять мільярдів "},
        {41, L::Ukrainian, true, "Сорок одна "},
    };
    for (const Case& c : cases) {
        // Starts at the opposite of the expected result, so a call that leaves the flag unwritten
        // fails.
        bool overrun = true;
        EXPECT_EQ(amountInWords(c.amount, c.language, c.feminine, &overrun), QString::fromUtf8(c.words)) << c.amount;
        EXPECT_FALSE(overrun) << c.amount;
    }
    // 1e12 is the first amount too large, one above the longest case spelled; -0.3 is refused
    // although 0.3 passes as empty.
    for (double out : {1e12, -1.0, -0.3}) {
        bool overrun = false;
        EXPECT_EQ(amountInWords(out, L::Russian, false, &overrun), QString()) << out;
        EXPECT_TRUE(overrun) << out;
    }
}

TEST(AmountWords, CentsFollowTheCurrencyAsTwoDigits)
{
    // Blanks around the currency name collapse to one on each side.
    EXPECT_EQ(amountInWordsWithCents(0.05, WordsLanguage::Russian, false, QStringLiteral(" руб. "), QStringLiteral("коп.")),
              QString::fromUtf8(" руб. 05 коп."));
    // Two spaces here: the words' own trailing one and the separator.
    EXPECT_EQ(amountInWordsWithCents(21.5, WordsLanguage::English, false, QStringLiteral("USD"), QStringLiteral("c.")),
              QStringLiteral("Twenty One  USD 50 c."));
    EXPECT_EQ(amountInWordsWithCents(-3, WordsLanguage::English, false, QStringLiteral("USD"), QStringLiteral("c.")), QStringLiteral(" USD 00 c."));
}

} // namespace
} // namespace orv::report::test
