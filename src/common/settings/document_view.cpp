/*
 * Bounds how far back document lists reach, either by a date or by a number of days, and keeps no
 * state of its own.
 */
#include "common/settings/document_view.h"

#include "db/error.h"
#include "session/business_date.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <cmath>
#include <limits>

namespace orv {

QDateTime StartDocumentViewLimit(Session& session, const QDateTime& date)
{
    const QDateTime earliest = StartDocumentView(session);
    return date < earliest ? earliest : date;
}

int DateViewPeriod(Workstation& workstation)
{
    return inProcedure("DateViewPeriod", [&] {
        const QVariant v = setting::value(workstation, setting::ViewPeriodDays);
        bool ok = v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Bool;
        const double days = ok ? v.toDouble(&ok) : 0;
        if (!ok || !std::isfinite(days))
            throw errors::typeMismatch();
        const double whole = std::nearbyint(days);
        // Tested before the cast, which is undefined for a double outside int; 2.5 has already
        // become 2.
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
            throw errors::overflow();
        return int(whole);
    });
}

} // namespace orv
