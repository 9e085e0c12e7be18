#include "common/text/leading_number.h"

#include <QByteArray>
#include <limits>

namespace orv {

double leadingNumber(const QString& text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        // Only ASCII can belong to a number; anything else ends it.
        compact.append(c.unicode() < 128 ? char(c.unicode()) : '\x01');
    }
    QByteArray number;
    int i = 0;
    const int n = int(compact.size());
    if (i < n && (compact[i] == '+' || compact[i] == '-'))
        number.append(compact[i++]);
    bool point = false;
    bool digit = false;
    for (; i < n; ++i) {
        const char c = compact[i];
        if (c >= '0' && c <= '9') {
            number.append(c);
            digit = true;
        } else if (c == '.' && !point) {
            number.append(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digit)
        return 0;
    if (i < n && (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
        int j = i + 1;
        QByteArray exponent("e");
        if (j < n && (compact[j] == '+' || compact[j] == '-'))
            exponent.append(compact[j++]);
        bool expDigit = false;
        for (; j < n && compact[j] >= '0' && compact[j] <= '9'; ++j) {
            exponent.append(compact[j]);
            expDigit = true;
        }
        if (expDigit)
            number.append(exponent);
    }
    // Read in the C form whatever the process locale; the only failure left is a number beyond
    // the range of a double.
    bool ok = false;
    const double d = number.toDouble(&ok);
    if (!ok && number.contains("e-"))
        return 0;   // too small for a double
    if (!ok)
        return number.startsWith('-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return d;
}

} // namespace orv
