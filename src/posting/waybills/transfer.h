#pragma once
#include "posting/frame/approval_frame.h"

namespace orv {

class Context;

// A goods transfer note moves goods from the sending department (point1_number) to the
// receiving one (point2_number); no partner is involved, so nothing is settled and no balance
// moves.
//
// Its approval walks the lines three times. First the sale-price pass at the sender: a line
// priced off its batch becomes a line of a revaluation act attached to the transfer, posted
// before anything else. Then each line's receiving batch is found (the receiving department's
// batch of the goods that the batch settings match, the fullest one, on a tie the lowest
// number) or created empty at the line's prices; one held at other prices is revalued to them
// by a second attached act at the receiver (question 208), posted before any goods arrive.
// Last the goods move: each line is issued at the sender from the batch's receipts, oldest
// first or the one it names, the reservations the receiving department's own client orders
// hold on the batch are released for it (and the free stock, counting the reservations still
// held, must cover the line: 388), the sending batch goes down, the receiving batch up, and the
// line becomes an incoming line of the receiving batch at the average purchase price of what
// left, with one receipt row naming it. The header gets the purchase value moved and the
// retail totals.
//
// The batches a transfer may draw on or fill are locked, lowest number first, before its
// first act is posted, so transfers and shipments sharing a batch run one after the other.
// A transfer from a workshop first produces what it lacks of its production items, in the same
// transaction.
//
// Runs inside the caller's posting transaction. True when everything was written; false after
// a refusal's message (the caller rolls back). A failure is reported once under "NaklPeredUtv".
bool NaklPeredUtv(Context& ctx, const ApprovalRequest& request);

// The approval kind of the transfer: its name, its type and its messages.
ApprovalKind transferApprovalKind();

// Takes a transfer back on both sides while the receiving department has consumed none of it
// (23): at the sender the stock goes back to the receipts it came from and to the batch, and
// the released reservations back to the order lines and the batch; at the receiver the batch
// gives the quantity back (22 asks before it goes negative), the line's receipt row goes (24
// asks when there is none, 25 refuses several), and a receiving batch left empty that nothing
// else names is deleted. Then the approval is cleared and every attached revaluation act rolled
// back and deleted. Refused for a closed department (493), for a batch revalued or corrected
// after the transfer (411, with the document sequence check on), and when the journal no
// longer holds what the approval wrote (88, 89, 90, 21, 147). The lines keep their purchase
// prices, the receiving batches their comments, the header its retail totals. Checks no right:
// the command that calls it does.
//
// Runs inside the caller's posting transaction. A failure is reported once under "NaklPeredOtk".
bool NaklPeredOtk(Context& ctx, int naklNumber, bool interactive);

} // namespace orv
