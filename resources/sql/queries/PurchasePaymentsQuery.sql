-- The payments of the period against purchase invoices, a row each: the supplier, the
-- department that took the invoice in, the invoice's number, date and settlement amount, and the
-- paying document's number, date and the part of the invoice it paid. A settlement binds the
-- two documents either way round, so both ways are read. The amounts come in both currencies,
-- written as products, which the second-currency swap leaves alone; the form prints the
-- report's one. The client group, agent and article are joined for the report filter.
select point_1.point_number as client_number, point_1.name_point as client_name, point.name_point,
 nakl.nakl_number, nakl.doc_number, nakl.date_utv, nakl.sum_vzr*1 as vzr_home, nakl.sum_vzr_dol*1 as vzr_second,
 opl.nakl_number as nakl_number_opl, opl.doc_number as doc_number_opl, opl.date_utv as date_utv_opl,
 paid.amount_home, paid.amount_second
from (select jrn_opl.nakl1_number as invoice_number, jrn_opl.nakl2_number as payment_number,
  jrn_opl.sum_opl*1 as amount_home, jrn_opl.sum_opl_dol*1 as amount_second from jrn_opl
 union all
 select jrn_opl.nakl2_number, jrn_opl.nakl1_number, jrn_opl.sum_opl*1, jrn_opl.sum_opl_dol*1 from jrn_opl) paid
inner join nakl on paid.invoice_number=nakl.nakl_number
inner join nakl opl on paid.payment_number=opl.nakl_number
inner join point on nakl.point1_number=point.point_number
left outer join point point_1 on nakl.point2_number=point_1.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join point point_2 on nakl.agent_number=point_2.point_number
left outer join articl on nakl.articl_number=articl.articl_number
where nakl.nakl_type=1 and nakl.utv<>0 and opl.utv<>0 and opl.date_utv>=@start_date@ and opl.date_utv<=@end_date@
order by client_name, client_number, date_utv, nakl_number, date_utv_opl, nakl_number_opl
