#include "db/decimal_round.h"

#include <charconv>
#include <cmath>

namespace orv {

namespace {

// The decimal value of a non-negative double: the nearest double to its first fifteen
// significant digits. At 10^15 and above there is no fraction left to decide a half.
double decimalValue(double x)
{
    if (x >= 1e15)
        return x;
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 14);
    double out = x;
    std::from_chars(text, written.ptr, out, std::chars_format::scientific);
    return out;
}

constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

} // namespace

double roundToScale(double value, double scale, Halves halves)
{
    if (value == 0 || !std::isfinite(value) || !(scale > 0))
        return value;
    const double scaled = std::fabs(value) * scale;
    if (!std::isfinite(scaled))
        return value;
    const double decimal = value < 0 ? -decimalValue(scaled) : decimalValue(scaled);
    if (halves == Halves::Up)
        return std::floor(decimal + 0.5) / scale;
    const double rounded = std::floor(std::fabs(decimal) + 0.5) / scale;
    return value < 0 ? -rounded : rounded;
}

double roundTo(double value, int decimals)
{
    const int places = decimals < 0 ? 0 : decimals > 15 ? 15 : decimals;
    return roundToScale(value, kPowers[places]);
}

} // namespace orv
