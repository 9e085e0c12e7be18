-- Goods sold together: per goods item (the original) every other item on the same approved
-- sales invoices of the period, with the quantity of that item sold on them. An invoice counts
-- once for an original however many of its lines carry it. The satellite's name is renamed in
-- its derived table so that the goods filter names the original alone; the invoice's
-- department, client and their joins serve the other filter kinds.
select tovar.tovar_name as Original, satellite.satellite_name as Satellite, sum(l2.kol) as Scount
from (select distinct list.nakl_number, list.tovar_number from list) originals
inner join nakl on originals.nakl_number=nakl.nakl_number
inner join tovar on originals.tovar_number=tovar.tovar_number
left outer join kat on tovar.kat_number=kat.kat_number
inner join list l2 on l2.nakl_number=originals.nakl_number and l2.tovar_number<>originals.tovar_number
inner join (select tovar_number as satellite_number, tovar_name as satellite_name from tovar) satellite on l2.tovar_number=satellite.satellite_number
inner join point on nakl.point1_number=point.point_number
left outer join point point_1 on nakl.point2_number=point_1.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join point point_2 on nakl.agent_number=point_2.point_number
left outer join articl on nakl.articl_number=articl.articl_number
where nakl.nakl_type=0 and nakl.utv<>0 and nakl.date_utv>=@start_date@ and nakl.date_utv<=@end_date@
group by tovar.tovar_name, satellite.satellite_name
