/*
 * Spells money amounts by cutting the rounded amount into groups of three digits and writing each
 * nonzero group, from billions down to units, out of a word table picked by language.
 * amountInWords does the range check and the splitting, groupWords the grammar of one group.
 * amountInWordsWithCents rounds to cents first, hands the whole part to amountInWords and appends
 * the names and the two cent digits.
 */
#include "platform/report/amount_words.h"

#include "db/decimal_round.h"



#include <cmath>

namespace orv::report {

namespace {

// The words of one language, indexed by the number they stand for. Each nonempty word ends in a
// blank, so groupWords joins them without separators, and slots with nothing to say hold empty
// strings.
struct Words {
    const char* units[20];
    const char* tens[10];
    const char* hundreds[10];
    const char* scales[5][3];   // by group: one, few, many
    // Null in a language without feminine forms; groupWords tests this pointer before it uses
    // either feminine word.
    const char* feminineOne;
    const char* feminineTwo;
};

const Words kEnglish{
    {"", "One ", "Two ", "Three ", "Four ", "Five ", "Six ", "Seven ", "Eight ", "Nine ", "Ten ", "Eleven ", "Twelve ", "Thirteen ", "Fourteen ",
     "Fifteen ", "Sixteen ", "Seventeen ", "Eighteen ", "Nineteen "},
    {"", "", "Twenty ", "Thirty ", "Forty ", "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "},
    {"", "One Hundred ", "Two Hundred ", "Three Hundred ", "Four Hundred ", "Five Hundred ", "Six Hundred ", "Seven Hundred ", "Eight Hundred ",
     "Nine Hundred "},
    {{"", "", ""}, {"", "", ""}, {"Thousand ", "Thousand ", "Thousand "}, {"Million ", "Million ", "Million "}, {"Billion ", "Billion ", "Billion "}},
    nullptr,
    nullptr};

const Words kRussian{
    {"", "один ", "два ", "три ", "четыре ", "пять ", "шесть ", "семь ", "восемь ", "девять ", "десять ", "одиннадцать ", "двенадцать ",
     "тринадцать ", "четырнадцать ", "пятнадцать ", "шестнадцать ", "семнадцать ", "восемнадцать ", "девятнадцать "},
    {"", "", "двадцать ", "тридцать ", "сорок ", "пятьдесят ", "шестьдесят ", "семьдесят ", "восемьдесят ", "девяносто "},
    {"", "сто ", "двести ", "триста ", "четыреста ", "пятьсот ", "шестьсот ", "семьсот ", "восемьсот ", "девятьсот "},
    {{"", "", ""}, {"", "", ""}, {"тысяча ", "тысячи ", "тысяч "}, {"миллион ", "миллиона ", "миллионов "}, {"миллиард ", "миллиарда ", "миллиардов "}},
    "одна ",
    "две "};

const Words kUkrainian{
    {"", "один ", "два ", "три ", "чотири ", "п`ять ", "шість ", "сім ", "вісім ", "дев`ять ", "десять ", "одинадцять ", "дванадцять ",
     "тринадцять ", "чотирнадцять ", "п`ятнадцять ", "шістнадцять ", "сімнадцять ", "вісімнадцять ", "дев`ятнадцять "},
    {"", "", "двадцять ", "тридцять ", "сорок ", "п`ятдесят ", "шістдесят ", "сімдесят ", "вісімдесят ", "дев`яносто "},
    {"", "сто ", "двісті ", "триста ", "чотириста ", "п`ятсот ", "шістсот ", "сімсот ", "вісімсот ", "дев`ятсот "},
    {{"", "", ""}, {"", "", ""}, {"тисяча ", "тисячі ", "тисяч "}, {"мільйон ", "мільйони ", "мільйонів "}, {"мільярд ", "мільярди ", "мільярдів "}},
    "одна ",
    "дві "};

const Words& wordsOf(WordsLanguage language)
{
    switch (language) {
    case WordsLanguage::Russian: return kRussian;
    case WordsLanguage::Ukrainian: return kUkrainian;
    case WordsLanguage::English: break;
    }
    return kEnglish;
}

QString word(const char* text)
{
    return QString::fromUtf8(text);
}

// One group of three digits with its scale word; group 1 is the units.
QString groupWords(int g, int group, const Words& w, bool feminineCurrency)
{
    const int h = g / 100;
    const int t = (g - 100 * h) / 10;
    // 115 gives h 1, t 1, u 15 and, as tens[1] is empty, "One Hundred Fifteen "; 342 gives h 3, t
    // 4, u 2.
    const int u = t >= 2 ? g % 10 : g % 100;   // 10 to 19 stay whole
    QString out = word(w.hundreds[h]) + word(w.tens[t]);
    // The thousand is feminine, millions and billions masculine, the units agree with the
    // currency.
    const bool feminine = w.feminineOne && (group == 2 || (group == 1 && feminineCurrency));
    if (feminine && u == 1)
        out += word(w.feminineOne);
    else if (feminine && u == 2)
        out += word(w.feminineTwo);
    else
        out += word(w.units[u]);
    // 21 thousand has u 1 and takes "тысяча", while 11 thousand has u 11 and takes "тысяч".
    const int form = u == 1 ? 0 : (u >= 2 && u <= 4 ? 1 : 2);
    return out + word(w.scales[group][form]);
}

} // namespace

QString amountInWords(double amount, WordsLanguage language, bool feminineCurrency, bool* overrun)
{
    if (overrun)
        *overrun = false;
    if (amount == 0)
        return {};
    // A fraction rounds into the units (999.7 is one thousand).
    const double whole = std::nearbyint(amount);
    // The upper bound is tested on the rounded value: 999999999999.7 rounds to thirteen digits,
    // and the four groups hold twelve.
    if (amount < 0 || whole >= 1e12) {
        if (overrun)
            *overrun = true;
        return {};
    }
    long long rest = static_cast<long long>(whole);
    int groups[5] = {0, 0, 0, 0, 0};
    // Lowest group first: 1002003 gives groups[1] = 3, groups[2] = 2, groups[3] = 1. Slot 0 stays
    // unused so that the index matches w.scales.
    for (int group = 1; group <= 4; ++group, rest /= 1000)
        groups[group] = static_cast<int>(rest % 1000);
    const Words& w = wordsOf(language);
    QString out;
    // A zero group is skipped together with its scale word, so 1000000 is "One Million " with no
    // thousands.
    for (int group = 4; group >= 1; --group)
        if (groups[group] != 0)
            out += groupWords(groups[group], group, w, feminineCurrency);
    // An amount such as 0.3 rounds to no groups at all, and the empty text has no first letter to
    // change.
    if (!out.isEmpty())
        out[0] = out.at(0).toUpper();
    return out;
}

QString amountInWordsWithCents(double amount, WordsLanguage language, bool feminineCurrency, const QString& moneyName,
                               const QString& centName, bool* overrun)
{
    // The words say the amount to the cent: 10.999999999999998 is eleven, 00.
    const double total = roundCents(amount);
    const double whole = std::floor(total);
    // Rounded, not cut: 0.29 * 100 is 28.999999999999996 in floating point and would lose a cent.
    const int cents = static_cast<int>(std::lround((total - whole) * 100));
    const QString cc = (QStringLiteral("0") + QString::number(cents)).right(2);
    // The words already end in a blank, so two blanks stand before the currency name; a whole part
    // of 0 leaves just one.
    return amountInWords(whole, language, feminineCurrency, overrun) + QLatin1Char(' ') + moneyName.trimmed() + QLatin1Char(' ') + cc +
           QLatin1Char(' ') + centName;
}

} // namespace orv::report
