#pragma once

namespace orv {

class Context;

// The scale at which quantities, amounts and rates are compared and kept: nine decimals.
inline constexpr int kNineDecimals = 1000000000;

// The value rounded half away from zero to a multiple of 1 / scale, by its decimal value
// (db/decimal_round.h: 1.425 at scale 100 is 1.43). A scale of 0 or less raises
// an invalid argument, and a value too large to scale an overflow, under "corr_op".
double corr_op(Context& ctx, double value, int scale);

// Quantities, amounts and prices are compared by rounding, never as exact doubles: the same when
// their difference rounds to 0 at nine decimals (0.1 + 0.2 is 0.3), and one above the other when
// the rounded difference is above 0.
bool sameAmount(Context& ctx, double a, double b);
bool aboveAmount(Context& ctx, double a, double b);

} // namespace orv
