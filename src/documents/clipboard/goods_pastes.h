#pragma once
#include <QList>
#include <QString>

namespace orv {

class Context;

// Settings copied from one client or goods item, pasted as text onto many. Each checks the
// user's right before anything changes and writes all its rows in one unit of work: a paste
// that fails part way changes nothing. A row that no longer exists is passed over. A failure
// raises, naming the paste.

// A "DiscountCopy;" text onto the clients, in the order given: the client right
// (Msg::NoRightClients).
void PasteClientDiscount(Context& ctx, const QList<int>& clients, const QString& text);

// A "PriceRuleCopy;" text onto the goods items, its level prices too unless `rulesOnly`: the catalogue right
// (Msg::NoRightToEditGoods); then Msg::PriceRulePasted, also when the text was of another kind.
void PastePriceRuleToGoods(Context& ctx, const QList<int>& goods, const QString& text, bool rulesOnly = true);

// The same onto every goods item of the category and of all categories below it, a category's
// own goods first; category 0 is the whole catalogue (goods without a category and every root
// category). A category that is its own ancestor stops the paste with an error naming it.
void PastePriceRuleToCategory(Context& ctx, int katNumber, const QString& text);

// The text, unchanged, as the UKTZED code of the goods items: the catalogue right
// (Msg::NoRightToEditGoods). An empty text changes nothing.
void PasteGoodsUktzed(Context& ctx, const QList<int>& goods, const QString& text);

} // namespace orv
