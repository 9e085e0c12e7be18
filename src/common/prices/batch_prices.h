#pragma once

namespace orv {

class Context;

// The sale price of a stock batch at a price level (the cena_rozn_select of a document):
//   0 or below   the batch's own reestr.cena_rozn / reestr.cena_dol (the goods card is not read)
//   1            the card's cena_rozn_sprav / cena_rozn_sprav_dol
//   2 to 5       the card's cena_rozn2..5 / cena_rozn2_dol..5_dol
//   6 to 15      the card's cena_rozn6..15 / the batch's own cena_dol
//   16 and above the batch's own price
// For a level above 0 the card is read: when the batch's goods item has no card, a message
// names the goods number and the batch's own price is the answer. A batch that does not exist
// gives 0 without a message. A failed read raises under the operation's name.
double ree_cena_rozn(Context& ctx, int reestrNumber, int priceLevel);
double ree_cena_dol(Context& ctx, int reestrNumber, int priceLevel);

} // namespace orv
