-- The approved sales invoices of the period paid in full in the report's currency: nothing of
-- the settlement amount is open (the open rest's column, followed by a blank, is swapped to its
-- second-currency twin with the report). The columns are those of the sales list.
select nakl.date_utv, nakl.doc_number, point.name_point, point_1.name_point as client_name, nakl.osn,
 nakl.sum_opt as s_opt, nakl.sum_rozn as s_rozn, 0 as s_opl, 0 as days_debt,
 nakl.sum_vzr*1 as vzr_home, nakl.sum_vzr_dol*1 as vzr_second, nakl.sum_opl*1 as open_home, nakl.sum_opl_dol*1 as open_second,
 point_1.DayZad, point_1.DayZadOn
from nakl inner join point on nakl.point1_number=point.point_number
left outer join point point_1 on nakl.point2_number=point_1.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join point point_2 on nakl.agent_number=point_2.point_number
left outer join articl on nakl.articl_number=articl.articl_number
where nakl.nakl_type=0 and nakl.utv<>0 and nakl.sum_opl <=0.005 and nakl.date_utv>=@start_date@ and nakl.date_utv<=@end_date@
order by date_utv, doc_number, client_name
