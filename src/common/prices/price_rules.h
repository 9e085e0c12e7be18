#pragma once
#include <QHash>
#include <QList>

namespace orv {

class Session;

// The price rules of a goods card: fifteen sale price levels, and for each level an optional
// rule that derives its price from a purchase price p when the card's discount_markup and the
// level's discount_calc_onN are both set:
//   RoundPrice((p + fixed_markupN) * (1 + discount_percentN), round_toN).
// A price level of 0 is read as level 1. A goods number without a card gives 0 (false).
// A level without rule columns (below 1, above 15) is an error of the caller; that and a failed
// read raise under the reader's own name.

// The card's sale price of level 1 to 5 (cena_rozn_sprav, cena_rozn2..5, or their _dol twins);
// 0 for any other level.
double GetPriceItemCard(Session& session, int tovarNumber, int priceLevel, bool secondCurrency);
// discount_percentN when the level's rule is on, else 0.
double GetPriceTorgNaz(Session& session, int tovarNumber, int priceLevel);
// fixed_markupN (fixed_markupN_dol) when the level's rule is on, else 0.
double GetPriceFixedMarkup(Session& session, int tovarNumber, int priceLevel, bool secondCurrency);
// The card's discount_markup.
bool GetDiscountMarkUp(Session& session, int tovarNumber);
// round_toN of the card.
int GetPriceCenaRound(Session& session, int tovarNumber, int priceLevel);

// Rounds a price by a rounding mode: 0 leaves it as it is; 1 to hundredths, 2 to tenths, 3 to
// whole units, 4 to tens, 5 to hundreds; any other mode to hundredths. Halves go up, towards
// plus infinity, also for negative values (-12.5 to units gives -12). A product v * c that
// falls short of a half only by the binary representation of the price (1.005 * 100) counts
// as the half it stands for. An overflow raises.
double RoundPrice(double value, int mode);

// What pricing a line at a sale level needs of a goods card, read for many cards at once.
struct LevelPricing {
    double kolInPak = 1;
    bool tara = false;
    // GetPriceTorgNaz, GetPriceCenaRound and GetPriceItemCard of the level.
    double markup = 0;
    int rounding = 0;
    double cardPrice = 0;
    double cardPriceDol = 0;
};
// The cards' level pricing in a few statements however many cards; a card that is not there
// is missing from the answer.
QHash<int, LevelPricing> levelPricing(Session& session, const QList<int>& tovarNumbers, int priceLevel);

} // namespace orv
