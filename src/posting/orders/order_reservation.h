#pragma once

namespace orv {

class Context;

// The reservation of stock for an approved client order, and its release. A reserved order has
// nakl.order_rezerved set; each of its lines names the batch it is reserved on (list.reestr_number)
// and the quantity still reserved there (list.kol_current), and the batch counts it in
// reestr.kol_rezerv. Shipments to the order's client draw on the reservation and record each use
// in jrn_rezerv; a reservation that a shipment used cannot be released.
//
// A batch's kol_rezerv is read and written under the row lock that shipments and transfers take,
// so two reservations, or a reservation and a shipment, on one batch at once lose nothing. Both
// take all their batches together, lowest number first, as every posting does, so that they and
// a shipment on the same batches wait for each other instead of deadlocking.
//
// Neither opens a transaction: the caller runs them inside its posting transaction and commits
// on true. A refusal shows its message and answers false; a failure is reported once under the
// procedure's own name and answers false.

// Reserves each line of the order whole on the batch of its goods item at the order's department
// that holds the largest quantity (of equal ones, the lowest batch number), whatever the batch
// holds or others reserve on it; the order is then marked reserved by the logged-in user.
// Refuses, in this order: no such document (7), not approved (384), already reserved (386), not a
// client order (280), a date outside the logged-in user's window (227), no article (174), no
// lines (8). A goods item without a batch at the department asks 385: Cancel stops (false), OK
// leaves the line holding no reservation and goes on. `interactive` shows the progress.
bool OrderRezerv(Context& ctx, int naklNumber, bool interactive);

// Releases the order's reservation: each line's batch gets back what the line still reserves
// (never below 0) and the order is marked not reserved; the lines keep their batch and quantity.
// Refuses: no such document (7), not approved (395), not reserved (393), not a client order
// (280), a date outside the logged-in user's window (227), no lines (8), and a line whose
// reservation a shipment used (451, naming the goods and that document).
bool OrderRezervOtk(Context& ctx, int naklNumber);

} // namespace orv
