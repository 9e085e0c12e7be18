-- The approved goods transfer notes of the period (by their date): the sending department, the
-- receiving one, the basis and the sums at purchase and at sale prices; the date shown is the
-- approval date, the note's own date where an older note has none. The client group, agent
-- and article are joined for the report filter.
select coalesce(nakl.date_utv, nakl.date_nakl) as date_utv, nakl.doc_number, point.name_point, point_1.name_point as client_name, nakl.osn,
 nakl.sum_opt as s_opt, nakl.sum_rozn as s_rozn
from nakl inner join point on nakl.point1_number=point.point_number
left outer join point point_1 on nakl.point2_number=point_1.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join point point_2 on nakl.agent_number=point_2.point_number
left outer join articl on nakl.articl_number=articl.articl_number
where nakl.nakl_type=2 and nakl.utv<>0 and nakl.date_nakl>=@start_date@ and nakl.date_nakl<=@end_date@
