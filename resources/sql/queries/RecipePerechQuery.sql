-- The component lines of recipes with each component's name. recipe_list_number comes first:
-- the grid finds rows by it. Callers append " where (recipe_list.recipe_number=?)" and their
-- order; rows are written to table recipe_list only.
SELECT recipe_list.recipe_list_number, recipe_list.recipe_number, recipe_list.tovar_number, tovar.tovar_name,
       recipe_list.kol, recipe_list.self_cost_percent, recipe_list.comment
FROM recipe_list
       LEFT JOIN tovar ON tovar.tovar_number = recipe_list.tovar_number
