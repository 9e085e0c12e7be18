#pragma once
#include <array>

#include "waybill/incoming_lines.h"

namespace orv {

class Context;
class Session;

// What line filling reads of the open order's header.
struct OrderPricing {
    int naklNumber = 0;
    int priceChoice = 0;      // cena_rozn_select: 0 fixed, 1 variable discount, k + 1 price level k
    double discount = 0;      // client_discount, a fraction
    double rate = 1;          // kurs, home units per second-currency unit
    bool secondCurrency = false;
};

// A goods card's fifteen sale price levels in both currencies (index 0 is level 1).
struct GoodsLevelPrices {
    std::array<double, 15> home{};
    std::array<double, 15> second{};
    double level(int k, bool secondCurrency) const;   // 0 outside 1 to 15
};

// Reads the card's levels; false (levels 0) for a goods number without a card.
bool readGoodsLevelPrices(Session& session, int tovarNumber, GoodsLevelPrices& out);

struct LinePrice {
    double home = 0;
    double second = 0;
};

// The line price of a goods item for the order: on a discount choice (0, 1) the level-1 pair
// less the discount, each rounded half up to cents; on a price level the level's pair as it
// stands. The leading currency's price gives its twin by the order's rate.
LinePrice orderLinePrice(const GoodsLevelPrices& prices, const OrderPricing& pricing);

// The reference price the discount columns are measured against: the level-1 pair on a
// discount order, the order's own level pair on a price-level order.
LinePrice orderReferencePrice(const GoodsLevelPrices& prices, int priceChoice);

// Fills the line from the goods card: goods and order, pack size, the card's default quantity
// (0 for goods sold by weight of their batch) split into packs and loose units, purchase prices
// 0, the line price and the discount against the level-1 price. A goods number without a card
// changes nothing.
void orderLineFill(Session& session, const OrderPricing& pricing, int tovarNumber, LineRow& row);

} // namespace orv
