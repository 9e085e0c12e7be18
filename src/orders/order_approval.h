#pragma once
#include <functional>

#include "waybill/waybill_approval.h"

namespace orv {

class Context;
class WaybillHeader;

// Approves the order the window shows (client order, purchase order, transfer query). An order
// not yet approved has its pending line and header edits saved first. Refused, in this order:
// no right to approve the type at the order's department (217), not an order (no message),
// already approved (70); message 283 asks to go on (Cancel ends here). The order posting then
// runs through the postings' entry in a posting transaction of its own; after a commit message
// 284 is shown and the window closes when the workstation says close_approve, else it is reread;
// after a refusal (the posting said why) it is reread. A failure raises; the caller's boundary
// reports it.
WindowApproval ApproveOrder(Context& ctx, ApprovingWindow& window, const DocumentPostings& postings = entryPostings());

// The cash document that pays a client order (a Pay-In Slip, money in) or a purchase order (a
// Payment Order, money out), over the order's full sums from its lines. Refused: no current
// department (62), no right to edit the cash type at it (215); then `mayWrite` is asked (the
// window that shows the new document exists) and false ends here with nothing written. The
// number is drawn only then. A rate the second-currency sum cannot give (it is 0) falls back to
// the current rate. Answers the new document's number, 0 when none was made; a transfer query
// is never paid. A failure raises, nothing written.
int CreateOrderPayment(Context& ctx, WaybillHeader& order, const std::function<bool()>& mayWrite = {});

} // namespace orv
