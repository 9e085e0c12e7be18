#pragma once

namespace orv {

// The one rounding of the program. Amounts, prices and quantities are doubles, so sums and
// products of decimal figures carry binary noise: 10.70 + 0.10 + 0.20 is 10.999999999999998
// and 1.50 x 0.95 is 1.4249999999999998. Rounding goes by the decimal value the double stands
// for, read to fifteen significant digits (as many as a double holds for certain), with halves
// away from zero: 1.425 gives 1.43, -1.425 gives -1.43, 10.999999999999998 gives 11.00. The
// answer is the double nearest to the rounded decimal, the same double a typed figure gives, so
// rounded amounts compare equal to typed ones. Infinities, NaN and 0 come back unchanged.

// How a half goes: away from zero (the money rule), or up towards plus infinity (the price
// rules: -2.5 gives -2).
enum class Halves { AwayFromZero, Up };

// To a multiple of 1 / scale; the scale must be above 0 (callers check it).
double roundToScale(double value, double scale, Halves halves = Halves::AwayFromZero);
// To `decimals` places after the point (0 to 15).
double roundTo(double value, int decimals);
// To the cent.
inline double roundCents(double value) { return roundTo(value, 2); }
// Noise below a billionth taken off: the figure stored and compared for an amount, a price or
// a quantity.
inline double roundNoise(double value) { return roundTo(value, 9); }

} // namespace orv
