#pragma once

namespace orv {

class Context;

// Approval of a route waybill: a flag on its route_list row that freezes the roll-back of the
// sales invoices bound to it. Nothing is posted.

// Approves the waybill for the active user: the right to approve (314), the question (274),
// then in one transaction the checks (a bound invoice that is not approved: 303; none bound:
// 278), the totals stored afresh and the flag set only while the waybill is still open. True
// when the waybill is approved now (275 said).
bool approveRouteWaybill(Context& ctx, int routeListNumber);

// Rolls the approved waybill back for the active user: the right (315), the question (276),
// then the totals stored afresh and the flag cleared in one transaction (277 said). The bound
// invoices stay bound. True when the waybill is open now.
bool rollBackRouteWaybill(Context& ctx, int routeListNumber);

} // namespace orv
