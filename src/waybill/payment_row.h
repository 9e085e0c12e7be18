#pragma once
#include <functional>

namespace orv {

class Context;
class WaybillHeader;

// Writes the cash document that pays the waybill whose header is given, not approved: a Pay-In
// Slip for a sales invoice or return to vendor, a Cash Transfer (Issue) from the receiving
// department back to the sending one for a goods transfer note, a Payment Order for a purchase
// invoice or return report. The header is read again first, so an approved waybill's open
// amount is the database's (inside a posting transaction, what the posting has just written).
// An approved waybill is paid for its open amount and the payment is attached to it; a waybill
// not approved for its whole sum, attached to nothing.
//
// Refusals answer 0, with nothing written and no number drawn, and say why as a posting step
// does (posting::refuse: at once from the Pay button, once the transaction has ended inside a
// posting such as the shop desk's sale): no
// current department (62), no right to edit the cash type (215), no own department where the
// user may edit Pay-In Slips (215), an approved waybill with nothing left open (354). Otherwise
// the new document's nakl_number (the caller opens it). A failure
// raises (as "btnPay_Click") and leaves nothing written. `mayWrite`, when given, is asked after
// the refusals and before anything is written or numbered: false ends the payment there, with 0
// (it has said why).
int CreateWaybillPayment(Context& ctx, WaybillHeader& header, const std::function<bool()>& mayWrite = {});

} // namespace orv
