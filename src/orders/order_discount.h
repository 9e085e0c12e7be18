#pragma once

namespace orv {

class Context;
class WaybillHeader;

// What setting the price basis did to the order, for its header grid.
struct DiscountTypeOutcome {
    bool applied = false;          // false: an approved order or not a client order, nothing changed
    bool discountShown = false;    // the client-discount item is shown (a discount basis)
    double clientDiscount = 0;     // the stored client discount, a fraction
    int choice = 0;                // the stored price basis
};

// Sets the price basis of a client order not yet approved and reprices every line by it, all
// lines or none: a price level (2 to 16) keeps the stored client discount; on a discount basis
// the stored discount becomes the client's own, except when the order stays on a fixed discount,
// which keeps `discount`. The lines are priced with `discount` on a discount basis (the level-1
// price less it, in cents) or at the level's price, and their discount columns measured against
// the level-1 price; quantities and purchase prices stay. Purchase orders and transfer queries
// keep their basis and prices. The header row is changed, not saved: the caller's totals step
// saves it. A failure raises, the lines as they were.
DiscountTypeOutcome DiscountTypeSet(Context& ctx, WaybillHeader& header, int choice, double discount);

} // namespace orv
