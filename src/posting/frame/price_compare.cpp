/*
 * Scales a share by 100 with two fixed decimals: 1 gives "100.00%".
 */
#include "posting/frame/price_compare.h"

namespace orv {

QString percentText(double share)
{
    return QString::number(share * 100, 'f', 2) + QLatin1Char('%');
}

} // namespace orv
