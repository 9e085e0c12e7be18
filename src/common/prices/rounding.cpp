#include "common/prices/rounding.h"

#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"

#include <cmath>

namespace orv {

double corr_op(Context& ctx, double value, int scale)
{
    return inProcedure("corr_op", [&] {
        if (scale <= 0) {
            ShowMessage(ctx, Msg::RoundingScaleNotPositive);
            return 0.0;
        }
        if (value == 0)
            return 0.0;
        const double scaled = std::fabs(value) * double(scale);
        if (!std::isfinite(scaled))
            throw errors::overflow();
        const double rounded = std::floor(scaled + 0.5) / double(scale);
        return value < 0 ? -rounded : rounded;
    });
}

} // namespace orv
