-- Documents of the period with their sums.
select nakl.nakl_number, nakl.doc_number, nakl.date_nakl, nakl.nakl_type, point.name_point as sender, point_1.name_point as receiver, nakl.sum_rozn, nakl.utv
from nakl left join point on nakl.point1_number=point.point_number left join point point_1 on nakl.point2_number=point_1.point_number
where nakl.date_nakl>=@start_date@ and nakl.date_nakl<=@end_date@
