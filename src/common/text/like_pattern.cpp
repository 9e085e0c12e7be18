/*
 * Copies the text, escaping as it goes: with the default escape, "5%_a" becomes "5\%\_a" and a
 * single backslash becomes two.
 */
#include "common/text/like_pattern.h"

namespace orv {

QString likeEscaped(const QString& text, QChar escape)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == escape)
            out += escape;
        out += c;
    }
    return out;
}

} // namespace orv
