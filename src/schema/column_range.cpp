/*
 * Turns a column kind into number limits with one stateless switch; whole-number limits come from
 * the fixed-width C++ types, the limit for reals from a constant.
 */
#include "schema/column_range.h"

#include <cstdint>
#include <limits>

namespace orv {

namespace {
// Below 2^53, so a double holds it exactly.
constexpr double kLargestAmount = 999999999999999.0;
}

std::optional<ValueRange> valueRangeOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::Identity:
        return ValueRange{double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max())};
    case ColumnType::SmallInt:
    // A flag gets the whole 16-bit range, -32768 to 32767, not just 0 and 1.
    case ColumnType::Flag:
        return ValueRange{double(std::numeric_limits<std::int16_t>::min()), double(std::numeric_limits<std::int16_t>::max())};
    case ColumnType::Double:
        return ValueRange{-kLargestAmount, kLargestAmount};
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::DateTime:
    case ColumnType::Guid:
    case ColumnType::Blob:
        break;
    }
    return std::nullopt;
}

} // namespace orv
