-- The goods received by approved purchase invoices in the period, one row a receiving
-- department, goods item and pair of wholesale and sale prices with the quantity received at
-- them. The category and goods are joined for the report filter.
select nakl.point1_number as point_number, point.name_point, tovar.tovar_name, sum(list.kol) as sum_kol,
 list.cena_opt as c_opt, list.cena_rozn as c_rozn
from list inner join nakl on list.nakl_number=nakl.nakl_number
inner join point on nakl.point1_number=point.point_number
inner join tovar on list.tovar_number=tovar.tovar_number
left outer join kat on tovar.kat_number=kat.kat_number
where nakl.nakl_type=1 and nakl.utv<>0 and nakl.date_utv>=@start_date@ and nakl.date_utv<=@end_date@
group by nakl.point1_number, point.name_point, list.cena_opt, list.cena_rozn, list.tovar_number, tovar.tovar_name
