#pragma once
#include <optional>

#include "schema/schema_def.h"

namespace orv {

// The numbers a column of a kind can hold, both ends included.
struct ValueRange {
    double lowest = 0;
    double highest = 0;
    bool holds(double value) const { return value >= lowest && value <= highest; }
};

// The range of a number column; none for kinds that hold no number. Whole-number kinds hold what
// their engine type holds. A real column holds money and quantities: a value of fifteen digits
// before the point is the most that sums and prints to the cent, so larger ones are refused.
std::optional<ValueRange> valueRangeOf(ColumnType type);

} // namespace orv
