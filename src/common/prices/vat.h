#pragma once

namespace orv {

class Session;

// VAT rates and a document's discount share, for the printed forms, report functions and
// postings. A failed read raises under the reader's own name.

// Whether the point pays VAT (point.nds_payer; Null and a missing point: false).
bool isNDSPayer(Session& session, int pointNumber);

// The VAT rate of a tax group 0 to 7, a fraction, from the global parameters
// FiscalGroup1TaxValue..FiscalGroup8TaxValue; a missing parameter gives 0.2 for group 0 and 0
// for the others; a group outside 0 to 7 gives 0.
double GetNDSTax(Session& session, int taxGroup);

// The rate that applies to the goods item sold under the point: 0 for a point that pays no
// VAT and for a tare line; else the rate of the item's tax group (Null as group 0); 0 for a
// goods number without a card.
double CurrentNDS(Session& session, int pointNumber, int tovarNumber, bool tare);

// The document's discount as a share of its sum before discount:
// sum(sum_skid * kol) / sum((cena_rozn + sum_skid) * kol) over all its lines (the _dol
// columns in the second currency); 0 when that sum is 0.
double PercSkidCount(Session& session, int naklNumber, bool secondCurrency);

} // namespace orv
