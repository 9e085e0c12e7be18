#pragma once

namespace orv {

class Session;

// The client's transportation percent, point.transport_pr (Null and a missing client give 0).
// A failed read raises.
double getClientTransportationPercent(Session& session, int pointNumber);

} // namespace orv
