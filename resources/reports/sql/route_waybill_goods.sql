-- The goods of every approved route waybill of the period by the department that issued them:
-- per goods item its category, unit and pack size (the item's own), the quantity and the packs
-- the documents record. The department is point, for the report filter with the category and
-- the goods.
select route_list.route_list_number, point.name_point, route.comment, route_list.osn, route_list.date_utv,
 kat.kat_name, tovar.tovar_number, tovar.tovar_name, izmer.izmer_name, tovar.kol_in_pak,
 sum(list.kol) as [Sum-kol], sum(list.kol_pak) as [Sum-kol_pak]
from route_list inner join nakl on nakl.route_list_number=route_list.route_list_number
inner join list on list.nakl_number=nakl.nakl_number
inner join tovar on list.tovar_number=tovar.tovar_number
left outer join kat on tovar.kat_number=kat.kat_number
left outer join izmer on tovar.izmer_number=izmer.izmer_number
left outer join route on route_list.route_number=route.route_number
left outer join point on nakl.point1_number=point.point_number
where route_list.utv<>0 and nakl.utv<>0 and route_list.date_utv>=@start_date@ and route_list.date_utv<=@end_date@
group by route_list.route_list_number, point.name_point, route.comment, route_list.osn, route_list.date_utv,
 kat.kat_name, tovar.tovar_number, tovar.tovar_name, izmer.izmer_name, tovar.kol_in_pak
