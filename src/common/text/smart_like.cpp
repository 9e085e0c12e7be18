/*
 * Puts "ab" between asterisks as "*ab*", while "a*b" passes through unchanged.
 */
#include "common/text/smart_like.h"

namespace orv {

QString smart_like(const QString& text)
{
    if (text.contains(QLatin1Char('*')))
        return text;
    return QLatin1Char('*') + text + QLatin1Char('*');
}

} // namespace orv
