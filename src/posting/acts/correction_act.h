#pragma once

namespace orv {

class Context;

// A correction act (type 5) records the counted stock of one department: each line names a
// batch, the quantity the books held (kol), the quantity found (kol_after) and the batch's sale
// prices then. Approval brings each batch to its count by laying the count anew over the
// receipts it came from, oldest first (a shortfall comes off the newest receipts, a surplus goes
// to the newest); every receipt set anew gets a pair of journal rows of type 5, its old rest out
// and its new rest in. The line may instead name one receipt (list_prih_number), whose rest then
// becomes the count. The change is valued at the receipts' purchase prices (the header's
// sum_opt) and at the sale prices (SumAkt); no settlement is made.
//
// Both run inside the caller's posting transaction and open none. A refusal shows its message
// and answers false (the caller rolls back); a failure is reported once under the procedure's
// name and answers false.

// Posts the act in `userNumber`'s name. Refused when the book quantity is no longer the batch's
// (383) or the named receipt's rest (111), when the batch's sale prices changed (34, 35), and
// with the document sequence check on when the batch moved after the act's date (380).
bool AktCorrUtv(Context& ctx, int naklNumber, int userNumber, bool interactive);

// Takes a posted act back, newest line first: each receipt's rest moves back by what its pair
// of rows changed it by, the rows go and the batch returns to its book quantity. Refused once
// the system rate changed since the approval (114), with the sequence check on when the batch
// moved after the act's date (381), when the journal no longer holds what the approval wrote
// (116, 89, 378, 95), and when a receipt would be left below zero because what the count added to
// it has been issued since (240 or 23, as for a receipt's roll-back: the issues go back first).
// The lines' purchase prices and the header's sums stay.
bool AktCorrOtk(Context& ctx, int naklNumber, bool interactive);

} // namespace orv
