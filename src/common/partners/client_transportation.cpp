/*
 * Reads one client's transportation percent through the shared first-value lookup, which turns a
 * missing row or Null into 0 before the conversion to a number.
 */
#include "common/partners/client_transportation.h"

#include "common/lookup.h"
#include "db/error.h"

namespace orv {

double getClientTransportationPercent(Session& session, int pointNumber)
{
    return inProcedure("getClientTransportationPercent", [&] {
        return lookup::firstValue(session, QStringLiteral("select point_number, transport_pr from point where point_number=?"), {pointNumber},
                                  QStringLiteral("transport_pr"), 0.0)
            .toDouble();
    });
}

} // namespace orv
