#pragma once
#include <QList>

namespace orv {

class Context;

// One reserved order line chosen on the settlement card: its batch, the quantity still
// reserved and the line's prices.
struct ChosenReservation {
    int reestrNumber = 0;
    double kolCurrent = 0;
    double cenaRozn = 0;
    double cenaDol = 0;
};

// A new sales invoice, not approved, from the chosen reservations, for `client` at the current
// department (ActivePointNumber) on the business date: one line per reservation for its batch
// and the quantity still reserved at the reservation's prices, packs counted by the goods item,
// batch attributes in use copied; then its totals. The orders and reservations stay as they
// are. Refuses, writing nothing: no right to edit sales invoices at the department (215), a
// chosen batch that is gone (144 naming it). The number is drawn and every row written in one
// transaction. Answers the new invoice's number, or 0 after a refusal; a failure raises and
// leaves nothing written.
int CreateNaklFromRezerv(Context& ctx, int client, const QList<ChosenReservation>& chosen);

} // namespace orv
