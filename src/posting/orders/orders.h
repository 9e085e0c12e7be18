#pragma once

namespace orv {

class Context;

// The approval and roll-back of an order: a client order, a purchase order or a transfer query.
// An order moves neither goods nor money: approving it checks it and its lines, fixes its totals
// and marks it approved; its settlement amounts are 0. Reserving stock for a client order is a
// separate step (order_reservation.h). Neither tests the department's check point.
//
// Neither opens a transaction: the caller runs them inside its posting transaction and commits
// on true. A refusal shows its message and answers false; a failure is reported once under the
// procedure's own name and answers false.

// Approves the order, testing the right and the date window of `userNumber`; the order is
// stored as approved by the logged-in user, whoever `userNumber` is (an imported order names its
// own). Refuses, in this order: no such document (7), no right to approve its type at its
// department (217), already approved (9), not an order (280), a transfer query between one
// department and itself (330), a date outside the user's window (227, also on the shop server),
// no article (174), a closed partner (327), no lines (8), a rate of 0 or less (12); then per line,
// with the line's position: quantity 0 (17), below 0 (391), a sale price that is not the
// second-currency price at the order's rate (14). A line's refusal comes after the totals were
// written: the caller's roll-back takes them back.
bool OrderUtv(Context& ctx, int naklNumber, int userNumber);

// Rolls the order back: only its approval is cleared; its totals and the user of its approval
// stay. Refuses: no such document (7), not approved (19), a client order holding a reservation
// (394), not an order (280), a date outside the logged-in user's window (227), a closed partner
// (327), no lines (8). Checks no right: its caller does.
bool OrderOtk(Context& ctx, int naklNumber);

} // namespace orv
