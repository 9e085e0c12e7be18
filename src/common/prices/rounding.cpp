#include "common/prices/rounding.h"

#include "db/decimal_round.h"
#include "db/error.h"

#include <cmath>

namespace orv {

double corr_op(Context& ctx, double value, int scale)
{
    return inProcedure("corr_op", [&] {
        // A scale of 0 or less rounds to nothing: a caller that took 0 for its answer would
        // post a zero.
        if (scale <= 0)
            throw errors::invalidArgument(QStringLiteral("The rounding scale must be greater than zero (it is %1).").arg(scale));
        if (value == 0)
            return 0.0;
        if (!std::isfinite(std::fabs(value) * double(scale)))
            throw errors::overflow();
        return roundToScale(value, double(scale));
    });
}

bool sameAmount(Context& ctx, double a, double b)
{
    return corr_op(ctx, a - b, kNineDecimals) == 0;
}

bool aboveAmount(Context& ctx, double a, double b)
{
    return corr_op(ctx, a - b, kNineDecimals) > 0;
}

} // namespace orv
