#pragma once
#include <QString>

#include "db/recordset.h"
#include "posting/goods_price_update.h"

namespace orv {

class Context;
class Session;

// Clipboard texts copied from one client or goods item and pasted into others. The GUI reads
// the clipboard and passes its text; every reader checks the whole text before it changes
// anything, so a malformed text changes nothing. A malformed text, and a write that fails,
// raise, naming the reader.

// Applies a "DiscountCopy;" text (card active; discount type; then the card percentage for type
// 0, else steps of sales sum; percent; period) to the client row `client` stands on. Type 0
// writes the percentage and saves the client row; other types replace the client's steps in
// `steps` (opened on discount_rules of the client when null, and handed back) and leave the
// client row in edit for the caller to save. A text of another kind changes nothing.
void PasteDiscountCopy(Session& session, Recordset* client, RecordsetPtr& steps, const QString& text);

// Applies a "PriceRuleCopy;" text of 107 fields (kind, price method, then for each of the 15
// levels: price, second-currency price, percent, calculation on, round to, fixed markup, fixed
// markup in the second currency) to the goods row `goods` stands on: the rules always, the
// prices unless `rulesOnly`; saves and re-reads the row, then asks `priceUpdate` (TovarPriceUpdate)
// to bring each level 1 to 15 up to date. A text of another kind changes nothing; a text with
// fewer fields or an unreadable truth value raises and changes nothing.
void PastePriceRule(Context& ctx, Recordset* goods, const QString& text, bool rulesOnly, const TovarPriceUpdateFn& priceUpdate);

// Writes the text, unchanged, as the goods row's UKTZED code, saves and re-reads the row. An
// empty text changes nothing; a text longer than the column's 255 characters raises and
// changes nothing.
void PasteUktzed(Recordset* goods, const QString& code);

} // namespace orv
