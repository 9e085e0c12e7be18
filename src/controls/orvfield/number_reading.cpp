/*
 * Turns typed text into a double, leniently: stray trailing characters end the number instead of
 * failing it. readValue settles blank, "-" and percent texts and passes the rest to leadingNumber,
 * which goes to integerInBase for a prefixed integer or rebuilds the number in ASCII for
 * parseCDouble. An empty result means overflow to infinity; text without digits gives 0.
 */
#include "orvfield/number_reading.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace number_reading {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int digitValue(QChar c)
{
    const char16_t u = c.toLower().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Stops at the first character that is no digit of the base, so "1G" in base 16 gives 1 and an
// empty text gives 0. Summing in a double avoids integer wraparound, but above 2^53 the low digits
// are rounded.
std::optional<double> integerInBase(const QString& digits, int base)
{
    double value = 0;
    for (QChar c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || digit >= base)
            break;
        value = value * base + digit;
    }
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

// strtod of the "C" locale: the process locale may use another decimal point.
double parseCDouble(const QByteArray& ascii)
{
    // Created on the first call and kept for the life of the process.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(ascii.constData(), nullptr, cLocale);
}

} // namespace

std::optional<double> leadingNumber(const QString& text, QChar decimalPoint)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (!isBlank(c))
            compact.append(c);

    if (compact.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return integerInBase(compact.mid(2), 16);
    if (compact.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return integerInBase(compact.mid(2), 8);

    QByteArray ascii;
    int i = 0;
    const int n = int(compact.size());
    if (i < n && (compact[i] == QLatin1Char('+') || compact[i] == QLatin1Char('-')))
        ascii.append(char(compact[i++].toLatin1()));
    bool seenPoint = false;
    bool seenDigit = false;
    for (; i < n; ++i) {
        const QChar c = compact[i];
        if (isDigit(c)) {
            ascii.append(char(c.toLatin1()));
            seenDigit = true;
        } else if (!seenPoint && (c == QLatin1Char('.') || c == decimalPoint)) {
            ascii.append('.');
            seenPoint = true;
        } else {
            break;
        }
    }
    // Covers "abc", "." and "-.", so strtod is not handed a text without digits.
    if (!seenDigit)
        return 0.0;
    // D is rewritten as e, which strtod knows: "1D3" becomes "1e3", 1000. An exponent mark without
    // digits is dropped, so "5e+" reads as 5.
    if (i < n && QStringLiteral("EeDd").contains(compact[i])) {
        int j = i + 1;
        QByteArray exponent("e");
        if (j < n && (compact[j] == QLatin1Char('+') || compact[j] == QLatin1Char('-')))
            exponent.append(char(compact[j++].toLatin1()));
        const int firstDigit = j;
        while (j < n && isDigit(compact[j]))
            exponent.append(char(compact[j++].toLatin1()));
        if (j > firstDigit)
            ascii.append(exponent);
    }
    // "1e400" becomes infinity and is refused.
    const double value = parseCDouble(ascii);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

std::optional<double> readValue(const QString& text, QChar decimalPoint)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-"))
        trimmed = QStringLiteral("0");
    // "50%" gives 0.5; a lone "%" leaves an empty text and gives 0.
    if (trimmed.endsWith(QLatin1Char('%'))) {
        const auto number = leadingNumber(trimmed.chopped(1), decimalPoint);
        if (!number)
            return std::nullopt;
        return *number / 100.0;
    }
    return leadingNumber(trimmed, decimalPoint);
}

} // namespace number_reading
