-- The settlements with each partner over the period: every approved document of the period
-- between the partner and the firm, one row each, the rows of a partner together. Its amount
-- as the partner balances count it (sum_vzr, swapped for its second-currency twin when the
-- report runs in the second currency) stands under "Debt" when the goods or money went to the
-- partner and under "Credit" when they came from it. The department, article and agent are
-- named for the columns and the report filter.
select point_1.point_number as client_number, point_1.name_point as client_name, nakl.nakl_number, point.name_point as my_point,
 nakl.date_utv, nakl.nakl_type, nakl.doc_number, articl.articl_name, point_2.name_point as agent_name, nakl.osn,
 case when nakl.rash_prih=0 then nakl.sum_vzr*1 else 0 end as s_rash,
 case when nakl.rash_prih<>0 then nakl.sum_vzr*1 else 0 end as s_prih
from nakl inner join point point_1 on nakl.point2_number=point_1.point_number
left outer join point on nakl.point1_number=point.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join point point_2 on nakl.agent_number=point_2.point_number
left outer join articl on nakl.articl_number=articl.articl_number
where point_1.post<>0 and nakl.utv<>0 and nakl.date_utv>=@start_date@ and nakl.date_utv<=@end_date@
