#pragma once

namespace orv {

class Context;
class Recordset;

// Stock that approved client orders reserve on a batch (their lines' kol_current, summed in the
// batch's kol_rezerv) is given up to the orders' own holder when goods leave the batch for it:
// a shipment to the client, a transfer to the department that ordered.

// Uses the reservations that `holder`'s reserving client orders placed at `department` hold on
// the batch, oldest order first (then by order and line number), for `need` of the issuing line
// `issuingLine`: each order line gives what it still holds, up to what is still needed, and
// each use is recorded in jrn_rezerv (one row per order line met, an empty one too). The
// batch's kol_rezerv goes down by what was used, never below 0; it is set on `batch`, which
// stands on the batch row, locked by the caller, for the caller to save. The order lines are
// locked as they are read.
//
// Answers what stays reserved on the one order line that was used only in part (0 when none
// was). A failure raises.
double UseReservations(Context& ctx, Recordset& batch, int issuingLine, double need, int department, int holder);

} // namespace orv
