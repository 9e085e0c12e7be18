/*
 * Turns numbers into text by a pattern such as "#,##0.00", or with up to 15 significant digits
 * when the pattern is empty or the value not finite. formatValue first picks the section for the
 * sign and calls itself with it; parsePattern then splits that section, and roundedDigits supplies
 * the decimal digits as strings. From there on the work is on text: zeros are filled in or cut,
 * thousands separated, and the sign and literal text put around the number.
 */
#include "orvfield/number_format.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace number_format {

namespace {

// What one section asks for: the literal text on both sides and the digits between. "0.0##" gives
// minInteger 1, minFraction 1 and maxFraction 3; integer digits have no upper limit.
struct Pattern
{
    QString prefix;
    QString suffix;
    int minInteger = 0;
    bool grouping = false;
    int minFraction = 0;
    int maxFraction = 0;
    bool hasPoint = false;
    bool percent = false;
};

bool isPlace(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// Splits the pattern into its literal text and the digit places between.
Pattern parsePattern(const QString& text)
{
    Pattern pattern;
    enum { Before, Integer, Fraction, After } part = Before;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QString literal;
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            literal = text[++i];
        } else if (c == QLatin1Char('"')) {
            const int end = int(text.indexOf(QLatin1Char('"'), i + 1));
            const int stop = end < 0 ? int(text.size()) : end;
            literal = text.mid(i + 1, stop - i - 1);
            i = stop;
        } else if ((part == Before || part == Integer) && (isPlace(c) || (c == QLatin1Char(',') && part == Integer))) {
            // A comma means grouping only after the first digit place; before it, it is prefix
            // text.
            part = Integer;
            if (c == QLatin1Char('0'))
                ++pattern.minInteger;
            else if (c == QLatin1Char(','))
                pattern.grouping = true;
            continue;
        } else if ((part == Before || part == Integer) && c == QLatin1Char('.')) {
            part = Fraction;
            pattern.hasPoint = true;
            continue;
        } else if (part == Fraction && isPlace(c)) {
            ++pattern.maxFraction;
            // A "0" after a "#" makes the earlier places required too: "0.#0" needs two digits.
            if (c == QLatin1Char('0'))
                pattern.minFraction = pattern.maxFraction;
            continue;
        } else {
            // Only a bare % scales the value; a quoted or escaped one is plain text.
            if (c == QLatin1Char('%'))
                pattern.percent = true;
            literal = c;
        }
        // Literal text after the first place ends the number, so in "0-0" the second 0 is copied
        // as text.
        if (part == Integer || part == Fraction)
            part = After;
        (part == Before ? pattern.prefix : pattern.suffix) += literal;
    }
    return pattern;
}

// The decimal digits of a non-negative value rounded to `places` fraction digits,
// taken from its 15 significant digits so that 2.675 rounds to 2.68 as written.
// Returns the integer digits and the fraction digits.
std::pair<QString, QString> roundedDigits(double value, int places)
{
    const QString scientific = QString::number(value, 'e', 14); // d.dddddddddddddde±x
    const int ePos = int(scientific.indexOf(QLatin1Char('e')));
    const int exponent = scientific.mid(ePos + 1).toInt();
    QString mantissa = scientific.left(ePos);
    mantissa.remove(QLatin1Char('.'));

    // digits[k] holds the digit of the power (high - k).
    const int high = std::max(exponent, 0);
    // For 2.675 and two places, high is 0 and count is 3: digits holds 2, 6, 7 and roundDigit is
    // the 5 that follows, which carries the 7 to 8.
    const int count = high + places + 1;
    std::vector<int> digits(count, 0);
    int roundDigit = 0;
    for (int m = 0; m < mantissa.size(); ++m) {
        const int power = exponent - m;
        const int index = high - power;
        const int digit = mantissa[m].unicode() - u'0';
        if (index >= 0 && index < count)
            digits[index] = digit;
        else if (index == count)
            roundDigit = digit;
    }
    bool carry = roundDigit >= 5;
    for (int k = count - 1; k >= 0 && carry; --k) {
        digits[k] = (digits[k] + 1) % 10;
        carry = digits[k] == 0;
    }
    // With 9.99 to one place both nines turn to 0 and the carry is left over, giving the leading 1
    // of 10.0.
    QString integer = carry ? QStringLiteral("1") : QString();
    for (int k = 0; k <= high; ++k)
        integer += QChar(u'0' + digits[k]);
    QString fraction;
    for (int k = high + 1; k < count; ++k)
        fraction += QChar(u'0' + digits[k]);
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    return {integer, fraction};
}

QString groupThousands(const QString& digits, const QString& separator)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // Counted from the right: 1234567 gets a separator before the 2 and the 5, and i > 0 keeps
        // one from leading 123.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

} // namespace

QString plainText(double value, const QLocale& locale)
{
    QLocale plain(locale);
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 15);
}

QString formatValue(double value, const QString& patternText, const QLocale& locale)
{
    if (patternText.isEmpty() || !std::isfinite(value))
        return plainText(value, locale);
    // A pattern of sections: the first for positive values, the second (when given) for negative
    // ones, written for the value without its sign, the third (when given) for zero.
    const QStringList sections = patternText.split(QLatin1Char(';'));
    if (sections.size() > 1) {
        // With "0;(0)", -5 goes on as 5 and shows as (5). The section handed on holds no
        // semicolon, so the recursion is one level deep.
        if (value < 0 && !sections.at(1).isEmpty())
            return formatValue(-value, sections.at(1), locale);
        if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
            return formatValue(0, sections.at(2), locale);
        return formatValue(value, sections.at(0), locale);
    }
    const Pattern pattern = parsePattern(patternText);
    const double shown = std::fabs(pattern.percent ? value * 100.0 : value);
    auto [integer, fraction] = roundedDigits(shown, pattern.maxFraction);

    const auto nonZero = [](QChar c) { return c != QLatin1Char('0'); };
    // Judged on the rounded digits, so -0.001 under "0.00" shows 0.00 without a minus.
    const bool isZero = integer == QLatin1String("0") && std::none_of(fraction.begin(), fraction.end(), nonZero);
    // A lone 0 is dropped and comes back only through minInteger: 0.5 is ".5" under "#.##" but
    // "0.5" under "0.##".
    if (integer == QLatin1String("0"))
        integer.clear();
    while (integer.size() < pattern.minInteger)
        integer.prepend(QLatin1Char('0'));
    // Grouping follows the filling, so added zeros are grouped too: 5 under "0,000" is 0,005 where
    // the separator is a comma.
    if (pattern.grouping)
        integer = groupThousands(integer, locale.groupSeparator());
    while (fraction.size() > pattern.minFraction && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString number = integer;
    if (!fraction.isEmpty())
        number += locale.decimalPoint() + fraction;
    // The minus goes before the prefix: -5 under "$0" is -$5.
    const QString sign = (value < 0 && !isZero) ? QStringLiteral("-") : QString();
    return sign + pattern.prefix + number + pattern.suffix;
}

} // namespace number_format
