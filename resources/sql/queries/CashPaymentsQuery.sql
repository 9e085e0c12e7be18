-- The cash report's payments only: every approved cash document of the period that paid cash
-- out at its own cash point, a cash transfer included. Both currencies print side by side, so
-- the amounts are written as products, which the second-currency swap of column names leaves
-- alone.
select nakl.date_utv, point.name_point as payer, point_1.name_point as receiver, articl.articl_name, nakl.nakl_type, nakl.osn,
 0 as s_prih, 0 as s_prih_dol,
 case when nakl.r_dol=0 then nakl.sum_rozn*1 else 0 end as s_rash,
 case when nakl.r_dol<>0 then nakl.sum_dol*1 else 0 end as s_rash_dol
from nakl inner join point on nakl.point1_number=point.point_number
left outer join point point_1 on nakl.point2_number=point_1.point_number
left outer join articl on nakl.articl_number=articl.articl_number
where nakl.nakl_type in (7, 8, 9, 11) and nakl.rash_prih=0 and nakl.utv<>0 and nakl.date_utv>=@start_date@ and nakl.date_utv<=@end_date@
order by date_utv, nakl_type, payer
