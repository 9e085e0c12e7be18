-- The lines of correction acts as the printed act shows them: the act's department, number,
-- date, basis and note, and per line the goods, its unit, the quantity before and after the act
-- and the sale price the difference is valued at. The print picks its act by nakl_number.
select list.list_number, nakl.nakl_number, nakl.nakl_type, nakl.doc_number, coalesce(nakl.date_utv, nakl.date_nakl) as date_utv,
 nakl.osn, nakl.prim, nakl.point1_number as point_number, point.name_point, tovar.tovar_name, izmer.izmer_name,
 list.kol, list.kol_after, list.cena_rozn as c_rozn
from list inner join nakl on list.nakl_number=nakl.nakl_number
left outer join point on nakl.point1_number=point.point_number
left outer join tovar on list.tovar_number=tovar.tovar_number
left outer join izmer on tovar.izmer_number=izmer.izmer_number
where nakl.nakl_type=5
order by nakl_number, list_number
