-- The money that approved cash documents received and paid out up to the date, in the home and
-- the second currency, at the cash points the report filter's locations name (filter kind 0
-- tests point.Name_point, kind 2 the counterpart point_1.Name_point, kind 5 articl_name). A
-- cash transfer is paid out at its own cash point and received at the one it went to, as the
-- cash report lists it: over all cash points it leaves the total unchanged.
select sum(case when m.r_dol=0 and m.dir=1 then m.s_home else 0 end) as sum_prih,
 sum(case when m.r_dol=0 and m.dir=0 then m.s_home else 0 end) as sum_rash,
 sum(case when m.r_dol<>0 and m.dir=1 then m.s_second else 0 end) as sum_prih_dol,
 sum(case when m.r_dol<>0 and m.dir=0 then m.s_second else 0 end) as sum_rash_dol
from (select nakl.r_dol, case when nakl.rash_prih<>0 then 1 else 0 end as dir, nakl.sum_rozn*1 as s_home, nakl.sum_dol*1 as s_second
 from nakl inner join point on nakl.point1_number=point.point_number
 left outer join point point_1 on nakl.point2_number=point_1.point_number
 left outer join articl on nakl.articl_number=articl.articl_number
 where nakl.nakl_type in (7, 8, 9, 11) and nakl.utv<>0 and nakl.date_utv<=@end_date@
 union all
 select nakl.r_dol, 1 as dir, nakl.sum_rozn*1 as s_home, nakl.sum_dol*1 as s_second
 from nakl inner join point on nakl.point2_number=point.point_number
 left outer join point point_1 on nakl.point1_number=point_1.point_number
 left outer join articl on nakl.articl_number=articl.articl_number
 where nakl.nakl_type=9 and nakl.rash_prih=0 and nakl.utv<>0 and nakl.date_utv<=@end_date@) m
