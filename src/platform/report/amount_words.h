#pragma once
#include <QString>

namespace orv::report {

// The languages amounts are spelled out in.
enum class WordsLanguage { English, Russian, Ukrainian };

// A whole, non-negative amount below 10^12 in words, each word followed by one blank and the
// first letter upper case ("One Hundred Fifteen "); 0 gives the empty text. feminineCurrency
// says the currency unit is feminine, which is what 1 and 2 of the units group agree with in
// Russian and Ukrainian. An amount out of range gives the empty text and sets *overrun.
QString amountInWords(double amount, WordsLanguage language, bool feminineCurrency, bool* overrun = nullptr);

// The whole part in words, then the currency name, the cents as two digits and the cent
// name, each after one blank: "One  USD 05 c.".
QString amountInWordsWithCents(double amount, WordsLanguage language, bool feminineCurrency, const QString& moneyName,
                               const QString& centName, bool* overrun = nullptr);

} // namespace orv::report
