-- The goods turnover of each department over the period, one row a goods item held there:
-- the quantity at the end of the day before the period, what came in and went out in the
-- period and the quantity at its end, all from the stock journal as the stock on a date is
-- counted (incoming positive, outgoing negative, up to and including the moment). The
-- journal rows of revaluation acts move a batch out and back in at new prices: they change
-- no quantity and are left out of the receipts and the issues. Items with no stock at either
-- end and nothing moved in the period are not listed.
select point.point_number, point.name_point, tovar.tovar_name, kat.kat_name,
 sum(case when jrn.date_move<@start_date@ then (case when jrn.rash_prih<>0 then jrn.kol else -jrn.kol end) else 0 end) as in_kol,
 sum(case when jrn.date_move>=@start_date@ and jrn.rash_prih<>0 and jrn.nakl_type not in (4, 6, 14) then jrn.kol else 0 end) as Receipt,
 sum(case when jrn.date_move>=@start_date@ and jrn.rash_prih=0 and jrn.nakl_type not in (4, 6, 14) then jrn.kol else 0 end) as issue,
 sum(case when jrn.rash_prih<>0 then jrn.kol else -jrn.kol end) as out_kol
from jrn inner join reestr on jrn.reestr_number=reestr.reestr_number
inner join point on reestr.point_number=point.point_number
inner join tovar on reestr.tovar_number=tovar.tovar_number
left outer join kat on tovar.kat_number=kat.kat_number
where jrn.date_move<=@end_date@
group by point.point_number, point.name_point, reestr.tovar_number, tovar.tovar_name, kat.kat_name
having abs(sum(case when jrn.rash_prih<>0 then jrn.kol else -jrn.kol end))>0.0000005
 or abs(sum(case when jrn.date_move<@start_date@ then (case when jrn.rash_prih<>0 then jrn.kol else -jrn.kol end) else 0 end))>0.0000005
 or sum(case when jrn.date_move>=@start_date@ and jrn.nakl_type not in (4, 6, 14) then 1 else 0 end)>0
