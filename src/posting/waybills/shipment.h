#pragma once
#include "posting/frame/approval_frame.h"

namespace orv {

class Context;

// A shipment, a sales invoice or a return to vendor, sends goods out of its department to its
// partner. Its approval first turns every line priced off its batch into a line of one attached
// revaluation act and posts that act; then it issues each line from the batch it names, taking
// the batch's receipts oldest first (or the one receipt the line names), uses up the partner's
// own client-order reservations on the batch (refusing, 388, when the stock left would no longer
// cover the others' reservations), and records on the line the batch's rest and the average
// purchase price of what left. The header gets the purchase value issued and the retail totals,
// the partner's balance is settled, and a fiscal approval on a shop-mode workstation writes the
// cash-register file, put in place only when the whole approval succeeded. A Job line (a
// service) takes no stock: its batch just holds 1.
//
// The batches of the document are locked, lowest number first, before its act is posted, so two
// workstations shipping from one batch run one after the other and the second meets the stock
// the first left. A shipment from a workshop first produces what it lacks of its production
// items, in the same transaction.
//
// Runs inside the caller's posting transaction. True when everything was written; false after a
// refusal's message (the caller rolls back). A failure is reported once under "NaklRashodUtv".
bool NaklRashodUtv(Context& ctx, const ApprovalRequest& request);

// The approval kind of the shipment: its name, the types it posts and its messages.
ApprovalKind shipmentApprovalKind();

// Takes a shipment back: for every line the stock goes back to the receipts it came from and to
// the batch, the reservations it used back to the order lines and the batch, and its journal
// rows go; then the approval is cleared (the purchase sums with it), the attached revaluation
// act rolled back and deleted, and the settlement undone. Refused on an approved route list
// (273), for a batch revalued or corrected after the shipment (374, with the document sequence
// check on), and when the journal no longer holds what the approval wrote (88, 89, 90). The
// header keeps its retail totals, the lines their purchase prices and rests. Checks no right:
// the command that calls it does.
//
// Runs inside the caller's posting transaction. A failure is reported once under "NaklRashodOtk".
bool NaklRashodOtk(Context& ctx, int naklNumber, bool interactive);

} // namespace orv
