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

} // namespace orv
