#pragma once
#include "common/prices/price_update_request.h"

namespace orv {

class Context;

// Brings the goods card up to date, in one write of its row: the last purchase prices and the
// time of the change; unless `keepPrices`, the given price pair into its level; then every level
// the card marks as calculated (discount_calc_onN), derived by the card's rule:
// - discount rule (discount_markup off): levels 2 to 15 are level 1 less discount_percentN; a
//   calculated level L of 2 or more given a price first derives level 1 back from it;
// - markup rule: a level is (cost + fixed_markupN) plus discount_percentN, the cost being the last
//   purchase price (nothing is derived while it is 0); a calculated level given a price first
//   takes the percent that reproduces it.
// The leading currency is the second one when `secondCurrencyLeads`: its prices are derived and
// rounded by round_toN, the other currency's twins follow by the rate, unrounded.
// A card that does not exist shows message 93 and nothing is written. A rate of 0 or less and a
// level above 15 are refused before anything is written (they would store an infinite price or
// name a level the card does not have); these and any failure raise, naming the procedure.
void TovarPriceUpdate(Context& ctx, const TovarPriceUpdateRequest& request);

} // namespace orv
