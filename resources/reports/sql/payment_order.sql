-- The approved payment orders of the period, one row an order: the paying department, the
-- receiver with its code and bank requisites, the amount and the purpose. The print picks one
-- order by nakl_number. The amount is always the national one, under a name the second-currency
-- swap leaves alone, so that the figure and its words name one currency. The own department
-- (point), the receiver (point_1), its group and the agent (point_2) and the article are joined
-- for the report filter.
select nakl.nakl_number, nakl.doc_number, nakl.date_utv, nakl.point1_number, nakl.sum_rozn*1 as [sum_rozn],
 point_1.name_point as client_name, point_1.okpo, point_1.bank_name, point_1.mfo, point_1.bank_account, nakl.osn
from nakl inner join point on nakl.point1_number=point.point_number
left outer join point point_1 on nakl.point2_number=point_1.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join point point_2 on nakl.agent_number=point_2.point_number
left outer join articl on nakl.articl_number=articl.articl_number
where nakl.nakl_type=8 and nakl.utv<>0 and nakl.date_utv>=@start_date@ and nakl.date_utv<=@end_date@
