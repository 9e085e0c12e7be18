-- The lines of revaluation acts as the printed act shows them: the act's department, number,
-- date, basis and note, and per line the goods, the quantity, the sale prices before and after
-- and the amount the act changes the stock's sale value by (the quantity times the difference
-- of the two prices). The print picks its act by nakl_number.
select list.list_number, nakl.nakl_number, point.name_point, nakl.doc_number, nakl.date_utv, nakl.osn, nakl.prim, tovar.tovar_name,
 list.kol, list.cena_rozn as c_rozn, list.cena_rozn_after as c_rozn_after, list.kol*(list.cena_rozn_after - list.cena_rozn) as Summa
from list inner join nakl on list.nakl_number=nakl.nakl_number
left outer join point on nakl.point1_number=point.point_number
left outer join tovar on list.tovar_number=tovar.tovar_number
where nakl.nakl_type=4
order by nakl_number, list_number
