-- Movements of goods in the period.
select list.list_number, nakl.nakl_number, nakl.doc_number, nakl.date_nakl, point.name_point as sender, point_1.name_point as receiver, tovar.tovar_name, list.kol, list.cena_rozn, list.kol*list.cena_rozn as sum_rozn, list.reestr_number
from list inner join nakl on list.nakl_number=nakl.nakl_number inner join tovar on list.tovar_number=tovar.tovar_number left join point on nakl.point1_number=point.point_number left join point point_1 on nakl.point2_number=point_1.point_number
where nakl.utv<>0 and nakl.date_nakl>=@start_date@ and nakl.date_nakl<=@end_date@
