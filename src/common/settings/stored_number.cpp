/*
 * Turns a stored parameter value into an int: text is parsed in the C form first and then in the
 * locale's, other values go through QVariant's own conversion, and both paths meet in one rounding
 * and range check.
 */
#include "common/settings/stored_number.h"

#include "db/error.h"
#include "db/value.h"

#include <cmath>
#include <limits>

namespace orv {

int storedWholeNumber(const QVariant& value, const QLocale& locale)
{
    double d = 0;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const QString t = value.toString().trimmed();
        d = t.toDouble(&ok);
        if (!ok)
            d = locale.toDouble(t, &ok);
        if (!ok)
            throw errors::typeMismatch();
    } else if (isNullOrEmpty(value)) {
        throw errors::invalidUseOfNull();
    } else {
        bool ok = false;
        d = value.toDouble(&ok);
        if (!ok)
            throw errors::typeMismatch();
    }
    d = std::nearbyint(d);
    // The check follows the rounding: 2147483647.4 still fits, 2147483647.5 rounds to 2147483648
    // and overflows. NaN and infinity end here too.
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw errors::overflow();
    return int(d);
}

} // namespace orv
