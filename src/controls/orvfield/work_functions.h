#pragma once
#include <QVariant>

#include "orvfield/orvfield_global.h"

namespace WorkFunctions {

// The value, or def when the value is Null or Empty (an invalid variant or a null
// pointer). A text, even an empty one, is never Null.
ORVFIELD_EXPORT QVariant NzValue(const QVariant& value, const QVariant& def);

} // namespace WorkFunctions
