#pragma once

namespace orv {

class Context;

// A revaluation act (type 4) or currency revaluation act (type 6) changes the sale prices of
// batches of one department: each line names a batch, the quantity revalued and the prices
// before (cena_rozn, cena_dol) and after (cena_rozn_after, cena_dol_after). Approval records
// each line in the stock journal as an issue at the old prices and a receipt at the new ones
// (both of the act's type, no purchase prices) and sets the batch's new prices when the act is
// the batch's own price change: a standalone act, or one a purchase invoice, a production act or
// the receiving department of a transfer attached. An act another document attached
// (bundle_nakl_number) is checked and posted inside that document's posting; a standalone act
// must revalue the whole batch and, with the document sequence check on, nothing may have
// moved the batch after the act's date.
//
// Both run inside the caller's posting transaction and open none; true when the whole act was
// posted or taken back. A refusal shows its message and answers false (the caller rolls back
// what was written before it); a failure is reported once under the procedure's name and
// answers false.

// Posts the act in `userNumber`'s name (rights, date window, largest discount; stored in the
// header with the system rate). A line whose goods item has no card is refused (38).
bool AktPerUtv(Context& ctx, int naklNumber, int userNumber, bool interactive);

// Takes a posted act back: every journal row of its lines deleted and, where the approval set
// the batch's prices (not for an act a production act attached, whose batch keeps them), the
// batch's former prices restored, after checking that the batch still sells at the act's new
// price (52) and has not moved since (381, with the document sequence check on). Refused while
// the act's owner is approved (104), for a revaluation act once the system rate has changed
// since its approval (113). The header keeps sys_kurs and user_number; goods cards stay.
bool AktPerOtk(Context& ctx, int naklNumber, bool interactive);

} // namespace orv
