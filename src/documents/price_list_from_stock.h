#pragma once
#include <QList>

namespace orv {

class Context;

// Copies the sale prices of stock batches into one price level (1 to 5) of their goods cards,
// after the user's confirmation (Msg::UpdatePriceListQuestion, Cancel changes nothing) and with
// the catalogue right (Msg::NoRightToEditGoods): each batch, in the order given, through the
// card price update with its goods item's last purchase prices, the current rate and the
// currency mode; several batches of one item leave the last one's prices. A batch that no
// longer exists is passed over. A batch without its goods item or a price, and any failure,
// raise, naming "UpdatePriceListFromReestr", and leave every card as it was: all cards are
// written in one unit of work.
void UpdatePriceListFromReestr(Context& ctx, const QList<int>& reestrNumbers, int priceLevel);

} // namespace orv
