-- The lines of purchase orders: the ordering department, the supplier, number, date, payment
-- method, delivery condition, basis and note, and per line the goods, its unit, quantity and
-- purchase price. The print picks its order by nakl_number.
select list.list_number, nakl.nakl_number, nakl.nakl_type, nakl.doc_number, coalesce(nakl.date_utv, nakl.date_nakl) as date_utv,
 nakl.osn, nakl.prim, nakl.vid_plat, nakl.delivery_condition, nakl.point1_number as point_number, point.name_point,
 client.name_point as client_name, tovar.tovar_name, izmer.izmer_name, list.kol, list.cena_zak as c_zak
from list inner join nakl on list.nakl_number=nakl.nakl_number
left outer join point on nakl.point1_number=point.point_number
left outer join point client on nakl.point2_number=client.point_number
left outer join tovar on list.tovar_number=tovar.tovar_number
left outer join izmer on tovar.izmer_number=izmer.izmer_number
where nakl.nakl_type=19
order by nakl_number, list_number
