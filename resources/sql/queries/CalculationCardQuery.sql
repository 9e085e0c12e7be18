-- The calculation of a production act: per product line (its name, unit, quantity and sale
-- price) the components it takes with their unit, quantity and cost price. An approved act reads
-- what its approval took from stock (the stock journal's issues of the line); an act not yet
-- approved reads what the product's recipe calls for (the line's own recipe, else the active one
-- with the lowest number, else the one with the highest number), at the components' average
-- purchase price. A product without components prints with none. The print picks its act by
-- nakl_number.
select list.list_number, nakl.nakl_number, nakl.nakl_type, nakl.doc_number, coalesce(nakl.date_utv, nakl.date_nakl) as date_utv,
 nakl.osn, nakl.prim, nakl.point1_number as point_number, point.name_point, product.tovar_name as product_name,
 product_unit.izmer_name as product_unit, list.kol as product_kol, list.cena_rozn as product_price, jrn.jrn_number as component_order,
 component.tovar_name, component_unit.izmer_name, jrn.kol, jrn.cena_opt as c_opt
from list inner join nakl on list.nakl_number=nakl.nakl_number
left outer join point on nakl.point1_number=point.point_number
left outer join tovar product on list.tovar_number=product.tovar_number
left outer join izmer product_unit on product.izmer_number=product_unit.izmer_number
left outer join jrn on jrn.list_number=list.list_number and jrn.rash_prih=0
left outer join reestr on jrn.reestr_number=reestr.reestr_number
left outer join tovar component on reestr.tovar_number=component.tovar_number
left outer join izmer component_unit on component.izmer_number=component_unit.izmer_number
where nakl.nakl_type=17 and nakl.utv<>0
union all
select list.list_number, nakl.nakl_number, nakl.nakl_type, nakl.doc_number, coalesce(nakl.date_utv, nakl.date_nakl) as date_utv,
 nakl.osn, nakl.prim, nakl.point1_number as point_number, point.name_point, product.tovar_name as product_name,
 product_unit.izmer_name as product_unit, list.kol as product_kol, list.cena_rozn as product_price, recipe_list.recipe_list_number as component_order,
 component.tovar_name, component_unit.izmer_name,
 case when recipe.size>0 then recipe_list.kol*list.kol/recipe.size else 0 end as kol,
 (select case when sum(bought.kol_current)=0 then 0 else sum(bought.kol_current*bought.cena_opt)/sum(bought.kol_current) end
  from list bought inner join nakl bought_doc on bought.nakl_number=bought_doc.nakl_number
  where bought_doc.nakl_type in (1, 2, 16) and bought.tovar_number=recipe_list.tovar_number) as c_opt
from list inner join nakl on list.nakl_number=nakl.nakl_number
left outer join point on nakl.point1_number=point.point_number
left outer join tovar product on list.tovar_number=product.tovar_number
left outer join izmer product_unit on product.izmer_number=product_unit.izmer_number
left outer join recipe on recipe.recipe_number=coalesce(
  (select own.recipe_number from recipe own where own.recipe_number=list.recipe_number and own.tovar_number=list.tovar_number),
  (select min(active.recipe_number) from recipe active where active.tovar_number=list.tovar_number and active.active<>0),
  (select max(any_recipe.recipe_number) from recipe any_recipe where any_recipe.tovar_number=list.tovar_number))
left outer join recipe_list on recipe_list.recipe_number=recipe.recipe_number
left outer join tovar component on recipe_list.tovar_number=component.tovar_number
left outer join izmer component_unit on component.izmer_number=component_unit.izmer_number
where nakl.nakl_type=17 and nakl.utv=0
order by nakl_number, list_number, component_order
