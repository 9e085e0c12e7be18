#pragma once

namespace orv {

class Context;

// The value rounded half away from zero to a multiple of 1 / scale. A scale of 0 or less shows
// a message and gives 0; a value too large to scale raises an overflow under "corr_op".
double corr_op(Context& ctx, double value, int scale);

} // namespace orv
