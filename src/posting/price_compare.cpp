/*
 * Compares amounts through their rounded difference instead of exactly, and formats shares as
 * percentages.
 */
#include "posting/price_compare.h"

#include "common/prices/rounding.h"

namespace orv {

namespace {
constexpr int kNineDecimals = 1000000000;
}

bool sameAmount(Context& ctx, double a, double b)
{
    // A difference of 0.0000000004 rounds to 0 and counts as equal; 0.000000002 does not.
    return corr_op(ctx, a - b, kNineDecimals) == 0;
}

bool aboveAmount(Context& ctx, double a, double b)
{
    return corr_op(ctx, a - b, kNineDecimals) > 0;
}

QString percentText(double share)
{
    return QString::number(share * 100, 'f', 2) + QLatin1Char('%');
}

} // namespace orv
