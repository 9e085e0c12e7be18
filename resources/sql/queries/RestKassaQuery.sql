-- The money that approved cash documents received and paid out up to the date, in the home and
-- the second currency, at the cash points the report filter's locations name (filter kind 0
-- tests point.Name_point). Transfers between cash points leave the firm's total unchanged.
select sum(case when nakl.r_dol=0 and nakl.rash_prih<>0 then nakl.sum_rozn else 0 end) as sum_prih,
 sum(case when nakl.r_dol=0 and nakl.rash_prih=0 then nakl.sum_rozn else 0 end) as sum_rash,
 sum(case when nakl.r_dol<>0 and nakl.rash_prih<>0 then nakl.sum_dol else 0 end) as sum_prih_dol,
 sum(case when nakl.r_dol<>0 and nakl.rash_prih=0 then nakl.sum_dol else 0 end) as sum_rash_dol
from nakl inner join point on nakl.point1_number=point.point_number
where nakl.nakl_type in (7, 8, 11) and nakl.utv<>0 and nakl.date_utv<=@end_date@
