/*
 * Swaps a null or invalid variant for a given default.
 */
#include "orvfield/work_functions.h"

namespace WorkFunctions {

QVariant NzValue(const QVariant& value, const QVariant& def)
{
    return (!value.isValid() || value.isNull()) ? def : value;
}

} // namespace WorkFunctions
