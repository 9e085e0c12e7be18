#include "common/prices/rounding.h"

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
        const double scaled = std::fabs(value) * double(scale);
        if (!std::isfinite(scaled))
            throw errors::overflow();
        const double rounded = std::floor(scaled + 0.5) / double(scale);
        return value < 0 ? -rounded : rounded;
    });
}

namespace {
constexpr int kNineDecimals = 1000000000;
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
