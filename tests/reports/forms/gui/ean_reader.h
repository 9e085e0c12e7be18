#pragma once
#include <QList>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>

namespace orv::test {

// Reads an EAN-13 or EAN-8 symbol back from the bars a barcode printed: the narrowest bar is one
// module, the modules between the first bar and the last are rebuilt, and each digit's seven
// modules are looked up in the symbology's tables (the first digit of EAN-13 from the pattern
// of odd and even sets on the left). Answers the digits, or an empty text for anything that is
// no well-formed EAN symbol.
inline QString readEan(QList<QRectF> bars)
{
    if (bars.isEmpty())
        return {};
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    double module = bars.first().width();
    for (const QRectF& b : bars)
        module = std::min(module, b.width());
    const double start = bars.first().left();
    const int count = int(std::lround((bars.last().right() - start) / module));
    QString modules(count, QLatin1Char('0'));
    for (const QRectF& b : bars) {
        const int from = int(std::lround((b.left() - start) / module));
        const int to = int(std::lround((b.right() - start) / module));
        for (int i = from; i < to && i < count; ++i)
            modules[i] = QLatin1Char('1');
    }
    const int digits = count == 95 ? 12 : count == 67 ? 8 : 0;
    if (digits == 0)
        return {};
    static const char* const odd[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                      "0110001", "0101111", "0111011", "0110111", "0001011"};
    auto complement = [](QString s) {
        for (QChar& c : s)
            c = c == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
        return s;
    };
    auto reversed = [](QString s) {
        std::reverse(s.begin(), s.end());
        return s;
    };
    const int half = (digits == 12 ? 12 : 8) / 2;
    if (modules.left(3) != QLatin1String("101") || modules.mid(3 + 7 * half, 5) != QLatin1String("01010") || modules.right(3) != QLatin1String("101"))
        return {};
    QString out;
    QString parity;
    for (int d = 0; d < 2 * half; ++d) {
        const bool right = d >= half;
        const QString seven = modules.mid(3 + 7 * d + (right ? 5 : 0), 7);
        int found = -1;
        for (int v = 0; v < 10 && found < 0; ++v) {
            const QString l = QLatin1String(odd[v]);
            if (right ? seven == complement(l) : seven == l) {
                found = v;
                parity += QLatin1Char('L');
            } else if (!right && digits == 12 && seven == reversed(complement(l))) {
                found = v;
                parity += QLatin1Char('G');
            }
        }
        if (found < 0)
            return {};
        out += QString::number(found);
    }
    if (digits == 12) {
        static const char* const firsts[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                             "LGGLLG", "LGGGLG", "LGLGLG", "LGLGGL", "LGGLGL"};
        const QString left = parity.left(6);
        for (int v = 0; v < 10; ++v)
            if (left == QLatin1String(firsts[v]))
                return QString::number(v) + out;
        return {};
    }
    return out;
}

} // namespace orv::test
