/*
 * Turns the command line's text into two integers: readCommandLine cuts it once and readNumber
 * reads each part, giving 0 instead of failing. "740 1" gives bottom position 740 and language 1.
 */
#include "news_command_line.h"

#include <cmath>
#include <limits>

int readNumber(const QString& text)
{
    QString number;
    bool point = false;
    bool exponent = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        // A sign counts only at the start or right after the exponent's letter, so "5-3" reads as
        // 5.
        const bool sign = (c == QLatin1Char('-') || c == QLatin1Char('+')) &&
                          (number.isEmpty() || number.endsWith(QLatin1Char('e')) || number.endsWith(QLatin1Char('E')));
        if (c.isDigit() || sign)
            number += c;
        else if (c == QLatin1Char('.') && !point && !exponent)
            point = true, number += c;
        else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && !exponent && !number.isEmpty())
            exponent = true, number += c;
        else
            break;
    }
    // The collected text can still be incomplete: "12e" does not convert and gives 0.
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    const double rounded = std::nearbyint(value);  // the default rounding: halves to even
    // Checked before the cast, because converting a double outside int's range is undefined.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return 0;
    return int(rounded);
}

NewsCommandLine readCommandLine(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    NewsCommandLine out;
    if (blank < 0) {
        out.language = readNumber(text);
    } else {
        out.bottomPosition = readNumber(text.left(blank));
        out.language = readNumber(text.mid(blank + 1));
    }
    return out;
}
