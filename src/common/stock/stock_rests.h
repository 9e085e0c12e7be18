#pragma once

namespace orv {

class Session;

// Quantities in stock and what the remaining stock of a batch cost. A failed read raises under
// the reader's own name.

// The batch's current quantity reestr.kol; 0 when there is no such batch.
double RestReestr(Session& session, int reestrNumber);

// The goods item's quantity in stock: over the departments of the point group when
// `pointGroupNumber` is above 0 (the point number is then not used), over all departments when
// `pointNumber` is 0 or below, else at that department.
double RestTovar(Session& session, int tovarNumber, int pointNumber, int pointGroupNumber);

// The quantity a new document line proposes: the whole batch (its current quantity, also when
// 0) when the card's all_kol is set and a batch is given; else the card's kol_default, or 0 when
// that is negative; 0 for a goods number without a card.
double KolDefault(Session& session, int tovarNumber, int reestrNumber = 0);

// The average purchase price of what remains of the batch: sum(kol_current * cena_opt) /
// sum(kol_current) over the document lines bound to it (reestr_number or reestr2_number),
// cena_opt_dol in the second currency; 0 when nothing remains.
double CurrentResultUnitCost(Session& session, int reestrNumber, bool secondCurrency);

} // namespace orv
