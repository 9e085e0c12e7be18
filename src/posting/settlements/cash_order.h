#pragma once

namespace orv {

class Context;

// The approval and roll-back of a cash document: a pay-in slip, a payment order, a cash transfer
// from one department to another, or a client debt correction. The posting itself is thin: the
// checks, the approval mark, and the money side handed to the settlement (MakeOpl, whose own
// refusals end the approval) or to its roll-back (RollbackOpl).
//
// Neither opens a transaction: the caller runs them inside its posting transaction
// (RunPostingTransaction, or the transaction of the posting that pays a sale, or of a currency
// revaluation and its roll-back) and commits on true. A refusal shows its message and answers
// false; a failure is reported once under the procedure's own name and answers false.

// Approves the document in the name of `userNumber` (the right, the date window and the stored
// user_number are that user's). Refuses, in this order: no such document (128), not a cash
// document (20), no right to approve its type at its department (217), a cash transfer to its
// own department (330), a closed period (310), a closed partner (327), a date outside the
// user's window (227), a missing article (132; a client debt correction goes on without one),
// a payment order to a partner with overdue debt unless its article is passive (184), already
// approved (70), no amount in either currency (155).
bool CashOrderUtv(Context& ctx, int naklNumber, int userNumber);

// Rolls the document back in the name of the logged-in user; checks no right (its caller does).
// Refuses: no such document (128), not a cash document (20), a closed period (311), a date
// outside the logged-in user's window (227), a closed partner (327), not approved (69).
bool CashOrderOtk(Context& ctx, int naklNumber);

} // namespace orv
