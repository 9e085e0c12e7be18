-- The debts by document: every approved document of the period with a partner, one row each,
-- under the partner and the firm's department that made it: its type code, its article and
-- its settlement amount as the partner balances count it, under "Credit" when it came from the
-- partner and under "Debt" when it went to the partner (sum_vzr, its second-currency twin when
-- the report runs in the second currency). The client group, agent and goods are joined for
-- the report filter; a goods or category filter keeps the documents with such a line, each
-- once.
select distinct point_1.name_point as client_name, point.name_point, nakl.nakl_type, articl.articl_name,
 case when nakl.rash_prih<>0 then nakl.sum_vzr*1 else 0 end as s_prih,
 case when nakl.rash_prih=0 then nakl.sum_vzr*1 else 0 end as s_rash,
 nakl.nakl_number, nakl.date_utv, nakl.doc_number
from nakl inner join point point_1 on nakl.point2_number=point_1.point_number
left outer join point on nakl.point1_number=point.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join point point_2 on nakl.agent_number=point_2.point_number
left outer join articl on nakl.articl_number=articl.articl_number
left outer join list on list.nakl_number=nakl.nakl_number
left outer join tovar on list.tovar_number=tovar.tovar_number
left outer join kat on tovar.kat_number=kat.kat_number
where point_1.post<>0 and nakl.utv<>0 and nakl.date_utv>=@start_date@ and nakl.date_utv<=@end_date@
order by client_name, name_point, date_utv, nakl_number
