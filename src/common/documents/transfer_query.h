#pragma once
#include <functional>

namespace orv {

class Context;

// Makes the header of a new Transfer Query (DocType::TransferQuery, not approved) and answers
// its nakl_number, or 0 or less when it cannot. The command layer passes its document-creation
// command for transfer queries; it runs inside the build's transaction.
using TransferQueryHeaderMaker = std::function<int(Context&)>;

// Builds a Transfer Query of the components that the production items (goods type 1) of a
// source document need, worked out through their recipes, nested recipes included (commands
// 5165 and 5172 on the active document).
//
// - Products with components (`componentsOnly` false): every production line of the source
//   becomes a product line (goods, quantity and sale prices copied; list_prih_number its own
//   list_number), and the components its recipe calls for are lines linked to it
//   (list_prih_number = the product line's number), one line per goods item and product line.
// - Components only: no product lines; the components of all products are summed, one line per
//   goods item, linked to nothing (0).
// Of a Production Act only the product lines are taken. A source line's recipe_number
// chooses its recipe (it must belong to the product); otherwise, and for nested production
// items and jobs, the active recipe with the lowest number, else the recipe with the highest
// number. The need of a component is quantity * kol / size, multiplied down nested recipes;
// only ordinary goods (type 0) become lines, priced at their latest purchase price (cena_opt,
// cena_zak and their _dol twins) and the card's level 1 sale price; quantities are rounded to
// 3 decimals (a tie to the even digit) once, after summing. The header's totals (sum_opt,
// sum_opt_dol, sum_rozn, sum_dol, sum_volume, sum_weight) are written from the lines.
//
// Answers the new document's nakl_number, or 0. The recipes are worked out before anything is
// written, and the header and lines are written in one transaction, so a build that does not
// complete leaves nothing behind. It answers 0 for a missing source or one without production
// lines (no message), a product without a recipe (Msg::RecipeNotFound), a recipe with a size of
// 0 or less (Msg::RecipeOutputNotPositive) or without components (Msg::RecipeHasNoComponents),
// a recipe that contains its own product directly or through nested recipes
// (Msg::RecipeContainsItself), each message naming the goods item, and a header that cannot be
// made. A failed read or write raises, naming "ProdQueryRecursive" when reading a recipe and
// "TransferQuery" otherwise.
int TransferQuery(Context& ctx, int sourceNaklNumber, bool componentsOnly, const TransferQueryHeaderMaker& makeHeader);

} // namespace orv
