#pragma once
#include <QList>

namespace orv {

class Context;

// The cost of one unit of a product made by a recipe, at what its components in stock cost:
// the sum over the recipe's component lines of kol times the component's average purchase
// price, divided by `size` (the output quantity the component quantities refer to).
// The average purchase price of a goods item is sum(kol_current * cena_opt) / sum(kol_current)
// (cena_opt_dol in the second currency) over its lines in purchase invoices (1), goods
// transfer notes (2) and return reports (16), of any department and approval state; 0 when
// nothing of it remains in stock.
//
// A component that has no such line at all has no price: it adds nothing, the cost of the
// components that are known is still given, the component's goods number is added to
// `unpriced` (when given) and the status bar names the components without a price.
// 0 for a size of 0 or below (nothing is read) and for a recipe without components. A failed
// read raises.
double RecipeUnitCost(Context& ctx, int recipeNumber, bool secondCurrency, double size, QList<int>* unpriced = nullptr);

} // namespace orv
