#pragma once
#include <QString>

#include "waybill/incoming_lines.h"

namespace orv {

// The arithmetic of one order line after a cell of it was typed: quantities and packs, the sale
// price in both currencies, the discount per unit against the goods card's reference price, and
// the purchase price in both currencies. It reads and writes the line through LineRow, so the
// window's grid row and a test's plain row are served alike; no rounding is applied.
struct OrderLineRates {
    double orderRate = 1;      // the order's own rate (kurs), for the discount's twin
    double currentRate = 1;    // the current rate, for the prices' twins
    double referenceHome = 0;  // the goods card's reference sale price, home currency
    double referenceSecond = 0;// the same in the second currency
};

// A rate to divide by: the stored one, or 1 when it is 0, negative or not a number.
double usableRate(double rate);

// Recomputes the line after `field` was changed (its name compared without regard to case).
// An emptied quantity, pack, discount or sale price cell reads as 0; so do the purchase price
// cells. A field the rules do not name changes nothing.
void recalculateOrderLine(const QString& field, LineRow& row, const OrderLineRates& rates);

// Reprices a line for the order's new rate: the leading currency's sale price gives its twin
// (the second-currency price leads in second-currency mode). With `roundToCents` the twin is
// rounded half up to cents and the leading price is taken back from it.
void repriceOrderLine(LineRow& row, double orderRate, bool secondCurrencyLeads, bool roundToCents);

// Half up to whole cents.
double roundToCents(double value);

} // namespace orv
