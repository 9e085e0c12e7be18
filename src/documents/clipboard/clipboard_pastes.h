#pragma once
#include <QString>

#include "db/recordset.h"
#include "common/prices/price_update_request.h"

#include <array>
#include <optional>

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
void PasteDiscountCopy(Context& ctx, Recordset* client, RecordsetPtr& steps, const QString& text);
// Whether the text is a "DiscountCopy;" text (its first field, letter case ignored), the only
// kind PasteDiscountCopy takes.
bool isDiscountCopyText(const QString& text);

// One price level of a "PriceRuleCopy;" text.
struct PriceRuleLevel {
    double price = 0;
    double priceDol = 0;
    double percent = 0;      // a fraction: 0.15 for 15 %
    bool calcOn = false;
    int roundTo = 0;
    double fixedMarkup = 0;
    double fixedMarkupDol = 0;
};

// A "PriceRuleCopy;" text: the price method as the method list's index (0 discount, 1 markup,
// -1 none chosen) and the fifteen levels in order.
struct PriceRuleText {
    int method = -1;
    std::array<PriceRuleLevel, 15> levels{};
};

// Reads a "PriceRuleCopy;" text: none for a text of another kind; a text with fewer fields or an
// unreadable truth value raises.
std::optional<PriceRuleText> readPriceRule(const QString& text);

// Writes the text: "PriceRuleCopy;", the method, then the levels' seven fields each, every field
// followed by ";", numbers with "." as the decimal point whatever the locale.
QString writePriceRule(const PriceRuleText& rule);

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
