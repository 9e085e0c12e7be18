/*
 * Chooses the recipe for a goods item and loads it with its components. The first query settles
 * which recipe applies and brings its size and product name; the second reads the component lines
 * of the number found. Without a recipe the result carries only the goods number, and found() is
 * false.
 */
#include "common/goods/recipes.h"

#include "common/lookup.h"
#include "db/recordset.h"
#include "db/value.h"

namespace orv {

namespace {

// Ends in a condition with one mark, so both uses can append to it and must bind the goods number
// first.
const QString kRecipeHead = QStringLiteral("select recipe.recipe_number, recipe.size, tovar.tovar_name from recipe"
                                           " inner join tovar on recipe.tovar_number = tovar.tovar_number where tovar.tovar_number = ?");

} // namespace

Recipe ChosenRecipe(Session& session, int tovarNumber, int recipeNumber)
{
    Recipe r;
    r.tovarNumber = tovarNumber;
    // A given number must belong to this goods item; if it does not, nothing is found and the
    // active recipe is not tried instead. Without a number, the sort keys decide: with 3 inactive
    // and 5 and 8 active they are (1, -3), (0, 5) and (0, 8), so 5 wins; with none active, -8
    // sorts first and 8 wins.
    RecordsetPtr rs = recipeNumber > 0
                          ? lookup::open(session, kRecipeHead + QStringLiteral(" and recipe.recipe_number = ?"), {tovarNumber, recipeNumber})
                          // The active recipe with the lowest number, else the highest number.
                          : lookup::open(session,
                                         kRecipeHead
                                             + QStringLiteral(" order by case when recipe.active <> 0 then 0 else 1 end,"
                                                              " case when recipe.active <> 0 then recipe.recipe_number else -recipe.recipe_number end"
                                                              " limit 1"),
                                         {tovarNumber});
    if (rs->eof())
        return r;
    r.number = NzValue(rs->value(0), 0).toInt();
    // A Null size becomes 0, so a caller must check it before dividing by it.
    r.size = NzValue(rs->value(1), 0).toDouble();
    r.productName = NzValue(rs->value(2), QString()).toString();
    // Uses the number found, since the parameter may be 0. The inner join leaves out component
    // lines that have no goods card.
    RecordsetPtr parts = lookup::open(session,
                                      QStringLiteral("select recipe_list.tovar_number, recipe_list.kol, tovar.tovar_type, tovar.tovar_name,"
                                                     " recipe_list.self_cost_percent"
                                                     " from recipe_list inner join tovar on recipe_list.tovar_number = tovar.tovar_number"
                                                     " where recipe_list.recipe_number = ? order by recipe_list.recipe_list_number"),
                                      {r.number});
    for (; !parts->eof(); parts->moveNext()) {
        RecipeComponent c;
        c.tovarNumber = NzValue(parts->value(0), 0).toInt();
        c.kol = NzValue(parts->value(1), 0).toDouble();
        c.tovarType = NzValue(parts->value(2), 0).toInt();
        c.tovarName = NzValue(parts->value(3), QString()).toString();
        c.costShare = NzValue(parts->value(4), 0).toDouble();
        r.components.push_back(c);
    }
    return r;
}

} // namespace orv
