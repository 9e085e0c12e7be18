#pragma once
#include <functional>

namespace orv {

class Context;

// What brings one goods card up to date after a price was set outside it: the new price of one
// level and the last purchase prices.
struct TovarPriceUpdateRequest {
    int tovarNumber = 0;
    double price = 0;             // the level's price in the base currency
    double priceDol = 0;          // the same in the second currency
    bool secondCurrencyLeads = false;
    int level = 1;                // 1 to 15; below 1 is taken as 1
    double lastCenaOpt = 0;       // the last purchase price, the cost of the markup rule
    double lastCenaOptDol = 0;
    bool keepPrices = false;      // the given prices are not stored, only the rules applied
    double rate = 0;              // base-currency units per unit of the second currency
};
using TovarPriceUpdateFn = std::function<void(Context&, const TovarPriceUpdateRequest&)>;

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
